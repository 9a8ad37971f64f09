/*
 * Builds a settings page of grouped check boxes, combo boxes, buttons, read-only folder fields and
 * a language list, and moves values between those widgets, a MainSettings record and the page's
 * own CardAppearance. load fills the widgets and m_appearance under the m_loading flag, so the
 * toggles it causes emit nothing; store copies them back. Each option widget feeds emitOptions,
 * which gathers cardOptions() and emits cardOptionsChanged. The font, colour and reset buttons
 * edit m_appearance through member pointers and emit cardAppearanceChanged with the whole
 * appearance. A double-click on the folder or web group, caught by eventFilter, opens the path
 * given to setSettingsFile.
 */
#include "settings/ui/SettingsPage.h"

#include "settings/Languages.h"
#include "settings/MainSettings.h"

#include "common/ui/FontConvert.h"
#include "learning/Navigation.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// The check box is owned by parent. Its caption is read as UTF-8, and its object name is the same
// text as the member it is stored in.
QCheckBox* makeBox(QWidget* parent, const char* name, const char* caption) {
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QLatin1String(name));
    return box;
}
} // namespace

SettingsPage::SettingsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Setup_TS"));

    auto* display = new QGroupBox(QStringLiteral("显示"), this);
    ShowPhoneticSymbol_Chk = makeBox(display, "ShowPhoneticSymbol_Chk", "显示音标");
    ShowWord_Chk = makeBox(display, "ShowWord_Chk", "显示单词");
    ShowWordSex_Chk = makeBox(display, "ShowWordSex_Chk", "显示词性");
    ShowRootDot_Chk = makeBox(display, "ShowRootDot_Chk", "显示词根分号");
    ShowWordMeanings_Chk = makeBox(display, "ShowWordMeanings_Chk", "显示单词词义");
    ShowRootMeanings_Chk = makeBox(display, "ShowRootMeanings_Chk", "显示词根含义 ");
    ShowWordLevelFrame_Chk = makeBox(display, "ShowWordLevelFrame_Chk", "显示单词级别框");
    UseLocalDefinition_Chk = makeBox(display, "UseLocalDefinition_Chk", "以中文显示词义");
    UppercaseWord_Chk = makeBox(display, "UppercaseWord_Chk", "大写");
    TestItemsInProperty_Chk = makeBox(display, "TestItemsInProperty_Chk", "显示背景图");
    DefinitionDelay_Chk = makeBox(display, "DefinitionDelay_Chk", "延时显示词义");
    DefinitionDelay_Cbo = new QComboBox(display);
    DefinitionDelay_Cbo->setObjectName(QStringLiteral("DefinitionDelay_Cbo"));
    // Counting in tenths keeps the steps exact: tenths 5, 10, …, 60 give twelve items, "0.5" to
    // "6.0". So index 0 is 0.5 s and index 11 is 6.0 s, and these indices are what load and store
    // exchange.
    for (int tenths = 5; tenths <= 60; tenths += 5)
        DefinitionDelay_Cbo->addItem(QString::number(tenths / 10.0, 'f', 1));
    auto* grid = new QGridLayout(display);
    const QList<QCheckBox*> boxes = {ShowPhoneticSymbol_Chk, ShowWord_Chk,
                                     ShowWordSex_Chk,        ShowRootDot_Chk,
                                     ShowWordMeanings_Chk,   ShowRootMeanings_Chk,
                                     ShowWordLevelFrame_Chk, UseLocalDefinition_Chk,
                                     UppercaseWord_Chk,      TestItemsInProperty_Chk};
    // Places the ten boxes four to a row: entry i goes to row i/4, column i%4. For example, i=9
    // (TestItemsInProperty_Chk) lands at row 2, column 1, so rows 0 to 2 are taken and the delay
    // pair starts row 3.
    for (int i = 0; i < boxes.size(); ++i)
        grid->addWidget(boxes.at(i), i / 4, i % 4);
    grid->addWidget(DefinitionDelay_Chk, 3, 0);
    grid->addWidget(DefinitionDelay_Cbo, 3, 1);

    auto* fonts = new QGroupBox(QStringLiteral("字体和颜色"), this);
    auto* fontRow = new QGridLayout(fonts);
    // Creates a button inside the fonts group at the given grid cell and returns it, so each call
    // below can connect its clicked signal in the same statement.
    auto addButton = [fonts, fontRow](const char* name, const char* caption, int row, int column) {
        auto* b = new QPushButton(QString::fromUtf8(caption), fonts);
        b->setObjectName(QLatin1String(name));
        fontRow->addWidget(b, row, column);
        return b;
    };
    // Each button hands over a pointer to the CardAppearance field it edits, so a single
    // chooseFont and a single chooseColor serve every button.
    connect(addButton("PhoneticBracketFont_Btn", "音标括号", 0, 0), &QPushButton::clicked, this,
            [this] { chooseFont(&CardAppearance::phoneticBracket); });
    connect(addButton("PhoneticSymbolFont_Btn", "音标字体", 0, 1), &QPushButton::clicked, this,
            [this] { chooseFont(&CardAppearance::phoneticSymbol); });
    connect(addButton("WordFont_Btn", "单词字体", 0, 2), &QPushButton::clicked, this,
            [this] { chooseFont(&CardAppearance::word); });
    // Only this button passes true, so the word-meanings font is also copied to meaningBracket.
    connect(addButton("WordMeaningsFont_Btn", "单词词义", 0, 3), &QPushButton::clicked, this,
            [this] { chooseFont(&CardAppearance::wordMeanings, true); });
    connect(addButton("RootMeaningsFont_Btn", "词根含义", 0, 4), &QPushButton::clicked, this,
            [this] { chooseFont(&CardAppearance::rootMeanings); });
    connect(addButton("BackgroundColor_Btn", "背景颜色", 1, 0), &QPushButton::clicked, this,
            [this] { chooseColor(&CardAppearance::background); });
    connect(addButton("RootColor_Btn", "词根颜色", 1, 1), &QPushButton::clicked, this,
            [this] { chooseColor(&CardAppearance::rootTextColor); });
    connect(addButton("WordSexColor_Btn", "词性颜色", 1, 2), &QPushButton::clicked, this,
            [this] { chooseColor(&CardAppearance::wordSexColor); });
    ResetFonts_Btn = new QPushButton(QStringLiteral("设置为默认字体"), fonts);
    ResetFonts_Btn->setObjectName(QStringLiteral("ResetFonts_Btn"));
    ResetColors_Btn = new QPushButton(QStringLiteral("设置为默认颜色"), fonts);
    ResetColors_Btn->setObjectName(QStringLiteral("ResetColors_Btn"));
    // The two reset buttons share row 2, each spanning two columns.
    fontRow->addWidget(ResetFonts_Btn, 2, 0, 1, 2);
    fontRow->addWidget(ResetColors_Btn, 2, 2, 1, 2);
    connect(ResetFonts_Btn, &QPushButton::clicked, this, &SettingsPage::ResetFonts);
    connect(ResetColors_Btn, &QPushButton::clicked, this, &SettingsPage::ResetColors);

    auto* skins = new QGroupBox(QStringLiteral("皮肤"), this);
    Skin_Chk = makeBox(skins, "Skin_Chk", "使用皮肤");
    Skin_Cbo = new QComboBox(skins);
    Skin_Cbo->setObjectName(QStringLiteral("Skin_Cbo"));
    auto* skinRow = new QHBoxLayout(skins);
    skinRow->addWidget(Skin_Chk);
    skinRow->addWidget(Skin_Cbo, 1);

    // The range of the same-root page and the root browser; the root
    // feature enables the buttons.
    auto* sameRoot = new QGroupBox(QStringLiteral("同根词"), this);
    SSameRoot_Btn = new QPushButton(QStringLiteral("同根词列表选择"), sameRoot);
    SSameRoot_Btn->setObjectName(QStringLiteral("SSameRoot_Btn"));
    RootWordsSetup_Btn = new QPushButton(QStringLiteral("单词显示设置"), sameRoot);
    RootWordsSetup_Btn->setObjectName(QStringLiteral("RootWordsSetup_Btn"));
    auto* sameRootRow = new QHBoxLayout(sameRoot);
    sameRootRow->addWidget(SSameRoot_Btn);
    sameRootRow->addWidget(RootWordsSetup_Btn);
    // Both start disabled, and nothing in this file enables them.
    SSameRoot_Btn->setEnabled(false);
    RootWordsSetup_Btn->setEnabled(false);

    auto* folders = new QGroupBox(QStringLiteral("目录设置"), this);
    folders->setObjectName(QStringLiteral("Directory_Grp"));
    // Kept in a member so eventFilter can recognise the group by comparing pointers.
    Directory_Grp = folders;
    auto* folderForm = new QFormLayout(folders);
    auto makeFolder = [folders, folderForm](const char* name, const char* caption) {
        auto* edit = new QLineEdit(folders);
        edit->setObjectName(QLatin1String(name));
        // The folders are only shown here; the group's double-click opens the settings file where
        // they are kept.
        edit->setReadOnly(true);
        folderForm->addRow(QString::fromUtf8(caption), edit);
        return edit;
    };
    AudioDirectory_Edt = makeFolder("AudioDirectory_Edt", "单词语音:");
    MeanDirectory_Edt = makeFolder("MeanDirectory_Edt", "解释语音:");
    ImageDirectory_Edt = makeFolder("ImageDirectory_Edt", "单词图片:");
    VideoDirectory_Edt = makeFolder("VideoDirectory_Edt", "课程视频:");

    auto* web = new QGroupBox(QStringLiteral("网络搜索"), this);
    web->setObjectName(QStringLiteral("WebSearch_Grp"));
    WebSearch_Grp = web;
    web->setToolTip(QStringLiteral("双击打开配置文件."));
    auto* webRow = new QHBoxLayout(web);
    WordWeb_Cbo = new QComboBox(web);
    WordWeb_Cbo->setObjectName(QStringLiteral("WordWeb_Cbo"));
    AddMyFavorite_Btn = new QPushButton(QStringLiteral("添加我喜爱的"), web);
    AddMyFavorite_Btn->setObjectName(QStringLiteral("AddMyFavorite_Btn"));
    webRow->addWidget(WordWeb_Cbo, 1);
    webRow->addWidget(AddMyFavorite_Btn);
    CutImg_Chk = makeBox(this, "CutImg_Chk", "截图时隐藏当前窗口");

    Alphabet_Lst = new QListWidget(this);
    Alphabet_Lst->setObjectName(QStringLiteral("Alphabet_Lst"));
    // Adds one row per entry of Languages(), in that order, so a row number is what load matches
    // against LanguageId.
    for (const LanguageInfo& language : Languages())
        Alphabet_Lst->addItem(language.alphabet);
    Alphabet_Lst->setMaximumHeight(120);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(display);
    layout->addWidget(fonts);
    auto* lower = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(skins);
    left->addWidget(sameRoot);
    left->addWidget(web);
    left->addWidget(CutImg_Chk);
    // The stretch factors 1 and 2 give the left column one third of the spare width and the folder
    // group two thirds.
    lower->addLayout(left, 1);
    lower->addWidget(folders, 2);
    layout->addLayout(lower);
    layout->addWidget(Alphabet_Lst);
    // The trailing stretch takes any extra height, keeping the groups packed at the top.
    layout->addStretch(1);

    // Connects the ten boxes and the delay pair to emitOptions. Skin_Chk and CutImg_Chk are not
    // connected, so they only change what store writes.
    for (QCheckBox* box : boxes)
        connect(box, &QCheckBox::toggled, this, &SettingsPage::emitOptions);
    connect(DefinitionDelay_Chk, &QCheckBox::toggled, this, &SettingsPage::emitOptions);
    // currentIndexChanged carries an int, which Qt drops because emitOptions takes no argument.
    connect(DefinitionDelay_Cbo, &QComboBox::currentIndexChanged, this, &SettingsPage::emitOptions);
    // Skins and the choice of language take effect with their own features;
    // until then they only show what is stored.
    TestItemsInProperty_Chk->setEnabled(false);
    // A disabled widget still accepts setChecked and setCurrentRow from load, so stored values
    // stay visible and store writes them back unchanged.
    for (QWidget* w : {static_cast<QWidget*>(skins), static_cast<QWidget*>(Alphabet_Lst)})
        w->setEnabled(false);
    // Both groups show values that live in the settings file (the web sites
    // and the folders); a double-click opens the file to edit them by hand.
    // A filter sees the double-click even while a group is disabled.
    folders->installEventFilter(this);
    // Both groups send their events to this page's eventFilter before handling them themselves.
    web->installEventFilter(this);
}

