/*
 * Builds the walkman export, which splits the words into groups and writes each group as one MP3
 * by appending the audio of MP3 pieces back to back, plus an optional LRC lyric file timed by the
 * summed piece durations. run walks the entries and opens each group's file starting with the logo
 * piece. For each word it follows the pattern's characters to append pauses, the word, its spelled
 * letters and its meaning, and closeGroup finishes each file. Pieces used again and again are read
 * once through cached, which owns them until destruction, and the outcome collects skipped pieces,
 * finished groups and the status.
 */
#include "export/WalkmanExport.h"

#include "common/FileLookup.h"
#include "common/Gbk.h"
#include "common/Prompter.h"
#include "common/TextHelpers.h"
#include "sound/Mp3Info.h"
#include "sound/Mp3Join.h"
#include "sound/SoundKey.h"
#include "sound/SpeechFiles.h"
#include "sound/SpeechServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace {

const QString kDone = QStringLiteral(" MP3 随身听文件已经生成! ");
const QString kStopped = QStringLiteral(" 生成 MP3 随身听文件 时被用户中止.");

// A recorded meaning's stored name inside the meaning folder, as spelled on
// disk; empty when missing or when the name would lead out of the folder.
QString recordedMeaning(const QString& folder, const QString& stored) {
    QString name = stored.trimmed();
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Absolute paths, drive-letter paths and any ".." segment are refused, so the result stays
    // inside the meaning folder.
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) ||
        (name.size() >= 2 && name.at(1) == QLatin1Char(':')) ||
        name.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return {};
    // Only the last path segment is checked for an extension, so "a.b/c" still becomes
    // "a.b/c.mp3".
    if (!name.mid(name.lastIndexOf(QLatin1Char('/')) + 1).contains(QLatin1Char('.')))
        name += QStringLiteral(".mp3");
    QString dir = folder;
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return findFileNoCase(dir + name);
}

QString pauseFile(const QString& appDir, QChar c) {
    // '.' uses Blank0.mp3 and the digits 1 to 5 use Blank1.mp3 to Blank5.mp3 under Sound/blank.
    const QChar digit = c == QLatin1Char('.') ? QLatin1Char('0') : c;
    return appDir + QStringLiteral("Sound/blank/Blank") + digit + QStringLiteral(".mp3");
}

QString reasonOf(const QFile& file) {
    return file.errorString();
}

} // namespace

QString StatusWithCounts(const WalkmanOutcome& outcome) {
    QString text = outcome.statusText;
    // Each count is added only when that list is non-empty.
    if (!outcome.notJoined.isEmpty())
        text += QStringLiteral("  %1 个语音文件不是 MP3, 未合并.").arg(outcome.notJoined.size());
    if (!outcome.otherFormat.isEmpty())
        text += QStringLiteral("  %1 个语音文件格式不同.").arg(outcome.otherFormat.size());
    return text;
}

// The MP3 file being written and its lyric lines.
struct WalkmanExport::Group {
    QFile file;
    ExportedGroup result;
    QStringList lines;
    // This is a double so fractional piece durations add up without drift. now() truncates only
    // when a timestamp is taken.
    double clock = 0; // ms of audio joined so far
    // This is set by the first Ok piece of the group, normally the logo, and later pieces are
    // compared against that format.
    bool formatKnown = false;
    int sampleRate = 0;
    int channels = 0;
    bool failed = false;
    qint64 now() const { return qint64(clock); }
};

WalkmanExport::WalkmanExport(WalkmanOptions options, SpeechServer* wordSpeech,
                             SpeechServer* meaningSpeech, Prompter& prompter,
                             std::atomic<bool>& keepRunning)
    : m_options(std::move(options)), m_wordSpeech(wordSpeech), m_meaningSpeech(meaningSpeech),
      m_prompter(prompter), m_keepRunning(keepRunning) {
    m_spellFolder = m_options.appDir + (m_options.maleSpelling ? QStringLiteral("Sound/SpellM/")
                                                               : QStringLiteral("Sound/SpellF/"));
    m_spellLetters = SpellLetters(m_spellFolder);
}

WalkmanExport::~WalkmanExport() {
    qDeleteAll(m_cache);
}

const Mp3Piece& WalkmanExport::cached(const QString& path) {
    // The key is case-folded, so paths that differ only in case are read once. The map holds
    // pointers, so the returned reference stays valid when the hash grows.
    const QString key = path.toCaseFolded();
    auto it = m_cache.find(key);
    if (it == m_cache.end())
        it = m_cache.insert(key, new Mp3Piece(ReadMp3Piece(path)));
    return **it;
}

