#pragma once

#include "export/ExportList.h"
#include "export/WalkmanExport.h"

#include <QDialog>

#include <functional>

class CurrentList;
class EffectPlayer;
class Prompter;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class SpeechServer;
struct AppState;

// What the export dialogs take from the learning window.
struct ExportDialogContext {
    AppState* state = nullptr;
    CurrentList* list = nullptr;
    Prompter* prompter = nullptr;
    SpeechServer* wordSpeech = nullptr;    // null: words without a recording stay silent
    SpeechServer* meaningSpeech = nullptr; // null: meanings stay silent
    EffectPlayer* effects = nullptr;
    bool realMeaning = false; // the voice page's 朗读解释(真人语音）
    QString languageName;     // "俄语"
};

// 澜舟 -- 导出MP3: the walkman export of the current list. The export runs on
// the GUI thread and lets window events run between words, so 停止 and
// closing the dialog stop it before the next word.
class ExportMp3Dialog : public QDialog {
    Q_OBJECT
public:
    ExportMp3Dialog(const ExportDialogContext& context, QWidget* parent = nullptr);
    ~ExportMp3Dialog() override;

    // The output name; the save dialog unless replaced (tests, the lesson
    // dialog). Empty cancels.
    std::function<QString()> askOutputName;

    QCheckBox* CheckBox1; // 同步字幕
    QCheckBox* CheckBox8; // Unicode字幕
    QCheckBox* CheckBox3; // 中文解释
    QCheckBox* CheckBox2; // 单词词性
    QCheckBox* CheckBox4; // 单词拼读
    QGroupBox* Spell_Grp;
    QRadioButton* SpellM_Rb; // 男声
    QRadioButton* SpellF_Rb; // 女声
    QCheckBox* CheckBox5;    // 每个MP3单词数
    QSpinBox* SpinEdit1;
    QLabel* Label8;       // summary
    QCheckBox* CheckBox6; // 解释时间间隔
    QSpinBox* SpinEdit2;
    QGroupBox* RadioGroup1;
    QRadioButton* Preset_Rb; // 预设格式
    QRadioButton* Custom_Rb; // 自定义格式
    QComboBox* ComboBox1;
    QLineEdit* Edit1;     // the pattern
    QCheckBox* CheckBox7; // 仅录制有真人语音的单词
    QLabel* Label2;
    QPushButton* SpeedButton3; // 导出MP3
    QPushButton* SpeedButton2; // 停止
    QPushButton* SpeedButton1; // 关闭
    QLabel* Label9;            // status
    QProgressBar* ProgressBar1;

    const ExportList& exportList() const { return m_entries; }
    bool isRunning() const { return m_running; }
    // The last run's outcome.
    const WalkmanOutcome& outcome() const { return m_outcome; }

    // SpeedButton3: runs the export.
    void SpeedButton3Click();
    // SpeedButton2: stops a run before its next word.
    void SpeedButton2Click();

Q_SIGNALS:
    // After a run, with its outcome.
    void exportFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    // Called after each run; the lesson dialog closes itself here.
    virtual void runEnded() {}
    const ExportDialogContext& context() const { return m_context; }

private:
    void buildControls();
    void collect();
    void SpinEdit1Change();
    void CheckBox5Click();
    void ComboBox1Change();
    void RadioGroup1Click();
    QString saveDialogName();
    WalkmanOptions options() const;
    void setRunning(bool running);

    ExportDialogContext m_context;
    ExportList m_entries;
    WalkmanOutcome m_outcome;
    bool m_running = false;
    bool m_closeWanted = false;
};
