#include "settings/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

QString withSlash(const QString& dir) {
    QString d = QDir::cleanPath(QDir(dir).absolutePath());
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    return d;
}

// What a new data folder is seeded with, from the resources under ":/defaultdata".
const char* const kDefaultFiles[] = {"Quorvel.dll", "Quorvel.ini", "HELP/HELP.htm"};
// The data folders the settings name by default; a new data folder has them.
const char* const kDefaultFolders[] = {"WordAudio", "WordImage", "WordVideo", "WordMean",
                                       "ttsAudio"};

} // namespace

QString ResolveAppDir(const QString& optionDir, const QString& homeVariable,
                      const QString& programDir, const QString& perUserDir) {
    if (!optionDir.isEmpty())
        return withSlash(optionDir);
    if (!homeVariable.isEmpty())
        return withSlash(homeVariable);
    if (!programDir.isEmpty()) {
        const QDir program(programDir);
        if (QFileInfo(program.filePath(QStringLiteral("Quorvel.ini"))).isFile() ||
            QFileInfo(program.filePath(QStringLiteral("Quorvel.dll"))).isFile())
            return withSlash(programDir);
    }
    return withSlash(perUserDir);
}

QString ResolveAppDir(const QString& optionDir) {
    if (QCoreApplication::applicationName().isEmpty())
        QCoreApplication::setApplicationName(QStringLiteral("Quorvel"));
    return ResolveAppDir(optionDir, qEnvironmentVariable("QUORVEL_HOME"),
                         QCoreApplication::applicationDirPath(),
                         QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString PrepareDataFolder(const QString& appDir) {
    QDir dir(appDir);
    if (!dir.exists() && !QDir().mkpath(appDir))
        return QStringLiteral("data folder %1 cannot be created").arg(appDir);
    {
        QTemporaryFile probe(appDir + QStringLiteral(".write-test-XXXXXX"));
        if (!probe.open())
            return QStringLiteral("data folder %1 cannot be written").arg(appDir);
    }
    // Only a folder without a database is seeded; a folder that has one is the
    // learner's own and gets nothing added.
    if (QFileInfo::exists(appDir + QStringLiteral("Quorvel.dll")))
        return {};
    for (const char* name : kDefaultFiles) {
        const QString target = appDir + QLatin1String(name);
        if (QFileInfo::exists(target))
            continue;
        const QString source = QStringLiteral(":/defaultdata/") + QLatin1String(name);
        if (!QFileInfo::exists(source))
            return QStringLiteral("the default data (%1) is not built into this program")
                .arg(QLatin1String(name));
        QDir().mkpath(QFileInfo(target).absolutePath());
        // Copy through a temporary name so that a half-written database is
        // never taken for a real one.
        const QString partial = target + QStringLiteral(".part");
        QFile::remove(partial);
        if (!QFile::copy(source, partial))
            return QStringLiteral("cannot write %1").arg(target);
        // Files copied out of resources are read-only.
        QFile::setPermissions(partial, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                           QFile::ReadOther);
        if (!QFile::rename(partial, target)) {
            QFile::remove(partial);
            return QStringLiteral("cannot write %1").arg(target);
        }
    }
    for (const char* folder : kDefaultFolders)
        QDir(appDir).mkpath(QLatin1String(folder));
    return {};
}