// Returns false only when the write to the group file fails. Missing pieces are skipped silently,
// unreadable or non-MPEG pieces are skipped and reported, and a piece whose sample rate or channel
// count differs from the group's is reported but still written.
bool WalkmanExport::append(Group& group, const Mp3Piece& piece, WalkmanOutcome& outcome,
                           const Calls& calls) {
    switch (piece.status) {
    case Mp3Piece::Missing:
        return true;
    case Mp3Piece::Unreadable:
    case Mp3Piece::NotMpeg: {
        const QString reason = piece.status == Mp3Piece::Unreadable
                                   ? QStringLiteral("cannot be read")
                                   : QStringLiteral("not MPEG audio");
        outcome.notJoined << piece.path;
        if (calls.pieceSkipped)
            calls.pieceSkipped(piece.path, reason);
        return true;
    }
    case Mp3Piece::Ok:
        break;
    }
    if (!group.formatKnown) {
        group.formatKnown = true;
        group.sampleRate = piece.sampleRate;
        group.channels = piece.channels;
    } else if (piece.sampleRate != group.sampleRate || piece.channels != group.channels) {
        outcome.otherFormat << piece.path;
        if (calls.pieceSkipped)
            calls.pieceSkipped(piece.path,
                               QStringLiteral("joined in another format (%1 Hz, %2 channels)")
                                   .arg(piece.sampleRate)
                                   .arg(piece.channels));
    }
    if (group.file.write(piece.audio) != piece.audio.size()) {
        group.failed = true;
        return false;
    }
    // The clock moves only after a successful write, so the next lyric timestamps follow the audio
    // actually in the file.
    group.clock += piece.durationMs;
    return true;
}

bool WalkmanExport::appendFile(Group& group, const QString& path, WalkmanOutcome& outcome,
                               const Calls& calls) {
    if (path.isEmpty())
        return true;
    // This reads the piece directly, not through the cache, so per-word files such as temporary
    // meanings are not kept in memory.
    return append(group, ReadMp3Piece(path), outcome, calls);
}

QString WalkmanExport::wordAudio(const ExportEntry& entry) {
    // The word's own recording comes first. Only if it is missing is the speech folder searched by
    // the file-safe sound key.
    QString path = ExportRecording(m_options.audioDirectory, entry);
    if (path.isEmpty())
        path = findFileNoCase(SpeechFileFolder(m_options.appDir) + FileNameSafe(entry.soundKey) +
                              QStringLiteral(".mp3"));
    return path;
}

QString WalkmanExport::meaningAudio(const ExportEntry& entry, int index, bool render,
                                    QString& lyric, bool& temporary) {
    temporary = false;
    // A recorded meaning, when enabled and found, takes precedence, and its lyric is the stored
    // meanings unshortened.
    if (m_options.realMeaning) {
        const QString recorded = recordedMeaning(m_options.meanDirectory, entry.meanFileName);
        if (!recorded.isEmpty()) {
            lyric = entry.meanings;
            return recorded;
        }
    }
    const QString full = entry.meanings.trimmed();
    const QString spoken = ShortMeaning(full, m_options.rules);
    lyric = m_options.fullMeaning ? full : spoken;
    const QString folder = m_options.appDir + QStringLiteral("temp/");
    const QString file = folder + QString::number(index) + QStringLiteral(".mp3");
    // Any earlier file with this index is removed first, so a stale file is never taken as this
    // word's meaning audio.
    QFile::remove(file);
    // Speech is made only when the pattern has a 'C', a meaning speaker exists and the shortened
    // meaning is not blank. Otherwise the lyric is still set but no audio is returned.
    if (!render || !m_options.meaningSpeech || !m_options.pattern.contains(QLatin1Char('C')) ||
        !m_meaningSpeech || spoken.trimmed().isEmpty())
        return {};
    try {
        QDir().mkpath(folder);
        m_meaningSpeech->SpeakToFile(spoken, file);
    } catch (const std::exception&) {
        // The word simply has no meaning audio.
        QFile::remove(file);
        return {};
    }
    // temporary is set only after SpeakToFile returns, and the caller deletes the file after the
    // word. The file is returned only if it exists.
    temporary = true;
    return QFileInfo::exists(file) ? file : QString();
}