bool SettingsPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick &&
        (watched == WebSearch_Grp || watched == Directory_Grp)) {
        // The result is ignored; returning true consumes the double-click whether or not a file
        // opened, and any other event goes on to the default handling.
        openSettingsFile();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool SettingsPage::openSettingsFile() const {
    // With no path set, this returns false without asking the desktop anything.
    if (m_settingsFile.isEmpty())
        return false;
    // Whatever the desktop opens text files with; when there is nothing, the
    // double-click simply does nothing.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(m_settingsFile));
}

// Reads the widgets as they are now, not a saved copy. The delay in milliseconds comes from
// DelayTextToMs applied to the shown text, such as "1.5", rather than from the index.
CardOptions SettingsPage::cardOptions() const {
    CardOptions o;
    o.showPhoneticSymbol = ShowPhoneticSymbol_Chk->isChecked();
    o.showWord = ShowWord_Chk->isChecked();
    o.showWordSex = ShowWordSex_Chk->isChecked();
    o.showRootDot = ShowRootDot_Chk->isChecked();
    o.showWordMeanings = ShowWordMeanings_Chk->isChecked();
    o.showRootMeanings = ShowRootMeanings_Chk->isChecked();
    o.showWordLevelFrame = ShowWordLevelFrame_Chk->isChecked();
    o.useLocalDefinition = UseLocalDefinition_Chk->isChecked();
    o.uppercaseWord = UppercaseWord_Chk->isChecked();
    o.definitionDelay = DefinitionDelay_Chk->isChecked();
    o.delayMs = DelayTextToMs(DefinitionDelay_Cbo->currentText());
    return o;
}

void SettingsPage::setCardOptions(const CardOptions& o) {
    // m_loading stops the setChecked toggles below from emitting cardOptionsChanged back to the
    // card that reported the change. Only these four boxes are set.
    m_loading = true;
    ShowPhoneticSymbol_Chk->setChecked(o.showPhoneticSymbol);
    ShowWord_Chk->setChecked(o.showWord);
    ShowWordMeanings_Chk->setChecked(o.showWordMeanings);
    ShowRootMeanings_Chk->setChecked(o.showRootMeanings);
    m_loading = false;
}

// Every option widget calls this. During load or setCardOptions it stays silent; otherwise it
// sends a full fresh CardOptions, one emit per change.
void SettingsPage::emitOptions() {
    if (!m_loading)
        Q_EMIT cardOptionsChanged(cardOptions());
}

void SettingsPage::chooseFont(FontSpec CardAppearance::*font, bool alsoMeaningBracket) {
    // spec refers into m_appearance, so assigning to it updates the stored field directly.
    FontSpec& spec = m_appearance.*font;
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, toQFont(spec), this);
    // Cancelling the dialog leaves the appearance untouched and emits nothing.
    if (!ok)
        return;
    // The dialog supplies only the font itself, so the field's colour and charset are carried over
    // from the old spec.
    spec = fromQFont(chosen, spec.color, spec.charset);
    if (alsoMeaningBracket) {
        // The meaning line's bracket takes the font and keeps its colour.
        const quint32 bracketColour = m_appearance.meaningBracket.color;
        m_appearance.meaningBracket = spec;
        m_appearance.meaningBracket.color = bracketColour;
    }
    Q_EMIT cardAppearanceChanged(m_appearance);
}

