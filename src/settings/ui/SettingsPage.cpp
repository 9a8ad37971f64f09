#include "settings/ui/SettingsPage.h"

#include "settings/Languages.h"
#include "settings/MainSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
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
    for (int tenths = 5; tenths <= 60; tenths += 5)
        DefinitionDelay_Cbo->addItem(QString::number(tenths / 10.0, 'f', 1));
    auto* grid = new QGridLayout(display);
    const QList<QCheckBox*> boxes = {ShowPhoneticSymbol_Chk, ShowWord_Chk,
                                     ShowWordSex_Chk,        ShowRootDot_Chk,
                                     ShowWordMeanings_Chk,   ShowRootMeanings_Chk,
                                     ShowWordLevelFrame_Chk, UseLocalDefinition_Chk,
                                     UppercaseWord_Chk,      TestItemsInProperty_Chk};
    for (int i = 0; i < boxes.size(); ++i)
        grid->addWidget(boxes.at(i), i / 4, i % 4);
    grid->addWidget(DefinitionDelay_Chk, 3, 0);
    grid->addWidget(DefinitionDelay_Cbo, 3, 1);

    auto* fonts = new QGroupBox(QStringLiteral("字体和颜色"), this);
    auto* fontRow = new QGridLayout(fonts);
    int column = 0;
    for (const char* caption : {"音标括号", "音标字体", "单词字体", "单词词义", "词根含义"})
        fontRow->addWidget(new QPushButton(QString::fromUtf8(caption), fonts), 0, column++);
    column = 0;
    for (const char* caption : {"背景颜色", "词根颜色", "词性颜色"})
        fontRow->addWidget(new QPushButton(QString::fromUtf8(caption), fonts), 1, column++);
    ResetFonts_Btn = new QPushButton(QStringLiteral("设置为默认字体"), fonts);
    ResetFonts_Btn->setObjectName(QStringLiteral("ResetFonts_Btn"));
    ResetColors_Btn = new QPushButton(QStringLiteral("设置为默认颜色"), fonts);
    ResetColors_Btn->setObjectName(QStringLiteral("ResetColors_Btn"));
    fontRow->addWidget(ResetFonts_Btn, 2, 0, 1, 2);
    fontRow->addWidget(ResetColors_Btn, 2, 2, 1, 2);

    auto* skins = new QGroupBox(QStringLiteral("皮肤"), this);
    Skin_Chk = makeBox(skins, "Skin_Chk", "使用皮肤");
    Skin_Cbo = new QComboBox(skins);
    Skin_Cbo->setObjectName(QStringLiteral("Skin_Cbo"));
    auto* skinRow = new QHBoxLayout(skins);
    skinRow->addWidget(Skin_Chk);
    skinRow->addWidget(Skin_Cbo, 1);

    auto* folders = new QGroupBox(QStringLiteral("目录设置"), this);
    folders->setObjectName(QStringLiteral("Directory_Grp"));
    auto* folderForm = new QFormLayout(folders);
    auto makeFolder = [folders, folderForm](const char* name, const char* caption) {
        auto* edit = new QLineEdit(folders);
        edit->setObjectName(QLatin1String(name));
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
    auto* webRow = new QHBoxLayout(web);
    auto* site = new QComboBox(web);
    site->setObjectName(QStringLiteral("RequestURL_Cbo"));
    webRow->addWidget(site, 1);

    Alphabet_Lst = new QListWidget(this);
    Alphabet_Lst->setObjectName(QStringLiteral("Alphabet_Lst"));
    for (const LanguageInfo& language : Languages())
        Alphabet_Lst->addItem(language.alphabet);
    Alphabet_Lst->setMaximumHeight(120);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(display);
    layout->addWidget(fonts);
    auto* lower = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(skins);
    left->addWidget(web);
    lower->addLayout(left, 1);
    lower->addWidget(folders, 2);
    layout->addLayout(lower);
    layout->addWidget(Alphabet_Lst);
    layout->addStretch(1);

    // The options take effect with the card and the skins; until then they
    // only show what is stored.
    for (QWidget* w : {static_cast<QWidget*>(display), static_cast<QWidget*>(fonts),
                       static_cast<QWidget*>(skins), static_cast<QWidget*>(web),
                       static_cast<QWidget*>(Alphabet_Lst)})
        w->setEnabled(false);
}

void SettingsPage::load(const MainSettings& s) {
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
    if (s.DefinitionDelayIndex >= 0 && s.DefinitionDelayIndex < DefinitionDelay_Cbo->count())
        DefinitionDelay_Cbo->setCurrentIndex(s.DefinitionDelayIndex);
    Skin_Chk->setChecked(s.UseSkin);
    AudioDirectory_Edt->setText(s.AudioDirectory);
    ImageDirectory_Edt->setText(s.ImageDirectory);
    VideoDirectory_Edt->setText(s.VideoDirectory);
    MeanDirectory_Edt->setText(s.MeanDirectory);
    Alphabet_Lst->setCurrentRow(IsKnownLanguage(s.LanguageId) ? s.LanguageId : 0);
}

void SettingsPage::store(MainSettings& s) const {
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
    s.DefinitionDelayIndex = DefinitionDelay_Cbo->currentIndex();
    s.UseSkin = Skin_Chk->isChecked();
}
