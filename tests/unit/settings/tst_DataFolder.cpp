#include "settings/DataFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

void touch(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

// Every entry of the folder, hidden ones included, with its size.
QStringList listing(const QString& dir) {
    QStringList entries;
    for (const QFileInfo& info :
         QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        entries << info.fileName() + u' ' + QString::number(info.size());
    return entries;
}

// Files given as "path=content", written under dir.
void makeFiles(const QString& dir, const QStringList& files) {
    for (const QString& file : files) {
        const qsizetype eq = file.indexOf(u'=');
        const QString path = dir + u'/' + file.left(eq);
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file.mid(eq + 1).toUtf8());
    }
}

// Every file under dir, hidden ones included, as "path=content", sorted; a
// file that cannot be written to is marked.
QStringList files(const QString& dir) {
    QStringList entries;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("unreadable ") + file.fileName()};
        entries << QDir(dir).relativeFilePath(file.fileName()) + u'=' +
                       QString::fromUtf8(file.readAll()) +
                       (file.permissions() & QFile::WriteOwner ? "" : " (read-only)");
    }
    entries.sort();
    return entries;
}

// What the program ships in these tests: a small tree in the shape of the
// real one.
const QStringList kShipped = {
    QStringLiteral("HELP/HELP.htm=help"),           QStringLiteral("Quorvel.dll=demo database"),
    QStringLiteral("Quorvel.ini=default settings"), QStringLiteral("Sound/Click.wav=click"),
    QStringLiteral("Sound/blank/Blank0.mp3=pause"), QStringLiteral("WordSetup.ini=rules"),
};

} // namespace

