#pragma once

#include "sound/Pronunciation.h"

#include <QObject>
#include <QString>

#include <functional>

class Prompter;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class VoicePage;
struct TJanWord;

// The learning window's pronunciation controls brought to life: the voice
// page's boxes, pause slider and meaning-folder button, and the bars' sound
// button, recording-information button, sound box, repeat and speed choices.
// It keeps the pronunciation's options in step with the controls and applies
// the boxes' click rules; the window only creates it and connects
// voicePageWanted().
class PronunciationControls : public QObject {
    Q_OBJECT
public:
    // The word bar's and navigation bar's controls it works with.
    struct BarControls {
        QAbstractButton* Sound_Btn = nullptr;
        QAbstractButton* MP3INFO_Btn = nullptr;
        QCheckBox* Sound_Chk = nullptr;
        QComboBox* SoundTimes_Cbo = nullptr;
        QComboBox* Speed_Cbo = nullptr;
    };
    // Asks for a folder: the dialog's title and the folder to start in;
    // empty when the learner cancels.
    using FolderChooser = std::function<QString(const QString& title, const QString& start)>;

    // word holds the current word and MeanDirectory, which the folder button
    // changes; settingsFile is "Quorvel.ini", where that choice is kept.
    PronunciationControls(Pronunciation& pronunciation, VoicePage& page, const BarControls& bar,
                          TJanWord& word, Prompter& prompter, QString settingsFile,
                          QObject* parent = nullptr);

    // The options as the controls show them.
    PronunciationOptions readOptions() const;

    // Sound_Btn, F10 and keypad 0: the current word once, when there is one.
    void playWord();
    // SpeedButton22: the folder of recorded meanings.
    void chooseMeaningFolder();
    // MP3INFO_Btn: the information box of the recording resolved last.
    void showRecordingInfo();
    // The folder dialog (tests answer it themselves).
    void setFolderChooser(FolderChooser chooser) { m_chooseFolder = std::move(chooser); }

Q_SIGNALS:
    // Sound was switched on with no mode chosen: show the voice page.
    void voicePageWanted();

private:
    void sync();

    Pronunciation& m_pronunciation;
    VoicePage& m_page;
    BarControls m_bar;
    TJanWord& m_word;
    Prompter& m_prompter;
    QString m_settingsFile;
    FolderChooser m_chooseFolder;
};
