#include "common/Gbk.h"
#include "fakes/TestPaths.h"
#include "settings/IniFile.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The file's bytes as they must be for the text in the encoding.
QByteArray fileBytes(const QString& text, IniFile::Encoding encoding) {
    switch (encoding) {
    case IniFile::Encoding::Gbk:
        return gbk::encode(text);
    case IniFile::Encoding::Utf8:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case IniFile::Encoding::Utf8NoMark:
        return text.toUtf8();
    case IniFile::Encoding::Utf16BE: {
        QStringEncoder encoder(QStringConverter::Utf16BE);
        return QByteArray("\xFE\xFF", 2) + QByteArray(encoder.encode(text));
    }
    case IniFile::Encoding::Utf16LE:
        break;
    }
    QStringEncoder encoder(QStringConverter::Utf16LE);
    return QByteArray("\xFF\xFE", 2) + QByteArray(encoder.encode(text));
}

// The fixture's text, decoded by how it was made (its name), not by IniFile.
QString fixtureText(const QString& name) {
    const QByteArray bytes = readBytes(fixturePath(QStringLiteral("ini/") + name));
    if (name.contains(QLatin1String("utf16le"))) {
        QStringDecoder decoder(QStringConverter::Utf16LE);
        return decoder.decode(bytes.mid(2));
    }
    if (name.contains(QLatin1String("utf16be"))) {
        QStringDecoder decoder(QStringConverter::Utf16BE);
        return decoder.decode(bytes.mid(2));
    }
    if (name.contains(QLatin1String("nomark")))
        return QString::fromUtf8(bytes);
    if (name.contains(QLatin1String("utf8")))
        return QString::fromUtf8(bytes.mid(3));
    return gbk::decode(bytes);
}

} // namespace

class TestIniFile : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_tmp;

    QString copyFixture(const QString& name) {
        const QString target = m_tmp.filePath(QString::number(m_copies++) + u'-' + name);
        QFile::copy(fixturePath(QStringLiteral("ini/") + name), target);
        QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return target;
    }
    int m_copies = 0;

