/*
 * Tests the helpers in TextBytes.h and TextHelpers.h. These cover comma-separated items, blank
 * trimming, three percent-escape forms, LRC time tags, encoding detection and first-line joining
 * for word list files, byte order marks, strict UTF-8 checking, the version string and a substring
 * list. Most slots come in pairs: a _data slot fills a table, and the matching slot fetches each
 * row, calls one helper and compares the result. Fixtures are found through fixturePath. Only
 * joinFirstLinesAcrossReadChunks writes its own file, in a temporary folder.
 */
#include "common/TextBytes.h"
#include "common/TextHelpers.h"

#include "fakes/TestPaths.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TstTextHelpers : public QObject {
    Q_OBJECT

private slots:
    void valueItem_data();
    void valueItem();
    void valueItemCount_data();
    void valueItemCount();
    void trimBlanks_data();
    void trimBlanks();
    void escapePercentU_data();
    void escapePercentU();
    void escapePercentBytes_data();
    void escapePercentBytes();
    void escapePercentGbk_data();
    void escapePercentGbk();
    void lrcTimeTag_data();
    void lrcTimeTag();
    void detectTextEncoding_data();
    void detectTextEncoding();
    void detectTextEncodingMissingFile();
    void joinFirstLines_data();
    void joinFirstLines();
    void joinFirstLinesAcrossReadChunks();
    void byteOrderMark_data();
    void byteOrderMark();
    void isUtf8WithNonAscii_data();
    void isUtf8WithNonAscii();
    void appVersion();
    void substringInList_data();
    void substringInList();
};

// ValueItem counts from 1. Item 0, or any item past the count, gives an empty string. Every
// bracket is removed before splitting at commas, blanks inside an item are kept, and text without
// brackets splits the same way.
void TstTextHelpers::valueItem_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");
    QTest::newRow("past the end") << "(1,2)" << 3 << "";
    QTest::newRow("last") << "(1,2)" << 2 << "2";
    QTest::newRow("font face") << "(134,宋体,9,0,0,0,-B)" << 2 << "宋体";
    QTest::newRow("blanks kept") << "(a, b)" << 2 << " b";
    QTest::newRow("every bracket goes") << "((a),b)" << 1 << "a";
    QTest::newRow("empty item") << "(a,,b)" << 2 << "";
    QTest::newRow("item zero") << "(a,b)" << 0 << "";
    QTest::newRow("no brackets") << "Unit1,Unit2" << 1 << "Unit1";
}

void TstTextHelpers::valueItem() {
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(QString, expected);
    QCOMPARE(ValueItem(text, n), expected);
}

void TstTextHelpers::valueItemCount_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("two") << "(1,2)" << 2;
    QTest::newRow("one") << "Unit 1" << 1;
    // In every row here the count is the number of commas plus one, so empty text is one item and
    // a trailing comma adds an empty item.
    QTest::newRow("empty text is one empty item") << "" << 1;
    QTest::newRow("trailing comma") << "a,b," << 3;
    QTest::newRow("seven font items") << "(134,宋体,9,0,0,0,-B)" << 7;
}

void TstTextHelpers::valueItemCount() {
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(ValueItemCount(text), expected);
    // Every counted item can be read back, and none beyond.
    QVERIFY(ValueItem(text, expected + 1).isEmpty());
}

// Only ASCII blanks and control characters are trimmed. U+3000 stays at both ends, although
// QString::trimmed would remove it because it counts as white space.
void TstTextHelpers::trimBlanks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("blanks and controls") << " \t a b\r\n"
                                         << "a b";
    QTest::newRow("ideographic blank kept")
        << QStringLiteral("\u3000кот\u3000") << QStringLiteral("\u3000кот\u3000");
    QTest::newRow("only blanks") << "  \t"
                                 << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TstTextHelpers::trimBlanks() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(TrimBlanks(text), expected);
}

// Each non-ASCII UTF-16 unit becomes %u followed by four lower-case hex digits, so 中, which is
// U+4E2D, gives %u4e2d. ASCII characters, the blank included, pass through unchanged.
void TstTextHelpers::escapePercentU_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ascii unchanged") << "abc"
                                     << "abc";
    QTest::newRow("one Chinese character") << "中"
                                           << "%u4e2d";
    QTest::newRow("mixed") << "a中 b"
                           << "a%u4e2d b";
    QTest::newRow("Russian") << "кот"
                             << "%u043a%u043e%u0442";
    QTest::newRow("kana") << "ねこ"
                          << "%u306d%u3053";
    QTest::newRow("empty") << ""
                           << "";
}

