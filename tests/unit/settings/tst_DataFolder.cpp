#include "settings/DataFolder.h"

#include <QDir>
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
