/*
 * Tests the word-to-sound-key helpers and the recording lookup from SoundKey.h. Each `_data` slot
 * fills a table of rows, and the matching slot of the same name checks one row at a time. The
 * string helpers are pure, so they need nothing on disk. `initTestCase` builds a small audio
 * folder in a temporary directory; only `resolveRecording` and
 * `resolveRecordingWithoutFinalSeparator` read that folder. QtTest runs `initTestCase` before
 * every other slot, wherever it is declared.
 */
#include "sound/SoundKey.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TstSoundKey : public QObject {
    Q_OBJECT

private slots:
    void wordSoundKey_data();
    void wordSoundKey();
    void removeEnclosed_data();
    void removeEnclosed();
    void cutAtFirst_data();
    void cutAtFirst();
    void fileNameSafe_data();
    void fileNameSafe();
    void folderKey_data();
    void folderKey();
    // QtTest calls this first by its name, so it may be declared here after the slots whose files
    // it creates.
    void initTestCase();
    void resolveRecording_data();
    void resolveRecording();
    void resolveRecordingWithoutFinalSeparator();

private:
    // Owns the temporary folder; QTemporaryDir removes it with its contents when the test object
    // is destroyed.
    QTemporaryDir root_;
    QString audio_; // ends with "/"
    // Creates the file's parent folders and then an empty file, failing the running test if either
    // step does not succeed.
    void touch(const QString& path);
};

// Rows trace the key pipeline: "(дом) кот, кошка" loses its bracket to give " кот, кошка", is cut
// at the comma to give " кот", and is trimmed to "кот". A cut character in first place is kept, so
// "/" stays whole, becomes a blank, and the empty result turns into ".". The "only full-width
// brackets" row expects an empty key, not the ".".
void TstSoundKey::wordSoundKey_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("key");
    QTest::newRow("plain") << "кот"
                           << "кот";
    QTest::newRow("bracket, comma, trim") << "(дом) кот, кошка"
                                          << "кот";
    QTest::newRow("bracket at the end") << "look (at)"
                                        << "look";
    QTest::newRow("two brackets") << "(a)(b)c"
                                  << "c";
    QTest::newRow("only a slash") << "/"
                                  << ".";
    QTest::newRow("slash cut") << "a/b"
                               << "a";
    QTest::newRow("backslash cut") << "a\\b"
                                   << "a";
    QTest::newRow("dash cut") << "быть―есть"
                              << "быть";
    QTest::newRow("star cut") << "кот☆"
                              << "кот";
    QTest::newRow("star in first place kept") << "☆кот"
                                              << "☆кот";
    QTest::newRow("colon") << "a:b"
                           << "a b";
    QTest::newRow("unsafe characters") << "a*b|c?<d>\"e\""
                                       << "a b c  d  e";
    // Only the first wave dash goes: "～ся～" keeps its trailing one.
    QTest::newRow("only the first wave dash") << "～ся～"
                                              << "ся～";
    QTest::newRow("full-width brackets") << "run（跑）"
                                         << "run";
    QTest::newRow("full-width brackets, list comma") << "кот（кошка）、пёс～"
                                                     << "кот";
    QTest::newRow("list comma") << "猫、猫咪"
                                << "猫";
    QTest::newRow("only full-width brackets") << "（x）"
                                              << "";
    QTest::newRow("empty") << ""
                           << ".";
    QTest::newRow("blanks") << "   "
                            << ".";
    // Whatever the word, the key never holds a folder separator.
    QTest::newRow("climbing word") << "../../etc/passwd"
                                   << "..";
    // The cut at the first backslash (index 1) leaves just "x", so no ".." segment survives.
    QTest::newRow("climbing after first place") << "x\\..\\..\\a"
                                                << "x";
}

void TstSoundKey::wordSoundKey() {
    QFETCH(QString, word);
    QFETCH(QString, key);
    QCOMPARE(WordSoundKey(word), key);
}

