#pragma once

#include "enrichment/Roots.h"

#include <QList>
#include <QWidget>

class QPushButton;
class QTextBrowser;

// The morpheme analysis of the edit page: Words_RichEdit with one line per
// morpheme and word found inside the current word, and SpeedButton3
// ("编辑提示") that shows or hides it. Every line is a link.
class MorphemePanel : public QWidget {
    Q_OBJECT
public:
    explicit MorphemePanel(QWidget* parent = nullptr);

    void setLines(const QList<MorphemeLine>& lines);
    void clear() { setLines({}); }
    // Whether the analysis box is shown (and so worth filling).
    bool analysisShown() const;

    QTextBrowser* Words_RichEdit;
    QPushButton* SpeedButton3;

Q_SIGNALS:
    // A line was clicked.
    void lineChosen(const MorphemeLine& line);
    // SpeedButton3 showed the box: it wants filling.
    void analysisWanted();

private:
    QList<MorphemeLine> m_lines;
};
