/*
 * Writes and reads PCM WAV files in the plain 44-byte RIFF layout. WavWriter writes a header with
 * a zero data size on open, appends sample bytes while counting them, and on close pads an odd
 * length and seeks back to rewrite both sizes. ReadWavFile loads the whole file and walks its
 * chunks, taking the format from "fmt " and the samples from the first "data" chunk after it.
 */
#include "video/WavFile.h"

#include <QtEndian>

namespace {

QByteArray header(const PcmFormat& f, quint32 dataBytes) {
    QByteArray h(44, '\0');
    char* p = h.data();
    auto put32 = [&p](int at, quint32 v) { qToLittleEndian(v, p + at); };
    auto put16 = [&p](int at, quint16 v) { qToLittleEndian(v, p + at); };
    memcpy(p, "RIFF", 4);
    // The RIFF size counts everything after its own 8 bytes, that is the 36 remaining header bytes
    // plus the data: 1000 data bytes give 1036.
    put32(4, 36 + dataBytes);
    memcpy(p + 8, "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1); // PCM
    put16(22, quint16(f.channels));
    put32(24, quint32(f.sampleRate));
    // This is bytes per second: 22050 Hz at 2 bytes per frame gives 44100.
    put32(28, quint32(f.sampleRate * f.bytesPerFrame()));
    put16(32, quint16(f.bytesPerFrame()));
    put16(34, quint16(f.bits));
    memcpy(p + 36, "data", 4);
    put32(40, dataBytes);
    return h;
}

} // namespace

WavWriter::~WavWriter() {
    close();
}

bool WavWriter::open(const QString& path, const PcmFormat& format) {
    // A file still open is completed before the new one is made.
    close();
    m_format = format;
    m_dataBytes = 0;
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (m_file.write(header(format, 0)) != 44) {
        m_file.close();
        return false;
    }
    return true;
}

bool WavWriter::write(const char* data, qint64 size) {
    if (!m_file.isOpen())
        return false;
    const qint64 n = m_file.write(data, size);
    // Partial writes are counted too, so the header closes on the bytes really in the file; a
    // short write still returns false.
    if (n > 0)
        m_dataBytes += n;
    return n == size;
}

bool WavWriter::close() {
    if (!m_file.isOpen())
        return true;
    // An odd data size gets the pad byte RIFF asks for.
    bool ok = true;
    if (m_dataBytes % 2)
        ok = m_file.write("\0", 1) == 1;
    // The data size is clamped to fit the 32-bit header field.
    const quint32 bytes = quint32(qMin<qint64>(m_dataBytes, 0xFFFFFFF0u));
    ok = ok && m_file.seek(0) && m_file.write(header(m_format, bytes)) == 44;
    // For 1001 data bytes the data size stays 1001, while the RIFF size becomes 36 + 1001 + 1 =
    // 1038.
    if (ok && m_dataBytes % 2) {
        // RIFF size counts the pad byte as well.
        char size[4];
        qToLittleEndian<quint32>(36 + bytes + 1, size);
        ok = m_file.seek(4) && m_file.write(size, 4) == 4;
    }
    m_file.close();
    return ok && m_file.error() == QFileDevice::NoError;
}

bool WriteWavFile(const QString& path, const PcmFormat& format, const QByteArray& pcm) {
    WavWriter w;
    return w.open(path, format) && w.write(pcm) && w.close();
}

bool ReadWavFile(const QString& path, PcmFormat& format, QByteArray& pcm) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray all = f.readAll();
    if (all.size() < 12 || !all.startsWith("RIFF") || all.mid(8, 4) != "WAVE")
        return false;
    bool haveFormat = false;
    qsizetype at = 12;
    // Each chunk is an 8-byte id and size followed by its body, padded to an even length; chunks
    // with other ids are stepped over.
    while (at + 8 <= all.size()) {
        const QByteArray id = all.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(all.constData() + at + 4);
        const qsizetype body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= all.size()) {
            const char* p = all.constData() + body;
            // Only format tag 1 (integer PCM) is read, and only 8- or 16-bit samples with at least
            // one channel count as a usable format.
            if (qFromLittleEndian<quint16>(p) != 1)
                return false;
            format.channels = qFromLittleEndian<quint16>(p + 2);
            format.sampleRate = int(qFromLittleEndian<quint32>(p + 4));
            format.bits = qFromLittleEndian<quint16>(p + 14);
            haveFormat = format.channels > 0 && (format.bits == 8 || format.bits == 16);
        } else if (id == "data") {
            // A data chunk before a usable format chunk makes the file unreadable.
            if (!haveFormat)
                return false;
            // A size beyond the end of a short file is cut to the bytes that are there.
            pcm = all.mid(body, qMin<qsizetype>(size, all.size() - body));
            // A torn last frame is dropped.
            pcm.truncate(pcm.size() - pcm.size() % format.bytesPerFrame());
            return true;
        }
        at = body + size + (size % 2);
    }
    return false;
}
