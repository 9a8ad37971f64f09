/*
 * Shows one word as a card. An outer frame takes the level colour as its background, and an inner
 * panel holds four markup lines: phonetic symbol, word, meaning and root meanings. The lines are
 * laid out by height share whenever the panel is resized. Options and appearance are kept in
 * members and applied as a whole; both applyOptions and setAppearance end by recolouring the frame
 * from the stored level. RenderWordCard fills the lines from one word and may keep the meaning
 * hidden until the delay timer fires. A click on a line flips it and reports the new options, and
 * a right click reports which third of the card was hit.
 */
#include "learning/ui/WordCardPanel.h"

#include "common/Timer.h"
#include "common/WordParts.h"
#include "common/ui/FontConvert.h"
#include "common/ui/MarkupLabel.h"
#include "learning/Navigation.h"
#include "settings/JanWord.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QVBoxLayout>

namespace {
// Only this language id makes RenderWordCard put stress marks on the word line.
constexpr int kRussian = 0;

// All four lines start as transparent, centred labels, so the panel's background shows through
// them.
MarkupLabel* makeLine(QWidget* parent, const char* name, const char* hint) {
    auto* line = new MarkupLabel(parent);
    line->setObjectName(QLatin1String(name));
    line->setToolTip(QString::fromUtf8(hint));
    line->setTransparent(true);
    line->setAlignment(MarkupLabel::TextAlignment::Center);
    line->setLayout(MarkupLabel::TextLayout::Center);
    return line;
}
} // namespace

WordCardPanel::WordCardPanel(TimerFactory& timers, QWidget* parent)
    : QFrame(parent), m_panel(new QWidget(this)),
      m_delayTimer(timers.createTimer(QStringLiteral("DelayDefinition_Timer"))) {
    setObjectName(QStringLiteral("MarkupWord_Pnl"));
    setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(3, 3, 3, 3);
    outer->addWidget(m_panel);
    m_panel->setObjectName(QStringLiteral("Panel2"));
    m_panel->setAutoFillBackground(true);
    m_panel->setMinimumHeight(153);
    // The filter on the inner panel calls layoutLines on each resize, because the four lines are
    // placed by hand rather than by a layout.
    m_panel->installEventFilter(this);

    PhoneticSymbol_Lab = makeLine(m_panel, "PhoneticSymbol_Lab", "单击鼠标左键显示(或隐藏)音标");
    RichWord_Lab = makeLine(m_panel, "RichWord_Lab", "单击鼠标左键显示(或隐藏)单词");
    Meanings_Lab = makeLine(m_panel, "Meanings_Lab", "单击鼠标左键显示(或隐藏)单词词义");
    Root1ShortMeanings_Lab =
        makeLine(m_panel, "Root1ShortMeanings_Lab", "单击鼠标左键显示(或隐藏)词根解释");
    Root1ShortMeanings_Lab->setLayout(MarkupLabel::TextLayout::Bottom);
    PhoneticSymbol_Lab->setShowBracket(true);
    connect(PhoneticSymbol_Lab, &MarkupLabel::clicked, this, [this] { toggleLine(PhoneticLine); });
    connect(RichWord_Lab, &MarkupLabel::clicked, this, [this] { toggleLine(WordLine); });
    connect(Meanings_Lab, &MarkupLabel::clicked, this, [this] { toggleLine(MeaningLine); });
    connect(Root1ShortMeanings_Lab, &MarkupLabel::clicked, this,
            [this] { toggleLine(RootMeaningLine); });

    // Stopping first makes the timer fire only once. The meaning then shows or stays hidden as the
    // meaning option says.
    connect(m_delayTimer.get(), &Timer::timeout, this, [this] {
        m_delayTimer->stop();
        Meanings_Lab->setShowWordText(m_options.showWordMeanings);
    });
    // A default appearance and the default options are applied at once, so the labels have fonts
    // and visibility before the first word is rendered.
    CardAppearance initial;
    setAppearance(initial);
    applyOptions();
}

