#pragma once

#include "settings/FontValue.h"

#include <QFrame>

#include <memory>

class MarkupLabel;
class Timer;
class TimerFactory;
struct TJanWord;

// The display options of the settings page that shape the card.
struct CardOptions {
    bool showPhoneticSymbol = true; // ShowPhoneticSymbol_Chk
    bool showWord = true;           // ShowWord_Chk
    bool showWordSex = true;        // ShowWordSex_Chk
    bool showRootDot = true;        // ShowRootDot_Chk
    bool showWordMeanings = true;   // ShowWordMeanings_Chk
    bool showRootMeanings = true;   // ShowRootMeanings_Chk
    bool showWordLevelFrame = true; // ShowWordLevelFrame_Chk
    bool useLocalDefinition = true; // UseLocalDefinition_Chk
    bool uppercaseWord = false;     // UppercaseWord_Chk
    bool definitionDelay = false;   // DefinitionDelay_Chk
    int delayMs = 500;              // DefinitionDelay_Cbo's item in milliseconds
    bool operator==(const CardOptions&) const = default;
};

// The card's fonts and colours (the FontAndColor keys).
struct CardAppearance {
    quint32 background = 0;
    FontSpec phoneticSymbol;
    FontSpec phoneticBracket;
    FontSpec wordMeanings;
    // The part-of-speech bracket of the meaning line: the meaning font, in
    // the part-of-speech colour.
    FontSpec meaningBracket;
    FontSpec word;
    FontSpec rootMeanings;
    quint32 wordSexColor = 0;
    quint32 rootTextColor = 0;
    quint32 rootDotColor = 0;
};

// The word card: the level frame MarkupWord_Pnl around the coloured panel
// Panel2 with its four markup lines.
class WordCardPanel : public QFrame {
    Q_OBJECT
public:
    enum Line { PhoneticLine, WordLine, MeaningLine, RootMeaningLine };

    WordCardPanel(TimerFactory& timers, QWidget* parent = nullptr);
    ~WordCardPanel() override;

    QWidget* panel() const { return m_panel; }
    MarkupLabel* PhoneticSymbol_Lab = nullptr;
    MarkupLabel* RichWord_Lab = nullptr;
    MarkupLabel* Meanings_Lab = nullptr;
    MarkupLabel* Root1ShortMeanings_Lab = nullptr;
    Timer& DelayDefinition_Timer() const { return *m_delayTimer; }

    void setOptions(const CardOptions& options);
    const CardOptions& options() const { return m_options; }
    void setAppearance(const CardAppearance& appearance);
    const CardAppearance& appearance() const { return m_appearance; }

    // Fills the lines from JanWord: stress marks (Russian), word parts and
    // root dots, phonetic symbols in brackets, part of speech and meaning,
    // and the delayed meaning when that option is on.
    void RenderWordCard(const TJanWord& word, int languageId);
    // The level's colour on the frame, or the background colour when the
    // level frame is off.
    void SetWordLevelFrame(const QString& level);
    // Empties the four lines.
    void clearLines();

Q_SIGNALS:
    // A right click on the card: which third (0 left, 1 middle, 2 right) and where.
    void menuRequested(int third, const QPoint& globalPos);
    // A click on a line showed or hid it; the matching option changed.
    void optionsToggled(const CardOptions& options);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutLines();
    void applyOptions();
    void toggleLine(Line line);

    QWidget* m_panel;
    std::unique_ptr<Timer> m_delayTimer;
    CardOptions m_options;
    CardAppearance m_appearance;
    QString m_level;
};
