/*
 * Checks case-insensitive path lookup against a real temporary tree. findFileNoCase and
 * findDirNoCase must return a path in its on-disk spelling, or an empty string when nothing of the
 * right kind matches, and fileExistsNoCase must agree with findFileNoCase. initTestCase builds the
 * tree once in root_, and every later slot reads from it. folderChangesAreSeen adds files to that
 * same tree.
 */
#include "common/FileLookup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#endif

class TstFileLookup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void findFile_data();
    void findFile();
    void findDir_data();
    void findDir();
    void relativePath();
    void folderChangesAreSeen();

private:
    // Shared by every slot. QTemporaryDir removes the folder and its contents when the test object
    // is destroyed.
    QTemporaryDir root_;
    void touch(const QString& relative);
};

// Creates missing parent folders first, because opening a file in an absent folder fails. A failed
// QVERIFY here returns from touch only, but the calling slot is still reported as failed.
void TstFileLookup::touch(const QString& relative) {
    const QString path = root_.filePath(relative);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void TstFileLookup::initTestCase() {
    QVERIFY(root_.isValid());
    touch(QStringLiteral("Sound/Click.WAV"));
    touch(QStringLiteral("WordImage/К/кот_1.JPG"));
    // Spellings that only a case-sensitive file system can hold side by side.
    touch(QStringLiteral("twins/a.txt"));
    touch(QStringLiteral("twins/A.txt"));
    // A file and a folder whose names differ only in case.
    touch(QStringLiteral("data"));
    // mkpath makes the folder DATA beside the empty file data, so the first segment of a query can
    // name either one.
    touch(QStringLiteral("DATA/f.txt"));
}

void TstFileLookup::findFile_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("expected"); // empty: not found
    QTest::newRow("exact") << "Sound/Click.WAV"
                           << "Sound/Click.WAV";
    QTest::newRow("folder and name in other case") << "sound/click.wav"
                                                   << "Sound/Click.WAV";
    QTest::newRow("upper case") << "SOUND/CLICK.wav"
                                << "Sound/Click.WAV";
    QTest::newRow("Cyrillic folder and extension") << "WordImage/к/кот_1.jpg"
                                                   << "WordImage/К/кот_1.JPG";
    // The empty segment between the slashes is skipped, and the result has a single separator.
    QTest::newRow("doubled separator") << "sound//click.wav"
                                       << "Sound/Click.WAV";
    QTest::newRow("missing") << "sound/missing.wav"
                             << "";
    QTest::newRow("a folder is no file") << "sound"
                                         << "";
    // A file in the middle of a path cannot be entered, so the lookup gives nothing rather than
    // the file.
    QTest::newRow("below a file") << "Sound/Click.WAV/x"
                                  << "";
    QTest::newRow("exact spelling wins") << "twins/a.txt"
                                         << "twins/a.txt";
    // Neither twin matches a.TXT exactly, so the lookup must choose between two case-insensitive
    // matches, and this row fixes the choice as A.txt.
    QTest::newRow("otherwise the first spelling") << "twins/a.TXT"
                                                  << "twins/A.txt";
    // The segment data matches both the file and the folder DATA. The lookup must pass over the
    // file, which holds no children, and descend into DATA.
    QTest::newRow("passes over a file to the folder") << "data/F.TXT"
                                                      << "DATA/f.txt";
}

void TstFileLookup::findFile() {
    QFETCH(QString, query);
    QFETCH(QString, expected);
    const QString found = findFileNoCase(root_.path() + QLatin1Char('/') + query);
    if (expected.isEmpty()) {
        QVERIFY2(found.isEmpty(), qPrintable(found));
        // The same query goes to fileExistsNoCase, so it must agree with findFileNoCase on every
        // row.
        QVERIFY(!fileExistsNoCase(root_.path() + QLatin1Char('/') + query));
    } else {
        QCOMPARE(found, root_.filePath(expected));
        QVERIFY(fileExistsNoCase(root_.path() + QLatin1Char('/') + query));
    }
}

void TstFileLookup::findDir_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("expected");
    QTest::newRow("exact") << "Sound"
                           << "Sound";
    QTest::newRow("other case") << "SOUND"
                                << "Sound";
    QTest::newRow("the folder, not the file") << "data"
                                              << "DATA";
    QTest::newRow("a file is no folder") << "Sound/click.wav"
                                         << "";
}

void TstFileLookup::findDir() {
    QFETCH(QString, query);
    QFETCH(QString, expected);
    const QString found = findDirNoCase(root_.path() + QLatin1Char('/') + query);
    // QString equality treats null and empty alike, so any empty result satisfies a not-found row.
    QCOMPARE(found, expected.isEmpty() ? QString() : root_.filePath(expected));
}

void TstFileLookup::relativePath() {
    const QString before = QDir::currentPath();
    // The working directory is process-wide. It is put back before any QCOMPARE, because a failing
    // check returns early and would otherwise leave later slots running inside root_.
    QVERIFY(QDir::setCurrent(root_.path()));
    const QString found = findFileNoCase(QStringLiteral("sound/click.wav"));
    const QString missing = findFileNoCase(QStringLiteral("sound/none.wav"));
    QDir::setCurrent(before);
    // A relative query gives a relative result, in on-disk case and without root_ in front.
    QCOMPARE(found, QStringLiteral("Sound/Click.WAV"));
    QVERIFY(missing.isEmpty());
    QVERIFY(findFileNoCase(QString()).isEmpty());
}

void TstFileLookup::folderChangesAreSeen() {
#ifdef Q_OS_UNIX
    // An old folder: its listing may be kept between look-ups.
    touch(QStringLiteral("late/one.mp3"));
    // Moves the folder's access and modification times an hour back. utimensat with AT_FDCWD takes
    // this absolute path as it is.
    const QByteArray folder = QFile::encodeName(root_.filePath(QStringLiteral("late")));
    const timespec hourAgo{time(nullptr) - 3600, 0};
    const timespec times[2] = {hourAgo, hourAgo};
    QCOMPARE(utimensat(AT_FDCWD, folder.constData(), times, 0), 0);

    const QString one = root_.path() + QStringLiteral("/late/ONE.mp3");
    const QString two = root_.path() + QStringLiteral("/late/Two.mp3");
    QCOMPARE(findFileNoCase(one), root_.filePath(QStringLiteral("late/one.mp3")));
    // This miss comes after the folder has been listed once, so the next check shows whether a
    // file added later is still found.
    QVERIFY(findFileNoCase(two).isEmpty());

    // Creating a file updates the folder's modification time under POSIX, so the folder is no
    // longer an hour old.
    touch(QStringLiteral("late/two.MP3"));
    QCOMPARE(findFileNoCase(two), root_.filePath(QStringLiteral("late/two.MP3")));
    QVERIFY(QFile::remove(root_.filePath(QStringLiteral("late/one.mp3"))));
    // one.mp3 was found above, so this empty result shows that a removal is seen too.
    QVERIFY(findFileNoCase(one).isEmpty());
#else
    QSKIP("needs POSIX file times");
#endif
}

QTEST_GUILESS_MAIN(TstFileLookup)
#include "tst_filelookup.moc"