WordCardPanel::~WordCardPanel() = default;

bool WordCardPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_panel && event->type() == QEvent::Resize)
        layoutLines();
    return QFrame::eventFilter(watched, event);
}

void WordCardPanel::layoutLines() {
    // 24, 60 and 24 parts of 153; the root meanings take the rest.
    const int w = m_panel->width();
    const int h = m_panel->height();
    const int phonetic = h * 24 / 153;
    const int word = h * 60 / 153;
    const int meaning = h * 24 / 153;
    PhoneticSymbol_Lab->setGeometry(0, 0, w, phonetic);
    RichWord_Lab->setGeometry(0, phonetic, w, word);
    Meanings_Lab->setGeometry(0, phonetic + word, w, meaning);
    Root1ShortMeanings_Lab->setGeometry(0, phonetic + word + meaning, w,
                                        h - phonetic - word - meaning);
}

void WordCardPanel::setOptions(const CardOptions& options) {
    m_options = options;
    applyOptions();
}

void WordCardPanel::applyOptions() {
    PhoneticSymbol_Lab->setShowWordText(m_options.showPhoneticSymbol);
    RichWord_Lab->setShowWordText(m_options.showWord);
    RichWord_Lab->setShowRootDot(m_options.showRootDot);
    RichWord_Lab->setWordUpper(m_options.uppercaseWord);
    Meanings_Lab->setShowBracket(m_options.showWordSex);
    // While a delay is running, the meaning stays hidden; the timer's timeout shows it later.
    if (!m_delayTimer->isActive())
        Meanings_Lab->setShowWordText(m_options.showWordMeanings);
    Root1ShortMeanings_Lab->setShowWordText(m_options.showRootMeanings);
    // The frame is recoloured because showWordLevelFrame may have changed.
    SetWordLevelFrame(m_level);
}

void WordCardPanel::toggleLine(Line line) {
    switch (line) {
    case PhoneticLine:
        // Each new option is the opposite of what the label shows now, not of the stored option.
        // During a delay the meaning is hidden while showWordMeanings is true. A click on it stops
        // the timer and sets the option to true, which reveals the meaning instead of hiding it.
        m_options.showPhoneticSymbol = !PhoneticSymbol_Lab->showWordText();
        break;
    case WordLine:
        m_options.showWord = !RichWord_Lab->showWordText();
        break;
    case MeaningLine:
        m_delayTimer->stop();
        m_options.showWordMeanings = !Meanings_Lab->showWordText();
        break;
    case RootMeaningLine:
        m_options.showRootMeanings = !Root1ShortMeanings_Lab->showWordText();
        break;
    }
    applyOptions();
    // The signal is sent only after the labels show the new state.
    Q_EMIT optionsToggled(m_options);
}

void WordCardPanel::setAppearance(const CardAppearance& a) {
    m_appearance = a;
    QPalette p = m_panel->palette();
    // The background colour goes on the inner panel; the outer frame is coloured by
    // SetWordLevelFrame.
    p.setColor(QPalette::Window, toQColor(a.background));
    m_panel->setPalette(p);

    PhoneticSymbol_Lab->setFont(toQFont(a.phoneticSymbol));
    PhoneticSymbol_Lab->setFontColor(toQColor(a.phoneticSymbol.color));
    PhoneticSymbol_Lab->setBracketFont(toQFont(a.phoneticBracket));
    PhoneticSymbol_Lab->setBracketFontColor(toQColor(a.phoneticBracket.color));

    RichWord_Lab->setFont(toQFont(a.word));
    RichWord_Lab->setFontColor(toQColor(a.word.color));
    RichWord_Lab->setRootTextColor(toQColor(a.rootTextColor));
    RichWord_Lab->setRootDotColor(toQColor(a.rootDotColor));

    // The part of speech takes the meaning font in its own colour.
    Meanings_Lab->setFont(toQFont(a.wordMeanings));
    Meanings_Lab->setFontColor(toQColor(a.wordMeanings.color));
    Meanings_Lab->setBracketFont(toQFont(a.meaningBracket));
    Meanings_Lab->setBracketFontColor(toQColor(a.wordSexColor));

    Root1ShortMeanings_Lab->setFont(toQFont(a.rootMeanings));
    Root1ShortMeanings_Lab->setFontColor(toQColor(a.rootMeanings.color));
    Root1ShortMeanings_Lab->setRootTextColor(toQColor(a.rootTextColor));
    // The frame is redrawn last, because with the level frame off it takes the new background
    // colour.
    SetWordLevelFrame(m_level);
}

