#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QIODevice;

// Joining MP3 files byte by byte into an exported file: nothing is decoded
// and no header is rewritten, so the pieces must share one format.

// Appends the recording at path (looked up whatever the case of its names)
// to output, without its ID3v1 tag: the last 128 bytes are left out only when
// they are one (they begin with "TAG"), so that an untagged recording keeps
// the end of its audio. A missing file appends nothing. Returns the number of
// bytes appended, or -1 when reading or writing failed.
qint64 AppendRecording(QIODevice& output, const QString& path);

// Appends the whole of an opened source from its start. Returns the number
// of bytes appended, or -1 when reading or writing failed.
qint64 AppendWhole(QIODevice& output, QIODevice& source);

// Time in milliseconds at a byte offset of an exported file: 32 kbit/s
// (4000 bytes a second) with the program's small correction, truncated.
qint64 StreamTimeMs(qint64 byteCount);

// A recording as the exports join it: only its MPEG audio frames, from the
// first audio frame (after any ID3v2 tag, without a leading Xing, Info or
// VBRI frame) to the last whole frame (so no ID3v1, Lyrics3 or APE tag and
// no cut-off frame), with the playing time of exactly those frames.
struct Mp3Piece {
    enum Status { Missing, Unreadable, NotMpeg, Ok };
    Status status = Missing;
    QString path;     // as found on disk
    QByteArray audio; // the frames to append
    double durationMs = 0;
    int sampleRate = 0;
    int channels = 0; // 1 mono, 2 any stereo mode
    QByteArray id3v1; // the file's last 128 bytes when they are an ID3v1 tag
    bool ok() const { return status == Ok; }
    // Joined after a piece of another sample rate or channel count, the
    // stream would change format in the middle.
    bool sameFormat(const Mp3Piece& other) const {
        return sampleRate == other.sampleRate && channels == other.channels;
    }
};

// Reads the recording at path (looked up whatever the case of its names).
Mp3Piece ReadMp3Piece(const QString& path);
// The same on a file's bytes.
Mp3Piece Mp3PieceFromBytes(const QByteArray& bytes);
