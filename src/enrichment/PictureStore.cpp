/*
 * Maps one word's four pictures to files. Each path is built from the image directory, a
 * one-character folder name taken from the folder key, and the sound key. folder() resolves the
 * folder on disk at every call, so write and remove act on the spelling that exists now. write
 * replaces a file through QSaveFile and only after the commit deletes other case spellings of the
 * name; remove deletes every spelling it finds.
 */
#include "enrichment/PictureStore.h"

#include "common/FileLookup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

PictureStore::PictureStore(QString imageDirectory, const QString& folderKey, QString soundKey)
    : m_imageDirectory(std::move(imageDirectory)), m_soundKey(std::move(soundKey)) {
    // Adds the slash so the folder name can be appended directly; an empty directory stays empty
    // and leaves the folder path relative.
    if (!m_imageDirectory.isEmpty() && !m_imageDirectory.endsWith(QLatin1Char('/')))
        m_imageDirectory += QLatin1Char('/');
    // One character: a surrogate pair stays whole. A word without a key has
    // the folder key ".", which puts its pictures in the picture folder
    // itself, as its recording is in the audio folder itself. Keys never
    // hold a path separator; should one come, it names no folder.
    const QString key = folderKey.isEmpty() ? QStringLiteral(".") : folderKey;
    // A key such as "кот" gives "к". A key starting with a high surrogate keeps two code units so
    // the character stays whole.
    m_folderName = key.at(0).isHighSurrogate() && key.size() > 1 ? key.left(2) : key.left(1);
    if (m_folderName == QLatin1String("/") || m_folderName == QLatin1String("\\"))
        m_folderName = QStringLiteral("_");
}

QString PictureStore::folder() const {
    // If no existing folder matches in any case, the path as built is returned, and write creates
    // it.
    const QString path = m_imageDirectory + m_folderName;
    const QString found = findDirNoCase(path);
    return found.isEmpty() ? path : found;
}

QString PictureStore::fileName(int n) const {
    return m_soundKey + QLatin1Char('_') + QString::number(n) + QStringLiteral(".JPG");
}

QString PictureStore::existingPath(int n) const {
    // Slots outside 1 to 4 return empty without touching the disk.
    if (n < 1 || n > kCount)
        return {};
    return findFileNoCase(folder() + QLatin1Char('/') + m_soundKey + QLatin1Char('_') +
                          QString::number(n) + QStringLiteral(".jpg"));
}

QByteArray PictureStore::read(int n) const {
    const QString path = existingPath(n);
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QStringList PictureStore::spellings(const QString& folder, int n) const {
    QStringList paths;
    const QString name = fileName(n);
    const QDir dir(folder);
    // Hidden and System entries are listed too, so no variant of the name is missed; each entry is
    // matched against fileName(n) ignoring case.
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            paths << dir.filePath(entry);
    }
    return paths;
}

bool PictureStore::write(int n, const QByteArray& bytes, QString* error) const {
    const QString dir = folder();
    const QString path = dir + QLatin1Char('/') + fileName(n);
    // The path is stored before any check, so every false return carries it.
    if (error)
        *error = path;
    if (n < 1 || n > kCount || bytes.isEmpty() || !QDir().mkpath(dir))
        return false;
    QSaveFile file(path);
    // Any failed step (open, short write, commit) returns false, and the old file is not replaced.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return false;
    // Other spellings are deleted only after a successful commit; a failure to delete them does
    // not change the result.
    for (const QString& other : spellings(dir, n)) {
        if (other != path)
            QFile::remove(other);
    }
    return true;
}

bool PictureStore::remove(int n) const {
    if (n < 1 || n > kCount)
        return false;
    const QString dir = folder();
    bool removed = true;
    for (const QString& path : spellings(dir, n))
        removed = QFile::remove(path) && removed;
    return removed;
}