void WordCardPanel::RenderWordCard(const TJanWord& jan, int languageId) {
    // For other languages the accent text and its flag are left as they were.
    if (languageId == kRussian) {
        RichWord_Lab->setAccentText(jan.PhoneticSymbol);
        RichWord_Lab->setShowAccent(true);
    }
    RichWord_Lab->setWordParts(SplitWordParts(jan.Word, jan.Root, jan.Root_));
    SetWordLevelFrame(jan.LearnLevel);

    // The phonetic text "." means the word has no phonetic symbol, so that line is emptied.
    if (jan.PhoneticSymbol != QLatin1String(".")) {
        PhoneticSymbol_Lab->setBracketText1(jan.BracketStr1);
        PhoneticSymbol_Lab->setBracketText2(jan.BracketStr2);
        PhoneticSymbol_Lab->setText3(jan.PhoneticSymbol);
    } else {
        PhoneticSymbol_Lab->clearTexts();
    }

    Meanings_Lab->setShowBracket(m_options.showWordSex);
    // A blank keeps the part of speech apart from the meaning.
    Meanings_Lab->setBracketText1(jan.WordSex.isEmpty() ? QString()
                                                        : jan.WordSex + QLatin1Char(' '));
    // The meaning option chooses between the native and the English meaning text.
    Meanings_Lab->setText3(m_options.useLocalDefinition ? jan.NativeMeanings : jan.EnglishMeanings);

    // With the delay on, the meaning is hidden now and shown after delayMs (500 by default).
    // Starting the timer again restarts the wait for each new word.
    if (m_options.definitionDelay) {
        Meanings_Lab->setShowWordText(false);
        m_delayTimer->setInterval(m_options.delayMs);
        m_delayTimer->start();
    } else {
        // Stopping the timer cancels a reveal still pending from the previous word.
        m_delayTimer->stop();
        Meanings_Lab->setShowWordText(m_options.showWordMeanings);
    }
}

void WordCardPanel::SetWordLevelFrame(const QString& level) {
    // The level is stored so that later option or appearance changes can recolour the frame
    // without rendering again.
    m_level = level;
    const quint32 colour =
        m_options.showWordLevelFrame ? LevelColor(level) : m_appearance.background;
    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(colour));
    setPalette(p);
}

void WordCardPanel::clearLines() {
    for (MarkupLabel* l : {PhoneticSymbol_Lab, RichWord_Lab, Meanings_Lab, Root1ShortMeanings_Lab})
        l->clearTexts();
}

void WordCardPanel::contextMenuEvent(QContextMenuEvent* event) {
    // The click is mapped into the inner panel's coordinates, and the width is at least 1. For a
    // width of 300, x 0–99 gives 0, 100–199 gives 1 and 200 or more gives 2; a click left of the
    // panel has a negative x and gives 0.
    const int x = m_panel->mapFrom(this, event->pos()).x();
    const int width = qMax(1, m_panel->width());
    const int third = x < width / 3 ? 0 : (x < width * 2 / 3 ? 1 : 2);
    Q_EMIT menuRequested(third, event->globalPos());
}
