#include "common/FileLookup.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QStringList>

#include <algorithm>

namespace {

enum class Kind { File, Dir, Any };

bool isKind(const QFileInfo& info, Kind kind) {
    switch (kind) {
    case Kind::File:
        return info.isFile();
    case Kind::Dir:
        return info.isDir();
    case Kind::Any:
        break;
    }
    return info.exists();
}

QString join(const QString& base, const QString& name) {
    if (base.isEmpty())
        return name;
    if (base.endsWith(QLatin1Char('/')))
        return base + name;
    return base + QLatin1Char('/') + name;
}

// Listing a folder of a few thousand recordings takes milliseconds, and a word
// without a recording asks for the same folder again and again; so the names
// of each folder are kept by their case-folded form. A kept listing is used
// while the folder's modification time is unchanged. A folder changed within
// the last seconds is not kept at all: its time may not yet tell a later
// change apart from this one.
class FolderNames {
public:
    // Names in folder (an existing folder) equal to name ignoring case, in
    // code-point order.
    QStringList matching(const QFileInfo& folder, const QString& name) {
        const QString key = folder.absoluteFilePath();
        const qint64 modified = folder.lastModified().toMSecsSinceEpoch();
        const QString folded = name.toCaseFolded();
        {
            QMutexLocker lock(&mutex_);
            const auto it = listings_.constFind(key);
            if (it != listings_.cend() && it->modified == modified)
                return it->names.value(folded);
        }

        constexpr qint64 settleMs = 2000;
        const bool keep = QDateTime::currentMSecsSinceEpoch() - modified > settleMs;
        Listing listing{modified, {}};
        QStringList result;
        QDirIterator entries(key,
                             QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        while (entries.hasNext()) {
            entries.next();
            const QString entry = entries.fileName();
            if (keep)
                listing.names[entry.toCaseFolded()].append(entry);
            else if (entry.compare(name, Qt::CaseInsensitive) == 0)
                result.append(entry);
        }
        if (!keep) {
            std::sort(result.begin(), result.end());
            return result;
        }
        for (QStringList& spellings : listing.names)
            std::sort(spellings.begin(), spellings.end());
        result = listing.names.value(folded);
        QMutexLocker lock(&mutex_);
        if (listings_.size() >= maxFolders)
            listings_.clear();
        listings_.insert(key, std::move(listing));
        return result;
    }

private:
    struct Listing {
        qint64 modified;
        QHash<QString, QStringList> names;
    };
    static constexpr qsizetype maxFolders = 256;
    QMutex mutex_;
    QHash<QString, Listing> listings_;
};

FolderNames& folderNames() {
    static FolderNames names;
    return names;
}

// The entry of folder base named like name, ignoring case, of the wanted kind.
QString matchInFolder(const QString& base, const QString& name, Kind kind) {
    const QString exact = join(base, name);
    if (isKind(QFileInfo(exact), kind))
        return exact;
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    const QFileInfo folder(base.isEmpty() ? QStringLiteral(".") : base);
    for (const QString& spelling : folderNames().matching(folder, name)) {
        const QString candidate = join(base, spelling);
        if (spelling != name && isKind(QFileInfo(candidate), kind))
            return candidate;
    }
    return {};
}

QString findNoCase(const QString& path, Kind kind) {
    if (path.isEmpty())
        return {};
    if (isKind(QFileInfo(path), kind))
        return path;

    const bool absolute = path.startsWith(QLatin1Char('/'));
    const QString root = absolute ? QStringLiteral("/") : QString();
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};

    // Start below the deepest folder that exists as spelled; usually only the
    // last part or two are in question.
    QString base = root;
    qsizetype known = parts.size() - 1;
    for (; known > 0; --known) {
        base = root + parts.mid(0, known).join(QLatin1Char('/'));
        if (QFileInfo(base).isDir())
            break;
    }
    if (known == 0)
        base = root;

    for (qsizetype i = known; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        base = matchInFolder(base, parts.at(i), last ? kind : Kind::Dir);
        if (base.isEmpty())
            return {};
    }
    return base;
}

} // namespace

QString findFileNoCase(const QString& path) {
    return findNoCase(path, Kind::File);
}

QString findDirNoCase(const QString& path) {
    return findNoCase(path, Kind::Dir);
}

bool fileExistsNoCase(const QString& path) {
    return !findFileNoCase(path).isEmpty();
}