void SettingsPage::chooseColor(quint32 CardAppearance::*color) {
    // The dialog opens on the current colour and returns an invalid QColor when cancelled, which
    // leaves the field and the signal alone.
    const QColor chosen = QColorDialog::getColor(toQColor(m_appearance.*color), this);
    if (!chosen.isValid())
        return;
    m_appearance.*color = fromQColor(chosen);
    Q_EMIT cardAppearanceChanged(m_appearance);
}

void SettingsPage::ResetFonts() {
    // Each default is parsed by TextToFont from its text form. meaningBracket and every colour
    // field keep their values, and a single signal follows all five assignments.
    m_appearance.phoneticBracket = TextToFont(QStringLiteral("(0,Arial,16,255,255,0,-)"));
    m_appearance.phoneticSymbol = TextToFont(QStringLiteral("(0,Arial Unicode MS,14,0,255,0,-)"));
    m_appearance.word = TextToFont(QStringLiteral("(0,Times New Roman,36,0,128,0,B)"));
    m_appearance.wordMeanings = TextToFont(QStringLiteral("(0,Times New Roman,11,255,255,255,-)"));
    m_appearance.rootMeanings = TextToFont(QStringLiteral("(0,Times New Roman,11,128,128,128,-)"));
    Q_EMIT cardAppearanceChanged(m_appearance);
}

