#include "sound/ui/VoicePage.h"

#include "settings/MainSettings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

VoicePage::VoicePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Voice_TS"));
    auto* modes = new QGroupBox(QStringLiteral("发音方式"), this);
    auto* grid = new QGridLayout(modes);
    auto make = [modes](const char* name, const char* caption) {
        auto* box = new QCheckBox(QString::fromUtf8(caption), modes);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    CheckBox2 = make("CheckBox2", "禁止TTS语音");
    CheckBox3 = make("CheckBox3", "允许TTS语音");
    CheckBox4 = make("CheckBox4", "仅TTS语音");
    CheckBox5 = make("CheckBox5", "朗读中文解释");
    CheckBox6 = make("CheckBox6", "朗读中文解释(简)");
    CheckBox7 = make("CheckBox7", "朗读解释(真人语音）");
    grid->addWidget(CheckBox2, 0, 0);
    grid->addWidget(CheckBox3, 0, 1);
    grid->addWidget(CheckBox4, 0, 2);
    grid->addWidget(CheckBox5, 1, 0);
    grid->addWidget(CheckBox6, 1, 1);
    grid->addWidget(CheckBox7, 1, 2);

    auto* pause = new QHBoxLayout;
    auto* pauseCaption = new QLabel(QStringLiteral("间隔:"), modes);
    janTracker7 = new QSlider(Qt::Horizontal, modes);
    janTracker7->setObjectName(QStringLiteral("janTracker7"));
    janTracker7->setRange(1, 100);
    janTracker7->setValue(10);
    janTracker7->setMinimumWidth(120);
    pauseCaption->setBuddy(janTracker7);
    janTracker7_Lab = new QLabel(modes);
    janTracker7_Lab->setObjectName(QStringLiteral("janTracker7_Lab"));
    janTracker7_Lab->setMinimumWidth(
        janTracker7_Lab->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 4);
    connect(janTracker7, &QSlider::valueChanged, janTracker7_Lab,
            [this](int value) { janTracker7_Lab->setNum(value); });
    janTracker7_Lab->setNum(janTracker7->value());
    pause->addWidget(pauseCaption);
    pause->addWidget(janTracker7, 1);
    pause->addWidget(janTracker7_Lab);
    grid->addLayout(pause, 2, 0, 1, 2);
    SpeedButton22 = new QToolButton(modes);
    SpeedButton22->setObjectName(QStringLiteral("SpeedButton22"));
    SpeedButton22->setText(QStringLiteral("中文解释真人语音"));
    SpeedButton22->setToolTip(QStringLiteral("设置单词或短语的真人语音文件所在目录"));
    grid->addWidget(SpeedButton22, 2, 2, Qt::AlignLeft);

    Tts_Grp = new QGroupBox(this);
    Tts_Grp->setObjectName(QStringLiteral("Tts_Grp"));
    auto* buttons = new QHBoxLayout(Tts_Grp);
    auto makeButton = [this](const char* name, const char* caption) {
        auto* b = new QToolButton(Tts_Grp);
        b->setObjectName(QLatin1String(name));
        b->setText(QString::fromUtf8(caption));
        return b;
    };
    PreviewWord_Btn = makeButton("PreviewWord_Btn", "预听");
    PreviewChinese_Btn = makeButton("PreviewChinese_Btn", "预听中文");
    PreviewChinese_Btn->setToolTip(QStringLiteral("预听中文语音."));
    MakeSpeechFiles_Btn = makeButton("MakeSpeechFiles_Btn", "生成语音文件");
    ExportWalkman_Btn = makeButton("ExportWalkman_Btn", "导出MP3");
    for (QToolButton* b :
         {PreviewWord_Btn, PreviewChinese_Btn, MakeSpeechFiles_Btn, ExportWalkman_Btn})
        buttons->addWidget(b);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(modes);
    layout->addWidget(Tts_Grp);
    layout->addStretch(1);
    // Previews, generation and the walkman export come with the speech
    // engine and the export.
    for (QWidget* w : Tts_Grp->findChildren<QWidget*>())
        w->setEnabled(false);
    CheckBox7->setEnabled(false);
    setLanguageName(QStringLiteral("俄语"));
}

void VoicePage::setLanguageName(const QString& name) {
    Tts_Grp->setTitle(QStringLiteral("  TTS ") + name + QStringLiteral(" 语音引擎  "));
    PreviewWord_Btn->setToolTip(QStringLiteral("预听") + name + QStringLiteral("语音."));
    MakeSpeechFiles_Btn->setToolTip(QStringLiteral("生成") + name +
                                    QStringLiteral("单词语音文件!"));
    ExportWalkman_Btn->setToolTip(QStringLiteral("导出") + name + QStringLiteral("MP3 随身听文件"));
}

void VoicePage::load(const MainSettings& s) {
    CheckBox2->setChecked(s.PlayTTSEnable);
    CheckBox3->setChecked(s.PlayTTSDisable);
    CheckBox4->setChecked(s.PlayTTSOnly);
    CheckBox5->setChecked(s.PlayMeanings1);
    CheckBox6->setChecked(s.PlayMeanings2);
    CheckBox7->setChecked(s.RealMeanCheck);
    // Only a settings file can offer recorded meanings.
    CheckBox7->setEnabled(s.RealMeanEnable);
    janTracker7->setValue(s.PauseTime);
}

void VoicePage::store(MainSettings& s) const {
    s.PlayTTSEnable = CheckBox2->isChecked();
    s.PlayTTSDisable = CheckBox3->isChecked();
    s.PlayTTSOnly = CheckBox4->isChecked();
    s.PlayMeanings1 = CheckBox5->isChecked();
    s.PlayMeanings2 = CheckBox6->isChecked();
    s.RealMeanCheck = CheckBox7->isChecked();
    s.PauseTime = janTracker7->value();
}
