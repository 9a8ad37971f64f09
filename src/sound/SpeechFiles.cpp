/*
 * Backs speech-file generation with the folder and format checks, the key walk over the current
 * list, two SpeechFileMaker kinds and the render loop. RenderSpeechFiles walks the keys, and
 * MakeSpeechFile decides for each whether to render, keep or skip it against a SpeechFolder
 * snapshot taken once per run; texts to render go to the maker, whose finish() is called once
 * after the loop whenever the folder could be made. ServerMaker writes each file through
 * SpeechServer before make() returns. PipelineMaker synthesises on the calling thread and queues
 * the audio for encoder threads that write the MP3 files.
 */
#include "sound/SpeechFiles.h"

#include "common/FileLookup.h"
#include "settings/Languages.h"
#include "sound/EspeakSpeechServer.h"
#include "sound/Mp3Encoder.h"
#include "sound/Mp3Info.h"
#include "sound/SoundKey.h"
#include "store/CurrentList.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QThread>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int kJapanese = 7;

// Prefers the row's text view; when it is empty, the field's value converted to a string is used
// instead.
QString fieldText(const CurrentList::WalkRow& row, int field) {
    const QStringView text = row.text(field);
    return text.isEmpty() ? row.value(field).toString() : text.toString();
}

class ServerMaker final : public SpeechFileMaker {
public:
    explicit ServerMaker(SpeechServer& server) : m_server(server) {}
    void make(const QString& text, const QString& path) override {
        m_server.SpeakToFile(text, path);
    }
    // Each file is written before make() returns and any failure throws out of make(), so failed()
    // and finish() never have anything to report.
    bool failed() const override { return false; }
    QString finish() override { return {}; }

private:
    SpeechServer& m_server;
};

// espeak-ng synthesises a word in a fraction of the time LAME takes to
// resample and encode it, and only one synthesis can run at a time in a
// process. So the caller's thread synthesises and hands the samples to
// encoder threads, which keep the other processors busy.
class PipelineMaker final : public SpeechFileMaker {
public:
    PipelineMaker(const SpeechSettings& settings, int formatIndex, int encoders)
        : m_engine(EspeakEngine::instance()), m_settings(settings), m_format(formatIndex),
          m_encoders(encoders > 0 ? encoders : std::max(1, QThread::idealThreadCount())) {
        // A bad index fails here, not on an encoder thread.
        if (m_format < 0 || m_format >= Mp3Formats().size())
            throw SpeechError(QStringLiteral("no MP3 format %1").arg(m_format));
    }
    ~PipelineMaker() override { finish(); }

    void make(const QString& text, const QString& path) override {
        // Encoder threads start on the first make() only, so a run whose files are all kept starts
        // none and finish() joins nothing.
        if (m_threads.empty()) {
            for (int i = 0; i < m_encoders; ++i)
                m_threads.emplace_back([this] { encode(); });
        }
        // Synthesis happens outside the lock, so encoders keep taking jobs while the next word is
        // synthesised; a throw here leaves the queue untouched.
        PcmAudio audio = m_engine.synthesize(text, m_settings);
        std::unique_lock lock(m_mutex);
        // A few words ahead at most: enough to keep every encoder busy.
        m_space.wait(lock,
                     [this] { return m_queue.size() < size_t(2 * m_encoders) || m_failed.load(); });
        // After a failure the synthesised audio is dropped; RenderSpeechFiles sees failed() before
        // the next key and stops.
        if (m_failed.load())
            return;
        m_queue.push_back({text, path, std::move(audio)});
        m_ready.notify_one();
    }

    bool failed() const override { return m_failed.load(); }

    // m_closed is set under the lock and all encoders are woken; each drains the queue and
    // returns, so once the joins finish every queued job was written or dropped. A second call
    // finds no threads and returns the same message.
    QString finish() override {
        {
            std::lock_guard lock(m_mutex);
            m_closed = true;
        }
        m_ready.notify_all();
        for (std::thread& t : m_threads)
            t.join();
        m_threads.clear();
        std::lock_guard lock(m_mutex);
        return m_error;
    }

private:
    struct Job {
        QString text;
        QString path;
        PcmAudio audio;
    };

