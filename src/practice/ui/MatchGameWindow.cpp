/*
 * A dialog that hosts the matching game and leaves the game state to MatchGameEngine. It builds a
 * 5×4 grid of card buttons over a PictureBoard and a side column of controls. Card clicks, card
 * hovers, right presses and the buttons all go to the engine. The engine's changed signal calls
 * showState, which repaints every control from the engine. Run settings are read from the ini file
 * at construction and written back on demand. The engine starts on the first show, and the dialog
 * closes itself when too few words are dealt.
 */
#include "practice/ui/MatchGameWindow.h"

#include "common/Prompter.h"
#include "common/RandomSource.h"
#include "common/ui/FontConvert.h"
#include "practice/GamePictures.h"
#include "practice/MatchGameEngine.h"
#include "practice/PracticeWords.h"
#include "practice/ui/PictureBoard.h"
#include "settings/AppState.h"
#include "store/Database.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

MatchGameWindow::MatchGameWindow(AppState& state, CurrentList& list, TimerFactory& timers,
                                 SoundPlayer* player, EffectPlayer* effects, Prompter& prompter,
                                 QWidget* parent)
    : QDialog(parent), m_state(state), m_list(list), m_prompter(prompter),
      m_random(std::make_unique<SeededRandom>(SeededRandom::systemSeed())), m_ini(state.AppDir),
      m_engine(
          std::make_unique<MatchGameEngine>(state, timers, player, effects, prompter, *m_random)) {
    setObjectName(QStringLiteral("frm_game"));
    setWindowTitle(QStringLiteral("单词连连看"));
    build();
    // Read after build because the checkboxes must exist. The toggled connections made in build
    // already pass changed boxes on to the engine before setSettings.
    m_settings = m_ini.readRun();
    Sound_Chk->setChecked(m_settings.Sound);
    voice->setChecked(m_settings.Voice);
    ShowStyle->setChecked(m_settings.ShowStyle);
    applyFont();
    m_engine->setSettings(m_settings);
    m_engine->setPictures(GamePictures(state.AppDir, QStringLiteral(".jpg")),
                          GamePictures(state.AppDir, QStringLiteral(".bmp")));
    connect(m_engine.get(), &MatchGameEngine::changed, this, &MatchGameWindow::showState);
}

MatchGameWindow::~MatchGameWindow() = default;

// Only std::exception is caught and shown; any other exception propagates to the caller.
template <typename F> void MatchGameWindow::guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        m_prompter.error(QStringLiteral("错误"), QString::fromUtf8(e.what()));
    }
}

