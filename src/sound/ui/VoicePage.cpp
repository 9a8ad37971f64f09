/*
 * Builds the voice page from two group boxes. One holds six speech-mode checkboxes, a pause slider
 * with a number label, and a folder button. The engine group holds the shared format box, one
 * voice box and three value sliders for each instance, two test buttons, a generation row, a
 * status label and a progress bar. Each widget gets the object name of its member, and the slider
 * labels are found again by that name. load and store copy values between MainSettings and the
 * widgets; store keeps the engine keys only when the voice list is filled. The engine group starts
 * disabled until SpeechEngineControls enables it.
 */
#include "sound/ui/VoicePage.h"

#include "settings/MainSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

VoicePage::VoicePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Voice_TS"));
    auto* modes = new QGroupBox(QStringLiteral("发音方式"), this);
    auto* grid = new QGridLayout(modes);
    // Check-box captions are given as UTF-8 char literals, and every box is a child of the modes
    // group.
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
    // The pause slider runs from 1 to 100 and starts at 10. Its label is sized to fit three digits
    // plus a small margin, so the row does not shift as the value changes.
    janTracker7->setRange(1, 100);
    janTracker7->setValue(10);
    janTracker7->setMinimumWidth(120);
    pauseCaption->setBuddy(janTracker7);
    janTracker7_Lab = new QLabel(modes);
    janTracker7_Lab->setObjectName(QStringLiteral("janTracker7_Lab"));
    janTracker7_Lab->setMinimumWidth(
        janTracker7_Lab->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 4);
    // The initial setValue came before this connection, so the label is given its first text by
    // hand in the next statement.
    connect(janTracker7, &QSlider::valueChanged, janTracker7_Lab,
            [this](int value) { janTracker7_Lab->setNum(value); });
    janTracker7_Lab->setNum(janTracker7->value());
    pause->addWidget(pauseCaption);
    pause->addWidget(janTracker7, 1);
    pause->addWidget(janTracker7_Lab);
    // The pause row spans columns 0 and 1 of row 2, and the folder button takes column 2.
    grid->addLayout(pause, 2, 0, 1, 2);
    SpeedButton22 = new QToolButton(modes);
    SpeedButton22->setObjectName(QStringLiteral("SpeedButton22"));
    SpeedButton22->setText(QStringLiteral("中文解释真人语音"));
    SpeedButton22->setToolTip(QStringLiteral("设置单词或短语的真人语音文件所在目录"));
    grid->addWidget(SpeedButton22, 2, 2, Qt::AlignLeft);

    VoiceSettings_Grp = new QGroupBox(this);
    VoiceSettings_Grp->setObjectName(QStringLiteral("VoiceSettings_Grp"));
    auto* engine = new QGridLayout(VoiceSettings_Grp);
    QGroupBox* g = VoiceSettings_Grp;
    // Each caption label becomes the buddy of its widget, so the caption moves focus to that
    // widget.
    auto caption = [g](const QString& text, QWidget* buddy) {
        auto* label = new QLabel(text, g);
        label->setBuddy(buddy);
        return label;
    };
    // A minimum width of twelve characters, instead of adjusting to the contents, keeps long voice
    // or format names from widening the page.
    auto combo = [g](const char* name) {
        auto* box = new QComboBox(g);
        box->setObjectName(QLatin1String(name));
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(12);
        return box;
    };
    auto button = [g](const char* name, const QString& text) {
        auto* b = new QToolButton(g);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        return b;
    };

    // Left: the format both instances share and WordSpeech; right:
    // MeaningSpeech, row for row.
    ComboBox1 = combo("ComboBox1");
    engine->addWidget(caption(QStringLiteral("采样"), ComboBox1), 0, 0);
    engine->addWidget(ComboBox1, 0, 1, 1, 2);
    auto* chinese = new QLabel(QStringLiteral("中文语音设置"), g);
    engine->addWidget(chinese, 0, 4, 1, 3);

    ComboBox2 = combo("ComboBox2");
    ComboBox4 = combo("ComboBox4");
    engine->addWidget(caption(QStringLiteral("声音"), ComboBox2), 1, 0);
    engine->addWidget(ComboBox2, 1, 1, 1, 2);
    engine->addWidget(caption(QStringLiteral("声音"), ComboBox4), 1, 4);
    engine->addWidget(ComboBox4, 1, 5, 1, 2);

    struct SliderRow {
        const char* caption;
        int minimum;
        int maximum;
        int value;
    };
    // Volume runs from 0 to 100 and starts at 100; rate and pitch run from -10 to 10 and start at
    // 0. The same ranges are used for both instances.
    const SliderRow rows[] = {
        {"音量", 0, 100, 100},
        {"语速", -10, 10, 0},
        {"音调", -10, 10, 0},
    };
    // These hold addresses of the member pointers, so the loop below assigns janTracker1..6
    // directly.
    QSlider** word[] = {&janTracker1, &janTracker2, &janTracker3};
    QSlider** meaning[] = {&janTracker4, &janTracker5, &janTracker6};
    for (int r = 0; r < 3; ++r) {
        const SliderRow& row = rows[r];
        // Row r gets janTracker(r+1) on the left and janTracker(r+4) on the right. For example, r
        // = 1 gives janTracker2 and janTracker5, the two rate sliders.
        const QByteArray left = "janTracker" + QByteArray::number(r + 1);
        const QByteArray right = "janTracker" + QByteArray::number(r + 4);
        *word[r] = addSlider(g, left.constData(), row.minimum, row.maximum, row.value);
        *meaning[r] = addSlider(g, right.constData(), row.minimum, row.maximum, row.value);
        const QString text = QString::fromUtf8(row.caption);
        engine->addWidget(caption(text, *word[r]), 2 + r, 0);
        engine->addWidget(*word[r], 2 + r, 1);
        // The value label is found by the "_Lab" name that addSlider gives it. Renaming one side
        // would break this lookup.
        engine->addWidget(g->findChild<QLabel*>(QLatin1String(left + "_Lab")), 2 + r, 2);
        engine->addWidget(caption(text, *meaning[r]), 2 + r, 4);
        engine->addWidget(*meaning[r], 2 + r, 5);
        engine->addWidget(g->findChild<QLabel*>(QLatin1String(right + "_Lab")), 2 + r, 6);
    }
    SpeedButton8 = button("SpeedButton8", QStringLiteral("测试"));
    SpeedButton9 = button("SpeedButton9", QStringLiteral("测试"));
    SpeedButton9->setToolTip(QStringLiteral("预听中文语音."));
    engine->addWidget(SpeedButton8, 5, 1, Qt::AlignLeft);
    engine->addWidget(SpeedButton9, 5, 5, Qt::AlignLeft);
    // Column 3 is an empty gap between the word side and the meaning side, and only the slider
    // columns stretch.
    engine->setColumnMinimumWidth(3, 24);
    engine->setColumnStretch(1, 1);
    engine->setColumnStretch(5, 1);

    auto* generation = new QHBoxLayout;
    SpeedButton4 = button("SpeedButton4", QStringLiteral("生成单词语音"));
    SpeedButton5 = button("SpeedButton5", QStringLiteral("停止"));
    SpeedButton5->setToolTip(QStringLiteral("停止导出 MP3 随身听文件 或 停止生成语音文件"));
    SpeedButton6 = button("SpeedButton6", QStringLiteral("导出MP3"));
    CheckBox1 = new QCheckBox(QStringLiteral("覆盖原有语音"), g);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{SpeedButton4, SpeedButton5, SpeedButton6, CheckBox1})
        generation->addWidget(w);
    generation->addStretch(1);
    // The generate, stop and export buttons sit with the overwrite box in one row that spans all
    // seven grid columns.
    engine->addLayout(generation, 6, 0, 1, 7);
    TntLabel3 = new QLabel(g);
    TntLabel3->setObjectName(QStringLiteral("TntLabel3"));
    // Status text is shown literally, never read as rich text.
    TntLabel3->setTextFormat(Qt::PlainText);
    // A long word or path must not widen the window.
    TntLabel3->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    engine->addWidget(TntLabel3, 7, 0, 1, 7);
    ProgressBar1 = new QProgressBar(g);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // This is only the starting range; the generator's range signal replaces it.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    engine->addWidget(caption(QStringLiteral("进度"), ProgressBar1), 8, 0);
    engine->addWidget(ProgressBar1, 8, 1, 1, 6);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(modes);
    layout->addWidget(VoiceSettings_Grp);
    layout->addStretch(1);
    // Nothing to speak with until the speech engine is handed in; the
    // walkman export comes with its own window.
    for (QWidget* w : VoiceSettings_Grp->findChildren<QWidget*>())
        w->setEnabled(false);
    // CheckBox7 stays off until load reads RealMeanEnable.
    CheckBox7->setEnabled(false);
    // Sets a default language name into the group title and the tooltips until a caller supplies
    // another one.
    setLanguageName(QStringLiteral("俄语"));
}