QString WalkmanExport::writeLrc(const Group& group, int& lossy) {
    QByteArray bytes;
    if (m_options.unicodeLrc) {
        const QString text = group.lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        // Unicode lyrics are written as UTF-16 little-endian after its byte-order mark, and the
        // bytes are swapped on big-endian hosts to keep that order.
        bytes = QByteArrayLiteral("\xFF\xFE");
        bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        if (QSysInfo::ByteOrder == QSysInfo::BigEndian) {
            for (qsizetype i = 2; i + 1 < bytes.size(); i += 2)
                std::swap(bytes[i], bytes[i + 1]);
        }
    } else {
        for (const QString& line : group.lines) {
            if (gbk::canEncode(line)) {
                bytes += gbk::encode(line);
            } else {
                // lossy counts lines, not characters. Such a line is encoded one character at a
                // time, with surrogate pairs kept together, and "?" replaces each character GBK
                // cannot hold.
                ++lossy;
                for (qsizetype i = 0; i < line.size(); ++i) {
                    const bool pair = line.at(i).isHighSurrogate() && i + 1 < line.size();
                    const QString one = line.mid(i, pair ? 2 : 1);
                    bytes += gbk::canEncode(one) ? gbk::encode(one) : QByteArray("?");
                    if (pair)
                        ++i;
                }
            }
            bytes += "\r\n";
        }
    }
    QFile file(group.result.lrc);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return reasonOf(file);
    // Write, flush and close are checked separately, so an error that shows only at close still
    // fails the lyric file.
    if (file.write(bytes) != bytes.size() || !file.flush())
        return reasonOf(file);
    file.close();
    if (file.error() != QFileDevice::NoError)
        return reasonOf(file);
    return {};
}

