#include "settings/DataFolder.h"

#include "common/FileLookup.h"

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
        if (fileExistsNoCase(program.filePath(QStringLiteral("Quorvel.ini"))) ||
            fileExistsNoCase(program.filePath(QStringLiteral("Quorvel.dll"))))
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
    // Files the learner copied from Windows may be spelled in any case.
    const bool hasSettings = fileExistsNoCase(appDir + QStringLiteral("Quorvel.ini"));
    const bool hasDatabase = fileExistsNoCase(appDir + QStringLiteral("Quorvel.dll"));
    // Settings without a database are somebody's data folder whose word
    // database went missing (not copied along, deleted, on a drive that is
    // not there): putting the demo database in its place would hide the loss
    // behind a working program, so nothing is touched.
    if (hasSettings && !hasDatabase)
        return QStringLiteral("the word database %1 is missing").arg(appDir + "Quorvel.dll");

    QDir dir(appDir);
    if (!dir.exists() && !QDir().mkpath(appDir))
        return QStringLiteral("data folder %1 cannot be created").arg(appDir);
    {
        QTemporaryFile probe(appDir + QStringLiteral(".write-test-XXXXXX"));
        if (!probe.open())
            return QStringLiteral("data folder %1 cannot be written").arg(appDir);
    }
    // Only a new folder (neither settings nor database) is seeded; a folder
    // with a database is the learner's own and gets nothing added.
    if (hasDatabase)
        return {};
    for (const char* name : kDefaultFiles) {
        const QString target = appDir + QLatin1String(name);
        if (fileExistsNoCase(target))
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
