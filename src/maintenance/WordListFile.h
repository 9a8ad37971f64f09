#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Reading a word list file (".wdl", ".txt") for the import. This is the one
// place the import turns a file's bytes into lines; the rules for telling the
// encoding are those of every text file a learner brings:
//
// - a mark decides: FF FE UTF-16LE, FE FF UTF-16BE, EF BB BF UTF-8;
// - without one, NUL bytes mean UTF-16, little-endian when a line break is
//   the bytes 0A 00 at an even offset, big-endian when it is 00 0A; a file
//   with NUL bytes and neither is no text file;
// - otherwise UTF-8 when the bytes are well-formed UTF-8, else GBK.

enum class WordListEncoding { Auto, Gbk, Utf8, Utf16LE, Utf16BE };

// The text of the bytes, without the mark. Nothing when the bytes are no text
// (NUL bytes without a UTF-16 line break); a chosen encoding is used as it is
// (its own mark dropped).
std::optional<QString> DecodeWordListBytes(const QByteArray& bytes,
                                           WordListEncoding encoding = WordListEncoding::Auto);

// Reads the file; nothing when it cannot be read or is no text file.
std::optional<QString> ReadWordListFile(const QString& path,
                                        WordListEncoding encoding = WordListEncoding::Auto);

// The lines of a text: breaks are CR LF, LF or CR; a final break does not
// start another line.
QStringList SplitWordListLines(const QString& text);

// The message for a file that could not be read (caption "错误").
QString WordListFileRefusal(const QString& path);