void SettingsPage::ResetColors() {
    // The defaults are given as components: background 0,0,0, root text 255,0,0 and word-class
    // colour 0,0,250. Fonts are not touched.
    m_appearance.background = rgbColor(0, 0, 0);
    m_appearance.rootTextColor = rgbColor(255, 0, 0);
    m_appearance.wordSexColor = rgbColor(0, 0, 250);
    Q_EMIT cardAppearanceChanged(m_appearance);
}

void SettingsPage::load(const MainSettings& s) {
    // m_loading covers the whole copy, so none of the setChecked or setCurrentIndex calls below
    // reaches cardOptionsChanged.
    m_loading = true;
    m_appearance.background = s.WordBackgroundColor;
    m_appearance.phoneticSymbol = s.PhoneticSymbolFont;
    m_appearance.phoneticBracket = s.PhoneticBracketFont;
    m_appearance.wordMeanings = s.WordMeaningsFont;
    // meaningBracket has no setting of its own here; it takes the word-meanings font with
    // WordSexColor as its colour.
    m_appearance.meaningBracket = s.WordMeaningsFont;
    m_appearance.meaningBracket.color = s.WordSexColor;
    m_appearance.word = s.WordFont;
    m_appearance.rootMeanings = s.RootMeaningsFont;
    m_appearance.wordSexColor = s.WordSexColor;
    m_appearance.rootTextColor = s.WordRootTextColor;
    m_appearance.rootDotColor = s.WordRootDotColor;
    ShowPhoneticSymbol_Chk->setChecked(s.ShowPhoneticSymbol);
    ShowWord_Chk->setChecked(s.ShowWord);
    ShowWordSex_Chk->setChecked(s.ShowWordSex);
    ShowRootDot_Chk->setChecked(s.ShowRootDot);
    ShowWordMeanings_Chk->setChecked(s.ShowWordMeanings);
    ShowRootMeanings_Chk->setChecked(s.ShowRootMeanings);
    ShowWordLevelFrame_Chk->setChecked(s.ShowWordLevelFrame);
    UseLocalDefinition_Chk->setChecked(s.UseLocalDefinition);
    UppercaseWord_Chk->setChecked(s.UppercaseWord);
    TestItemsInProperty_Chk->setChecked(s.TestItemsInProperty);
    DefinitionDelay_Chk->setChecked(s.DefinitionDelay);
    // An out-of-range index (for example -1, or 12 with twelve items) leaves the current choice,
    // which is index 0 (0.5 s) on a fresh page.
    if (s.DefinitionDelayIndex >= 0 && s.DefinitionDelayIndex < DefinitionDelay_Cbo->count())
        DefinitionDelay_Cbo->setCurrentIndex(s.DefinitionDelayIndex);
    Skin_Chk->setChecked(s.UseSkin);
    CutImg_Chk->setChecked(s.HideWindow);
    AudioDirectory_Edt->setText(s.AudioDirectory);
    ImageDirectory_Edt->setText(s.ImageDirectory);
    VideoDirectory_Edt->setText(s.VideoDirectory);
    MeanDirectory_Edt->setText(s.MeanDirectory);
    // An unknown LanguageId falls back to row 0. This relies on the list rows following the order
    // of Languages().
    Alphabet_Lst->setCurrentRow(IsKnownLanguage(s.LanguageId) ? s.LanguageId : 0);
    m_loading = false;
}

