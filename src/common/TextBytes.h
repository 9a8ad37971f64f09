#pragma once

#include <QByteArrayView>

// Byte-level tests that tell what a text file holds before it is decoded.
// Settings files and word list files come from Windows editors in every
// encoding a learner has: GBK without a mark, UTF-16 in either byte order and
// UTF-8 with or without a mark.

enum class ByteOrderMark { None, Utf8, Utf16LE, Utf16BE };

// The mark the bytes start with: EF BB BF (UTF-8), FF FE (UTF-16LE) or FE FF
// (UTF-16BE); None when they start with none of them (or are too short).
ByteOrderMark ByteOrderMarkOf(QByteArrayView bytes);
// The number of bytes the mark takes at the start of the file (0 for None).
qsizetype ByteOrderMarkLength(ByteOrderMark mark);

// True when the bytes are well-formed UTF-8 and hold at least one non-ASCII
// character. Chinese GBK text is almost never well-formed UTF-8 (its lead
// bytes are rarely followed by the continuation bytes UTF-8 requires), so an
// unmarked file that passes this test was written as UTF-8. Overlong forms,
// surrogates, code points above U+10FFFF and a sequence cut off at the end
// count as not UTF-8. Pure ASCII is false: it reads the same either way.
bool IsUtf8WithNonAscii(QByteArrayView bytes);
