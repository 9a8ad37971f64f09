#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Small stateless text and value helpers shared across the program.

// Item n (counted from 1) of a comma list such as "(134,宋体,9)": every "(" and
// ")" is dropped first, items keep their blanks. Empty when there are fewer
// than n items (or n < 1).
QString ValueItem(const QString& text, int n);
// The number of comma-separated items of text, parentheses left in place. A
// plain split: "" is one empty item, "a," is two.
int ValueItemCount(const QString& text);

// Leading and trailing blanks and control characters (everything up to U+0020)
// removed; other white space such as the ideographic blank U+3000 is kept.
QString TrimBlanks(const QString& text);

// Web search escapes. Characters that are one byte in GBK pass unchanged;
// any other character becomes "%u" and its UTF-16 code in four lower-case
// hexadecimal digits.
QString EscapePercentU(const QString& text);
// Every byte as "%" and two upper-case hexadecimal digits, the escape of the
// last byte left off: callers append one ASCII letter to their text before
// converting it to bytes, so exactly that letter is dropped.
QByteArray EscapePercentBytes(const QByteArray& bytes);
// Characters that are one byte in GBK pass unchanged; any other character
// becomes its two GBK bytes, each as "%" and two lower-case hexadecimal digits.
// A character with no GBK form is written as the code page's default
// character "?", escaped ("%3f").
QString EscapePercentGbk(const QString& text);

// The LRC time tag of a time in milliseconds: "[mm:ss.xx]" with hundredths
// cut, not rounded, and whole hours dropped (one hour is "[00:00.00]").
// Negative times count as 0.
QString LrcTimeTag(qint64 ms);

enum TextFileEncoding { tfANSI, tfUnicode, tfUnicodeBigEndian, tfUtf8 };
// "tfANSI", "tfUnicode", "tfUnicodeBigEndian" or "tfUtf8".
QString TextFileEncodingName(TextFileEncoding encoding);
// The encoding of a text file by its first two bytes: FF FE UTF-16LE, FE FF
// UTF-16BE, EF BB UTF-8 (the third byte of the mark is not looked at),
// anything else (or fewer than two bytes) ANSI. Empty when the file cannot be
// opened.
std::optional<TextFileEncoding> DetectTextEncoding(const QString& fileName);
// The first eight lines of a text file (fewer when it is shorter) joined
// without separators. A leading FF FE, FE FF or EF BB BF selects UTF-16LE,
// UTF-16BE or UTF-8 (the mark is not part of the text); anything else is read
// as GBK. Lines end at CR LF, LF or CR. Empty when the file cannot be opened.
std::optional<QString> JoinFirstLines(const QString& fileName);

// The program's version, four numbers joined by "." ("4.59.0.0").
QString GetAppVersion();

// Between long steps the Windows build asked the system to trim the process
// working set. Nothing on this platform needs it: the call does nothing.
void TrimWorkingSet();

// The SQL IN-list of all substrings of two or more characters of word, the
// whole word excepted, each in single quotes, separated by commas: abcd gives
// 'ab','abc','bc','bcd','cd'. Every "'" is removed from the word first, so a
// substring can never close its quotes. Words shorter than three characters
// have no such substring and give the empty text.
QString SubstringInList(const QString& word);
