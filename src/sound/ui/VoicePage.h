#pragma once

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QSlider;
class QToolButton;
struct MainSettings;

// The voice page 语音: speech modes, meaning reading and the two speech voices.
// The page only holds its controls and their stored values; what they do is
// wired by PronunciationControls and the speech engine's own controller.
class VoicePage : public QWidget {
    Q_OBJECT
public:
    explicit VoicePage(QWidget* parent = nullptr);
    void load(const MainSettings& s);
    void store(MainSettings& s) const;
    void setLanguageName(const QString& name);

    QGroupBox* Tts_Grp;
    QCheckBox* CheckBox2; // 禁止TTS语音
    QCheckBox* CheckBox3; // 允许TTS语音
    QCheckBox* CheckBox4; // 仅TTS语音
    QCheckBox* CheckBox5; // 朗读中文解释
    QCheckBox* CheckBox6; // 朗读中文解释(简)
    QCheckBox* CheckBox7; // 朗读解释(真人语音）, enabled only by RealMeanEnable
    QSlider* janTracker7; // 间隔: extra ms per character of speech estimates
    QLabel* janTracker7_Lab;
    QToolButton* SpeedButton22; // picks the folder of recorded meanings
    QToolButton* PreviewWord_Btn;
    QToolButton* PreviewChinese_Btn;
    QToolButton* MakeSpeechFiles_Btn;
    QToolButton* ExportWalkman_Btn;
};
