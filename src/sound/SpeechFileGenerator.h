#pragma once

#include "sound/SpeechFiles.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class CurrentList;
class Prompter;
class QThread;

// What one generation run is asked to do.
struct SpeechFileRequest {
    QString appDir;         // the data folder, ending in "/"
    QString formatName;     // the format the files are rendered in (ComboBox1)
    bool overwrite = false; // CheckBox1: render words whose file exists again
    int languageId = 0;
    QString languageName; // "俄语"
};

// "生成单词语音": speech files for every word of the current list. The
// questions, the list walk and the status texts happen on the caller's
// thread; the files are rendered on a thread of the generator's own, which
// reports back through the signals (delivered on the generator's thread), so
// the window stays responsive. keepRunning is the program's shared stop
// flag: clearing it stops the run between two words.
class SpeechFileGenerator : public QObject {
    Q_OBJECT
public:
    SpeechFileGenerator(std::atomic<bool>& keepRunning, Prompter& prompter,
                        QObject* parent = nullptr);
    // Stops a run in progress and waits for the word being rendered.
    ~SpeechFileGenerator() override;

    // Asks what must be asked, reads the list's keys and starts rendering
    // them with maker. False when the run did not start (refused, answered
    // No, an empty list; a stopped key walk still starts and ends at once).
    // Throws SqlError when the list cannot be read.
    bool GenerateSpeechFiles(const SpeechFileRequest& request, CurrentList& list,
                             std::unique_ptr<SpeechFileMaker> maker);
    bool isRunning() const { return m_thread != nullptr; }
    // Waits for the rendering thread to end (its results still come by the
    // event loop).
    void wait();
    // The last run's result, valid once finished() was emitted.
    const SpeechFileOutcome& outcome() const { return m_outcome; }

Q_SIGNALS:
    void statusChanged(const QString& text);
    // The progress bar runs from 0 to maximum.
    void progressRangeChanged(int maximum);
    void progressChanged(int value);
    void finished();

private:
    void render(QStringList keys, bool complete);
    void done(const SpeechFileOutcome& outcome);

    std::atomic<bool>& m_keepRunning;
    Prompter& m_prompter;
    SpeechFileRequest m_request;
    std::unique_ptr<SpeechFileMaker> m_maker;
    QThread* m_thread = nullptr;
    SpeechFileOutcome m_outcome;
};
