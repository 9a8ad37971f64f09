#pragma once

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QToolButton;

// The video page 视频: recording the card as a lesson video, its sound
// choices and the nudges of the filmed area. It only holds the controls;
// VideoControls gives them their behaviour.
class VideoPage : public QWidget {
    Q_OBJECT
public:
    explicit VideoPage(QWidget* parent = nullptr);

    QGroupBox* Output_Grp;
    QPushButton* RecordMP4;
    QPushButton* STOP;
    QPushButton* MP4Save;
    QPushButton* Option;
    QLabel* Position;
    QLabel* Label14;
    QProgressBar* AudioLevel;

    QGroupBox* GroupBox2;
    QButtonGroup* Video_Grp;
    QRadioButton* RecordLine_Rb; // 录音控制
    QRadioButton* VolumeLine_Rb; // 音量控制
    QComboBox* FormatWav;
    QComboBox* AudioInput;
    QSlider* AudioVolume;
    QToolButton* BBtn_VideoSave;
    QCheckBox* CHK_recordCursor;
    QCheckBox* CHK_RecWordLevel;
    QLabel* Label19;
    QToolButton* SpeedButtonUP;
    QToolButton* SpeedButton11;
    QToolButton* SpeedButton12;
    QToolButton* SpeedButton13;
};
