#pragma once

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