private slots:
    void encodings_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<IniFile::Encoding>("encoding");
        QTest::newRow("GBK") << QStringLiteral("sample-gbk.ini") << IniFile::Encoding::Gbk;
        QTest::newRow("UTF-16LE") << QStringLiteral("sample-utf16le.ini")
                                  << IniFile::Encoding::Utf16LE;
        QTest::newRow("UTF-8") << QStringLiteral("sample-utf8.ini") << IniFile::Encoding::Utf8;
        QTest::newRow("UTF-16BE") << QStringLiteral("sample-utf16be.ini")
                                  << IniFile::Encoding::Utf16BE;
        // No mark, but well-formed UTF-8 holding Chinese: an editor's file.
        QTest::newRow("UTF-8 without mark")
            << QStringLiteral("sample-utf8-nomark.ini") << IniFile::Encoding::Utf8NoMark;
    }

    // The same settings in each encoding read the same way.
    void readsLikeTheProfileFunctions_data() { encodings_data(); }
    void readsLikeTheProfileFunctions() {
        QFETCH(QString, fixture);
        QFETCH(IniFile::Encoding, encoding);
        const IniFile ini(fixturePath(QStringLiteral("ini/") + fixture));
        QCOMPARE(ini.encoding(), encoding);

        const QString dflt = QStringLiteral("<default>");
        // "[ run ]" answers to "Run", keys in any case; blanks around do not count.
        QCOMPARE(ini.readString(QStringLiteral("RUN"), QStringLiteral("wordlistname"), dflt),
                 QStringLiteral("俄语四级"));
        QCOMPARE(ini.readString(QStringLiteral("Run"), QStringLiteral("LastWord"), dflt),
                 QStringLiteral("привет"));
        QCOMPARE(ini.readString(QStringLiteral("WordList"), QStringLiteral("SysWordList"), dflt),
                 QStringLiteral("俄语四级,俄语六级,俄语八级,研究生入学,职称A,职称B,职称C,"
                                "高中俄语,初中俄语,全部单词"));
        // Matching quotes are dropped, blanks inside them kept; others stay.
        QCOMPARE(ini.readString(QStringLiteral("Run"), QStringLiteral("Quoted"), dflt),
                 QStringLiteral("  带引号的值  "));
        QCOMPARE(ini.readString(QStringLiteral("Run"), QStringLiteral("Single"), dflt),
                 QStringLiteral("单引号"));
        QCOMPARE(ini.readString(QStringLiteral("Run"), QStringLiteral("Unmatched"), dflt),
                 QStringLiteral("\"半个引号'"));
        // A full-width space is text, not a blank.
        QCOMPARE(ini.readString(QStringLiteral("Run"), QStringLiteral("Spaced"), dflt),
                 QStringLiteral("　全角空格　"));
        // The first key of a name wins; a second section of the same name is not read.
        QCOMPARE(ini.readInteger(QStringLiteral("Run"), QStringLiteral("RunTimes"), 0), 41);
        QCOMPARE(ini.readString(QStringLiteral("Run"), QStringLiteral("Shadowed"), dflt), dflt);
        // A line without "=" is no key; an empty value is a value.
        QCOMPARE(ini.readString(QStringLiteral("Run"), QStringLiteral("NoEquals"), dflt), dflt);
        QCOMPARE(ini.readString(QStringLiteral("Run"), QStringLiteral("Empty"), dflt), QString());
        QCOMPARE(ini.readString(QStringLiteral("Nowhere"), QStringLiteral("Empty"), dflt), dflt);
        QCOMPARE(ini.readString(QStringLiteral("Run"), QStringLiteral("Missing"), dflt), dflt);

        QCOMPARE(ini.readInteger(QStringLiteral("Run"), QStringLiteral("Negative"), 5), -7);
        QCOMPARE(ini.readInteger(QStringLiteral("Run"), QStringLiteral("Trailing"), 5), 12);
        QCOMPARE(ini.readInteger(QStringLiteral("Run"), QStringLiteral("Letters"), 5), 0);
        QCOMPARE(ini.readInteger(QStringLiteral("Run"), QStringLiteral("Empty"), 5), 5);
        QCOMPARE(ini.readInteger(QStringLiteral("Run"), QStringLiteral("Missing"), 5), 5);

        QVERIFY(ini.sectionExists(QStringLiteral("fontandcolor")));
        const QList<IniFile::Entry> entries = ini.readSection(QStringLiteral("FontAndColor"));
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0].key, QStringLiteral("WordFont"));
        QCOMPARE(entries[1].key, QStringLiteral("WordBackgroundColor"));
        QCOMPARE(entries[1].value, QStringLiteral("(0,0,0"));
    }

    // A changed key, a new key and a new section: every other line stays as it
    // was, in the file's own encoding.
    void writeKeepsEncodingAndOtherLines_data() { encodings_data(); }
    void writeKeepsEncodingAndOtherLines() {
        QFETCH(QString, fixture);
        QFETCH(IniFile::Encoding, encoding);
        const QString path = copyFixture(fixture);
        IniFile ini(path);

        QVERIFY(ini.writeInteger(QStringLiteral("run"), QStringLiteral("runtimes"), 42));
        QVERIFY(ini.writeString(QStringLiteral("Run"), QStringLiteral("WordListName"),
                                QStringLiteral("俄语六级")));
        QVERIFY(ini.writeString(QStringLiteral("Run"), QStringLiteral("Added"),
                                QStringLiteral("新值")));
        QVERIFY(
            ini.writeString(QStringLiteral("附加"), QStringLiteral("名字"), QStringLiteral("值")));

        QString expected = fixtureText(fixture);
        expected.replace(QStringLiteral("RunTimes=41"), QStringLiteral("RunTimes=42"));
        expected.replace(QStringLiteral("  WordListName =  俄语四级  "),
                         QStringLiteral("WordListName=俄语六级"));
        expected.replace(QStringLiteral("Letters=abc\r\n"),
                         QStringLiteral("Letters=abc\r\nAdded=新值\r\n"));
        expected += QStringLiteral("[附加]\r\n名字=值\r\n");
        QCOMPARE(readBytes(path), fileBytes(expected, encoding));
    }

    // Writing what the file already says changes nothing, not even the layout.
    void writingTheSameValueLeavesTheFile() {
        const QString path = copyFixture(QStringLiteral("sample-gbk.ini"));
        const QByteArray before = readBytes(path);
        IniFile ini(path);
        QVERIFY(ini.writeString(QStringLiteral("Run"), QStringLiteral("WordListName"),
                                QStringLiteral("俄语四级")));
        QVERIFY(ini.writeInteger(QStringLiteral("Run"), QStringLiteral("RunTimes"), 41));
        QCOMPARE(readBytes(path), before);
    }

    // GBK cannot hold Hangul: the file becomes UTF-16LE with everything in it.
    void gbkFileTakingForeignTextBecomesUtf16() {
        const QString korean = QStringLiteral("한국어");
        QVERIFY(!gbk::canEncode(korean));
        const QString path = copyFixture(QStringLiteral("sample-gbk.ini"));
        IniFile ini(path);
        QVERIFY(ini.writeString(QStringLiteral("Run"), QStringLiteral("LastWord"), korean));

        QString expected = fixtureText(QStringLiteral("sample-gbk.ini"));
        expected.replace(QStringLiteral("LastWord=привет"), QStringLiteral("LastWord=") + korean);
        QCOMPARE(readBytes(path), fileBytes(expected, IniFile::Encoding::Utf16LE));
        QCOMPARE(ini.readString(QStringLiteral("Run"), QStringLiteral("LastWord"), QString()),
                 korean);
        QCOMPARE(ini.readString(QStringLiteral("Run"), QStringLiteral("WordListName"), QString()),
                 QStringLiteral("俄语四级"));
    }

    void newFileIsUtf16WithMark() {
        const QString path = m_tmp.filePath(QStringLiteral("new.ini"));
        IniFile ini(path);
        QCOMPARE(ini.readString(QStringLiteral("Run"), QStringLiteral("Key"), QStringLiteral("d")),
                 QStringLiteral("d"));
        QVERIFY(!QFile::exists(path));
        QVERIFY(
            ini.writeString(QStringLiteral("Run"), QStringLiteral("Key"), QStringLiteral("值")));
        QVERIFY(ini.writeInteger(QStringLiteral("Run"), QStringLiteral("Count"), 3));
        QCOMPARE(readBytes(path), fileBytes(QStringLiteral("[Run]\r\nKey=值\r\nCount=3\r\n"),
                                            IniFile::Encoding::Utf16LE));
    }

    // New lines follow a file written with LF only, and a last line without
    // terminator gets one before anything is added after it.
    void keepsLfFilesLf() {
        const QString path = m_tmp.filePath(QStringLiteral("lf.ini"));
        writeBytes(path, "[A]\nx=1\n\n[B]\ny=2");
        IniFile ini(path);
        QVERIFY(ini.writeString(QStringLiteral("A"), QStringLiteral("z"), QStringLiteral("3")));
        QVERIFY(ini.writeString(QStringLiteral("B"), QStringLiteral("w"), QStringLiteral("4")));
        QVERIFY(ini.writeString(QStringLiteral("B"), QStringLiteral("y"), QStringLiteral("5")));
        QCOMPARE(readBytes(path), QByteArray("[A]\nx=1\nz=3\n\n[B]\ny=5\nw=4\n"));
    }

    // UTF-8 holds every text, so an unmarked UTF-8 file stays unmarked UTF-8
    // even for Hangul, and a UTF-16BE file stays UTF-16BE.
    void unicodeFilesTakeAnyText_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<IniFile::Encoding>("encoding");
        QTest::newRow("UTF-8 without mark")
            << QStringLiteral("sample-utf8-nomark.ini") << IniFile::Encoding::Utf8NoMark;
        QTest::newRow("UTF-16BE") << QStringLiteral("sample-utf16be.ini")
                                  << IniFile::Encoding::Utf16BE;
    }
    void unicodeFilesTakeAnyText() {
        QFETCH(QString, fixture);
        QFETCH(IniFile::Encoding, encoding);
        const QString korean = QStringLiteral("한국어");
        const QString path = copyFixture(fixture);
        IniFile ini(path);
        QVERIFY(ini.writeString(QStringLiteral("Run"), QStringLiteral("LastWord"), korean));
        QString expected = fixtureText(fixture);
        expected.replace(QStringLiteral("LastWord=привет"), QStringLiteral("LastWord=") + korean);
        QCOMPARE(readBytes(path), fileBytes(expected, encoding));
        QCOMPARE(ini.encoding(), encoding);
    }

    // Pure ASCII without a mark is the same in GBK and UTF-8: it stays an ANSI
    // file, and a Chinese value goes in as GBK.
    void asciiFileStaysGbk() {
        const QString path = m_tmp.filePath(QStringLiteral("ascii.ini"));
        writeBytes(path, "[Run]\r\nA=1\r\n");
        IniFile ini(path);
        QCOMPARE(ini.encoding(), IniFile::Encoding::Gbk);
        QVERIFY(
            ini.writeString(QStringLiteral("Run"), QStringLiteral("B"), QStringLiteral("俄语")));
        QCOMPARE(readBytes(path),
                 QByteArray("[Run]\r\nA=1\r\nB=") + gbk::encode(QStringLiteral("俄语")) + "\r\n");
        QCOMPARE(ini.encoding(), IniFile::Encoding::Gbk);
    }

    // A file without a mark that is neither GBK nor UTF-8 (Russian from an old
    // editor, windows-1251): writing one key must not disturb the bytes of the
    // others.
    void untouchedLinesKeepTheirBytes() {
        const QString path = m_tmp.filePath(QStringLiteral("cp1251.ini"));
        QStringEncoder cp1251("windows-1251");
        const QByteArray name = "Name=" + QByteArray(cp1251.encode(QStringLiteral("привет")));
        QVERIFY(!cp1251.hasError());
        writeBytes(path, "[Run]\r\n" + name + "\r\nA=1\r\n");
        IniFile ini(path);
        QCOMPARE(ini.encoding(), IniFile::Encoding::Gbk);
        QVERIFY(ini.writeInteger(QStringLiteral("Run"), QStringLiteral("A"), 2));
        QCOMPARE(readBytes(path), "[Run]\r\n" + name + "\r\nA=2\r\n");
    }

    // One burst reads the file once and writes it once; outside a burst every
    // call sees the file as it is now.
    void burstsReadOnceAndWriteOnce() {
        const QString path = m_tmp.filePath(QStringLiteral("burst.ini"));
        writeBytes(path, "[Run]\r\nA=1\r\n");
        IniFile ini(path);
        {
            IniBurst burst(ini);
            QVERIFY(burst.readable());
            writeBytes(path, "[Run]\r\nA=2\r\n");
            QCOMPARE(ini.readInteger(QStringLiteral("Run"), QStringLiteral("A"), 0), 1);
            QVERIFY(ini.writeInteger(QStringLiteral("Run"), QStringLiteral("B"), 7));
            {
                IniBurst inner(ini);
                QVERIFY(ini.writeInteger(QStringLiteral("Run"), QStringLiteral("C"), 8));
            }
            QCOMPARE(ini.readInteger(QStringLiteral("Run"), QStringLiteral("B"), 0), 7);
            QCOMPARE(readBytes(path), QByteArray("[Run]\r\nA=2\r\n"));
            QVERIFY(burst.finish());
        }
        QCOMPARE(readBytes(path), fileBytes(QStringLiteral("[Run]\r\nA=1\r\nB=7\r\nC=8\r\n"),
                                            IniFile::Encoding::Gbk));
        writeBytes(path, "[Run]\r\nA=3\r\n");
        QCOMPARE(ini.readInteger(QStringLiteral("Run"), QStringLiteral("A"), 0), 3);
    }

    // A value cannot add lines to the file; names that cannot be stored are refused.
    void valuesStayOnTheirLine() {
        const QString path = m_tmp.filePath(QStringLiteral("lines.ini"));
        IniFile ini(path);
        QVERIFY(ini.writeString(QStringLiteral("Run"), QStringLiteral("LastWord"),
                                QStringLiteral("a\r\n[Run]\r\nRunTimes=999\nb")));
        QCOMPARE(ini.readString(QStringLiteral("Run"), QStringLiteral("LastWord"), QString()),
                 QStringLiteral("a  [Run]  RunTimes=999 b"));
        QCOMPARE(ini.readInteger(QStringLiteral("Run"), QStringLiteral("RunTimes"), -1), -1);

        QVERIFY(
            !ini.writeString(QStringLiteral("Run"), QStringLiteral("a=b"), QStringLiteral("1")));
        QVERIFY(!ini.writeString(QStringLiteral("Ru]n"), QStringLiteral("a"), QStringLiteral("1")));
        QVERIFY(!ini.writeString(QStringLiteral("Run"), QStringLiteral("[a"), QStringLiteral("1")));
        QVERIFY(!ini.writeString(QStringLiteral(" "), QStringLiteral("a"), QStringLiteral("1")));
        QVERIFY(
            !ini.writeString(QStringLiteral("Run"), QStringLiteral("x\ny"), QStringLiteral("1")));
    }

    // Many keys in one pass land exactly where the same keys written one by
    // one land: changed in place (the first of a name, in the file's
    // spelling), a repeated key taking its last value, new keys after the
    // section's last line, a new section at the end.
    void writeStringsIsWriteStringInTurn_data() { encodings_data(); }
    void writeStringsIsWriteStringInTurn() {
        QFETCH(QString, fixture);
        const QList<IniFile::Entry> entries = {
            {QStringLiteral("runtimes"), QStringLiteral("42")},
            {QStringLiteral(" Added "), QStringLiteral("新值")},
            {QStringLiteral("Letters"), QStringLiteral("abc")},
            {QStringLiteral("added"), QStringLiteral("再一次")},
            {QStringLiteral("Second"), QStringLiteral("2")},
        };
        const QString oneByOne = copyFixture(fixture);
        {
            IniFile ini(oneByOne);
            IniBurst burst(ini);
            for (const IniFile::Entry& e : entries)
                QVERIFY(ini.writeString(QStringLiteral("Run"), e.key, e.value));
            QVERIFY(
                ini.writeString(QStringLiteral("新节"), QStringLiteral("K"), QStringLiteral("v")));
        }
        const QString inOnePass = copyFixture(fixture);
        IniFile ini(inOnePass);
        QVERIFY(ini.writeStrings(QStringLiteral("Run"), entries));
        QVERIFY(
            ini.writeStrings(QStringLiteral("新节"), {{QStringLiteral("K"), QStringLiteral("v")}}));
        QCOMPARE(readBytes(inOnePass), readBytes(oneByOne));
        QCOMPARE(ini.readString(QStringLiteral("Run"), QStringLiteral("Added"), QString()),
                 QStringLiteral("再一次"));

        // One name that cannot be stored refuses them all.
        const QByteArray before = readBytes(inOnePass);
        QVERIFY(!ini.writeStrings(QStringLiteral("Run"),
                                  {{QStringLiteral("Fine"), QStringLiteral("1")},
                                   {QStringLiteral("a=b"), QStringLiteral("1")}}));
        QCOMPARE(readBytes(inOnePass), before);
    }

    // Erasing a section takes its header and every line up to the next
    // section (every section of that name); the other lines keep their
    // bytes. A section that is not there leaves the file alone.
    void eraseSectionRemovesItsLines() {
        const QString path = m_tmp.filePath(QStringLiteral("erase.ini"));
        writeBytes(path, "[A]\r\nx=1\r\n[LearnPlan]\r\nD1=Unit1\r\n; note\r\n\r\n"
                         "[B]\r\ny=2\r\n[ learnplan ]\r\nD2=Unit2\r\n");
        IniFile ini(path);
        QVERIFY(ini.eraseSection(QStringLiteral("LearnPlan")));
        QCOMPARE(readBytes(path), QByteArray("[A]\r\nx=1\r\n[B]\r\ny=2\r\n"));
        QVERIFY(!ini.sectionExists(QStringLiteral("LearnPlan")));

        const QFileInfo before(path);
        QVERIFY(ini.eraseSection(QStringLiteral("Missing")));
        QCOMPARE(readBytes(path), QByteArray("[A]\r\nx=1\r\n[B]\r\ny=2\r\n"));
        QCOMPARE(QFileInfo(path).lastModified(), before.lastModified());

        // Erased and written anew in one burst, the section comes back at the end.
        {
            IniBurst burst(ini);
            QVERIFY(ini.eraseSection(QStringLiteral("A")));
            QVERIFY(ini.writeStrings(QStringLiteral("A"),
                                     {{QStringLiteral("z"), QStringLiteral("3")}}));
        }
        QCOMPARE(readBytes(path), QByteArray("[B]\r\ny=2\r\n[A]\r\nz=3\r\n"));

        IniFile onFolder(m_tmp.path());
        QVERIFY(!onFolder.eraseSection(QStringLiteral("A")));
    }

    // Failures are reported, and a file that cannot be read is never replaced.
    void writeFailuresAreReported() {
        const QString folder = m_tmp.filePath(QStringLiteral("a-folder.ini"));
        QVERIFY(QDir().mkpath(folder));
        IniFile onFolder(folder);
        QVERIFY(
            !onFolder.writeString(QStringLiteral("Run"), QStringLiteral("A"), QStringLiteral("1")));
        QVERIFY(QFileInfo(folder).isDir());
        {
            IniBurst burst(onFolder);
            QVERIFY(!burst.readable());
            QCOMPARE(onFolder.readString(QStringLiteral("Run"), QStringLiteral("A"),
                                         QStringLiteral("d")),
                     QStringLiteral("d"));
        }

        IniFile noParent(m_tmp.filePath(QStringLiteral("missing/x.ini")));
        QVERIFY(
            !noParent.writeString(QStringLiteral("Run"), QStringLiteral("A"), QStringLiteral("1")));
        {
            IniBurst burst(noParent);
            QVERIFY(noParent.writeString(QStringLiteral("Run"), QStringLiteral("A"),
                                         QStringLiteral("1")));
            QVERIFY(!burst.finish());
        }
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_IniFile.moc"
