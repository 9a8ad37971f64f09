/*
 * Lists the game pictures of one extension in the Pic1 folder and draws one of them at random.
 */
#include "practice/GamePictures.h"

#include "common/FileLookup.h"
#include "common/RandomSource.h"

#include <QDir>

QStringList GamePictures(const QString& appDir, const QString& suffix) {
    const QString folder = findDirNoCase(appDir + QStringLiteral("Pic1"));
    if (folder.isEmpty())
        return {};
    QDir dir(folder);
    QStringList out;
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    for (const QString& name : names) {
        if (name.size() > 2 && name.endsWith(suffix, Qt::CaseInsensitive))
            out << dir.filePath(name);
    }
    return out;
}

QString ChoosePicture(const QStringList& pictures, RandomSource& random, bool allButLast) {
    const int n = int(pictures.size());
    if (n == 0)
        return {};
    if (!allButLast)
        return pictures.at(random.bounded(n));
    // n - 1 is passed so that the last index is not drawn: four pictures draw among the first
    // three. A single picture takes index 0 rather than calling bounded(0).
    return pictures.at(n == 1 ? 0 : random.bounded(n - 1));
}
