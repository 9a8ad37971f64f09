/*
 * Builds the 单词选选看 dialog: a picture board carrying one question label, a phonetic line and four
 * clickable option labels, beside a log, a direction choice and setting check boxes. Settings are
 * read once in the constructor; the fonts go to m_fonts and the flags go to the check boxes. Every
 * engine action runs through guarded, which first pushes the current check-box options and the
 * chosen direction into the engine. The engine answers through changed, which redraws the board
 * via showState, and through logged, which appends to the log. A double click on an option answers
 * it, and the red tick marks the last option pressed.
 */
#include "practice/ui/WordChoiceWindow.h"

#include "common/Prompter.h"
#include "common/RandomSource.h"
#include "common/ui/FontConvert.h"
#include "common/ui/MarkupLabel.h"
#include "practice/GamePictures.h"
#include "practice/WordChoiceEngine.h"
#include "practice/ui/PictureBoard.h"
#include "settings/AppState.h"
#include "settings/Languages.h"
#include "store/Database.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Pixel layout of the board. The question starts at y 16, and option k sits at y 120 + 56k and is
// 50 px high, leaving a 6 px gap. Option 3 (k = 2) therefore starts at y 232.
constexpr int kLeft = 40;
constexpr int kQuestionTop = 16;
constexpr int kOptionTop = 120;
constexpr int kOptionHeight = 56;
} // namespace

