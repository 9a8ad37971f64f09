// The word list text reader: encodings found with and without a mark, line
// ends, formats and the fields of a line, on small real files.
#include "common/TextFile.h"

#include <QFile>
#include <QTest>

namespace {

// QUORVEL_FIXTURES must expand to a string literal, since it is joined to the next literal inside
// QStringLiteral.
QString fixture(const QString& name) {
    return QStringLiteral(QUORVEL_FIXTURES "/textlist/") + name;
}

// The same six lines in every encoding: CR LF, LF and CR line ends, a blank
// line, a "|" after Cyrillic letters and a tab before a "|".
const QStringList kLines = {
    QStringLiteral("第1课"),       QStringLiteral("вода|水"),  QString(),
    QStringLiteral("Город|城市"),  QStringLiteral("вода|水2"), QStringLiteral("Unit 3"),
    QStringLiteral("книга\t书|x"),
};

} // namespace

class TestTextFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every encoding except GBK appears once with a mark and once without, so detection must also
    // work from the bytes alone. Encodings travel through the table as int and are compared as
    // int.
    void encodings_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("characterSet");
        QTest::newRow("UTF-16LE with mark")
            << "utf16le.txt" << int(TextEncoding::Utf16LE) << "Unicode";
        QTest::newRow("UTF-16LE without mark")
            << "utf16le-nomark.txt" << int(TextEncoding::Utf16LE) << "Unicode";
        QTest::newRow("UTF-16BE with mark")
            << "utf16be.txt" << int(TextEncoding::Utf16BE) << "UnicodeBigEndian";
        QTest::newRow("UTF-16BE without mark")
            << "utf16be-nomark.txt" << int(TextEncoding::Utf16BE) << "UnicodeBigEndian";
        QTest::newRow("UTF-8 with mark") << "utf8.txt" << int(TextEncoding::Utf8) << "Utf8";
        QTest::newRow("UTF-8 without mark")
            << "utf8-nomark.txt" << int(TextEncoding::Utf8) << "Utf8";
        QTest::newRow("GBK") << "gbk.txt" << int(TextEncoding::Gbk) << "ANSI";
    }
    void encodings() {
        QFETCH(QString, file);
        QFETCH(int, encoding);
        QFETCH(QString, characterSet);
        const TextFileRead read = ReadTextFile(fixture(file));
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(int(read.file->encoding), encoding);
        QCOMPARE(CharacterSetName(read.file->encoding), characterSet);
        // The empty QString in kLines is the blank line. A line-end rule that adds or drops an
        // entry fails every row at once.
        QCOMPARE(read.file->lines, kLines);
        // "|" and a tab in the first lines: the "|" decides.
        QCOMPARE(read.file->format, TextFormat::Pipe);
        // The last entry of kLines has a tab before its "|". With the Pipe format the split
        // happens at the "|", so the tab stays inside the word.
        QCOMPARE(ParseTextEntry(read.file->lines.at(6), read.file->format).word,
                 QStringLiteral("книга\t书"));
    }

    // Each row must fail with a non-empty error message, whether the file is absent or its bytes
    // are not accepted as text.
    void notText_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("a PNG picture renamed") << "picture.txt";
        // With no mark and no line break to go by, this UTF-16 file is rejected rather than read
        // in some other encoding.
        QTest::newRow("UTF-16 without mark or line break") << "utf16le-oneline.txt";
        QTest::newRow("missing") << "no-such-file.txt";
    }
    void notText() {
        QFETCH(QString, file);
        const TextFileRead read = ReadTextFile(fixture(file));
        QVERIFY(!read.ok());
        QVERIFY(!read.error.isEmpty());
    }

    // CR LF, LF and a lone CR each end a line, while LF followed by CR is two breaks with an empty
    // line between them. A break at the very end adds no line. In "\n\na\n\n" the last break
    // closes the empty fourth entry and adds no fifth.
    void lines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << "" << QStringList();
        QTest::newRow("final break adds no line") << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::newRow("no final break") << "a\nb" << QStringList{"a", "b"};
        QTest::newRow("CR alone") << "a\rb\r" << QStringList{"a", "b"};
        QTest::newRow("LF CR is two breaks") << "a\n\rb" << QStringList{"a", "", "b"};
        QTest::newRow("blank lines count") << "\n\na\n\n" << QStringList{"", "", "a", ""};
    }
    void lines() {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(SplitTextLines(text), lines);
    }

    // The rows rank the delimiters as "|" first, then tab, then comma, and FixedLength applies
    // when none of them is seen. A "|" that first appears on the ninth line is not looked at.
    void formats_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("format");
        QTest::newRow("pipe beats tab") << QStringList{"a\tb", "c|d"} << "Delimited(|)";
        QTest::newRow("tab beats comma") << QStringList{"a,b", "c\td"} << "TabDelimited";
        QTest::newRow("comma") << QStringList{"a,b"} << "CSVDelimited";
        QTest::newRow("plain words") << QStringList{"a", "b c"} << "FixedLength";
        QTest::newRow("a delimiter on line nine does not count")
            << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9|x"} << "FixedLength";
    }
    void formats() {
        QFETCH(QStringList, lines);
        QFETCH(QString, format);
        QCOMPARE(TextFormatName(DetectTextFormat(lines)), format);
    }

    // Pipe and Tab trim the blanks around each field, and the meaning stops at the next delimiter.
    // FixedLength trims only the ends of the line and keeps any inner delimiters. A line that
    // starts with a delimiter gives an empty word, not a skipped one.
    void entries_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("meaning");
        QTest::newRow("pipe") << " вода | 水 " << int(TextFormat::Pipe) << "вода"
                              << "水";
        QTest::newRow("up to the next delimiter") << "a|b|c" << int(TextFormat::Pipe) << "a"
                                                  << "b";
        QTest::newRow("no delimiter: no meaning") << "第2课" << int(TextFormat::Pipe) << "第2课"
                                                  << "";
        QTest::newRow("tab") << "a\tb c" << int(TextFormat::Tab) << "a"
                             << "b c";
        QTest::newRow("fixed keeps the whole line")
            << " a|b\tc " << int(TextFormat::FixedLength) << "a|b\tc"
            << "";
        QTest::newRow("CSV plain") << "a,b,c" << int(TextFormat::Csv) << "a"
                                   << "b";
        QTest::newRow("empty word") << "|m" << int(TextFormat::Pipe) << ""
                                    << "m";
    }
    void entries() {
        QFETCH(QString, line);
        QFETCH(int, format);
        QFETCH(QString, word);
        QFETCH(QString, meaning);
        const TextEntry e = ParseTextEntry(line, TextFormat(format));
        QCOMPARE(e.word, word);
        QCOMPARE(e.meaning, meaning);
    }

    // The expected values show quoted CSV at work. A word holding a comma, and a meaning holding a
    // comma, each come back as one field. A word may also contain double quotes. The third line
    // has no meaning field.
    void quotedCsv() {
        const TextFileRead read = ReadTextFile(fixture(QStringLiteral("csv.txt")));
        QVERIFY(read.ok());
        QCOMPARE(read.file->format, TextFormat::Csv);
        const QStringList& lines = read.file->lines;
        QCOMPARE(lines.size(), 4);
        const TextEntry first = ParseTextEntry(lines.at(0), TextFormat::Csv);
        QCOMPARE(first.word, QStringLiteral("вода, чистая"));
        QCOMPARE(first.meaning, QStringLiteral("水"));
        const TextEntry second = ParseTextEntry(lines.at(1), TextFormat::Csv);
        QCOMPARE(second.word, QStringLiteral("say \"hi\""));
        QCOMPARE(second.meaning, QStringLiteral("打招呼,问候"));
        QCOMPARE(ParseTextEntry(lines.at(2), TextFormat::Csv).meaning, QString());
        QCOMPARE(ParseTextEntry(lines.at(3), TextFormat::Csv).word, QStringLiteral("сок"));
    }

    // Fields longer than kTextWordWidth or kTextMeaningWidth are cut to those widths, counted in
    // UTF-16 units. The cut never splits a surrogate pair, so a pair that would cross the limit is
    // left out completely.
    void longFieldsAreCut() {
        const TextFileRead read = ReadTextFile(fixture(QStringLiteral("long.txt")));
        QVERIFY(read.ok());
        QCOMPARE(read.file->format, TextFormat::Tab);
        const TextEntry e = ParseTextEntry(read.file->lines.at(0), read.file->format);
        QCOMPARE(e.word, QString(kTextWordWidth, QChar(0x0434)));
        QCOMPARE(e.meaning, QString(kTextMeaningWidth, QChar(0x4E49)));
        // 63 letters and an emoji (two UTF-16 units): the emoji goes whole.
        QCOMPARE(ParseTextEntry(read.file->lines.at(1), read.file->format).word,
                 QString(63, QLatin1Char('x')));
    }
};

QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