// Creates a slider and a right-aligned value label, both children of owner, and returns only the
// slider. The label is named after the slider with "_Lab" added, so the caller can look it up, and
// it follows the slider's value.
QSlider* VoicePage::addSlider(QWidget* owner, const char* name, int minimum, int maximum,
                              int value) {
    auto* slider = new QSlider(Qt::Horizontal, owner);
    slider->setObjectName(QLatin1String(name));
    slider->setRange(minimum, maximum);
    slider->setValue(value);
    slider->setMinimumWidth(100);
    auto* label = new QLabel(owner);
    label->setObjectName(QLatin1String(name) + QStringLiteral("_Lab"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label is sized for "-000", because rate and pitch can be negative.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("-000")) + 4);
    label->setNum(value);
    connect(slider, &QSlider::valueChanged, label, [label](int v) { label->setNum(v); });
    return slider;
}

// Rebuilds the group title and the tooltips of the word test, generate and export buttons from the
// language name.
void VoicePage::setLanguageName(const QString& name) {
    VoiceSettings_Grp->setTitle(QStringLiteral("  TTS ") + name + QStringLiteral(" 语音引擎  "));
    SpeedButton8->setToolTip(QStringLiteral("预听") + name + QStringLiteral("语音."));
    SpeedButton4->setToolTip(QStringLiteral("生成") + name + QStringLiteral("单词语音文件!"));
    SpeedButton6->setToolTip(QStringLiteral("导出") + name + QStringLiteral("MP3 随身听文件"));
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
    // QSlider keeps values within its range: a stored PauseTime of 0 shows as 1, and a volume
    // above 100 shows as 100. Once instances are installed, fillLists overwrites the six engine
    // sliders with the instances' own values.
    janTracker7->setValue(s.PauseTime);
    janTracker1->setValue(s.EnVolume);
    janTracker2->setValue(s.EnRate);
    janTracker3->setValue(s.EnPitch);
    janTracker4->setValue(s.ChVolume);
    janTracker5->setValue(s.ChRate);
    janTracker6->setValue(s.ChPitch);
}

void VoicePage::store(MainSettings& s) const {
    s.PlayTTSEnable = CheckBox2->isChecked();
    s.PlayTTSDisable = CheckBox3->isChecked();
    s.PlayTTSOnly = CheckBox4->isChecked();
    s.PlayMeanings1 = CheckBox5->isChecked();
    s.PlayMeanings2 = CheckBox6->isChecked();
    s.RealMeanCheck = CheckBox7->isChecked();
    // The mode keys and the pause are always written.
    s.PauseTime = janTracker7->value();
    // With no voices listed, there is no engine, so the stored voices, format and levels are left
    // unchanged for the next start.
    if (ComboBox2->count() == 0)
        return;
    s.RusTtsVoiceName = ComboBox2->currentText();
    s.ChnTtsVoiceName = ComboBox4->currentText();
    // If no format is selected, the index falls back to 2.
    s.WaveFormatIdx = ComboBox1->currentIndex() >= 0 ? ComboBox1->currentIndex() : 2;
    s.EnVolume = janTracker1->value();
    s.EnRate = janTracker2->value();
    s.EnPitch = janTracker3->value();
    s.ChVolume = janTracker4->value();
    s.ChRate = janTracker5->value();
    s.ChPitch = janTracker6->value();
}