// m_random is built before m_engine, because the engine's initialiser uses *m_random; the header's
// declaration order has to keep it that way.
WordChoiceWindow::WordChoiceWindow(AppState& state, CurrentList& list, TimerFactory& timers,
                                   SoundPlayer* player, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_state(state), m_list(list), m_prompter(prompter),
      m_random(std::make_unique<SeededRandom>(SeededRandom::systemSeed())), m_ini(state.AppDir),
      m_engine(std::make_unique<WordChoiceEngine>(state, timers, player, prompter, *m_random)) {
    setObjectName(QStringLiteral("Frm_WordChoice"));
    setWindowTitle(QStringLiteral("单词选选看"));
    build();
    connect(m_engine.get(), &WordChoiceEngine::changed, this, &WordChoiceWindow::showState);
    connect(m_engine.get(), &WordChoiceEngine::logged, this, [this](const QString& line) {
        Log_Mmo->appendPlainText(line);
        // One page down: the newest answer in view.
        QScrollBar* bar = Log_Mmo->verticalScrollBar();
        // Adding one page step to the scroll bar moves the view one page down toward the line just
        // appended.
        bar->setValue(bar->value() + bar->pageStep());
    });
    // FormCreate reads the settings; the pictures are listed once.
    applySettings(m_ini.readPxRun());
    m_backgrounds = GamePictures(state.AppDir, QStringLiteral(".jpg"));
}

WordChoiceWindow::~WordChoiceWindow() = default;

// The options and direction are sent on every call, so the engine always sees the current controls
// without a signal from each check box. SqlError is caught before std::exception so that its own
// message is shown; anything else propagates.
template <typename F> void WordChoiceWindow::guarded(F&& f) {
    try {
        m_engine->setOptions(settingsFromControls());
        m_engine->setReversed(Direction2_Rdo->isChecked());
        f();
    } catch (const SqlError& e) {
        m_prompter.error(QStringLiteral("错误"), e.message());
    } catch (const std::exception& e) {
        m_prompter.error(QStringLiteral("错误"), QString::fromUtf8(e.what()));
    }
}

void WordChoiceWindow::build() {
    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    auto check = [this](const char* name, const QString& text) {
        auto* c = new QCheckBox(text, this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    // The language name from the state is used to label both directions. Direction1 is checked by
    // default, and Direction2 being checked is what guarded passes to setReversed.
    const QString language = LanguageById(m_state.LanguageId).name;
    auto* order = new QGroupBox(QStringLiteral("  顺序  "), this);
    order->setObjectName(QStringLiteral("OrderGroup_Grp"));
    Direction1_Rdo = new QRadioButton(language + QStringLiteral("选汉语"), order);
    Direction2_Rdo = new QRadioButton(QStringLiteral("汉语选") + language, order);
    Direction1_Rdo->setChecked(true);
    auto* orderLayout = new QHBoxLayout(order);
    orderLayout->addWidget(Direction1_Rdo);
    orderLayout->addWidget(Direction2_Rdo);

    Board = new PictureBoard(this);
    Board->setObjectName(QStringLiteral("Board"));
    Board->setMinimumSize(520, 400);
    connect(Board, &PictureBoard::doubleClicked, this, &WordChoiceWindow::ShowBackPic);
    JanMarkupLabel5 = new MarkupLabel(Board);
    JanMarkupLabel5->setObjectName(QStringLiteral("JanMarkupLabel5"));
    JanMarkupLabel5->setTransparent(true);
    JanMarkupLabel5->setFontColor(Qt::black);
    JanMarkupLabel5->setShowRootDot(false);
    Phonetic_Lab = new QLabel(Board);
    Phonetic_Lab->setObjectName(QStringLiteral("Phonetic_Lab"));
    // The four option labels are named JanMarkupLabel1 to 4. JanMarkupLabel5 is the question.
    // Options[k] stands for the engine's answer k+1.
    for (int k = 0; k < 4; ++k) {
        auto* option = new MarkupLabel(Board);
        option->setObjectName(QStringLiteral("JanMarkupLabel%1").arg(k + 1));
        option->setTransparent(true);
        option->setFontColor(Qt::black);
        option->setShowRootDot(false);
        option->setShowBracket(false);
        option->setLayout(MarkupLabel::TextLayout::Center);
        option->installEventFilter(this);
        option->setCursor(Qt::PointingHandCursor);
        Options[k] = option;
    }
    // Hidden until an option is pressed; moveTick places it and shows it.
    Tick_Lab = new QLabel(QStringLiteral("√"), Board);
    Tick_Lab->setObjectName(QStringLiteral("Tick_Lab"));
    QFont tickFont = Tick_Lab->font();
    tickFont.setPointSize(18);
    tickFont.setBold(true);
    Tick_Lab->setFont(tickFont);
    Tick_Lab->setStyleSheet(QStringLiteral("color: red;"));
    Tick_Lab->adjustSize();
    Tick_Lab->hide();

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Log_Mmo = new QPlainTextEdit(this);
    Log_Mmo->setObjectName(QStringLiteral("Log_Mmo"));
    Log_Mmo->setReadOnly(true);
    SpeedButton6 = button("SpeedButton6", QStringLiteral("查看答案"));
    SpeedButton4 = button("SpeedButton4", QStringLiteral("下一单词"));
    Sound_Btn = new QToolButton(this);
    Sound_Btn->setObjectName(QStringLiteral("Sound_Btn"));
    Sound_Btn->setText(QStringLiteral("朗读"));
    Sound_Btn->setToolTip(QStringLiteral("朗读"));
    CheckBox1 = check("CheckBox1", QStringLiteral("顺序显示"));
    CheckBox2 = check("CheckBox2", QStringLiteral("随机显示"));
    CheckBox3 = check("CheckBox3", QStringLiteral("显示单词"));
    CheckBox4 = check("CheckBox4", QStringLiteral("单词发音"));
    CheckBox5 = check("CheckBox5", QStringLiteral("显示音标"));
    CheckBox6 = check("CheckBox6", QStringLiteral("答错保存"));
    // These two buttons are locals, reachable later only through their object names.
    auto* wordFont = button("SpeedButton1", QStringLiteral("题干字体"));
    auto* optionFont = button("SpeedButton2", QStringLiteral("选项字体"));
    Save_Btn = button("Save_Btn", QStringLiteral("保存当前设置"));
    BitBtn1 = button("BitBtn1", QStringLiteral("返回"));

    auto* actions = new QHBoxLayout;
    actions->addWidget(SpeedButton6);
    actions->addWidget(SpeedButton4);
    actions->addWidget(Sound_Btn);
    auto* settings = new QGridLayout;
    settings->addWidget(CheckBox1, 0, 0);
    settings->addWidget(CheckBox2, 0, 1);
    settings->addWidget(CheckBox3, 1, 0);
    settings->addWidget(CheckBox4, 1, 1);
    settings->addWidget(CheckBox5, 2, 0);
    settings->addWidget(CheckBox6, 2, 1);
    settings->addWidget(wordFont, 3, 0);
    settings->addWidget(optionFont, 3, 1);
    settings->addWidget(Save_Btn, 4, 0);
    settings->addWidget(BitBtn1, 4, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(order);
    side->addWidget(Label1);
    side->addWidget(Log_Mmo, 1);
    side->addLayout(actions);
    side->addLayout(settings);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Board, 1);
    layout->addLayout(side);
    resize(900, 560);

    connect(SpeedButton6, &QPushButton::clicked, this,
            [this] { guarded([this] { m_engine->ShowAnswer(); }); });
    connect(SpeedButton4, &QPushButton::clicked, this,
            [this] { guarded([this] { m_engine->NextQuestion(); }); });
    connect(Sound_Btn, &QToolButton::clicked, this,
            [this] { guarded([this] { m_engine->PlaySound(); }); });
    // Clicking either box sets the other to the opposite state. clicked fires only on user clicks,
    // so applySettings' setChecked calls do not go through this pairing.
    connect(CheckBox1, &QCheckBox::clicked, this,
            [this] { CheckBox2->setChecked(!CheckBox1->isChecked()); });
    connect(CheckBox2, &QCheckBox::clicked, this,
            [this] { CheckBox1->setChecked(!CheckBox2->isChecked()); });
    // The phonetic line follows the check box at once, without waiting for the next question.
    connect(CheckBox5, &QCheckBox::toggled, this, &WordChoiceWindow::showState);
    connect(wordFont, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, toQFont(m_fonts.WordFont), this);
        if (ok) {
            // The dialog returns only a QFont, so the colour and charset come from the old
            // setting.
            m_fonts.WordFont = fromQFont(f, m_fonts.WordFont.color, m_fonts.WordFont.charset);
            applyFonts();
        }
    });
    connect(optionFont, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, toQFont(m_fonts.MeanFont), this);
        if (ok) {
            m_fonts.MeanFont = fromQFont(f, m_fonts.MeanFont.color, m_fonts.MeanFont.charset);
            applyFonts();
        }
    });
    connect(Save_Btn, &QPushButton::clicked, this,
            [this] { m_ini.savePxRun(settingsFromControls(), m_prompter); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

void WordChoiceWindow::applySettings(const PxRunSettings& s) {
    // Stores the whole settings struct; settingsFromControls later starts from it, so fields with
    // no control are kept when saving.
    m_fonts = s;
    CheckBox1->setChecked(s.CheckBox1);
    CheckBox2->setChecked(s.CheckBox2);
    CheckBox3->setChecked(s.CheckBox3);
    CheckBox4->setChecked(s.CheckBox4);
    CheckBox5->setChecked(s.CheckBox5);
    CheckBox6->setChecked(s.CheckBox6);
    applyFonts();
}

PxRunSettings WordChoiceWindow::settingsFromControls() const {
    // Only the six flags come from the controls; the fonts and every other field come from
    // m_fonts.
    PxRunSettings s = m_fonts;
    s.CheckBox1 = CheckBox1->isChecked();
    s.CheckBox2 = CheckBox2->isChecked();
    s.CheckBox3 = CheckBox3->isChecked();
    s.CheckBox4 = CheckBox4->isChecked();
    s.CheckBox5 = CheckBox5->isChecked();
    s.CheckBox6 = CheckBox6->isChecked();
    return s;
}

void WordChoiceWindow::applyFonts() {
    JanMarkupLabel5->setFont(toQFont(m_fonts.WordFont));
    JanMarkupLabel5->setBracketFont(toQFont(m_fonts.WordFont));
    const QFont optionFont = toQFont(m_fonts.MeanFont);
    for (MarkupLabel* option : Options) {
        option->setFont(optionFont);
        option->setBracketFont(optionFont);
    }
    // The log takes the options' face.
    QFont logFont = Log_Mmo->font();
    // Only the font families are copied, so the log keeps its own size.
    logFont.setFamilies(optionFont.families());
    Log_Mmo->setFont(logFont);
    // Called last because the new fonts may change the labels' contents, and the geometry is set
    // again here.
    placeOptions();
}

void WordChoiceWindow::ShowBackPic() {
    Board->setPicture(ChoosePicture(m_backgrounds, *m_random, true));
}

void WordChoiceWindow::placeOptions() {
    // With the minimum board width of 520, width is 480 and each label is 460 px wide from x 40,
    // leaving 20 px on the right. The floor of 50 keeps sizes positive on a very narrow board.
    const int width = qMax(50, Board->width() - kLeft);
    JanMarkupLabel5->setGeometry(kLeft, kQuestionTop, width - kLeft / 2, 60);
    // Sits 62 px below the question's top, at y 78, just under its 60 px height.
    Phonetic_Lab->setGeometry(kLeft, kQuestionTop + 62, width - kLeft / 2, 28);
    for (int k = 0; k < 4; ++k)
        Options[k]->setGeometry(kLeft, kOptionTop + k * kOptionHeight, width - kLeft / 2,
                                kOptionHeight - 6);
}

void WordChoiceWindow::moveTick(int option) {
    const QRect r = Options[option]->geometry();
    // Places the tick 6 px left of the option and centres it vertically. Option 0 spans y 120 to
    // 169, so its centre is 144 and the tick's top is 144 minus half its height.
    Tick_Lab->move(r.left() - 6 - Tick_Lab->width(), r.center().y() - Tick_Lab->height() / 2);
    Tick_Lab->show();
}

// The label widths depend on the board width, so they are recomputed on every resize.
void WordChoiceWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placeOptions();
}

void WordChoiceWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // showEvent runs on every show; the flag limits picture choice, layout and engine start to the
    // first one.
    if (m_started)
        return;
    m_started = true;
    ShowBackPic();
    placeOptions();
    // showState runs even if start threw, so the label and answer button still show the engine's
    // state.
    guarded([this] { m_engine->start(m_list); });
    showState();
}

