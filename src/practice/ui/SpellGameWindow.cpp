/*
 * Builds the 单词排排看 dialog: a fixed 760×400 picture board holding thirty hidden letter tiles, a
 * word label and a meaning label, with two rows of buttons wired to the SpellGameEngine. The
 * constructor reads the saved run settings, copies them into the check boxes and the engine, then
 * applies the font, which also gives the engine its tile size. The first show passes the board
 * size to the engine, fills the word buffers and starts the engine; with no words it warns and
 * rejects. After that, each changed signal from the engine redraws the tiles, and the event filter
 * turns tile mouse events into Press, Move and Release in board coordinates.
 */
#include "practice/ui/SpellGameWindow.h"

#include "common/Prompter.h"
#include "common/RandomSource.h"
#include "common/ui/FontConvert.h"
#include "practice/GamePictures.h"
#include "practice/PracticeWords.h"
#include "practice/SpellGameEngine.h"
#include "practice/ui/PictureBoard.h"
#include "settings/AppState.h"
#include "store/Database.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// The member initialisers pass *m_random to the engine, so m_random must be declared before
// m_engine in the header, or the engine would be built from an unconstructed source.
SpellGameWindow::SpellGameWindow(AppState& state, CurrentList& list, TimerFactory& timers,
                                 SoundPlayer* player, EffectPlayer* effects, Prompter& prompter,
                                 QWidget* parent)
    : QDialog(parent), m_state(state), m_list(list), m_prompter(prompter),
      m_random(std::make_unique<SeededRandom>(SeededRandom::systemSeed())), m_ini(state.AppDir),
      m_engine(
          std::make_unique<SpellGameEngine>(state, timers, player, effects, prompter, *m_random)) {
    setObjectName(QStringLiteral("Frm_WordPPK"));
    setWindowTitle(QStringLiteral("单词排排看"));
    build();
    // Read after build(), because the check boxes it fills must already exist.
    m_settings = m_ini.readPpkRun();
    // build() has already connected toggled on Sound_Chk and voice, so these calls can reach the
    // engine before setSettings. CheckBox1 is connected on clicked, which setChecked does not
    // emit.
    Sound_Chk->setChecked(m_settings.Sound);
    voice->setChecked(m_settings.Voice);
    CheckBox1->setChecked(m_settings.Inarow);
    m_engine->setSettings(m_settings);
    applyFont();
    // The background list is read once here; each new background is then chosen from this list.
    m_backgrounds = GamePictures(state.AppDir, QStringLiteral(".jpg"));
    connect(m_engine.get(), &SpellGameEngine::changed, this, &SpellGameWindow::showState);
}

SpellGameWindow::~SpellGameWindow() = default;

// Catches only std::exception and shows its text as an error; any other exception type propagates
// to the caller.
template <typename F> void SpellGameWindow::guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        m_prompter.error(QStringLiteral("错误"), QString::fromUtf8(e.what()));
    }
}