WalkmanOutcome WalkmanExport::run(const ExportList& entries, const QString& outputName,
                                  const Calls& calls) {
    WalkmanOutcome outcome;
    if (entries.isEmpty()) {
        m_prompter.warning(QStringLiteral("提示"), NothingToExportText);
        outcome.status = WalkmanOutcome::NothingToExport;
        outcome.statusText = NothingToExportText;
        return outcome;
    }
    const QString pattern = m_options.pattern.trimmed();
    const int words = int(entries.size());
    // The group size is clamped to the range 1 to the word count. With 50 words, 0 becomes 1 and
    // 200 becomes 50.
    const int groupSize = qBound(1, m_options.groupSize, qMax(1, words));
    const int groupCount = GroupCount(words, groupSize);
    LrcHeaderInfo header = m_options.header;
    header.summary = GroupSummary(words, groupSize);
    const QString logoPath = m_options.appDir + QStringLiteral("Sound/blank/Logo.mp3");
    // The stop flag is set again at the start, so a stop from an earlier run does not end this
    // one.
    m_keepRunning.store(true);

    std::unique_ptr<Group> group;
    QString failure;
    // Closes the open group: the logo's tag when it ended as planned, the
    // lyric file, the MP3 file. A failure removes both files.
    auto closeGroup = [&](bool complete) {
        if (!group)
            return;
        Group& g = *group;
        // The logo's ID3v1 tag is appended only when the group ended complete and nothing has
        // failed.
        const Mp3Piece& logo = cached(logoPath);
        if (!g.failed && complete && !logo.id3v1.isEmpty() &&
            g.file.write(logo.id3v1) != logo.id3v1.size())
            g.failed = true;
        if (!g.failed && !g.file.flush())
            g.failed = true;
        g.file.close();
        if (!g.failed && g.file.error() != QFileDevice::NoError)
            g.failed = true;
        if (g.failed) {
            failure = QStringLiteral("写入文件 %1 失败: %2").arg(g.result.mp3, reasonOf(g.file));
        } else if (m_options.writeLrc) {
            int lossy = 0;
            const QString error = writeLrc(g, lossy);
            if (!error.isEmpty()) {
                failure = QStringLiteral("写入文件 %1 失败: %2").arg(g.result.lrc, error);
                g.failed = true;
            } else {
                outcome.lossyLrcLines += lossy;
                g.result.lrcWritten = true;
            }
        }
        if (g.failed) {
            QFile::remove(g.result.mp3);
            if (m_options.writeLrc)
                QFile::remove(g.result.lrc);
        } else {
            g.result.ms = g.now();
            g.result.lrcLines = int(g.lines.size());
            outcome.groups << g.result;
            if (calls.groupClosed)
                calls.groupClosed(g.result);
        }
        // Resetting here makes the later closeGroup(false) after the loop do nothing when the last
        // group was already closed.
        group.reset();
    };

    int i = 0;
    for (; i < words && m_keepRunning.load() && failure.isEmpty(); ++i) {
        if (i % groupSize == 0) {
            group = std::make_unique<Group>();
            Group& g = *group;
            const GroupFileNames names = GroupFiles(outputName, groupCount, i / groupSize + 1);
            g.result.mp3 = names.mp3;
            g.result.lrc = names.lrc;
            g.lines = LrcHeader(header);
            g.file.setFileName(names.mp3);
            if (!g.file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                failure = QStringLiteral("无法创建文件 %1: %2").arg(names.mp3, reasonOf(g.file));
                // The group is dropped without closeGroup, so the file that could not be created
                // is not removed or reported.
                group.reset();
                break;
            }
            // Every group opens with a program line at time 0 and then the logo audio.
            g.lines << LrcTimeTag(0) + LrcProgramLine();
            if (!append(g, cached(logoPath), outcome, calls)) {
                closeGroup(false);
                break;
            }
        }
        Group& g = *group;
        if (calls.progress)
            calls.progress(i, ExportRunningText);
        const ExportEntry& entry = entries.at(i);
        ++g.result.words;
        QString audio = wordAudio(entry);
        bool render = true;
        if (audio.isEmpty()) {
            if (m_options.onlyRecorded) {
                // With only recorded words wanted, a word without a recording appends no audio and
                // no lyric lines and gets no meaning speech, yet it still counts in the group's
                // words.
                render = false;
            } else if (m_wordSpeech) {
                const QString folder = SpeechFileFolder(m_options.appDir);
                const QString file = folder + FileNameSafe(entry.soundKey) + QStringLiteral(".mp3");
                try {
                    QDir().mkpath(folder);
                    m_wordSpeech->SpeakToFile(entry.soundKey, file);
                    // If speaking fails, audio stays empty and appendFile treats it as nothing to
                    // add.
                    audio = findFileNoCase(file);
                } catch (const std::exception&) {
                    // The word stays silent; its lines are still written.
                }
            }
        }
        QString meaningLyric;
        bool temporary = false;
        const QString meaning = meaningAudio(entry, i, render, meaningLyric, temporary);
        // A 'C' line is stamped with the start of the element before it. For pattern "A1C", the
        // meaning's lyric is stamped where pause 1 begins.
        qint64 time = g.now();
        bool ok = true;
        // A word without its recording, when only recorded words are wanted,
        // adds nothing.
        for (const QChar c : render ? pattern : QString()) {
            if (!ok)
                break;
            // Only '.', the digits 1 to 5 and the letters A, B and C act. Any other pattern
            // character is ignored.
            if (c == QLatin1Char('.') || (c >= QLatin1Char('1') && c <= QLatin1Char('5'))) {
                time = g.now();
                ok = append(g, cached(pauseFile(m_options.appDir, c)), outcome, calls);
            } else if (c == QLatin1Char('A')) {
                time = g.now();
                g.lines << LrcTimeTag(time) + entry.word;
                ok = appendFile(g, audio, outcome, calls);
            } else if (c == QLatin1Char('B')) {
                const QStringList letters = SpellingLetters(entry.soundKey, m_options.languageId);
                QString lyric;
                for (const QString& letter : letters)
                    lyric += letter + QLatin1Char(' ');
                time = g.now();
                g.lines << LrcTimeTag(time) + lyric;
                for (const QString& letter : letters) {
                    const QString lower = letter.toLower();
                    // A two-unit letter that is not a surrogate pair is checked under "@". The
                    // file appended is still named after the letter itself.
                    const QString key = lower.size() == 2 && !lower.at(0).isHighSurrogate()
                                            ? QStringLiteral("@")
                                            : lower;
                    if (key.size() != 1 || !m_spellLetters.contains(key))
                        continue;
                    ok = append(g, cached(m_spellFolder + letter + QStringLiteral(".mp3")), outcome,
                                calls);
                    if (!ok)
                        break;
                }
            } else if (c == QLatin1Char('C')) {
                g.lines << LrcTimeTag(time) + meaningLyric;
                time = g.now();
                ok = appendFile(g, meaning, outcome, calls);
            }
        }
        // The temporary meaning file is deleted whether or not it was appended.
        if (temporary)
            QFile::remove(meaning);
        if (!ok) {
            closeGroup(false);
            break;
        }
        if ((i + 1) % groupSize == 0)
            closeGroup(true);
    }
    // This closes a group cut short by a stop or a write failure, and also a last group shorter
    // than the group size, and in every such case the logo tag is left off.
    closeGroup(false);
    if (!failure.isEmpty()) {
        outcome.status = WalkmanOutcome::Failed;
        outcome.error = failure;
        outcome.statusText = failure;
        m_prompter.error(QStringLiteral("错误"), failure);
        return outcome;
    }
    // i < words means the loop left because the stop flag was cleared before every word was done.
    const bool stopped = !m_keepRunning.load() || i < words;
    outcome.status = stopped ? WalkmanOutcome::Stopped : WalkmanOutcome::Completed;
    outcome.statusText = stopped ? kStopped : kDone;
    // When some lyric lines lost characters to "?", the count of those lines is added to the
    // status text.
    if (outcome.lossyLrcLines > 0)
        outcome.statusText += QStringLiteral(" %1 行字幕有 GBK 无法表示的字符, 已写为 \"?\". ")
                                  .arg(outcome.lossyLrcLines);
    return outcome;
}
