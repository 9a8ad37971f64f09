#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class CurrentList;
class EffectPlayer;
class Prompter;
class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;
class QWidget;
class SpeechServer;
struct AppState;
struct ExportDialogContext;

// The MP3 exports in the learning window: 导出MP3 on the export page, the
// list grid's 导出为MP3, the voice page's 导出MP3 with its format question,
// and the lesson batch on the maintainer's tool row (SpeedButton21 with the
// batch number Edit1 and the folder Edit2). The window hands it the controls
// it reads and the current list; the dialogs do the rest.
class ExportControls : public QObject {
    Q_OBJECT
public:
    // The learning window's controls the exports read.
    struct WindowControls {
        QLineEdit* JumpTo_Edt = nullptr;         // the pattern of every lesson dialog
        QCheckBox* Sound_Chk = nullptr;          // ticked: lesson dialogs close after their run
        QCheckBox* RealMeaning_Chk = nullptr;    // the voice page's 朗读解释(真人语音）
        QComboBox* Format_Cbo = nullptr;         // the voice page's 采样 (ComboBox1)
        QAbstractButton* SpeedButton6 = nullptr; // the voice page's 导出MP3
    };
    // Opens lesson caption of the current list as the current list (the
    // lesson menu's selection); false when it failed (already reported).
    using OpenLesson = std::function<bool(const QString& caption)>;

    ExportControls(AppState& state, Prompter& prompter, const WindowControls& controls,
                   OpenLesson openLesson, QWidget* window);

    void setList(CurrentList* list);
    void setSpeechServers(SpeechServer* wordSpeech, SpeechServer* meaningSpeech);
    void setEffectPlayer(EffectPlayer* effects) { m_effects = effects; }
    void setLanguageName(const QString& name) { m_languageName = name; }
    // The export page: its 导出MP3 button, and the lesson batch's controls
    // put into the maintainer's tool row.
    void addToExportPage(QAbstractButton* exportMp3Button, QWidget* toolRow);
    // The list grid's menu item 导出为MP3.
    void setGridMenuItem(QAction* item);
    // Stops a running export (the window closes).
    void stop();

    // ExportMp3_Btn, the grid's item: the checks, then the dialog.
    void ExportMp3_BtnClick();
    // The voice page's 导出MP3: the format question first.
    void SpeedButton6Click();
    // The lesson batch: lessons 1 to 20 of the batch in Edit1.
    void SpeedButton21Click();

    QToolButton* SpeedButton21 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;

private:
    ExportDialogContext dialogContext() const;
    void updateEnabled();

    AppState& m_state;
    Prompter& m_prompter;
    WindowControls m_controls;
    OpenLesson m_openLesson;
    QWidget* m_window;
    CurrentList* m_list = nullptr;
    SpeechServer* m_wordSpeech = nullptr;
    SpeechServer* m_meaningSpeech = nullptr;
    EffectPlayer* m_effects = nullptr;
    QString m_languageName;
    QPointer<QAction> m_gridItem;
    QPointer<QAbstractButton> m_exportButton;
    bool m_busy = false;
};