void SpellGameWindow::build() {
    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    Board = new PictureBoard(this);
    Board->setObjectName(QStringLiteral("Board"));
    Board->setFixedSize(760, 400);
    // The tiles start hidden and appear only through showState. The event filter on each tile
    // sends its presses to the engine, where label k stands for the engine's tile k+1.
    for (int k = 0; k < 30; ++k) {
        auto* tile = new QLabel(Board);
        tile->setObjectName(QStringLiteral("Tile%1").arg(k + 1));
        tile->setAlignment(Qt::AlignCenter);
        tile->setCursor(Qt::PointingHandCursor);
        tile->installEventFilter(this);
        tile->hide();
        Tiles[k] = tile;
    }
    LabelWord = new QLabel(Board);
    LabelWord->setObjectName(QStringLiteral("LabelWord"));
    LabelWord->setAlignment(Qt::AlignCenter);
    // Above the row the arrangements line the tiles up in.
    LabelWord->setGeometry(0, 20, Board->width(), 80);
    LabelWord->hide();
    LabelMean = new QLabel(Board);
    LabelMean->setObjectName(QStringLiteral("LabelMean"));
    LabelMean->setAlignment(Qt::AlignCenter);
    LabelMean->setWordWrap(true);
    // Sits just below the word label, which spans y 20 to 100, and uses the full board width.
    LabelMean->setGeometry(0, 100, Board->width(), 50);
    QFont meanFont = LabelMean->font();
    meanFont.setPointSize(16);
    LabelMean->setFont(meanFont);
    LabelMean->hide();
    connect(Board, &PictureBoard::doubleClicked, this, &SpellGameWindow::newBackground);

    Btn_Prior = button("Btn_Prior", QStringLiteral("上一个单词"));
    Btn_Next = button("Btn_Next", QStringLiteral("下一个单词"));
    Btn_Btn6 = button("Btn_Btn6", QStringLiteral("拼写提示"));
    BitBtn2 = button("BitBtn2", QStringLiteral("读音提示"));
    Btn_Auto = button("Btn_Auto", QStringLiteral("自动拼写"));
    BitBtn3 = button("BitBtn3", QStringLiteral("动画拼写"));
    CheckBox1 = new QCheckBox(QStringLiteral("字母排成一排"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Sound_Chk = new QCheckBox(QStringLiteral("声音"), this);
    Sound_Chk->setObjectName(QStringLiteral("Sound_Chk"));
    voice = new QCheckBox(QStringLiteral("单词发声"), this);
    voice->setObjectName(QStringLiteral("voice"));
    Btn_FontSet = button("Btn_FontSet", QStringLiteral("字体设置"));
    Btn_SaveSet = button("Btn_SaveSet", QStringLiteral("保存设置"));
    BitBtn1 = button("BitBtn1", QStringLiteral("返回"));
    auto* row = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(Btn_Prior), static_cast<QWidget*>(Btn_Next),
                       static_cast<QWidget*>(Btn_Btn6), static_cast<QWidget*>(BitBtn2),
                       static_cast<QWidget*>(Btn_Auto), static_cast<QWidget*>(BitBtn3)})
        row->addWidget(w);
    auto* row2 = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(CheckBox1), static_cast<QWidget*>(Sound_Chk),
                       static_cast<QWidget*>(voice), static_cast<QWidget*>(Btn_FontSet),
                       static_cast<QWidget*>(Btn_SaveSet), static_cast<QWidget*>(BitBtn1)})
        row2->addWidget(w);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Board);
    layout->addLayout(row);
    layout->addLayout(row2);

    connect(Btn_Next, &QPushButton::clicked, this,
            [this] { guarded([this] { m_engine->Next(); }); });
    connect(Btn_Prior, &QPushButton::clicked, this,
            [this] { guarded([this] { m_engine->Prior(); }); });
    connect(Btn_Btn6, &QPushButton::clicked, this, [this] { m_engine->SpellingHint(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { m_engine->PlayWord(); });
    connect(Btn_Auto, &QPushButton::clicked, this, [this] { m_engine->AutoArrange(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { m_engine->AnimatedArrange(); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this](bool on) { m_engine->setInARow(on); });
    connect(Sound_Chk, &QCheckBox::toggled, this, [this](bool on) { m_engine->setSound(on); });
    connect(voice, &QCheckBox::toggled, this, [this](bool on) { m_engine->setVoice(on); });
    connect(Btn_FontSet, &QPushButton::clicked, this, [this] {
        bool ok = false;
        // The dialog opens on the current word font. Cancelling leaves the settings, the tiles and
        // the engine unchanged.
        const QFont f = QFontDialog::getFont(&ok, toQFont(m_settings.WordFont), this);
        if (!ok)
            return;
        // The dialog returns only a QFont, so the colour and charset are carried over from the old
        // setting.
        m_settings.WordFont = fromQFont(f, m_settings.WordFont.color, m_settings.WordFont.charset);
        applyFont();
        // Runs after applyFont, which has just given the engine the new tile size, so the tiles
        // are laid out again at that size.
        m_engine->PlaceTiles();
    });
    connect(Btn_SaveSet, &QPushButton::clicked, this,
            [this] { m_ini.savePpkRun(settingsFromControls(), m_prompter); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

PpkRunSettings SpellGameWindow::settingsFromControls() const {
    // Starts from m_settings so that the font and every other stored field are kept; only the
    // three flags are taken from the controls.
    PpkRunSettings s = m_settings;
    s.Sound = Sound_Chk->isChecked();
    s.Voice = voice->isChecked();
    s.Inarow = CheckBox1->isChecked();
    return s;
}

void SpellGameWindow::applyFont() {
    const QFont font = toQFont(m_settings.WordFont);
    const QString color = toQColor(m_settings.WordFont.color).name();
    for (QLabel* tile : Tiles) {
        tile->setFont(font);
        tile->setStyleSheet(QStringLiteral("color: %1;").arg(color));
    }
    // The whole word in black, five points smaller.
    QFont word = font;
    // A 20-point font gives 15 points for the word. An 8-point font, or a pixel-sized font whose
    // pointSize() is -1, is held at the floor of 6.
    word.setPointSize(qMax(6, font.pointSize() - 5));
    LabelWord->setFont(word);
    LabelWord->setStyleSheet(QStringLiteral("color: black;"));
    const QFontMetrics metrics(font);
    // Tile width is the advance of one wide glyph plus 6 px of padding, and height is the font's
    // line height. An 18 px advance gives tiles 24 px wide.
    m_engine->setTileSize(metrics.horizontalAdvance(QStringLiteral("Ш")) + 6, metrics.height());
}

void SpellGameWindow::newBackground() {
    Board->setPicture(ChoosePicture(m_backgrounds, *m_random, false));
}

void SpellGameWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // showEvent runs on every show; this flag limits the setup below to the first one.
    if (m_started)
        return;
    m_started = true;
    // The board has a fixed size, so its dimensions are final here and must reach the engine
    // before start() places any tiles.
    m_engine->setBoardSize(Board->width(), Board->height());
    newBackground();
    guarded([this] {
        // The words as the list shows them now.
        FillWordBuffers(m_state, m_list, false);
        // If start() or the fill throws, guarded reports the error and m_hasWords stays false, so
        // the branch below still warns and closes.
        m_hasWords = m_engine->start();
    });
    if (!m_hasWords) {
        m_prompter.warning(QStringLiteral("提示"), SpellGameEngine::noWordsMessage());
        // The reject is queued for the event loop, so it takes effect after showEvent returns and
        // the modal exec() ends with Rejected.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    showState();
}

void SpellGameWindow::showState() {
    const SpellGameEngine& e = *m_engine;
    for (int k = 0; k < 30; ++k) {
        QLabel* tile = Tiles[k];
        // Labels past the engine's tile count, or whose tile is not visible, are hidden. This also
        // covers a word with fewer than thirty letters.
        if (k >= e.tileCount() || !e.tile(k + 1).visible) {
            tile->hide();
            continue;
        }
        const SpellGameEngine::Tile& t = e.tile(k + 1);
        tile->setText(t.text);
        tile->setGeometry(t.left, t.top, t.width, t.height);
        tile->show();
        // Each shown tile is raised in index order, so higher-numbered tiles end up above lower
        // ones and above the word and meaning labels.
        tile->raise();
    }
    LabelWord->setText(e.word());
    LabelMean->setText(e.meaning());
    // Both labels are shown or hidden together, following the same engine flag.
    LabelWord->setVisible(e.labelsShown());
    LabelMean->setVisible(e.labelsShown());
    Btn_Next->setEnabled(e.nextEnabled());
    Btn_Prior->setEnabled(e.priorEnabled());
}

bool SpellGameWindow::eventFilter(QObject* watched, QEvent* event) {
    // Finds which tile was the target. Any other object, and any non-mouse event on a tile, falls
    // through to the base filter.
    for (int k = 0; k < 30; ++k) {
        if (watched != Tiles[k])
            continue;
        // Only mouse events are QMouseEvents: a tile also sees font and
        // paint events.
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
            type != QEvent::MouseButtonRelease)
            break;
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The tile's top-left corner in board coordinates, added to the event's local position
        // below. A tile at (100,50) pressed at local (5,7) gives the board point (105,57).
        const QPoint pos = Tiles[k]->mapTo(Board, QPoint(0, 0));
        switch (type) {
        case QEvent::MouseButtonPress:
            // Only a left press is passed to the engine and consumed; other buttons fall through
            // to the base filter.
            if (mouse->button() == Qt::LeftButton) {
                const QPoint p = pos + mouse->position().toPoint();
                m_engine->Press(k + 1, p.x(), p.y());
                return true;
            }
            break;
        // Without mouse tracking, Qt delivers move events to a tile only while a button is held,
        // so these moves are drags.
        case QEvent::MouseMove: {
            const QPoint p = pos + mouse->position().toPoint();
            guarded([&] { m_engine->Move(p.x(), p.y()); });
            return true;
        }
        case QEvent::MouseButtonRelease:
            // A release of any button ends the drag in the engine.
            guarded([&] { m_engine->Release(); });
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