void MatchGameWindow::build() {
    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    Board = new PictureBoard(this);
    Board->setObjectName(QStringLiteral("Board"));
    // Sized exactly for 5 columns by 4 rows of cards, matching the geometry below.
    Board->setFixedSize(kCardWidth * 5, kCardHeight * 4);
    Board->setMouseTracking(true);
    for (int k = 0; k < 20; ++k) {
        auto* card = new QPushButton(Board);
        card->setObjectName(QStringLiteral("Card%1").arg(k + 1));
        // Card k sits at column k % 5 and row k / 5: k 7 is column 2, row 1.
        card->setGeometry((k % 5) * kCardWidth, (k / 5) * kCardHeight, kCardWidth, kCardHeight);
        card->setIconSize(QSize(32, 32));
        // The filter turns the mouse entering a card into Hover in eventFilter.
        card->installEventFilter(this);
        card->hide();
        connect(card, &QPushButton::clicked, this,
                [this, k] { guarded([this, k] { m_engine->Click(k + 1); }); });
        Cards[k] = card;
    }
    connect(Board, &PictureBoard::doubleClicked, this, [this] {
        // Shows a random .jpg from the game pictures. The next showState puts the engine's
        // background back if it differs.
        Board->setPicture(
            ChoosePicture(GamePictures(m_state.AppDir, QStringLiteral(".jpg")), *m_random, false));
    });
    // Moving over the board itself, rather than a card, clears the engine's hover state.
    connect(Board, &PictureBoard::hovered, this, [this] { m_engine->ClearHover(); });
    connect(Board, &PictureBoard::pressed, this, [this](QPoint pos, Qt::MouseButton b) {
        if (b == Qt::RightButton)
            guarded([&] { m_engine->RightPress(pos.x(), pos.y(), kCardWidth, kCardHeight); });
    });
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    SutTitle = new QLabel(this);
    SutTitle->setObjectName(QStringLiteral("SutTitle"));
    SutTitle->setMinimumHeight(30);
    Button2 = button("Button2", QStringLiteral("开始"));
    BitBtn6 = button("BitBtn6", QStringLiteral("提示"));
    BitBtn6->setToolTip(QStringLiteral("先选一个按钮,才会有提示!"));
    BitBtn7 = button("BitBtn7", QStringLiteral("自动消去"));
    Sound_Chk = new QCheckBox(QStringLiteral("声音"), this);
    Sound_Chk->setObjectName(QStringLiteral("Sound_Chk"));
    voice = new QCheckBox(QStringLiteral("单词发声"), this);
    voice->setObjectName(QStringLiteral("voice"));
    ShowStyle = new QCheckBox(QStringLiteral("显示方式"), this);
    ShowStyle->setObjectName(QStringLiteral("ShowStyle"));
    auto* styles = new QGroupBox(QStringLiteral("  按钮样式  "), this);
    styles->setObjectName(QStringLiteral("Order_Grp"));
    auto* styleLayout = new QVBoxLayout(styles);
    // The order of these names matches the order of the sheets in applyButtonStyle.
    const char* names[] = {"普通", "凸起", "阴影", "凹进", "热点"};
    for (int i = 0; i < 5; ++i) {
        Order_Grp[i] = new QRadioButton(QString::fromUtf8(names[i]), styles);
        styleLayout->addWidget(Order_Grp[i]);
        // toggled fires for the button that turns off as well as the one that turns on;
        // applyButtonStyle scans them all and uses whichever is checked.
        connect(Order_Grp[i], &QRadioButton::toggled, this, &MatchGameWindow::applyButtonStyle);
    }
    // This fires applyButtonStyle during build, which calls showState; the engine already exists
    // because it was created in the initialiser list.
    Order_Grp[0]->setChecked(true);
    BitBtn9 = button("BitBtn9", QStringLiteral("字体设置"));
    BitBtn8 = button("BitBtn8", QStringLiteral("保存设置"));
    BitBtn1 = button("BitBtn1", QStringLiteral("返回"));

    auto* side = new QVBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(Button2), static_cast<QWidget*>(BitBtn6),
                       static_cast<QWidget*>(BitBtn7), static_cast<QWidget*>(Sound_Chk),
                       static_cast<QWidget*>(voice), static_cast<QWidget*>(ShowStyle),
                       static_cast<QWidget*>(styles), static_cast<QWidget*>(BitBtn9),
                       static_cast<QWidget*>(BitBtn8), static_cast<QWidget*>(BitBtn1)})
        side->addWidget(w);
    side->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(Label1);
    top->addWidget(ProgressBar1, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(top);
    left->addWidget(Board);
    left->addWidget(SutTitle);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(side);

    connect(Button2, &QPushButton::clicked, this,
            [this] { guarded([this] { m_engine->Deal(); }); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { m_engine->Hint(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { m_engine->AutoSolve(); });
    connect(Sound_Chk, &QCheckBox::toggled, this, [this](bool on) { m_engine->setSound(on); });
    connect(voice, &QCheckBox::toggled, this, [this](bool on) { m_engine->setVoice(on); });
    connect(ShowStyle, &QCheckBox::toggled, this, [this](bool on) { m_engine->setShowStyle(on); });
    connect(BitBtn9, &QPushButton::clicked, this, [this] {
        bool ok = false;
        // The dialog starts from the current word font; fromQFont keeps the old color and charset,
        // which the dialog does not edit.
        const QFont f = QFontDialog::getFont(&ok, toQFont(m_settings.GameWordFont), this);
        if (!ok)
            return;
        m_settings.GameWordFont =
            fromQFont(f, m_settings.GameWordFont.color, m_settings.GameWordFont.charset);
        applyFont();
    });
    connect(BitBtn8, &QPushButton::clicked, this,
            [this] { m_ini.saveRun(settingsFromControls(), m_prompter); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

RunSettings MatchGameWindow::settingsFromControls() const {
    // Starts from m_settings, so fields without a control, such as the font, carry over.
    RunSettings s = m_settings;
    s.Sound = Sound_Chk->isChecked();
    s.Voice = voice->isChecked();
    s.ShowStyle = ShowStyle->isChecked();
    return s;
}

void MatchGameWindow::applyFont() {
    const QFont font = toQFont(m_settings.GameWordFont);
    for (QPushButton* card : Cards)
        card->setFont(font);
    QFont title = font;
    // The hover title uses the card font, two points larger.
    title.setPointSize(font.pointSize() + 2);
    SutTitle->setFont(title);
}

void MatchGameWindow::applyButtonStyle() {
    // 普通, 凸起, 阴影, 凹进; 热点 lights a card under the mouse.
    static const char* sheets[] = {
        "QPushButton { border: 1px solid #888; }", "QPushButton { border: 3px outset #ccc; }",
        "QPushButton { border: 1px solid #888; border-right: 4px solid #555; border-bottom: 4px "
        "solid #555; }",
        "QPushButton { border: 3px inset #ccc; }",
        "QPushButton { border: 1px solid #888; } QPushButton:hover { border: 2px solid #e08000; }"};
    // The sheet is set on the Board, so it applies to every card; showState then adds each card's
    // own color sheet.
    for (int i = 0; i < 5; ++i) {
        if (Order_Grp[i]->isChecked())
            Board->setStyleSheet(QString::fromUtf8(sheets[i]));
    }
    showState();
}

void MatchGameWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The engine starts only on the first show; a later show of the same dialog does not restart
    // it.
    if (m_started)
        return;
    m_started = true;
    guarded([this] {
        // The words as the list shows them now.
        FillWordBuffers(m_state, m_list, false);
        m_dealt = m_engine->start();
    });
    if (!m_dealt) {
        m_prompter.warning(QStringLiteral("提示"), MatchGameEngine::tooFewMessage());
        // Queued with singleShot 0, so the dialog closes after showEvent has returned.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    showState();
}

void MatchGameWindow::showState() {
    const MatchGameEngine& e = *m_engine;
    Label1->setText(e.Label1());
    // The maximum is at least 1, and the value is bounded to 0..maximum, so a zero or overrunning
    // time never breaks the bar.
    ProgressBar1->setMaximum(qMax(1, MatchGameEngine::TimeLimit(e.pass())));
    ProgressBar1->setValue(qBound(0, e.timeLeft(), ProgressBar1->maximum()));
    SutTitle->setText(e.hoverText());
    // The picture is reloaded only when the path changes.
    if (Board->picturePath() != e.background())
        Board->setPicture(e.background());
    for (int k = 1; k <= MatchGameEngine::kCards; ++k) {
        const MatchGameEngine::Card& c = e.card(k);
        QPushButton* card = Cards[k - 1];
        card->setVisible(c.visible);
        card->setText(c.text);
        card->setIcon(c.picture.isEmpty() ? QIcon() : QIcon(c.picture));
        // For example, a red, highlighted card gets "QPushButton { color: red; background-color:
        // #80ff80; }".
        QString sheet = QStringLiteral("color: %1;")
                            .arg(c.red ? QStringLiteral("red") : QStringLiteral("black"));
        if (c.highlighted)
            sheet += QStringLiteral(" background-color: #80ff80;");
        card->setStyleSheet(QStringLiteral("QPushButton { %1 }").arg(sheet));
    }
}

bool MatchGameWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter) {
        // An Enter on button k reports card k + 1; every event still passes on to QDialog.
        for (int k = 0; k < 20; ++k) {
            if (watched == Cards[k])
                m_engine->Hover(k + 1);
        }
    }
    return QDialog::eventFilter(watched, event);
}
