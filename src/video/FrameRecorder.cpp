/*
 * Runs a producer and consumer pair. offer() appends (image, frame number) pairs to a bounded
 * deque under m_mutex, and run(), on its own thread, takes them one at a time and writes them
 * through m_writer outside the lock. One condition variable, m_changed, signals every change: a
 * new item, a freed slot, closing or failure. start() must come before offer(). finish() sets
 * m_closing, lets the worker empty the queue, joins it and closes the file. A failed write sets
 * m_failed, drops the queue and wakes any waiting offer(), so later offers return false.
 */
#include "video/FrameRecorder.h"

FrameRecorder::FrameRecorder(int queueLength, bool waitForRoom)
    : m_queueLength(qMax(1, queueLength)), m_wait(waitForRoom) {}

FrameRecorder::~FrameRecorder() {
    finish();
}

bool FrameRecorder::start(const QString& path, const VideoSettings& settings, QSize size) {
    // A recording that is already running is completed before the writer is reopened.
    finish();
    if (!m_writer.open(path, settings, size)) {
        std::lock_guard lock(m_mutex);
        m_error = m_writer.error();
        m_failed = true;
        return false;
    }
    {
        std::lock_guard lock(m_mutex);
        m_size = size;
        m_closing = false;
        m_failed = false;
        m_error.clear();
        m_frames = 0;
        m_queue.clear();
    }
    m_thread = std::thread([this] { run(); });
    return true;
}

bool FrameRecorder::offer(const QImage& image, qint64 frameNumber) {
    std::unique_lock lock(m_mutex);
    if (!m_thread.joinable() || m_failed || m_closing)
        return false;
    if (int(m_queue.size()) >= m_queueLength) {
        if (!m_wait)
            return false;
        // This also wakes on failure, because the worker then clears the queue and exits.
        m_changed.wait(lock, [this] { return int(m_queue.size()) < m_queueLength || m_failed; });
        if (m_failed)
            return false;
    }
    m_queue.emplace_back(image, frameNumber);
    m_changed.notify_all();
    return true;
}

void FrameRecorder::run() {
    for (;;) {
        std::pair<QImage, qint64> item;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return !m_queue.empty() || m_closing; });
            // Only reached with m_closing set, so the worker ends only after every queued frame
            // was written.
            if (m_queue.empty())
                return;
            item = std::move(m_queue.front());
            m_queue.pop_front();
            m_changed.notify_all();
        }
        // Encoding runs unlocked, so offer() can queue the next frame meanwhile.
        const bool ok = m_writer.write(item.first, item.second);
        std::lock_guard lock(m_mutex);
        if (!ok) {
            m_failed = true;
            m_error = m_writer.error();
            m_queue.clear();
            m_changed.notify_all();
            return;
        }
        m_frames = m_writer.frameCount();
    }
}

bool FrameRecorder::finish() {
    if (!m_thread.joinable())
        return !failed();
    {
        std::lock_guard lock(m_mutex);
        m_closing = true;
        m_changed.notify_all();
    }
    m_thread.join();
    const bool closed = m_writer.close();
    std::lock_guard lock(m_mutex);
    // A close error is kept only when no earlier write error already set the reason.
    if (!closed && !m_failed) {
        m_failed = true;
        m_error = m_writer.error();
    }
    return !m_failed;
}

bool FrameRecorder::failed() const {
    std::lock_guard lock(m_mutex);
    return m_failed;
}

QString FrameRecorder::error() const {
    std::lock_guard lock(m_mutex);
    return m_error;
}

qint64 FrameRecorder::frameCount() const {
    std::lock_guard lock(m_mutex);
    return m_frames;
}
