#include "settings/DataFolder.h"

#include "common/FileLookup.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

QString withSlash(const QString& dir) {
    QString d = QDir::cleanPath(QDir(dir).absolutePath());
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    return d;
}

const QString kDatabaseName = QStringLiteral("Quorvel.dll");
const QString kSettingsName = QStringLiteral("Quorvel.ini");
// The data folders the settings name by default; a new data folder has them.
const char* const kDefaultFolders[] = {"WordAudio", "WordImage", "WordVideo", "WordMean",
                                       "ttsAudio"};

// Every file under root, by its name relative to root ("Sound/blank/Logo.mp3"),
// in a fixed order.
QStringList shippedFiles(const QString& root) {
    QStringList names;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // The iterator gives root + "/" + the name.
        names << it.next().mid(root.size() + 1);
    }
    names.sort();
    return names;
}

// Where shipped files go in a data folder, each folder of the data folder
// listed once. A shipped "Sound/blank/Blank0.mp3" goes into the folders as the
// data folder already spells them, whatever the case ("sound/blank" when the
// learner has that), and as shipped where they do not exist yet: a second
// "Sound" beside "sound" would hide the learner's files from look-ups that
// ignore case. A name the folder has in any case is taken.
class DataFolderIndex {
public:
    explicit DataFolderIndex(const QString& appDir) : m_appDir(appDir) {}

    struct Target {
        QString path;
        bool taken = false;
    };
    Target target(const QString& name) {
        const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
        const Folder& folder = folderAt(slash < 0 ? QString() : name.left(slash));
        const QString file = name.mid(slash + 1);
        const QString spelling = folder.spelling(file);
        return {folder.path + (spelling.isEmpty() ? file : spelling), !spelling.isEmpty()};
    }

private:
    struct Folder {
        QString path; // ends in "/"
        // Entries by their case-folded name, each name's spellings sorted.
        QHash<QString, QStringList> entries;

        // The entry named like name: the exact spelling if there is one, else
        // the first in code-point order (as the look-ups choose); empty when
        // there is none.
        QString spelling(const QString& name) const {
            const QStringList found = entries.value(name.toCaseFolded());
            if (found.isEmpty())
                return {};
            return found.contains(name) ? name : found.constFirst();
        }
    };

    // The folder relative to the data folder ("" or "Sound/blank").
    const Folder& folderAt(const QString& relative) {
        const auto known = m_folders.constFind(relative);
        if (known != m_folders.cend())
            return *known;
        Folder folder;
        if (relative.isEmpty()) {
            folder.path = m_appDir;
        } else {
            const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
            const Folder& parent = folderAt(slash < 0 ? QString() : relative.left(slash));
            const QString part = relative.mid(slash + 1);
            const QString spelling = parent.spelling(part);
            folder.path = parent.path + (spelling.isEmpty() ? part : spelling) + QLatin1Char('/');
        }
        QDirIterator it(folder.path,
                        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        while (it.hasNext()) {
            it.next();
            folder.entries[it.fileName().toCaseFolded()].append(it.fileName());
        }
        for (QStringList& spellings : folder.entries)
            spellings.sort();
        return *m_folders.insert(relative, std::move(folder));
    }

    QString m_appDir;
    QHash<QString, Folder> m_folders;
};

// Copies source to target through a temporary name, so that a half-written
// file (a database above all) is never taken for a real one.
bool copyShipped(const QString& source, const QString& target) {
    QDir().mkpath(QFileInfo(target).absolutePath());
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    if (!QFile::copy(source, partial))
        return false;
    // Files copied out of resources are read-only.
    QFile::setPermissions(partial, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                       QFile::ReadOther);
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        return false;
    }
    return true;
}

bool isDatabaseOrSettings(const QString& name) {
    return name.compare(kDatabaseName, Qt::CaseInsensitive) == 0 ||
           name.compare(kSettingsName, Qt::CaseInsensitive) == 0;
}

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

QString ShippedDataRoot() {
    return QStringLiteral(":/defaultdata");
}

QString PrepareDataFolder(const QString& appDir, const QString& shippedRoot) {
    // Files the learner copied from Windows may be spelled in any case.
    const bool hasSettings = fileExistsNoCase(appDir + kSettingsName);
    const bool hasDatabase = fileExistsNoCase(appDir + kDatabaseName);
    // Settings without a database are somebody's data folder whose word
    // database went missing (not copied along, deleted, on a drive that is
    // not there): putting the demo database in its place would hide the loss
    // behind a working program, so nothing is touched.
    if (hasSettings && !hasDatabase)
        return QStringLiteral("the word database %1 is missing").arg(appDir + kDatabaseName);

    QDir dir(appDir);
    if (!dir.exists() && !QDir().mkpath(appDir))
        return QStringLiteral("data folder %1 cannot be created").arg(appDir);
    {
        QTemporaryFile probe(appDir + QStringLiteral(".write-test-XXXXXX"));
        if (!probe.open())
            return QStringLiteral("data folder %1 cannot be written").arg(appDir);
    }
    // Only a new folder (neither settings nor database) is seeded; a folder
    // with a database is the learner's own and gets only what it lacks, once
    // the database has opened (AddMissingShippedFiles).
    if (hasDatabase)
        return {};
    const QString root = shippedRoot + QLatin1Char('/');
    for (const QString& name : {kDatabaseName, kSettingsName}) {
        if (!QFileInfo(root + name).isFile())
            return QStringLiteral("the default data (%1) is not built into this program").arg(name);
    }
    // The database and then the settings come last: a seeding cut short
    // leaves a folder that still counts as new, and the next start finishes
    // it. (Settings before the database would leave a folder that is refused.)
    QStringList names = shippedFiles(shippedRoot);
    names.removeIf(isDatabaseOrSettings);
    names << kDatabaseName << kSettingsName;
    DataFolderIndex index(appDir);
    for (const QString& name : names) {
        const DataFolderIndex::Target target = index.target(name);
        if (target.taken)
            continue;
        if (!copyShipped(root + name, target.path))
            return QStringLiteral("cannot write %1").arg(target.path);
    }
    for (const char* folder : kDefaultFolders)
        QDir(appDir).mkpath(QLatin1String(folder));
    return {};
}

QStringList AddMissingShippedFiles(const QString& appDir, const QString& shippedRoot) {
    QStringList copied;
    const QString root = shippedRoot + QLatin1Char('/');
    DataFolderIndex index(appDir);
    for (const QString& name : shippedFiles(shippedRoot)) {
        // The database and the settings are the learner's own; a folder
        // without a settings file runs on the defaults and writes its own.
        if (isDatabaseOrSettings(name))
            continue;
        const DataFolderIndex::Target target = index.target(name);
        if (!target.taken && copyShipped(root + name, target.path))
            copied << name;
    }
    return copied;
}