void WordChoiceWindow::showState() {
    const WordChoiceEngine& e = *m_engine;
    Label1->setText(e.Label1());
    SpeedButton6->setEnabled(e.showAnswerEnabled());
    // With the quiz ended or no current question, only the status label and the answer button are
    // updated; the board keeps its last contents.
    if (e.ended() || e.currentIndex() < 0)
        return;
    // The tick is hidden on each redraw, so a new question starts without a mark.
    Tick_Lab->hide();
    JanMarkupLabel5->clearTexts();
    JanMarkupLabel5->setText1(e.question());
    // 显示音标: the word's phonetic text under the question.
    Phonetic_Lab->setText(CheckBox5->isChecked() ? e.phonetic() : QString());
    const auto& texts = e.optionTexts();
    for (int k = 0; k < 4; ++k) {
        Options[k]->clearTexts();
        Options[k]->setText1(texts[k]);
        // highlighted() is compared with the 1-based option number. Only that option turns red and
        // the rest are reset to black.
        Options[k]->setFontColor(e.highlighted() == k + 1 ? QColor(Qt::red) : QColor(Qt::black));
    }
    Sound_Btn->setEnabled(e.soundExists());
}

bool WordChoiceWindow::eventFilter(QObject* watched, QEvent* event) {
    for (int k = 0; k < 4; ++k) {
        if (watched != Options[k])
            continue;
        // A single press only moves the tick and is not consumed. A double click also moves the
        // tick, sends answer k+1 and is consumed.
        if (event->type() == QEvent::MouseButtonPress) {
            moveTick(k);
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            moveTick(k);
            guarded([this, k] { m_engine->Answer(k + 1); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
