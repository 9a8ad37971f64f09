/*
 * Runs one speech-file generation in two phases. GenerateSpeechFiles asks the format and overwrite
 * questions and reads the list's keys on the caller's thread, and render() then starts a QThread
 * that runs RenderSpeechFiles with the maker. Progress and the final outcome come back through
 * queued invokeMethod calls, so the signals and done() run on the generator's thread. m_thread is
 * non-null from render() until done(), and that is what isRunning() reports, so a new run can
 * start only after done() has joined the thread and released the maker.
 */
#include "sound/SpeechFileGenerator.h"

#include "common/Prompter.h"
#include "store/CurrentList.h"

#include <QMetaObject>
#include <QThread>

SpeechFileGenerator::SpeechFileGenerator(std::atomic<bool>& keepRunning, Prompter& prompter,
                                         QObject* parent)
    : QObject(parent), m_keepRunning(keepRunning), m_prompter(prompter) {}

// Clearing the shared flag first makes RenderSpeechFiles leave its loop after the current word, so
// wait() does not block until every remaining key is rendered.
SpeechFileGenerator::~SpeechFileGenerator() {
    if (m_thread) {
        m_keepRunning.store(false);
        m_thread->wait();
        delete m_thread;
    }
}

// Only joins the thread: m_thread stays set, and isRunning() stays true, until the queued done()
// call is delivered by the event loop.
void SpeechFileGenerator::wait() {
    if (m_thread)
        m_thread->wait();
}

bool SpeechFileGenerator::GenerateSpeechFiles(const SpeechFileRequest& request, CurrentList& list,
                                              std::unique_ptr<SpeechFileMaker> maker) {
    // A call during a run is refused before any question is asked, and a null maker never starts a
    // run.
    if (isRunning() || !maker)
        return false;
    // The exports join speech files with the pause files frame to frame:
    // files of another format would play wrongly there.
    const QString mismatch =
        FormatMismatchQuestion(request.formatName, PauseFileFormats(request.appDir));
    // An empty text means the pause files show the chosen format; otherwise a No answer ends the
    // call before the list is read.
    if (!mismatch.isEmpty() && !m_prompter.question(QStringLiteral("警告"), mismatch))
        return false;
    if (!list.isActive() || list.recordCount() == 0) {
        m_prompter.warning(QStringLiteral("提示"),
                           QStringLiteral(" 单词列表中没有可用单词, 不能生成单词的语音文件！  "));
        return false;
    }
    if (request.overwrite &&
        !m_prompter.question(QStringLiteral("警告"),
                             QStringLiteral("   真要覆盖原有单词的语音吗?    ")))
        return false;

    Q_EMIT statusChanged(QStringLiteral("正在准备生成 单词语音文件 ..."));
    // Set before the walk so CollectSpeechKeys reads every row; if the flag is cleared during the
    // walk, keys.complete comes back false and the run still starts, then ends at once as Stopped.
    m_keepRunning.store(true);
    SpeechKeys keys;
    try {
        keys = CollectSpeechKeys(list, request.languageId, m_keepRunning);
    } catch (...) {
        // The flag is cleared again before the exception goes on; no thread is made and m_request
        // and m_maker keep their previous values.
        m_keepRunning.store(false);
        throw;
    }
    m_request = request;
    m_maker = std::move(maker);
    // The maximum is the last index onWord reports: 10 keys give 0 to 9, and an empty key list
    // gives 0 rather than -1.
    Q_EMIT progressRangeChanged(std::max(0, int(keys.keys.size()) - 1));
    render(std::move(keys.keys), keys.complete);
    return true;
}

void SpeechFileGenerator::render(QStringList keys, bool complete) {
    const QString folder = SpeechFileFolder(m_request.appDir);
    const bool overwrite = m_request.overwrite;
    // The lambda captures its own copies of keys, folder and overwrite, so the worker never reads
    // m_request; it does reach m_maker and m_keepRunning through this.
    m_thread = QThread::create([this, keys = std::move(keys), complete, folder, overwrite] {
        SpeechFileOutcome outcome = RenderSpeechFiles(
            keys, folder, overwrite, *m_maker, m_keepRunning, [this](int i, const QString& key) {
                // onWord runs on the worker thread; the queued call copies i and key and emits the
                // status and progress signals on the generator's thread.
                QMetaObject::invokeMethod(
                    this,
                    [this, i, key] {
                        Q_EMIT statusChanged(QStringLiteral("正在生成: ") + QString::number(i) +
                                             QStringLiteral("  ") + key);
                        Q_EMIT progressChanged(i);
                    },
                    Qt::QueuedConnection);
            });
        // Stopped while the keys were read: nothing was rendered, and the
        // learner hears that the run was stopped.
        if (!complete && outcome.status == SpeechFileOutcome::Completed)
            outcome.status = SpeechFileOutcome::Stopped;
        // Posted as the worker's last step, after every progress call, so done() runs after those
        // on the generator's thread.
        QMetaObject::invokeMethod(
            this, [this, outcome] { done(outcome); }, Qt::QueuedConnection);
    });
    m_thread->setObjectName(QStringLiteral("SpeechFiles"));
    m_thread->start();
}

void SpeechFileGenerator::done(const SpeechFileOutcome& outcome) {
    // The worker posted this call as its final action, so wait() returns once its lambda unwinds,
    // and only then may the QThread be deleted.
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    // The pipeline maker's destructor calls finish() again, which finds its encoder threads
    // already joined and cleared.
    m_maker.reset();
    m_outcome = outcome;
    const QString& language = m_request.languageName;
    switch (outcome.status) {
    case SpeechFileOutcome::Completed:
        Q_EMIT statusChanged(language + QStringLiteral("单词语音文件已经生成!"));
        break;
    case SpeechFileOutcome::Stopped:
        Q_EMIT statusChanged(QStringLiteral("生成") + language +
                             QStringLiteral("单词语音文件时 被用户中止."));
        break;
    case SpeechFileOutcome::Failed:
        Q_EMIT statusChanged(QStringLiteral("生成") + language +
                             QStringLiteral("单词语音文件时出错: ") + outcome.error);
        break;
    }
    // Emitted after m_outcome is stored and m_thread cleared, so a slot may read outcome() or
    // start the next run.
    Q_EMIT finished();
}
