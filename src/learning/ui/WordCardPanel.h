#pragma once

#include <QFrame>

class QLabel;

// The word card: the level frame MarkupWord_Pnl around the coloured panel
// Panel2 with its four lines (phonetic symbols, word, meaning, root meanings).
class WordCardPanel : public QFrame {
    Q_OBJECT
public:
    explicit WordCardPanel(QWidget* parent = nullptr);

    QWidget* panel() const { return m_panel; }
    QLabel* PhoneticSymbol_Lab = nullptr;
    QLabel* RichWord_Lab = nullptr;
    QLabel* Meanings_Lab = nullptr;
    QLabel* Root1ShortMeanings_Lab = nullptr;

    void setBackgroundColor(const QColor& color);
    // Empties the four lines.
    void clearLines();

Q_SIGNALS:
    // A right click on the card: which third (0 left, 1 middle, 2 right) and where.
    void menuRequested(int third, const QPoint& globalPos);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QWidget* m_panel;
};