    void encode() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(m_mutex);
                // With m_closed set, an encoder still takes remaining jobs and returns only when
                // the queue is empty.
                m_ready.wait(lock, [this] { return !m_queue.empty() || m_closed; });
                if (m_queue.empty())
                    return;
                job = std::move(m_queue.front());
                m_queue.pop_front();
            }
            // Notified outside the lock: popping one job frees a slot for a make() waiting on the
            // bound.
            m_space.notify_one();
            if (m_failed.load())
                continue; // the run is over: what is left is dropped
            try {
                WriteMp3File(job.path, EncodeMp3(job.audio, m_format, job.text));
            } catch (const SpeechError& e) {
                fail(e.message());
            } catch (const std::exception& e) {
                fail(QString::fromUtf8(e.what()));
            }
        }
    }

    // Only the first failure's message is kept. m_failed is set under the mutex that the wait
    // predicates hold, and m_space is woken so a make() blocked on a full queue returns.
    void fail(const QString& error) {
        {
            std::lock_guard lock(m_mutex);
            if (m_failed.load())
                return;
            m_error = error;
            m_failed.store(true);
        }
        m_space.notify_all();
    }

    EspeakEngine& m_engine;
    const SpeechSettings m_settings;
    const int m_format;
    const int m_encoders;
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::condition_variable m_space;
    std::deque<Job> m_queue;
    // Guarded by m_mutex; read only inside the encoders' wait predicate and after it.
    bool m_closed = false;
    // Atomic because failed() and the encoders' drop check read it without the mutex.
    std::atomic<bool> m_failed{false};
    QString m_error;
};

} // namespace

QString SpeechFileFolder(const QString& appDir) {
    const QString folder = appDir + QStringLiteral("ttsAudio");
    // An existing folder whose name differs only in case is reused under its on-disk spelling
    // instead of a second one being made; the result ends in '/'.
    const QString existing = findDirNoCase(folder);
    return (existing.isEmpty() ? folder : existing) + QLatin1Char('/');
}

QString PauseFileFormats(const QString& appDir) {
    return DistinctMp3Infos(appDir + QStringLiteral("Sound/blank/"), 5);
}

QString FormatMismatchQuestion(const QString& formatName, const QString& pauseFormats) {
    // An empty format name is always questioned. Otherwise this is a substring test on the joined
    // list, e.g. "32kBPS, 16kHz, Mono" is found in "32kBPS, 16kHz, Mono-64kBPS, 22kHz, Mono".
    if (!formatName.isEmpty() && pauseFormats.contains(formatName))
        return {};
    return QStringLiteral(" MP3采样频率不一致, 生成MP3导出后, 可能不正常！ \r    您的设置为: ") +
           formatName + QStringLiteral("\r") + QStringLiteral("    已有语音为: ") + pauseFormats +
           QStringLiteral("\r") + QStringLiteral("真要生成MP3语音吗?");
}

SpeechKeys CollectSpeechKeys(CurrentList& list, int languageId,
                             const std::atomic<bool>& keepRunning) {
    SpeechKeys result;
    const bool japanese = languageId == kJapanese;
    QStringList fields{QStringLiteral("Word")};
    // Only for Japanese is a second field read, so row field 1 exists only then.
    if (japanese)
        fields << QStringLiteral("PhoneticSymbol");
    list.walk(fields, [&](const CurrentList::WalkRow& row) {
        // Checked before each row: clearing the flag ends the walk, keeping the keys read so far
        // with complete set to false.
        if (!keepRunning.load()) {
            result.complete = false;
            return false;
        }
        const QString key = WordSoundKey(fieldText(row, 0));
        result.keys << key;
        QString reading = japanese ? fieldText(row, 1).trimmed() : QString();
        // readings stays parallel to keys, with a blank reading replaced by the key.
        result.readings << (reading.isEmpty() ? key : reading);
        return true;
    });
    return result;
}

std::unique_ptr<SpeechFileMaker> ServerSpeechFileMaker(SpeechServer& server) {
    return std::make_unique<ServerMaker>(server);
}

std::unique_ptr<SpeechFileMaker> PipelinedSpeechFileMaker(const SpeechSettings& settings,
                                                          int formatIndex, int encoders) {
    return std::make_unique<PipelineMaker>(settings, formatIndex, encoders);
}

std::unique_ptr<SpeechFileMaker> SpeechFileMakerFor(SpeechServer& server) {
    // Only the espeak-ng server gets the pipeline, with its settings and selected format as they
    // are now; any other server renders word by word through SpeakToFile.
    if (auto* espeak = dynamic_cast<EspeakSpeechServer*>(&server))
        return PipelinedSpeechFileMaker(espeak->settings(), espeak->selectedFormat());
    return ServerSpeechFileMaker(server);
}

