// Feeds arbitrary bytes to the MPEG audio reader as if they were a file. The
// sanitizers catch any read outside a buffer; the checks below catch results
// that no file can justify.
#include "sound/MpegAudioReader.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken invariant: %s\n", what);
        std::abort();
    }
}

// The reader must never seek outside the data: QBuffer warns when it does.
void failOnWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg) {
        std::fprintf(stderr, "Qt message: %s\n", qPrintable(message));
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qInstallMessageHandler(failOnWarning);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return 0;

    MpegAudioReader reader;
    const bool found = reader.ReadFromDevice(buffer);
    require(found == reader.Found(), "result and Found agree");
    require(!reader.ReadFailed(), "memory never fails to read");
    require(reader.FileLength() == qint64(size), "FileLength is the size");
    require(reader.Id3v2Size() >= 0 && reader.Lyrics3Size() >= 0, "tag sizes");
    // Touch every text so that a bad index would show.
    (void)reader.VersionText();
    (void)reader.LayerText();
    (void)reader.ChannelModeText();

    if (!found) {
        require(!reader.Valid() && reader.ChannelModeIndex() == 4 && reader.BitRate() == 0 &&
                    reader.DurationMs() == 0,
                "nothing found keeps the reset values");
        return 0;
    }
    require(reader.FramePosition() >= reader.Id3v2Size(), "first frame after the ID3v2 tag");
    require(reader.FramePosition() + 4 < reader.FileLength(), "first frame inside the file");
    require(reader.AudioStart() == reader.FramePosition(), "audio starts at the first frame");
    const unsigned char* header = data + reader.FramePosition();
    require(MpegAudioReader::IsValidHeader(header), "first frame has a valid header");
    require(reader.SampleRate() >= 8000 && reader.SampleRate() <= 48000, "standard sample rate");
    require(reader.VersionIndex() != 1 && reader.LayerIndex() != 0, "known version and layer");
    if (reader.Valid())
        require(reader.BitRate() >= 8 && reader.BitRate() <= 448 && reader.DurationMs() >= 0.1,
                "Valid means a usable bit rate and time");
    return 0;
}