// A span runs from an opening bracket to the first closing one after it. A close that comes before
// any open, or an open with no close, leaves the text unchanged.
void TstSoundKey::removeEnclosed_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("two spans") << "a(b)c(d)e"
                               << "ace";
    QTest::newRow("close before open") << ")a(b)"
                                       << ")a(b)";
    QTest::newRow("unclosed") << "a(b"
                              << "a(b";
    // The span starts at the first "(" and ends at the first ")", so "((a" is removed and the
    // second ")" remains.
    QTest::newRow("nested: up to the first close") << "((a))b"
                                                   << ")b";
    QTest::newRow("nothing") << "abc"
                             << "abc";
}

void TstSoundKey::removeEnclosed() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(RemoveEnclosed(QLatin1Char('('), QLatin1Char(')'), text), expected);
}

// The characters are applied one at a time in the given order, and each cuts only if found past
// first place. In "each in turn", the "," at index 2 cuts "/a,b" to "/a". The "/" then sits at
// index 0, so it is left alone.
void TstSoundKey::cutAtFirst_data() {
    QTest::addColumn<QString>("characters");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The cut at "," leaves "a ", and the expected "a" shows that the cut result is trimmed. The
    // untouched text in "absent" keeps its blanks.
    QTest::newRow("first of the set") << "―,/\\☆"
                                      << "a ,b/c"
                                      << "a";
    QTest::newRow("in first place") << "/"
                                    << "/x"
                                    << "/x";
    QTest::newRow("each in turn") << ",/"
                                  << "/a,b"
                                  << "/a";
    QTest::newRow("absent") << ","
                            << " a "
                            << " a ";
}

void TstSoundKey::cutAtFirst() {
    QFETCH(QString, characters);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(CutAtFirst(characters, text), expected);
}

// Each of the nine characters becomes a blank before trimming, so "a:b" gives "a b". A result that
// is empty after trimming becomes ".".
void TstSoundKey::fileNameSafe_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("all nine") << "<>?/\\:*|\""
                              << ".";
    QTest::newRow("inner kept") << "a:b"
                                << "a b";
    QTest::newRow("trimmed") << " a "
                             << "a";
    QTest::newRow("empty") << ""
                           << ".";
}

void TstSoundKey::fileNameSafe() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(FileNameSafe(text), expected);
}

// Languages 0 and 1 take the key from the word. Japanese takes it from the phonetic reading,
// cleaned by the same rules. A blank reading gives "." even when the word is not empty.
void TstSoundKey::folderKey_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("phonetic");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Russian") << 0 << "(дом) кот, кошка"
                             << "kot"
                             << "кот";
    QTest::newRow("English") << 1 << "cat"
                             << "kæt"
                             << "cat";
    QTest::newRow("key empty") << 0 << "（x）"
                               << ""
                               << ".";
    QTest::newRow("Japanese reading") << JapaneseLanguageId << "猫"
                                      << "ねこ"
                                      << "ねこ";
    QTest::newRow("Japanese reading cleaned") << JapaneseLanguageId << "猫"
                                              << "ねこ（x）"
                                              << "ねこ";
    QTest::newRow("Japanese without reading") << JapaneseLanguageId << "猫"
                                              << ""
                                              << ".";
    QTest::newRow("Japanese blank reading") << JapaneseLanguageId << "猫"
                                            << "  "
                                            << ".";
}

void TstSoundKey::folderKey() {
    QFETCH(int, language);
    QFETCH(QString, word);
    QFETCH(QString, phonetic);
    QFETCH(QString, expected);
    QCOMPARE(SoundFolderKey(language, word, phonetic), expected);
}

