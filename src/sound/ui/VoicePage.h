#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QSlider;
class QToolButton;
struct MainSettings;

// The voice page 语音: speech modes, meaning reading, and the speech engine
// (the two voices, the shared output format, speech-file generation). The
// page only holds its controls and their stored values; what they do is
// wired by PronunciationControls and SpeechEngineControls.
class VoicePage : public QWidget {
    Q_OBJECT
public:
    explicit VoicePage(QWidget* parent = nullptr);
    void load(const MainSettings& s);
    // The speech keys are written from the lists only when the lists hold
    // the engine's voices: without an engine the stored choice is kept for
    // the next start.
    void store(MainSettings& s) const;
    void setLanguageName(const QString& name);

    QCheckBox* CheckBox2; // 禁止TTS语音
    QCheckBox* CheckBox3; // 允许TTS语音
    QCheckBox* CheckBox4; // 仅TTS语音
    QCheckBox* CheckBox5; // 朗读中文解释
    QCheckBox* CheckBox6; // 朗读中文解释(简)
    QCheckBox* CheckBox7; // 朗读解释(真人语音）, enabled only by RealMeanEnable
    QSlider* janTracker7; // 间隔: extra ms per character of speech estimates
    QLabel* janTracker7_Lab;
    QToolButton* SpeedButton22; // picks the folder of recorded meanings

    QGroupBox* VoiceSettings_Grp;
    QComboBox* ComboBox1; // 采样: output format of both instances
    // WordSpeech: voice, volume 0 ... 100, rate and pitch -10 ... 10.
    QComboBox* ComboBox2;
    QSlider* janTracker1;
    QSlider* janTracker2;
    QSlider* janTracker3;
    // MeaningSpeech, the same.
    QComboBox* ComboBox4;
    QSlider* janTracker4;
    QSlider* janTracker5;
    QSlider* janTracker6;
    QToolButton* SpeedButton8; // test WordSpeech
    QToolButton* SpeedButton9; // test MeaningSpeech
    QToolButton* SpeedButton4; // generate the speech files
    QToolButton* SpeedButton5; // stop generation or export
    QToolButton* SpeedButton6; // walkman MP3 export
    QCheckBox* CheckBox1;      // 覆盖原有语音
    QLabel* TntLabel3;         // generation status
    QProgressBar* ProgressBar1;

private:
    QSlider* addSlider(QWidget* owner, const char* name, int minimum, int maximum, int value);
};
