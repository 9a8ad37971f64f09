/*
 * Finds the tip-of-the-day file, builds each tip's INI key, reads one tip and checks that the file
 * can be read. Lookup prefers a copy in the learner's folder, matched in any case, over the
 * shipped copy.
 */
#include "periphery/TipOfToday.h"

#include "common/FileLookup.h"
#include "settings/IniFile.h"

#include <QFile>
#include <QFileInfo>

namespace tips {

namespace {
const QString kFileName = QStringLiteral("TipOfToday.LNG");
const QString kSection = QStringLiteral("TipOfToday");
} // namespace

QString TipFilePath(const QString& appDir, const QString& shippedRoot) {
    // The learner's folder may spell the name in any case.
    const QString own = findFileNoCase(appDir + kFileName);
    if (!own.isEmpty())
        return own;
    const QString shipped = shippedRoot + QLatin1Char('/') + kFileName;
    // The shipped copy is returned only if it exists, so an empty result means neither file was
    // found.
    return QFileInfo::exists(shipped) ? shipped : QString();
}

QString TipKey(int number) {
    // Only tip 0 uses a key with a trailing blank. Tip 5, for example, uses "Tip_5".
    return number == 0 ? QStringLiteral("Tip_0 ") : QStringLiteral("Tip_%1").arg(number);
}

QString ReadTip(const QString& path, int number) {
    const QString key = TipKey(number);
    const IniFile ini(path);
    // When a key is missing, tip 0 falls back to "---1111" and every other tip falls back to its
    // own key text.
    return ini.readString(kSection, key, number == 0 ? QStringLiteral("---1111") : key);
}

bool TipFileReadable(const QString& path) {
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Reading one byte checks that the contents can actually be read, not just that the file
    // opens. An empty file reads no byte, reports no error, and counts as readable.
    file.read(1);
    return file.error() == QFileDevice::NoError;
}

} // namespace tips
