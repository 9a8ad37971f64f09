/*
 * Builds the video page's widgets and lays them out in two side-by-side group boxes: output
 * buttons, elapsed time, a sound level bar and a status line on the left, and the sound and
 * filmed-area options on the right. Most controls get an object name through named(), so a
 * findChild lookup by that name reaches them. The constructor only sets starting states (STOP and
 * MP4Save disabled, the first radio button checked, volume at 95, both check boxes on) and
 * connects no signals, so all behaviour comes from whatever code wires the public pointers.
 */
#include "video/ui/VideoPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Sets the object name and returns the same pointer, so a widget can be created, named and
// assigned in one expression.
template <typename T> T* named(T* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}
// Makes a named tool button that shows only an arrow, with the hint as its tooltip; all four area
// nudges on the page are built here.
QToolButton* arrow(QWidget* parent, const char* name, Qt::ArrowType type, const QString& hint) {
    auto* b = named(new QToolButton(parent), name);
    b->setArrowType(type);
    b->setToolTip(hint);
    return b;
}
} // namespace

VideoPage::VideoPage(QWidget* parent) : QWidget(parent) {
    // The page's own object name, the key a findChild lookup uses to reach it.
    setObjectName(QStringLiteral("Video_TS"));

    // Output_Grp itself gets no object name, unlike most of the controls placed inside it.
    Output_Grp = new QGroupBox(QStringLiteral("  视频输出  "), this);
    RecordMP4 = named(new QPushButton(QStringLiteral("录制视频"), Output_Grp), "RecordMP4");
    RecordMP4->setToolTip(QStringLiteral("录制视频文件"));
    STOP = named(new QPushButton(QStringLiteral("停止录制 "), Output_Grp), "STOP");
    STOP->setToolTip(QStringLiteral("停止录制视频"));
    // Stop and save start disabled; nothing in this constructor enables them again, so the code
    // that wires the page has to.
    STOP->setEnabled(false);
    MP4Save = named(new QPushButton(QStringLiteral("保存文件"), Output_Grp), "MP4Save");
    MP4Save->setToolTip(QStringLiteral("保存视频文件"));
    MP4Save->setEnabled(false);
    Option = named(new QPushButton(QStringLiteral("视频设置 "), Output_Grp), "Option");
    Position = named(new QLabel(QStringLiteral("0.00"), Output_Grp), "Position");
    Label14 = named(new QLabel(QStringLiteral("状态:"), Output_Grp), "Label14");
    // Lets the user select and copy the status text with the mouse.
    Label14->setTextInteractionFlags(Qt::TextSelectableByMouse);
    AudioLevel = named(new QProgressBar(Output_Grp), "AudioLevel");
    // The level bar reads 0 to 100, starts empty and is kept thin with no percentage text so it
    // fits beside the time label.
    AudioLevel->setRange(0, 100);
    AudioLevel->setValue(0);
    AudioLevel->setTextVisible(false);
    AudioLevel->setMaximumHeight(12);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {RecordMP4, STOP, MP4Save, Option})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(new QLabel(QStringLiteral("时间:"), Output_Grp));
    timeRow->addWidget(Position);
    timeRow->addSpacing(12);
    timeRow->addWidget(AudioLevel, 1);
    auto* out = new QVBoxLayout(Output_Grp);
    out->addLayout(buttons);
    out->addLayout(timeRow);
    out->addWidget(Label14);

    GroupBox2 = named(new QGroupBox(QStringLiteral(" 选项 "), this), "GroupBox2");
    // The button group is parented to GroupBox2 but is not a widget; the ids given below are the
    // ones it reports, 0 for RecordLine_Rb and 1 for VolumeLine_Rb.
    Video_Grp = new QButtonGroup(GroupBox2);
    Video_Grp->setObjectName(QStringLiteral("Video_Grp"));
    RecordLine_Rb = new QRadioButton(QStringLiteral("录音控制"), GroupBox2);
    VolumeLine_Rb = new QRadioButton(QStringLiteral("音量控制"), GroupBox2);
    Video_Grp->addButton(RecordLine_Rb, 0);
    Video_Grp->addButton(VolumeLine_Rb, 1);
    RecordLine_Rb->setChecked(true);
    FormatWav = named(new QComboBox(GroupBox2), "FormatWav");
    AudioInput = named(new QComboBox(GroupBox2), "AudioInput");
    // Lets the input box stay about 16 characters wide instead of widening to the longest device
    // name.
    AudioInput->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    AudioInput->setMinimumContentsLength(16);
    AudioVolume = named(new QSlider(Qt::Horizontal, GroupBox2), "AudioVolume");
    AudioVolume->setRange(0, 100);
    AudioVolume->setValue(95);
    BBtn_VideoSave = named(new QToolButton(GroupBox2), "BBtn_VideoSave");
    BBtn_VideoSave->setText(QStringLiteral("保存"));
    BBtn_VideoSave->setToolTip(QStringLiteral("保存设置"));
    CHK_recordCursor =
        named(new QCheckBox(QStringLiteral("鼠标指针显示"), GroupBox2), "CHK_recordCursor");
    CHK_recordCursor->setChecked(true);
    CHK_RecWordLevel =
        named(new QCheckBox(QStringLiteral("录制单词级别框"), GroupBox2), "CHK_RecWordLevel");
    CHK_RecWordLevel->setChecked(true);
    // Starts with a fixed area text of 100×200 until other code writes the real size.
    Label19 = named(new QLabel(QStringLiteral("录像区域: 100×200"), GroupBox2), "Label19");
    // The four nudges, in order up, down, left, right: up lowers the area, down makes it taller,
    // left narrows it and right widens it.
    SpeedButtonUP = arrow(GroupBox2, "SpeedButtonUP", Qt::UpArrow, QStringLiteral("录像区域减低"));
    SpeedButton11 =
        arrow(GroupBox2, "SpeedButton11", Qt::DownArrow, QStringLiteral("录像区域加高"));
    SpeedButton12 =
        arrow(GroupBox2, "SpeedButton12", Qt::LeftArrow, QStringLiteral("录像区域减窄"));
    SpeedButton13 =
        arrow(GroupBox2, "SpeedButton13", Qt::RightArrow, QStringLiteral("录像区域加宽"));

    // Grid rows: 0 the two radio buttons, 1 the format box, 2 the input box, 3 the volume slider
    // with the save tool button in column 2, 4 and 5 the check boxes, 6 the area label and the
    // nudges; column 1 takes all extra width.
    auto* g = new QGridLayout(GroupBox2);
    auto* lines = new QHBoxLayout;
    lines->addWidget(RecordLine_Rb);
    lines->addWidget(VolumeLine_Rb);
    lines->addStretch(1);
    g->addLayout(lines, 0, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("音频格式"), GroupBox2), 1, 0);
    g->addWidget(FormatWav, 1, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("音频输入"), GroupBox2), 2, 0);
    g->addWidget(AudioInput, 2, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("录制音量"), GroupBox2), 3, 0);
    g->addWidget(AudioVolume, 3, 1);
    g->addWidget(BBtn_VideoSave, 3, 2);
    g->addWidget(CHK_recordCursor, 4, 0, 1, 2);
    g->addWidget(CHK_RecWordLevel, 5, 0, 1, 2);
    auto* nudges = new QHBoxLayout;
    nudges->addWidget(Label19);
    nudges->addStretch(1);
    for (QToolButton* b : {SpeedButtonUP, SpeedButton11, SpeedButton12, SpeedButton13})
        nudges->addWidget(b);
    g->addLayout(nudges, 6, 0, 1, 3);
    g->setColumnStretch(1, 1);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Output_Grp, 1);
    layout->addWidget(GroupBox2, 1);
    // Both groups get equal width (stretch 1 each) and stay at the top instead of growing to the
    // page's height.
    layout->setAlignment(Output_Grp, Qt::AlignTop);
    layout->setAlignment(GroupBox2, Qt::AlignTop);
}
