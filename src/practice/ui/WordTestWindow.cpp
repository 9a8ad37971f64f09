/*
 * Builds and runs the self-test dialog. The constructor creates the random source, the ini reader
 * and the engine, builds the widgets, and ties the engine's changed signal to showState. The first
 * showEvent loads the saved settings, starts the engine on the current list and draws it. After
 * that, every answer button and keypad key goes through guarded, which first pushes the controls'
 * settings into the engine and turns any thrown error into a prompter message. Fonts and colours
 * stay in m_looks and m_phoneticBack, and applyLooks redraws them. An application-wide event
 * filter catches the keypad keys, clicks on the picture and hovering over help.
 */
#include "practice/ui/WordTestWindow.h"

#include "common/Prompter.h"
#include "common/RandomSource.h"
#include "common/ui/FontConvert.h"
#include "common/ui/MarkupLabel.h"
#include "common/ui/UiHelpers.h"
#include "practice/WordTestEngine.h"
#include "settings/AppState.h"
#include "store/CurrentList.h"
#include "store/Database.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Russian, Ukrainian, Belarusian and Bulgarian mark the stress on the word
// itself; every other language shows its phonetic text under the word.
bool accentOnWord(int languageId) {
    // Any other id, negative ones included, gives false, and the phonetic text then goes to
    // YB_Label.
    return languageId == 0 || languageId == 14 || languageId == 15 || languageId == 16;
}

// Turns a packed colour into a style-sheet fragment, using QColor::name, so the colour is written
// as "#rrggbb".
QString backgroundSheet(quint32 color) {
    return QStringLiteral("background-color: %1;").arg(toQColor(color).name());
}

// Shown in HelpPanel while the mouse is over Help_Btn; the keys it lists are the ones eventFilter
// handles.
const char* const kHelp = "  使用技巧：\n"
                          "  小键盘 0：朗读单词\n"
                          "  小键盘 1：代表 \"记得\"、\"正确\" 和 \"下一单词\"\n"
                          "  小键盘 2：代表 \"忘记了\"、\"不正确\" 和 \"下一单词\"\n"
                          "  小键盘 +：跳过当前单词\n\n"
                          "  建议把不熟悉的单词加入到备忘单词列表中，\n"
                          "  然后选择该列表进行重点学习。";

} // namespace

// m_random is declared before m_engine, so it exists when the engine takes *m_random. The phonetic
// background starts out white.
WordTestWindow::WordTestWindow(AppState& state, Database& db, CurrentList& list,
                               TimerFactory& timers, SoundPlayer* player, Prompter& prompter,
                               QWidget* parent)
    : QDialog(parent), m_state(state), m_list(list), m_prompter(prompter),
      m_random(std::make_unique<SeededRandom>(SeededRandom::systemSeed())), m_ini(state.AppDir),
      m_engine(std::make_unique<WordTestEngine>(state, db, timers, player, prompter, *m_random)),
      m_phoneticBack(rgbColor(255, 255, 255)) {
    setObjectName(QStringLiteral("Frm_WordTest"));
    setWindowTitle(QStringLiteral("单词测试"));
    // The widgets must exist before showState can be reached through the changed signal connected
    // below.
    build();
    m_engine->setList(&list);
    connect(m_engine.get(), &WordTestEngine::changed, this, &WordTestWindow::showState);
    // Every event of every object in the application passes through eventFilter from now on. The
    // destructor removes the filter so that the application stops calling into this window once it
    // is gone.
    qApp->installEventFilter(this);
}

WordTestWindow::~WordTestWindow() {
    qApp->removeEventFilter(this);
}

// The controls are copied into the engine before each action, so the engine always acts on the
// boxes as they are ticked now. SqlError is caught first so that its message() is what gets shown.
// Anything that is not a std::exception is not caught here.
template <typename F> void WordTestWindow::guarded(F&& f) {
    try {
        m_engine->setOptions(settingsFromControls());
        f();
    } catch (const SqlError& e) {
        m_prompter.error(QStringLiteral("错误"), e.message());
    } catch (const std::exception& e) {
        m_prompter.error(QStringLiteral("错误"), QString::fromUtf8(e.what()));
    }
}