void SettingsPage::store(MainSettings& s) const {
    // Writes the check states and m_appearance back into s. The folder fields and the language row
    // are not written here.
    s.ShowPhoneticSymbol = ShowPhoneticSymbol_Chk->isChecked();
    s.ShowWord = ShowWord_Chk->isChecked();
    s.ShowWordSex = ShowWordSex_Chk->isChecked();
    s.ShowRootDot = ShowRootDot_Chk->isChecked();
    s.ShowWordMeanings = ShowWordMeanings_Chk->isChecked();
    s.ShowRootMeanings = ShowRootMeanings_Chk->isChecked();
    s.ShowWordLevelFrame = ShowWordLevelFrame_Chk->isChecked();
    s.UseLocalDefinition = UseLocalDefinition_Chk->isChecked();
    s.UppercaseWord = UppercaseWord_Chk->isChecked();
    s.TestItemsInProperty = TestItemsInProperty_Chk->isChecked();
    s.DefinitionDelay = DefinitionDelay_Chk->isChecked();
    // Stores the index rather than milliseconds; load turns it back into a selection with the same
    // range check.
    s.DefinitionDelayIndex = DefinitionDelay_Cbo->currentIndex();
    s.UseSkin = Skin_Chk->isChecked();
    s.HideWindow = CutImg_Chk->isChecked();
    s.WordBackgroundColor = m_appearance.background;
    s.PhoneticSymbolFont = m_appearance.phoneticSymbol;
    s.PhoneticBracketFont = m_appearance.phoneticBracket;
    s.WordMeaningsFont = m_appearance.wordMeanings;
    s.WordFont = m_appearance.word;
    s.RootMeaningsFont = m_appearance.rootMeanings;
    s.WordSexColor = m_appearance.wordSexColor;
    s.WordRootTextColor = m_appearance.rootTextColor;
}
