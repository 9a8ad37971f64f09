#pragma once

#include "sound/EspeakEngine.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

class CurrentList;
class SpeechServer;

// Speech files: one MP3 file per word in the data folder's "ttsAudio", named
// by the word's sound key, so that the exports and the practice windows have
// a recording for every word.

// The folder of the speech files under the data folder appDir (which ends in
// "/"), as spelled on disk when it exists whatever its case; ends in "/".
QString SpeechFileFolder(const QString& appDir);

// The distinct formats of the pause files, which the speech files are joined
// with in the exports ("32kBPS, 16kHz, Mono", several joined by "-").
QString PauseFileFormats(const QString& appDir);
// The question asked before rendering in a format that the pause files do
// not show; empty when they show it.
QString FormatMismatchQuestion(const QString& formatName, const QString& pauseFormats);

// The words of a list as generation needs them: each word's sound key and,
// in parallel, its reading (for Japanese the trimmed phonetic symbol, the
// key when there is none; for other languages the key again). The file name
// and the text spoken are the key.
struct SpeechKeys {
    QStringList keys;
    QStringList readings;
    // False when KeepRunning was cleared before the last word was read.
    bool complete = true;
};
// Reads the keys of every word of the list in its order; the list does not
// move. Stops early when keepRunning is cleared. Throws SqlError.
SpeechKeys CollectSpeechKeys(CurrentList& list, int languageId,
                             const std::atomic<bool>& keepRunning);

// Renders texts into files. make() may return before its file is written;
// finish() returns when every file handed in is written (or dropped after a
// failure) and gives the first failure's message.
class SpeechFileMaker {
public:
    virtual ~SpeechFileMaker() = default;
    // Throws SpeechError when the text cannot be rendered.
    virtual void make(const QString& text, const QString& path) = 0;
    // A file failed to be written: nothing more is worth handing in.
    virtual bool failed() const = 0;
    virtual QString finish() = 0;
};

// Each file by the instance's SpeakToFile, one after the other, on the
// thread that calls make(). The instance must not be used elsewhere
// meanwhile.
std::unique_ptr<SpeechFileMaker> ServerSpeechFileMaker(SpeechServer& server);

// Synthesis on the thread that calls make() (espeak-ng is one engine per
// process), encoding and writing on `encoders` threads beside it (0: one per
// processor). Takes the voice and settings as they are now.
std::unique_ptr<SpeechFileMaker> PipelinedSpeechFileMaker(const SpeechSettings& settings,
                                                          int formatIndex, int encoders = 0);

// The fastest maker the instance allows: the pipeline for the espeak-ng
// server (with its voice, settings and format as they are now), otherwise
// its own SpeakToFile.
std::unique_ptr<SpeechFileMaker> SpeechFileMakerFor(SpeechServer& server);

struct SpeechFileOutcome {
    enum Status { Completed, Stopped, Failed };
    Status status = Completed;
    QString error;    // for Failed: the file and the reason
    int words = 0;    // keys of the list
    int rendered = 0; // files handed to the maker
    int kept = 0;     // existing files left alone
    int repeated = 0; // keys met before in this run
};

// Renders a speech file for each key into folder (made when missing) while
// keepRunning stays set: onWord(i, key) is told before each word. A file that
// exists (whatever the case of its name) is kept unless overwrite is set; a
// key met before in the run is rendered once. The first failure ends the run.
SpeechFileOutcome RenderSpeechFiles(const QStringList& keys, const QString& folder, bool overwrite,
                                    SpeechFileMaker& maker, const std::atomic<bool>& keepRunning,
                                    const std::function<void(int, const QString&)>& onWord);