void WordTestWindow::build() {
    // Buttons made here never take keyboard focus.
    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    auto check = [this](const char* name, const QString& text) {
        auto* c = new QCheckBox(text, this);
        c->setObjectName(QLatin1String(name));
        return c;
    };

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    JanMarkupLabel1 = new MarkupLabel(this);
    JanMarkupLabel1->setObjectName(QStringLiteral("JanMarkupLabel1"));
    JanMarkupLabel1->setAlignment(MarkupLabel::TextAlignment::Center);
    JanMarkupLabel1->setLayout(MarkupLabel::TextLayout::Center);
    JanMarkupLabel1->setMinimumHeight(80);
    JanMarkupLabel1->setShowRootDot(false);
    YB_Label = new MarkupLabel(this);
    YB_Label->setObjectName(QStringLiteral("YB_Label"));
    YB_Label->setAlignment(MarkupLabel::TextAlignment::Center);
    YB_Label->setLayout(MarkupLabel::TextLayout::Center);
    YB_Label->setMinimumHeight(36);
    YB_Label->setShowRootDot(false);
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    MeanLabel = new QLabel(Panel2);
    MeanLabel->setObjectName(QStringLiteral("MeanLabel"));
    MeanLabel->setWordWrap(true);
    MeanLabel->setAlignment(Qt::AlignCenter);
    auto* meanLayout = new QVBoxLayout(Panel2);
    meanLayout->addWidget(MeanLabel);
    Panel2->setMinimumHeight(60);
    ExampleItems_RichEdit = new QTextEdit(this);
    ExampleItems_RichEdit->setObjectName(QStringLiteral("ExampleItems_RichEdit"));
    ExampleItems_RichEdit->setReadOnly(true);
    ExampleItems_RichEdit->setFocusPolicy(Qt::NoFocus);
    Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFrameShape(QFrame::StyledPanel);
    // showPicture fits pictures into this fixed square and takes its width minus 2 as the picture
    // box.
    Panel3->setFixedSize(202, 202);
    WordImage = new QLabel(Panel3);
    WordImage->setObjectName(QStringLiteral("WordImage"));
    WordImage->setScaledContents(true);
    // A click on the picture is a click on its panel.
    WordImage->setAttribute(Qt::WA_TransparentForMouseEvents);

    ImageButton01 = button("ImageButton01", QStringLiteral("记得"));
    ImageButton02 = button("ImageButton02", QStringLiteral("忘记了"));
    ImageButton03 = button("ImageButton03", QStringLiteral("正确"));
    ImageButton04 = button("ImageButton04", QStringLiteral("不正确"));
    ImageButton05 = button("ImageButton05", QStringLiteral("下一单词"));
    Sound_Btn = new QToolButton(this);
    Sound_Btn->setObjectName(QStringLiteral("Sound_Btn"));
    Sound_Btn->setText(QStringLiteral("朗读"));
    Sound_Btn->setToolTip(QStringLiteral("朗读"));
    Sound_Btn->setFocusPolicy(Qt::NoFocus);

    auto* order = new QGroupBox(QStringLiteral("  显示方式  "), this);
    order->setObjectName(QStringLiteral("ListGroup_Grp"));
    Sequential_Rdo = new QRadioButton(QStringLiteral("顺序显示"), order);
    Random_Rdo = new QRadioButton(QStringLiteral("随机显示"), order);
    auto* orderLayout = new QHBoxLayout(order);
    orderLayout->addWidget(Sequential_Rdo);
    orderLayout->addWidget(Random_Rdo);
    CheckBox1 = check("CheckBox1", QStringLiteral("显示单词图片"));
    CheckBox2 = check("CheckBox2", QStringLiteral("显示例句"));
    CheckBox3 = check("CheckBox3", QStringLiteral("熟悉单词标记"));
    CheckBox4 = check("CheckBox4", QStringLiteral("陌生单词标记"));
    CheckBox5 = check("CheckBox5", QStringLiteral("显示单词背景"));
    CheckBox6 = check("CheckBox6", QStringLiteral("单词发音"));
    CheckBox7 = check("CheckBox7", QStringLiteral("显示音标"));
    auto* wordFont = button("SpeedButton1", QStringLiteral("单词字体"));
    auto* meanFont = button("SpeedButton2", QStringLiteral("解释字体"));
    auto* exampleFont = button("SpeedButton3", QStringLiteral("例句字体"));
    auto* phoneticFont = button("SpeedButton6", QStringLiteral("音标字体"));
    auto* wordBack = button("WordBackgroundColor_Btn", QStringLiteral("背景"));
    auto* meanBack = button("MeanBackgroundColor_Btn", QStringLiteral("背景"));
    auto* exampleBack = button("ExampleBackgroundColor_Btn", QStringLiteral("背景"));
    auto* phoneticBack = button("SpeedButton7", QStringLiteral("背景"));
    ResetFonts_Btn = button("ResetFonts_Btn", QStringLiteral("设置为默认字体和背景色"));
    Save_Btn = button("Save_Btn", QStringLiteral("保存当前设置"));
    Help_Btn = new QToolButton(this);
    Help_Btn->setObjectName(QStringLiteral("Help_Btn"));
    Help_Btn->setText(QStringLiteral("帮助"));
    BitBtn1 = button("BitBtn1", QStringLiteral("返回"));
    HelpPanel = new QFrame(this);
    HelpPanel->setObjectName(QStringLiteral("HelpPanel"));
    HelpPanel->setFrameShape(QFrame::Box);
    auto* helpLayout = new QVBoxLayout(HelpPanel);
    helpLayout->addWidget(new QLabel(QString::fromUtf8(kHelp), HelpPanel));
    HelpPanel->hide();

    auto* settings = new QFrame(this);
    // eventFilter finds this panel by this object name, so renaming it stops the help panel from
    // hiding. Mouse tracking makes MouseMove arrive while no button is held down.
    settings->setObjectName(QStringLiteral("Panel4"));
    settings->setMouseTracking(true);
    auto* grid = new QGridLayout(settings);
    grid->addWidget(order, 0, 0, 1, 3);
    int row = 1;
    // The seven boxes take rows 1 to 7. The four font rows then take 8 to 11, reset takes 12, save
    // and help share 13, return takes 14, and the stretch goes on row 15.
    for (QCheckBox* c :
         {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7})
        grid->addWidget(c, row++, 0, 1, 3);
    const std::pair<QPushButton*, QPushButton*> fonts[] = {{wordFont, wordBack},
                                                           {meanFont, meanBack},
                                                           {exampleFont, exampleBack},
                                                           {phoneticFont, phoneticBack}};
    for (const auto& [font, back] : fonts) {
        grid->addWidget(font, row, 0, 1, 2);
        grid->addWidget(back, row++, 2);
    }
    grid->addWidget(ResetFonts_Btn, row++, 0, 1, 3);
    grid->addWidget(Save_Btn, row, 0, 1, 2);
    grid->addWidget(Help_Btn, row++, 2);
    grid->addWidget(BitBtn1, row++, 0, 1, 3);
    grid->setRowStretch(row, 1);

    auto* answers = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(ImageButton01), static_cast<QWidget*>(ImageButton02),
                       static_cast<QWidget*>(ImageButton03), static_cast<QWidget*>(ImageButton04),
                       static_cast<QWidget*>(ImageButton05), static_cast<QWidget*>(Sound_Btn)})
        answers->addWidget(w);
    answers->addStretch(1);

    auto* wordSide = new QVBoxLayout;
    wordSide->addWidget(Label1);
    auto* top = new QHBoxLayout;
    auto* wordColumn = new QVBoxLayout;
    wordColumn->addWidget(JanMarkupLabel1);
    wordColumn->addWidget(YB_Label);
    top->addLayout(wordColumn, 1);
    top->addWidget(Panel3);
    wordSide->addLayout(top);
    wordSide->addWidget(Panel2);
    wordSide->addWidget(ExampleItems_RichEdit, 1);
    wordSide->addWidget(Label2);
    wordSide->addLayout(answers);
    wordSide->addWidget(Label3);
    wordSide->addWidget(HelpPanel);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(wordSide, 1);
    layout->addWidget(settings);
    resize(820, 560);

    // "忘记了" and "不正确" both lead to MarkWordLevel; only the stage decides which of the two is
    // visible.
    connect(ImageButton01, &QPushButton::clicked, this,
            [this] { guarded([this] { m_engine->Remembered(); }); });
    connect(ImageButton02, &QPushButton::clicked, this,
            [this] { guarded([this] { m_engine->MarkWordLevel(); }); });
    connect(ImageButton04, &QPushButton::clicked, this,
            [this] { guarded([this] { m_engine->MarkWordLevel(); }); });
    connect(ImageButton03, &QPushButton::clicked, this,
            [this] { guarded([this] { m_engine->Confirmed(); }); });
    connect(ImageButton05, &QPushButton::clicked, this,
            [this] { guarded([this] { m_engine->NextWord(); }); });
    connect(Sound_Btn, &QToolButton::clicked, this,
            [this] { guarded([this] { m_engine->PlaySound(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(CheckBox1, &QCheckBox::toggled, this, &WordTestWindow::showPicture);
    connect(CheckBox5, &QCheckBox::toggled, this, &WordTestWindow::applyLooks);
    // A click on the word toggles CheckBox5, and its toggled signal then runs applyLooks.
    connect(JanMarkupLabel1, &MarkupLabel::clicked, CheckBox5, &QCheckBox::toggle);
    connect(CheckBox7, &QCheckBox::toggled, this, &WordTestWindow::applyLooks);
    // Each lambda hands over a reference to a field of m_looks, so chooseFont edits that field in
    // place.
    connect(wordFont, &QPushButton::clicked, this, [this] { chooseFont(m_looks.WordFont); });
    connect(meanFont, &QPushButton::clicked, this, [this] { chooseFont(m_looks.MeanFont); });
    connect(exampleFont, &QPushButton::clicked, this, [this] { chooseFont(m_looks.ExampleFont); });
    connect(phoneticFont, &QPushButton::clicked, this,
            [this] { chooseFont(m_looks.PhoneticSymbolFont); });
    connect(wordBack, &QPushButton::clicked, this, [this] { chooseColor(m_looks.WordBackColor); });
    connect(meanBack, &QPushButton::clicked, this, [this] { chooseColor(m_looks.MeanBackColor); });
    connect(exampleBack, &QPushButton::clicked, this,
            [this] { chooseColor(m_looks.ExampleBackColor); });
    // This colour lives in m_phoneticBack rather than in m_looks, so settingsFromControls leaves
    // it out and Save_Btn does not store it.
    connect(phoneticBack, &QPushButton::clicked, this, [this] { chooseColor(m_phoneticBack); });
    // Resets the word, meaning and phonetic fonts and the word and meaning backgrounds. The
    // example font, the example background and m_phoneticBack are left as they are.
    connect(ResetFonts_Btn, &QPushButton::clicked, this, [this] {
        m_looks.WordFont = TextToFont(QStringLiteral("(0,Arial,36,0,0,0,-)"));
        m_looks.MeanFont = TextToFont(QStringLiteral("(0,宋体,12,8,0,0,-)"));
        m_looks.PhoneticSymbolFont =
            TextToFont(QStringLiteral("(0,Arial Unicode MS,18,0,128,0,-)"));
        m_looks.WordBackColor = rgbColor(248, 232, 226);
        m_looks.MeanBackColor = rgbColor(128, 128, 128);
        applyLooks();
    });
    // Stores the controls as they are now through the ini reader, which reports through
    // m_prompter.
    connect(Save_Btn, &QPushButton::clicked, this,
            [this] { m_ini.saveTestRun(settingsFromControls(), m_prompter); });
}

// m_looks is set first because the setChecked calls can fire toggled, and that reaches applyLooks
// and showPicture. A DispStyle of 1 selects random order; any other value selects sequential
// order. applyLooks runs again at the end because setChecked emits nothing when the state does not
// change.
void WordTestWindow::applySettings(const TestRunSettings& s) {
    m_looks = s;
    (s.DispStyle == 1 ? Random_Rdo : Sequential_Rdo)->setChecked(true);
    CheckBox1->setChecked(s.DispImage);
    CheckBox2->setChecked(s.DispExample);
    CheckBox3->setChecked(s.DispOkWord);
    CheckBox4->setChecked(s.DispNewWord);
    CheckBox5->setChecked(s.DispBackColor);
    CheckBox6->setChecked(s.PlaySound);
    CheckBox7->setChecked(s.DispPhoneticSymbol);
    applyLooks();
}

// Starting from m_looks carries over the fonts and colours; only the order and the seven flags
// come from the controls.
TestRunSettings WordTestWindow::settingsFromControls() const {
    TestRunSettings s = m_looks;
    s.DispStyle = Random_Rdo->isChecked() ? 1 : 0;
    s.DispImage = CheckBox1->isChecked();
    s.DispExample = CheckBox2->isChecked();
    s.DispOkWord = CheckBox3->isChecked();
    s.DispNewWord = CheckBox4->isChecked();
    s.DispBackColor = CheckBox5->isChecked();
    s.PlaySound = CheckBox6->isChecked();
    s.DispPhoneticSymbol = CheckBox7->isChecked();
    return s;
}

// The bracket font is the word font itself.
void WordTestWindow::applyLooks() {
    JanMarkupLabel1->setFont(toQFont(m_looks.WordFont));
    JanMarkupLabel1->setFontColor(toQColor(m_looks.WordFont.color));
    JanMarkupLabel1->setBracketFont(toQFont(m_looks.WordFont));
    JanMarkupLabel1->setBackColor(toQColor(m_looks.WordBackColor));
    // The word label shows its background colour exactly when ticked.
    JanMarkupLabel1->setTransparent(!CheckBox5->isChecked());
    YB_Label->setFont(toQFont(m_looks.PhoneticSymbolFont));
    YB_Label->setFontColor(toQColor(m_looks.PhoneticSymbolFont.color));
    YB_Label->setBackColor(toQColor(m_phoneticBack));
    YB_Label->setTransparent(true);
    YB_Label->setShowWordText(CheckBox7->isChecked());
    MeanLabel->setFont(toQFont(m_looks.MeanFont));
    // The QFrame#Panel2 selector matches only the panel, so MeanLabel inside it does not pick up
    // this background rule.
    MeanLabel->setStyleSheet(
        QStringLiteral("color: %1;").arg(toQColor(m_looks.MeanFont.color).name()));
    Panel2->setStyleSheet(
        QStringLiteral("QFrame#Panel2 { %1 }").arg(backgroundSheet(m_looks.MeanBackColor)));
    ExampleItems_RichEdit->setFont(toQFont(m_looks.ExampleFont));
    ExampleItems_RichEdit->setStyleSheet(
        QStringLiteral("QTextEdit { %1 }").arg(backgroundSheet(m_looks.ExampleBackColor)));
}

// Cancelling leaves the font untouched. Colour and charset come from the old spec because the font
// dialog does not choose them.
void WordTestWindow::chooseFont(FontSpec& font) {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, toQFont(font), this);
    if (!ok)
        return;
    font = fromQFont(chosen, font.color, font.charset);
    applyLooks();
}

void WordTestWindow::chooseColor(quint32& color) {
    // The colour dialog returns an invalid colour when it is cancelled, and that case changes
    // nothing.
    const QColor chosen = QColorDialog::getColor(toQColor(color), this);
    if (!chosen.isValid())
        return;
    color = fromQColor(chosen);
    applyLooks();
}

void WordTestWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Setup runs only on the first show; later shows redraw nothing here.
    if (m_started)
        return;
    m_started = true;
    Label1->setText(QStringLiteral("当前课程：《%1》").arg(m_state.WordListName));
    // The saved settings reach the controls before start, and guarded then copies them into the
    // engine.
    applySettings(m_ini.readTestRun());
    guarded([this] { m_engine->start(m_list); });
    // This runs even if start threw, so the labels still show whatever state the engine has.
    showState();
}

void WordTestWindow::showState() {
    const WordTestEngine& e = *m_engine;
    using Stage = WordTestEngine::Stage;
    // Once the test has ended, the answer buttons keep the visibility they last had; only Label2
    // and Label3 keep updating.
    if (!e.ended()) {
        ImageButton01->setVisible(e.stage() == Stage::Asking);
        ImageButton02->setVisible(e.stage() == Stage::Asking);
        ImageButton03->setVisible(e.stage() == Stage::Judging);
        ImageButton04->setVisible(e.stage() == Stage::Judging);
        ImageButton05->setVisible(e.stage() == Stage::Listening);
    }
    Label2->setText(e.Label2());
    Label3->setText(e.Label3());
    if (e.ended())
        return;
    JanMarkupLabel1->clearTexts();
    JanMarkupLabel1->setText1(e.word());
    // For accent languages the phonetic text becomes the accent on the word and YB_Label is left
    // empty; for the others the word carries no accent and YB_Label shows the phonetic text.
    const bool onWord = accentOnWord(m_state.LanguageId);
    JanMarkupLabel1->setAccentText(e.phonetic());
    JanMarkupLabel1->setShowAccent(onWord);
    YB_Label->clearTexts();
    YB_Label->setText1(onWord ? QString() : e.phonetic());
    MeanLabel->setText(e.meaning());
    Sound_Btn->setEnabled(e.soundExists());
    // Example lines are joined with newlines, and then the current word is highlighted wherever it
    // occurs in them.
    if (e.examples().isEmpty()) {
        ExampleItems_RichEdit->clear();
    } else {
        ExampleItems_RichEdit->setPlainText(e.examples().join(QLatin1Char('\n')));
        HighlightOccurrences(ExampleItems_RichEdit, e.word());
    }
    showPicture();
}

void WordTestWindow::showPicture() {
    const QString path = m_engine->picturePath();
    QPixmap picture;
    // The picture stays null if its box is unticked, the path is empty or the load fails, and in
    // each of these cases the picture is hidden.
    if (CheckBox1->isChecked() && !path.isEmpty())
        picture.load(path);
    if (picture.isNull()) {
        WordImage->clear();
        WordImage->hide();
        return;
    }
    // For the 202-pixel panel the box is 200, and FitPicture places the picture within it.
    const int box = Panel3->width() - 2;
    const PictureRect r =
        FitPicture(picture.width(), picture.height(), box, Panel3->width(), Panel3->height());
    WordImage->setPixmap(picture);
    WordImage->setGeometry(r.left, r.top, r.width, r.height);
    WordImage->show();
}

// The filter sees every object's events. A key release is handled only for the widget in this
// window that holds focus, or for the dialog itself when nothing holds focus, so a key that
// spreads up to the parent widgets acts just once. Only keypad keys count, not the digit row, and
// auto-repeat is skipped so that holding a key answers once.
bool WordTestWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyRelease: {
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad keys act wherever the focus is in this window.
        if (widget && widget->window() == this &&
            (widget == QApplication::focusWidget() ||
             (widget == this && !QApplication::focusWidget())) &&
            (key->modifiers() & Qt::KeypadModifier) && !key->isAutoRepeat()) {
            QChar c;
            switch (key->key()) {
            case Qt::Key_0:
                c = u'0';
                break;
            case Qt::Key_1:
                c = u'1';
                break;
            case Qt::Key_2:
                c = u'2';
                break;
            case Qt::Key_Plus:
                c = u'+';
                break;
            default:
                break;
            }
            if (!c.isNull()) {
                guarded([this, c] { m_engine->keypad(c); });
                // Returning true eats the key, so the focused widget never sees it.
                return true;
            }
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        // WordImage lets mouse events through, so a click on the picture arrives here as a click
        // on Panel3 and toggles the picture box.
        if (watched == Panel3)
            CheckBox1->toggle();
        break;
    case QEvent::Enter:
        if (watched == Help_Btn)
            HelpPanel->show();
        break;
    case QEvent::MouseMove:
        // This needs the mouse tracking set on Panel4. Moving anywhere over the settings panel,
        // except over Help_Btn, hides the help.
        if (watched->objectName() == QLatin1String("Panel4") && !Help_Btn->underMouse())
            HelpPanel->hide();
        break;
    default:
        break;
    }
    // The mouse and hover cases still fall through to the base filter and are not eaten.
    return QDialog::eventFilter(watched, event);
}