namespace {

// The speech files of one run: those the folder had when it began, by their
// names whatever the case (a data folder from Windows may spell a word's
// file differently from its key, and it is still that word's file), and the
// names handed to the maker since.
struct SpeechFolder {
    QDir dir;
    // Case-folded file name to the name as spelled on disk; if two names fold alike, the later one
    // in name order replaces the earlier.
    QHash<QString, QString> existing;
    // Case-folded names of every key met in this run, whether rendered or kept.
    QSet<QString> done;

    explicit SpeechFolder(const QString& folder) : dir(folder) {
        for (const QString& name : dir.entryList({QStringLiteral("*.mp3"), QStringLiteral("*.MP3")},
                                                 QDir::Files | QDir::Hidden, QDir::Name))
            existing.insert(name.toCaseFolded(), name);
    }
};

enum class Made { Rendered, Kept, Repeated };

// One word's file: handed to the maker unless the run made it already or it
// exists and is not to be overwritten (then the engine is not asked at all).
// An existing file is written over under its own name.
Made MakeSpeechFile(SpeechFolder& folder, SpeechFileMaker& maker, const QString& text,
                    bool overwrite) {
    const QString name = text + QStringLiteral(".mp3");
    const QString folded = name.toCaseFolded();
    // Repetition is checked before existence, so "Dog" then "dog" with no file give one Rendered
    // and one Repeated, and with a file and no overwrite one Kept and one Repeated.
    if (folder.done.contains(folded))
        return Made::Repeated;
    folder.done.insert(folded);
    const auto found = folder.existing.constFind(folded);
    if (found != folder.existing.cend() && !overwrite)
        return Made::Kept;
    // An existing file is written over under its on-disk spelling, so an existing "Dog.MP3" is
    // replaced rather than joined by a "Dog.mp3" on a case-sensitive disk.
    maker.make(text, folder.dir.filePath(found != folder.existing.cend() ? *found : name));
    return Made::Rendered;
}

} // namespace

SpeechFileOutcome RenderSpeechFiles(const QStringList& keys, const QString& folder, bool overwrite,
                                    SpeechFileMaker& maker, const std::atomic<bool>& keepRunning,
                                    const std::function<void(int, const QString&)>& onWord) {
    SpeechFileOutcome outcome;
    outcome.words = int(keys.size());
    const auto fail = [&outcome](const QString& error) {
        outcome.status = SpeechFileOutcome::Failed;
        outcome.error = error;
    };
    // mkpath also succeeds when the folder exists; when it fails, the maker is never called,
    // finish() included.
    if (!QDir().mkpath(folder)) {
        fail(QStringLiteral("cannot make the folder %1").arg(folder));
        return outcome;
    }
    SpeechFolder files(folder);
    int i = 0;
    // The conditions are checked before each key, so a cleared flag or a maker failure leaves i
    // below keys.size().
    for (; i < keys.size() && keepRunning.load() && !maker.failed(); ++i) {
        // The name-safe key is the file name, the spoken text and what onWord reports.
        const QString key = FileNameSafe(keys.at(i));
        if (onWord)
            onWord(i, key);
        try {
            switch (MakeSpeechFile(files, maker, key, overwrite)) {
            case Made::Rendered:
                ++outcome.rendered;
                break;
            case Made::Kept:
                ++outcome.kept;
                break;
            case Made::Repeated:
                ++outcome.repeated;
                break;
            }
        } catch (const SpeechError& e) {
            fail(e.message());
            break;
        } catch (const std::exception& e) {
            fail(QString::fromUtf8(e.what()));
            break;
        }
    }
    // finish() also runs after a throw, so encoder threads are joined before returning. Its error
    // marks Failed only when the loop had not failed already; otherwise an early end gives
    // Stopped, e.g. 10 keys with the flag cleared after 4 words leave i at 4.
    const QString error = maker.finish();
    if (!error.isEmpty() && outcome.status != SpeechFileOutcome::Failed)
        fail(error);
    else if (outcome.status != SpeechFileOutcome::Failed && i < keys.size())
        outcome.status = SpeechFileOutcome::Stopped;
    return outcome;
}
