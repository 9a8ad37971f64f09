#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <memory>

// A video compressor the lesson video can use: an FFmpeg encoder whose
// stream an AVI file can hold.
struct VideoCompressor {
    QString name;        // FFmpeg's encoder name ("msvideo1")
    QString description; // what the options dialog lists
    bool operator==(const VideoCompressor&) const = default;
};

// The default compressor, Microsoft Video 1 (FourCC MSVC).
QString DefaultCompressorName();

// The compressors that open at the test frame (320 x 200), at most 32, the
// default first: Microsoft Video 1, MPEG-4 part 2, Motion JPEG, H.264 where
// libx264 is there, FFV1, uncompressed.
QList<VideoCompressor> EnumerateCompressors();

// Whether the encoder opens for frames of size.
bool CompressorAccepts(const QString& name, QSize size);

// The compressor and frame size a recording uses: size as it is when name
// accepts it; else raised (or lowered at the limit) to a multiple of 2, 4, 8
// in turn; when none is accepted, or the encoder is unknown, the default
// compressor with the same alignment steps.
struct CompressorChoice {
    QString name;
    QSize size;
    bool fellBack = false;
};
CompressorChoice ChooseCompressor(const QString& name, QSize size, QSize limit);

struct VideoSettings {
    QString compressor = DefaultCompressorName();
    int fps = 10;           // playback rate
    int keyFrameEvery = 5;  // key-frame distance
    int quality = 6550;     // 0 ... 10000
};

// Writes frames into an AVI (or MP4) file with one video stream: each frame
// at its frame number, gaps left as empty frames. Not thread-safe; one
// thread uses it from open to close.
class VideoFileWriter {
public:
    VideoFileWriter();
    ~VideoFileWriter();
    VideoFileWriter(const VideoFileWriter&) = delete;
    VideoFileWriter& operator=(const VideoFileWriter&) = delete;

    // Creates the file; false with the reason in error().
    bool open(const QString& path, const VideoSettings& settings, QSize size);
    // Writes image at frameNumber (beyond the last written). An image of
    // another size is drawn at the top left of the frame. A frame equal to
    // the one before is not compressed again: the gap it leaves shows the
    // frame before, as players show skipped frames.
    bool write(const QImage& image, qint64 frameNumber);
    // Flushes the encoder and completes the file.
    bool close();
    bool isOpen() const;
    QString error() const { return m_error; }
    QSize size() const { return m_size; }
    // The frames the file holds so far (the last frame number + 1).
    qint64 frameCount() const { return qMax(m_lastFrame, m_repeatedTo) + 1; }

private:
    bool encode(const QImage& image, qint64 frameNumber);

    struct Av;
    std::unique_ptr<Av> m_av;
    QSize m_size;
    qint64 m_lastFrame = -1;
    QImage m_lastImage;
    // The last frame number that repeats m_lastImage without being written.
    qint64 m_repeatedTo = -1;
    QString m_error;
};

// Joins a video file and, when wavPath is not empty, a WAV file into out:
// AVI takes both streams as they are; MP4 takes the video as it is and the
// sound encoded as AAC. The file is written under a temporary name beside
// out and renamed at the end, so a failure leaves no partial file; false
// with the reason in error.
bool JoinVideoAndSound(const QString& videoPath, const QString& wavPath, const QString& out,
                       QString* error);
