#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

// Reading word list text files: one entry a line, a word optionally followed
// by a delimiter and its meaning. Learners save these files from every editor
// there is, so the reader finds the encoding itself, splits lines at any of
// the three line ends and tells the line format from a sample of the first
// lines.
//
// Typical use:
//
//     const TextFileRead read = ReadTextFile(path);
//     if (!read.ok()) ... // read.error says why
//     for (const QString& line : read.file->lines) {
//         const TextEntry e = ParseTextEntry(line, read.file->format);
//         ...
//     }

// The encodings a text file can have.
enum class TextEncoding { Utf16LE, Utf16BE, Utf8, Gbk };

// "Unicode", "UnicodeBigEndian", "Utf8" or "ANSI": the CharacterSet names
// that text drivers read in "schema.ini".
QString CharacterSetName(TextEncoding encoding);

// The UTF-16 byte order of a file without a mark that holds NUL bytes, told
// by its line breaks: little-endian when every 0A byte sits at an even
// offset followed by 00, big-endian when every 0A byte sits at an odd offset
// preceded by 00. Nothing when the file holds no 0A byte or the 0A bytes fit
// neither (a binary file: a picture, a spreadsheet).
std::optional<TextEncoding> Utf16ByteOrderByLineBreaks(QByteArrayView bytes);

// The encoding of a file's bytes and the length of its mark. A mark decides
// (EF BB BF UTF-8, FF FE UTF-16LE, FE FF UTF-16BE). Without one, a file that
// holds NUL bytes is UTF-16 as Utf16ByteOrderByLineBreaks finds, or not text
// at all (nothing is returned); any other file is UTF-8 when it is
// well-formed UTF-8, else GBK.
struct DetectedEncoding {
    TextEncoding encoding;
    qsizetype markLength;
};
std::optional<DetectedEncoding> DetectFileEncoding(QByteArrayView bytes);

// The bytes after the mark decoded from the encoding (malformed sequences
// become U+FFFD).
QString DecodeText(QByteArrayView bytes, TextEncoding encoding);

// The lines of a text, split at CR LF, LF or CR. A break at the very end adds
// no line; an empty text has no lines.
QStringList SplitTextLines(QStringView text);

// How the word and meaning of a line are separated.
enum class TextFormat { Pipe, Tab, Csv, FixedLength };

// "Delimited(|)", "TabDelimited", "CSVDelimited" or "FixedLength".
QString TextFormatName(TextFormat format);
// The format of a sample (the first eight lines joined): "|" anywhere makes
// it Pipe, else a tab Tab, else a comma Csv, else FixedLength (one word a
// line, no meanings).
TextFormat DetectTextFormat(QStringView sample);
// DetectTextFormat on the first eight of the lines joined without
// separators.
TextFormat DetectTextFormat(const QStringList& lines);
// Whether a format gives meanings.
inline bool HasMeanings(TextFormat format) {
    return format != TextFormat::FixedLength;
}

// The word and meaning of one line. A delimited line's word is the text
// before the first delimiter, its meaning the text after it up to the next
// one (none without a delimiter); in a CSV line either field may be enclosed
// in double quotes, with "" standing for a quote inside. A FixedLength line
// is all word. Both are trimmed and cut to their column widths (64 and 128
// UTF-16 units, never inside a surrogate pair).
struct TextEntry {
    QString word;
    QString meaning;
};
inline constexpr int kTextWordWidth = 64;
inline constexpr int kTextMeaningWidth = 128;
TextEntry ParseTextEntry(QStringView line, TextFormat format);

// A text file read whole.
struct TextFileContents {
    TextEncoding encoding = TextEncoding::Gbk;
    TextFormat format = TextFormat::FixedLength;
    QStringList lines;
};
struct TextFileRead {
    std::optional<TextFileContents> file;
    QString error; // why the file was refused (empty when read)
    bool ok() const { return file.has_value(); }
};
// Reads the file: encoding, lines, and the format of its first eight lines.
// A file that cannot be opened or is not text is refused with a reason.
TextFileRead ReadTextFile(const QString& path);
// The same on bytes already read.
std::optional<TextFileContents> ParseTextFile(QByteArrayView bytes);