void TstTextHelpers::escapePercentU() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(EscapePercentU(text), expected);
}

void TstTextHelpers::escapePercentBytes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("expected");
    // Callers append one letter before converting; its escape is what goes.
    QTest::newRow("GBK bytes") << QByteArray("\xD6\xD0\xCE\xC4"
                                             "a")
                               << QByteArray("%D6%D0%CE%C4");
    QTest::newRow("windows-1251 bytes") << QByteArray("\xEA\xEE\xF2"
                                                      "a")
                                        << QByteArray("%EA%EE%F2");
    QTest::newRow("UTF-8 bytes") << QByteArray("\xD0\xBA"
                                               "a")
                                 << QByteArray("%D0%BA");
    // Every byte except the last becomes % and two upper-case hex digits, ASCII bytes too. So "ab"
    // gives %61, and input of one byte or none gives an empty result.
    QTest::newRow("ascii escaped too") << QByteArray("ab") << QByteArray("%61");
    QTest::newRow("only the letter") << QByteArray("a") << QByteArray();
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TstTextHelpers::escapePercentBytes() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, expected);
    QCOMPARE(EscapePercentBytes(bytes), expected);
}

// ASCII text, including the blank and "+", passes unchanged. Each GBK byte of any other character
// becomes % and two lower-case hex digits, and a character with no GBK form comes out as %3f.
void TstTextHelpers::escapePercentGbk_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ascii unchanged") << "abc 1+2"
                                     << "abc 1+2";
    QTest::newRow("Chinese") << "中文"
                             << "%d6%d0%ce%c4";
    QTest::newRow("program name and ascii") << "澜舟 ok"
                                            << "%c0%bd%d6%db ok";
    QTest::newRow("Russian") << "кот"
                             << "%a7%dc%a7%e0%a7%e4";
    QTest::newRow("ideographic blank") << QStringLiteral("\u3000") << "%a1%a1";
    QTest::newRow("no GBK form") << "aبb"
                                 << "a%3fb";
}

void TstTextHelpers::escapePercentGbk() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(EscapePercentGbk(text), expected);
}

// The tag is [mm:ss.xx]. Hundredths are cut, not rounded, and minutes wrap at 60. For example,
// 3661239 ms is 1 h 1 min 1.239 s, and the hour is dropped to give [01:01.23]. Negative input
// gives the zero tag.
void TstTextHelpers::lrcTimeTag_data() {
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << qint64(0) << "[00:00.00]";
    QTest::newRow("one minute one second") << qint64(61234) << "[01:01.23]";
    QTest::newRow("hundredths cut not rounded") << qint64(999) << "[00:00.99]";
    QTest::newRow("last of the hour") << qint64(3599999) << "[59:59.99]";
    QTest::newRow("one hour wraps") << qint64(3600000) << "[00:00.00]";
    QTest::newRow("hours dropped") << qint64(3661239) << "[01:01.23]";
    QTest::newRow("past a day") << qint64(86400000 + 61234) << "[01:01.23]";
    QTest::newRow("negative") << qint64(-5) << "[00:00.00]";
}

void TstTextHelpers::lrcTimeTag() {
    QFETCH(qint64, ms);
    QFETCH(QString, expected);
    QCOMPARE(LrcTimeTag(ms), expected);
}

// Names carry the tf prefix that TextFileEncodingName adds. Files too short to hold a mark, one
// byte or empty, are reported as ANSI rather than as a failure.
void TstTextHelpers::detectTextEncoding_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");
    QTest::newRow("UTF-16LE") << "utf16le.txt"
                              << "tfUnicode";
    QTest::newRow("UTF-16BE") << "utf16be.txt"
                              << "tfUnicodeBigEndian";
    QTest::newRow("UTF-8 with mark") << "utf8bom.txt"
                                     << "tfUtf8";
    QTest::newRow("EF BB only") << "utf8_efbb_only.txt"
                                << "tfUtf8";
    QTest::newRow("GBK") << "gbk_ten_lines.txt"
                         << "tfANSI";
    QTest::newRow("one byte") << "one_byte.txt"
                              << "tfANSI";
    QTest::newRow("empty") << "empty.txt"
                           << "tfANSI";
}

void TstTextHelpers::detectTextEncoding() {
    QFETCH(QString, file);
    QFETCH(QString, expected);
    const auto encoding = DetectTextEncoding(fixturePath(QStringLiteral("text/") + file));
    QVERIFY(encoding.has_value());
    QCOMPARE(TextFileEncodingName(*encoding), expected);
}

