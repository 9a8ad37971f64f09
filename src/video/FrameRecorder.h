#pragma once

#include "video/VideoWriter.h"

#include <QImage>
#include <QString>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// The encoding half of a recording: frames handed in on the GUI thread are
// converted, compressed and written by a worker thread of its own, through
// a short queue. A full queue refuses the frame (the recorder counts it as
// skipped) unless the recorder was made to wait for room, as rendering on a
// virtual clock does.
class FrameRecorder {
public:
    explicit FrameRecorder(int queueLength = 4, bool waitForRoom = false);
    ~FrameRecorder();
    FrameRecorder(const FrameRecorder&) = delete;
    FrameRecorder& operator=(const FrameRecorder&) = delete;

    // Opens the file and starts the worker; false with the reason in error().
    bool start(const QString& path, const VideoSettings& settings, QSize size);
    // Queues image for frameNumber; false when the queue is full or writing
    // has failed.
    bool offer(const QImage& image, qint64 frameNumber);
    // Writes what is queued, completes the file and ends the worker; false
    // when any write failed.
    bool finish();
    bool isRunning() const { return m_thread.joinable(); }
    bool failed() const;
    QString error() const;
    qint64 frameCount() const;
    QSize size() const { return m_size; }

private:
    void run();

    const int m_queueLength;
    const bool m_wait;
    VideoFileWriter m_writer;
    QSize m_size;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::pair<QImage, qint64>> m_queue;
    bool m_closing = false;
    bool m_failed = false;
    QString m_error;
    qint64 m_frames = 0;
};