void TstSoundKey::touch(const QString& path) {
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// The upper-case "К" folder and ".MP3" extension make the lookup match names regardless of case.
// The stored folder holds the files that stored names should reach.
void TstSoundKey::initTestCase() {
    QVERIFY(root_.isValid());
    audio_ = root_.filePath(QStringLiteral("WordAudio")) + QLatin1Char('/');
    touch(audio_ + QStringLiteral("К/кот.MP3"));
    touch(audio_ + QStringLiteral("猫.mp3"));
    touch(audio_ + QStringLiteral("stored/hello.wav"));
    touch(audio_ + QStringLiteral("stored/noext.mp3"));
    // Beside the audio folder, where no stored name may reach.
    touch(root_.filePath(QStringLiteral("secret.mp3")));
}

// The fallback path is the folder key's first character as a subfolder, then the sound key plus
// ".mp3". For example, "дом" gives "д/дом.mp3", returned even when no such file exists. A stored
// name is used only when it names an existing file inside the audio folder. In that case ".mp3" is
// added if it has no extension, and backslashes are read as separators. Names that climb out, are
// absolute, or carry a drive fall back to the key path.
void TstSoundKey::resolveRecording_data() {
    QTest::addColumn<QString>("waveFileName"); // "<root>" stands for the temporary folder
    QTest::addColumn<QString>("folderKey");
    QTest::addColumn<QString>("soundKey");
    QTest::addColumn<QString>("expected"); // relative to the audio folder
    QTest::newRow("key path, other case on disk") << ""
                                                  << "кот"
                                                  << "кот"
                                                  << "К/кот.MP3";
    QTest::newRow("stored name with extension") << "stored/hello.wav"
                                                << "кот"
                                                << "кот"
                                                << "stored/hello.wav";
    QTest::newRow("stored name without extension") << "stored/noext"
                                                   << "x"
                                                   << "x"
                                                   << "stored/noext.mp3";
    QTest::newRow("stored name, Windows separator") << "stored\\noext"
                                                    << "x"
                                                    << "x"
                                                    << "stored/noext.mp3";
    QTest::newRow("stored name, other case") << "к/кот"
                                             << "x"
                                             << "x"
                                             << "К/кот.MP3";
    QTest::newRow("stored file missing") << "stored/gone.wav"
                                         << "кот"
                                         << "кот"
                                         << "К/кот.MP3";
    // The "." folder key is used as a subfolder, so the expected path keeps "./" before the file
    // name.
    QTest::newRow("Japanese without reading") << ""
                                              << "."
                                              << "猫"
                                              << "./猫.mp3";
    QTest::newRow("nothing found: the key path") << ""
                                                 << "дом"
                                                 << "дом"
                                                 << "д/дом.mp3";
    QTest::newRow("stored name climbing out") << "../secret.mp3"
                                              << "zz"
                                              << "zz"
                                              << "z/zz.mp3";
    QTest::newRow("stored name climbing, Windows separator") << "stored\\..\\..\\secret"
                                                             << "zz"
                                                             << "zz"
                                                             << "z/zz.mp3";
    QTest::newRow("absolute stored name") << "<root>/secret.mp3"
                                          << "zz"
                                          << "zz"
                                          << "z/zz.mp3";
    QTest::newRow("stored name with a drive") << "C:\\secret.mp3"
                                              << "zz"
                                              << "zz"
                                              << "z/zz.mp3";
    // Separators inside the sound key become blanks, so the file stays inside the "a" subfolder.
    QTest::newRow("key with separators stays inside") << ""
                                                      << "a"
                                                      << "a/../../secret"
                                                      << "a/a .. .. secret.mp3";
    // The first character here is a surrogate pair. The whole pair becomes the subfolder name, not
    // half of it.
    QTest::newRow("folder key outside the basic plane")
        << "" << QStringLiteral("\U00020000x") << "x" << QStringLiteral("\U00020000/x.mp3");
    // A separator as the folder key's first character becomes a blank, which keeps the path inside
    // the audio folder.
    QTest::newRow("folder key starting with a separator") << ""
                                                          << "/x"
                                                          << "secret"
                                                          << " /secret.mp3";
}

void TstSoundKey::resolveRecording() {
    QFETCH(QString, waveFileName);
    QFETCH(QString, folderKey);
    QFETCH(QString, soundKey);
    QFETCH(QString, expected);
    // Puts the absolute temporary path in place of the marker so this row names the secret.mp3
    // created in initTestCase.
    waveFileName.replace(QStringLiteral("<root>"), root_.path());
    QCOMPARE(ResolveRecording(audio_, waveFileName, folderKey, soundKey), audio_ + expected);
}

// With the trailing "/" chopped off, the result must still join the folder and the key path with
// exactly one separator.
void TstSoundKey::resolveRecordingWithoutFinalSeparator() {
    QString dir = audio_;
    dir.chop(1);
    QCOMPARE(ResolveRecording(dir, QString(), QStringLiteral("кот"), QStringLiteral("кот")),
             audio_ + QStringLiteral("К/кот.MP3"));
}

QTEST_GUILESS_MAIN(TstSoundKey)
#include "tst_soundkey.moc"
