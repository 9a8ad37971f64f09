#include "sound/Mp3Join.h"

#include "common/FileLookup.h"

#include <QFile>
#include <QIODevice>

#include <cstring>

namespace {

constexpr qint64 kId3v1Size = 128;
constexpr qint64 kChunk = 64 * 1024;

// Copies count bytes (all that is left when count < 0) from the source's
// current position. Returns the bytes written or -1.
qint64 copyBytes(QIODevice& output, QIODevice& source, qint64 count) {
    QByteArray buffer(kChunk, Qt::Uninitialized);
    qint64 copied = 0;
    while (count < 0 || copied < count) {
        const qint64 want = count < 0 ? kChunk : qMin(kChunk, count - copied);
        const qint64 got = source.read(buffer.data(), want);
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        if (output.write(buffer.constData(), got) != got)
            return -1;
        copied += got;
    }
    return copied;
}

} // namespace

qint64 AppendRecording(QIODevice& output, const QString& path) {
    const QString existing = findFileNoCase(path);
    if (existing.isEmpty())
        return 0;
    QFile file(existing);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    qint64 keep = file.size();
    if (keep >= kId3v1Size) {
        char tag[3];
        if (!file.seek(keep - kId3v1Size) || file.read(tag, 3) != 3)
            return -1;
        if (std::memcmp(tag, "TAG", 3) == 0)
            keep -= kId3v1Size;
        if (!file.seek(0))
            return -1;
    }
    return copyBytes(output, file, keep);
}

qint64 AppendWhole(QIODevice& output, QIODevice& source) {
    if (!source.isSequential() && !source.seek(0))
        return -1;
    return copyBytes(output, source, -1);
}

qint64 StreamTimeMs(qint64 byteCount) {
    return qint64(double(byteCount) * 0.2500387527574077);
}
