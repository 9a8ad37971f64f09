#pragma once

#include "export/ExportList.h"
#include "export/WalkmanRules.h"
#include "sound/MeaningRules.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

class Prompter;
class QFile;
class SpeechServer;
struct Mp3Piece;

// What one walkman export is asked to do: the dialog's settings and the
// folders and options of the learning window it reads.
struct WalkmanOptions {
    QString appDir;         // the data folder, ending in "/"
    QString audioDirectory; // recordings of words
    QString meanDirectory;  // recordings of meanings
    int languageId = 0;
    QString pattern = QStringLiteral("A1C1"); // Edit1
    int groupSize = 50;                       // SpinEdit1
    bool writeLrc = true;                     // CheckBox1 同步字幕
    bool unicodeLrc = true;                   // CheckBox8 Unicode字幕
    bool meaningSpeech = true;                // CheckBox3 中文解释
    bool fullMeaning = false;  // CheckBox2 单词词性: the lyric keeps the whole meaning
    bool onlyRecorded = true;  // CheckBox7 仅录制有真人语音的单词
    bool realMeaning = false;  // the voice page's 朗读解释(真人语音）
    bool maleSpelling = false; // Spell_Grp 男声
    MeaningRules rules;
    LrcHeaderInfo header; // its summary is filled in by the run
};

// One MP3 file of a run and its lyric file.
struct ExportedGroup {
    QString mp3;
    int words = 0;
    qint64 ms = 0; // the lyric clock at the end of its audio
    QString lrc;
    int lrcLines = 0;
    bool lrcWritten = false;
};

struct WalkmanOutcome {
    enum Status { Completed, Stopped, Failed, NothingToExport };
    Status status = Completed;
    QString error; // Failed: the file and the reason
    QList<ExportedGroup> groups;
    QStringList notJoined;   // sources that are not MPEG audio or could not be read
    QStringList otherFormat; // joined, though of another sample rate or channel count
    int lossyLrcLines = 0;   // GBK lyric lines that lost characters
    QString statusText;      // Label9 after the run
};

// The status after a run as the dialog shows it: the status text, then how
// many sources were left out or differ in format.
QString StatusWithCounts(const WalkmanOutcome& outcome);

inline const QString NothingToExportText =
    QStringLiteral(" 没有真人语音单词可以导出，请重新选择！  ");
inline const QString ExportRunningText = QStringLiteral("正在生成 MP3 随身听文件 ...");

// The walkman export: the words of an export list rendered into MP3 files of
// groupSize words, each word's pieces in the order of the pattern, with an
// LRC file beside each MP3 file. Recordings are joined frame by frame
// (Mp3Piece); the lyric clock is the sum of the joined pieces' playing
// times. Runs on the caller's thread; keepRunning is read before each word,
// and calls.progress is told before each word (the dialog lets window
// events run there).
class WalkmanExport {
public:
    struct Calls {
        std::function<void(int index, const QString& status)> progress;
        std::function<void(const ExportedGroup& group)> groupClosed;
        std::function<void(const QString& path, const QString& reason)> pieceSkipped;
    };

    // Either speech instance may be null: words without a recording and
    // meanings then stay silent.
    WalkmanExport(WalkmanOptions options, SpeechServer* wordSpeech, SpeechServer* meaningSpeech,
                  Prompter& prompter, std::atomic<bool>& keepRunning);
    ~WalkmanExport();

    // Exports entries under outputName (numbered per group). An empty list
    // is told with NothingToExportText and gives NothingToExport. A file
    // that cannot be created or written ends the run with an error box;
    // that group's MP3 and LRC files are removed.
    WalkmanOutcome run(const ExportList& entries, const QString& outputName, const Calls& calls);

private:
    struct Group;
    const Mp3Piece& cached(const QString& path);
    bool append(Group& group, const Mp3Piece& piece, WalkmanOutcome& outcome, const Calls& calls);
    bool appendFile(Group& group, const QString& path, WalkmanOutcome& outcome, const Calls& calls);
    QString wordAudio(const ExportEntry& entry);
    QString meaningAudio(const ExportEntry& entry, int index, bool render, QString& lyric,
                         bool& temporary);
    QString writeLrc(const Group& group, int& lossy);

    WalkmanOptions m_options;
    SpeechServer* m_wordSpeech;
    SpeechServer* m_meaningSpeech;
    Prompter& m_prompter;
    std::atomic<bool>& m_keepRunning;
    QHash<QString, Mp3Piece*> m_cache;
    QString m_spellFolder;
    QString m_spellLetters;
};