// A missing file or a folder gives an empty optional, not an ANSI guess. This keeps a failed read
// apart from empty content, which empty.txt shows is reported as tfANSI.
void TstTextHelpers::detectTextEncodingMissingFile() {
    QVERIFY(!DetectTextEncoding(fixturePath(QStringLiteral("text/no-such-file.txt"))));
    QVERIFY(!JoinFirstLines(fixturePath(QStringLiteral("text/no-such-file.txt"))));
    // A folder is no text file either.
    QVERIFY(!DetectTextEncoding(fixturePath(QStringLiteral("text"))));
}

void TstTextHelpers::joinFirstLines_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");
    QTest::newRow("UTF-16LE") << "utf16le.txt"
                              << "кот|猫дом|房子";
    QTest::newRow("UTF-16BE, no final break") << "utf16be.txt"
                                              << "кот\t猫дом\t房子";
    QTest::newRow("UTF-8 with mark") << "utf8bom.txt"
                                     << "кот,猫дом,房子";
    // Without the whole mark the file is GBK, and EF BB is a character there.
    QTest::newRow("EF BB only is GBK") << "utf8_efbb_only.txt"
                                       << "锘abcdef";
    QTest::newRow("GBK, eight of ten lines, mixed breaks")
        << "gbk_ten_lines.txt"
        << "单词1单词2单词3单词4单词5单词6单词7单词8";
    QTest::newRow("one byte") << "one_byte.txt"
                              << "A";
    QTest::newRow("empty") << "empty.txt"
                           << "";
}

void TstTextHelpers::joinFirstLines() {
    QFETCH(QString, file);
    QFETCH(QString, expected);
    const auto text = JoinFirstLines(fixturePath(QStringLiteral("text/") + file));
    QVERIFY(text.has_value());
    QCOMPARE(*text, expected);
}