class TestDataFolder : public QObject {
    Q_OBJECT

private slots:
    // The program's own folder counts as a portable install whatever the case
    // of the file names copied from Windows.
    void resolveOrder_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("fileInProgramDir");
        QTest::addColumn<QString>("expected");
        QTest::newRow("option first") << "opt"
                                      << "home"
                                      << "Quorvel.ini"
                                      << "opt";
        QTest::newRow("then the variable") << ""
                                           << "home"
                                           << "Quorvel.ini"
                                           << "home";
        QTest::newRow("portable, settings") << ""
                                            << ""
                                            << "Quorvel.ini"
                                            << "program";
        QTest::newRow("portable, upper-case database") << ""
                                                       << ""
                                                       << "QUORVEL.DLL"
                                                       << "program";
        QTest::newRow("portable, lower-case settings") << ""
                                                       << ""
                                                       << "quorvel.ini"
                                                       << "program";
        QTest::newRow("per-user folder") << ""
                                         << ""
                                         << "Other.ini"
                                         << "user";
    }
    void resolveOrder() {
        QFETCH(QString, option);
        QFETCH(QString, home);
        QFETCH(QString, fileInProgramDir);
        QFETCH(QString, expected);
        QTemporaryDir tmp;
        const QString base = tmp.path() + u'/';
        QVERIFY(QDir(tmp.path()).mkpath(QStringLiteral("program")));
        touch(base + QStringLiteral("program/") + fileInProgramDir);
        auto at = [&](const QString& name) { return name.isEmpty() ? QString() : base + name; };
        QCOMPARE(ResolveAppDir(at(option), at(home), at(QStringLiteral("program")),
                               at(QStringLiteral("user"))),
                 base + expected + u'/');
    }

    // Settings without a database: the folder belonged to someone whose
    // database went missing. It is refused with one line naming the file, and
    // nothing at all is written to it.
    void settingsWithoutDatabaseAreRefused_data() {
        QTest::addColumn<QString>("settingsName");
        QTest::newRow("Quorvel.ini") << QStringLiteral("Quorvel.ini");
        QTest::newRow("other case") << QStringLiteral("QUORVEL.INI");
    }
    void settingsWithoutDatabaseAreRefused() {
        QFETCH(QString, settingsName);
        QTemporaryDir tmp;
        const QString appDir = tmp.path() + u'/';
        touch(appDir + settingsName);
        const QStringList before = listing(appDir);

        const QString problem = PrepareDataFolder(appDir);
        QVERIFY(problem.contains(appDir + QStringLiteral("Quorvel.dll")));
        QVERIFY(!problem.contains(u'\n'));
        QCOMPARE(listing(appDir), before);
    }

    // A new folder (neither settings nor database) gets every shipped file
    // and the empty data folders; what it already holds is kept, whatever the
    // case of its name, and missing files join the folders as spelled there
    // (a seeding cut short is finished this way at the next start).
    void seeding_data() {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("empty folder") << QStringList() << kShipped;
        QTest::newRow("own files kept")
            << QStringList{"sound/blank/blank0.mp3=mine", "HELP/HELP.htm=my help"}
            << QStringList{"HELP/HELP.htm=my help",        "Quorvel.dll=demo database",
                           "Quorvel.ini=default settings", "WordSetup.ini=rules",
                           "sound/Click.wav=click",        "sound/blank/blank0.mp3=mine"};
    }
    void seeding() {
        QFETCH(QStringList, existing);
        QFETCH(QStringList, expected);
        QTemporaryDir shipped;
        makeFiles(shipped.path(), kShipped);
        QTemporaryDir tmp;
        const QString appDir = tmp.path() + u'/';
        makeFiles(tmp.path(), existing);

        QCOMPARE(PrepareDataFolder(appDir, shipped.path()), QString());
        QCOMPARE(files(appDir), expected);
        for (const char* folder : {"WordAudio", "WordImage", "WordVideo", "WordMean", "ttsAudio"})
            QVERIFY2(QFileInfo(appDir + QLatin1String(folder)).isDir(), folder);
    }

    // A program built without its default data cannot seed: it says so and
    // writes nothing.
    void seedingWithoutDefaultData() {
        QTemporaryDir shipped;
        makeFiles(shipped.path(), {QStringLiteral("Sound/Click.wav=click")});
        QTemporaryDir tmp;
        const QString appDir = tmp.path() + u'/';
        QVERIFY(PrepareDataFolder(appDir, shipped.path()).contains(QStringLiteral("Quorvel.dll")));
        QCOMPARE(listing(appDir), QStringList());
    }

    // A folder in use gets the shipped files it lacks after its database
    // opened. Nothing it has is replaced, whatever the case of the names; a
    // missing file goes into the folder as the learner spells it, never
    // into a second folder of the same name; the database and the settings
    // are never copied in.
    void addMissing_data() {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("copied");
        QTest::newRow("missing files copied")
            << QStringList{"Quorvel.dll=mine", "Quorvel.ini=mine", "Sound/Click.wav=mine"}
            << QStringList{"HELP/HELP.htm=help",
                           "Quorvel.dll=mine",
                           "Quorvel.ini=mine",
                           "Sound/Click.wav=mine",
                           "Sound/blank/Blank0.mp3=pause",
                           "WordSetup.ini=rules"}
            << QStringList{"HELP/HELP.htm", "Sound/blank/Blank0.mp3", "WordSetup.ini"};
        QTest::newRow("own files under another case")
            << QStringList{"quorvel.DLL=mine", "sound/BLANK/blank0.mp3=mine", "wordsetup.INI=mine"}
            << QStringList{"HELP/HELP.htm=help", "quorvel.DLL=mine", "sound/BLANK/blank0.mp3=mine",
                           "sound/Click.wav=click", "wordsetup.INI=mine"}
            << QStringList{"HELP/HELP.htm", "Sound/Click.wav"};
        QTest::newRow("nothing missing") << QStringList{"HELP/help.htm=mine",
                                                        "Quorvel.dll=mine",
                                                        "Quorvel.ini=mine",
                                                        "Sound/Click.wav=mine",
                                                        "Sound/blank/Blank0.mp3=mine",
                                                        "WordSetup.ini=mine"}
                                         << QStringList{"HELP/help.htm=mine",
                                                        "Quorvel.dll=mine",
                                                        "Quorvel.ini=mine",
                                                        "Sound/Click.wav=mine",
                                                        "Sound/blank/Blank0.mp3=mine",
                                                        "WordSetup.ini=mine"}
                                         << QStringList();
    }
    void addMissing() {
        QFETCH(QStringList, existing);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, copied);
        QTemporaryDir shipped;
        makeFiles(shipped.path(), kShipped);
        QTemporaryDir tmp;
        const QString appDir = tmp.path() + u'/';
        makeFiles(tmp.path(), existing);

        QCOMPARE(AddMissingShippedFiles(appDir, shipped.path()), copied);
        QCOMPARE(files(appDir), expected);
        // A second start finds nothing more to do.
        QCOMPARE(AddMissingShippedFiles(appDir, shipped.path()), QStringList());
    }

    // A file that cannot be written is left out, and the rest still arrive.
    void addMissingPastAnUnwritableFolder() {
        QTemporaryDir shipped;
        makeFiles(shipped.path(), kShipped);
        QTemporaryDir tmp;
        const QString appDir = tmp.path() + u'/';
        makeFiles(tmp.path(), {QStringLiteral("Quorvel.dll=mine")});
        // A plain file where the help folder would go.
        makeFiles(tmp.path(), {QStringLiteral("HELP=not a folder")});

        QCOMPARE(AddMissingShippedFiles(appDir, shipped.path()),
                 (QStringList{"Sound/Click.wav", "Sound/blank/Blank0.mp3", "WordSetup.ini"}));
        QVERIFY(!files(appDir).join(u' ').contains(QStringLiteral(".part")));
    }

    // A folder with a database, however its name is spelled, is the learner's
    // own: it is taken as it is and nothing is added.
    void folderWithDatabaseGetsNothing() {
        QTemporaryDir tmp;
        const QString appDir = tmp.path() + u'/';
        touch(appDir + QStringLiteral("quorvel.DLL"));
        const QStringList before = listing(appDir);
        QCOMPARE(PrepareDataFolder(appDir), QString());
        QCOMPARE(listing(appDir), before);
    }
};

QTEST_GUILESS_MAIN(TestDataFolder)
#include "tst_DataFolder.moc"