void TstTextHelpers::joinFirstLinesAcrossReadChunks() {
    // A first line longer than one read, with a two-byte character split by
    // the read boundary, then ten more lines.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Each я takes two bytes in UTF-8. With the three-byte mark and the leading a, the first line
    // ends at byte 140004, before its CR LF.
    const QString longLine = QStringLiteral("a") + QString(70000, QChar(0x044F)); // я
    QString text = longLine + QStringLiteral("\r\n");
    for (int i = 2; i <= 11; ++i)
        text += QStringLiteral("line%1\n").arg(i);
    QFile file(dir.filePath(QStringLiteral("long.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The UTF-8 mark is written first so the file is read as UTF-8. The long line ends with CR LF
    // and the others with LF, so both kinds of break are crossed.
    file.write("\xEF\xBB\xBF");
    file.write(text.toUtf8());
    file.close();

    QString expected = longLine;
    for (int i = 2; i <= 8; ++i)
        expected += QStringLiteral("line%1").arg(i);
    const auto joined = JoinFirstLines(file.fileName());
    QVERIFY(joined.has_value());
    // If the lengths differ, the failure shows two numbers instead of two strings of some 70000
    // characters.
    QCOMPARE(joined->size(), expected.size());
    QCOMPARE(*joined, expected);
}

void TstTextHelpers::appVersion() {
    const QString version = GetAppVersion();
    // QUORVEL_VERSION must be a string literal, since it goes straight into QStringLiteral, and it
    // must have four dot-separated parts.
    QCOMPARE(version.split(QLatin1Char('.')).size(), 4);
    QCOMPARE(version, QStringLiteral(QUORVEL_VERSION));
}

// The length is that of the mark alone: three bytes for UTF-8, two for either UTF-16, and zero for
// None. A mark with no text after it is still recognized.
void TstTextHelpers::byteOrderMark_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<ByteOrderMark>("mark");
    QTest::addColumn<int>("length");
    QTest::newRow("UTF-8") << QByteArray("\xEF\xBB\xBF[Run]") << ByteOrderMark::Utf8 << 3;
    // The explicit length of 4 keeps the NUL bytes, which the const char* constructor alone would
    // stop at.
    QTest::newRow("UTF-16LE") << QByteArray("\xFF\xFE[\0", 4) << ByteOrderMark::Utf16LE << 2;
    QTest::newRow("UTF-16BE") << QByteArray("\xFE\xFF\0[", 4) << ByteOrderMark::Utf16BE << 2;
    QTest::newRow("mark alone") << QByteArray("\xFE\xFF") << ByteOrderMark::Utf16BE << 2;
    // Two bytes of the UTF-8 mark are no mark (unlike DetectTextEncoding's
    // rule for word list files).
    QTest::newRow("EF BB only") << QByteArray("\xEF\xBB"
                                              "abc")
                                << ByteOrderMark::None << 0;
    QTest::newRow("GBK") << QByteArray("\xD6\xD0\xCE\xC4") << ByteOrderMark::None << 0;
    QTest::newRow("one byte") << QByteArray("\xFF") << ByteOrderMark::None << 0;
    QTest::newRow("empty") << QByteArray() << ByteOrderMark::None << 0;
}

void TstTextHelpers::byteOrderMark() {
    QFETCH(QByteArray, bytes);
    QFETCH(ByteOrderMark, mark);
    QFETCH(int, length);
    QCOMPARE(ByteOrderMarkOf(bytes), mark);
    QCOMPARE(ByteOrderMarkLength(mark), length);
}

// The result is true only for well-formed UTF-8 that holds at least one non-ASCII sequence, so
// ASCII and empty input give false. Any of the following makes it false: an overlong form, a
// surrogate, a code point above U+10FFFF, a lead byte from F5 up, a lone continuation byte, or a
// sequence cut short by the end or by an ASCII byte.
void TstTextHelpers::isUtf8WithNonAscii_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("expected");
    // A fixture that cannot be opened is replaced by ASCII placeholder bytes, for which the helper
    // returns false.
    auto fixture = [](const char* name) {
        QFile file(fixturePath(QString::fromLatin1(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    };
    // Real settings and word list files.
    QTest::newRow("UTF-8 settings without mark") << fixture("ini/sample-utf8-nomark.ini") << true;
    QTest::newRow("GBK settings") << fixture("ini/sample-gbk.ini") << false;
    QTest::newRow("GBK settings, Russian and Chinese") << fixture("ini/Quorvel-gbk.ini") << false;
    QTest::newRow("GBK word list") << fixture("text/gbk_ten_lines.txt") << false;
    QTest::newRow("UTF-16LE settings") << fixture("ini/sample-utf16le.ini") << false;
    // Pure ASCII reads the same either way.
    QTest::newRow("ASCII") << QByteArray("[Run]\r\nA=1\r\n") << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("two, three and four bytes")
        << QByteArray("\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80") << true;
    QTest::newRow("highest code point") << QByteArray("\xF4\x8F\xBF\xBF") << true;
    QTest::newRow("GBK 中文") << QByteArray("\xD6\xD0\xCE\xC4") << false;
    QTest::newRow("overlong two bytes") << QByteArray("\xC0\xAF") << false;
    QTest::newRow("overlong three bytes") << QByteArray("\xE0\x80\xAF") << false;
    QTest::newRow("overlong four bytes") << QByteArray("\xF0\x80\x80\xAF") << false;
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false;
    QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
    QTest::newRow("F5 lead") << QByteArray("\xF5\x80\x80\x80") << false;
    QTest::newRow("lone continuation") << QByteArray("a\x80") << false;
    QTest::newRow("cut off at the end") << QByteArray("\xE4\xB8\xAD\xE4\xB8") << false;
    QTest::newRow("ASCII inside a sequence") << QByteArray("\xE4\xB8"
                                                           "a")
                                             << false;
}

void TstTextHelpers::isUtf8WithNonAscii() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, expected);
    QCOMPARE(IsUtf8WithNonAscii(bytes), expected);
}

// Single quotes are removed first. Then, for each start position in turn, the substrings of length
// two up to one less than the word's length are listed, each quoted and comma-joined. For example,
// abcd gives ab and abc, then bc and bcd, then cd. Repeats are kept, and a word of two letters or
// fewer gives an empty string.
void TstTextHelpers::substringInList_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("expected");
    QTest::newRow("abcd") << "abcd"
                          << "'ab','abc','bc','bcd','cd'";
    QTest::newRow("three letters") << "кот"
                                   << "'ко','от'";
    QTest::newRow("repeats kept") << "aaa"
                                  << "'aa','aa'";
    QTest::newRow("quotes removed") << "it's"
                                    << "'it','ts'";
    QTest::newRow("quote only inside") << "a'''b"
                                       << "";
    QTest::newRow("two letters") << "ab"
                                 << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TstTextHelpers::substringInList() {
    QFETCH(QString, word);
    QFETCH(QString, expected);
    QCOMPARE(SubstringInList(word), expected);
}

// QTEST_GUILESS_MAIN creates a QCoreApplication, with no GUI, and runs every private slot in
// declaration order.
QTEST_GUILESS_MAIN(TstTextHelpers)
#include "tst_texthelpers.moc"
