#include "periphery/Skins.h"

#include <QFile>
#include <QStringDecoder>

namespace skins {

namespace {
// A style sheet of a whole program is a few kilobytes; a file of megabytes
// is something else.
constexpr qint64 kLargestSheet = 1024 * 1024;
} // namespace

QStringList SkinItems() {
    return {QStringLiteral("经典皮肤"), QStringLiteral("炫紫神话"), QStringLiteral("苹果时代"),
            QStringLiteral("Vista"), QStringLiteral("自定义皮肤...")};
}

QString BuiltInSkinPath(int index) {
    static const char* const kFiles[kBuiltInCount] = {"classic.qss", "purple.qss", "apple.qss",
                                                      "vista.qss"};
    if (index < 0 || index >= kBuiltInCount)
        index = 0;
    return QStringLiteral(":/skins/") + QLatin1String(kFiles[index]);
}

std::optional<QString> ReadSkinSheet(const QString& path) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > kLargestSheet)
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError || bytes.trimmed().isEmpty())
        return std::nullopt;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // Text has no NUL bytes and decodes as UTF-8 without a fault.
    if (bytes.contains('\0'))
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString sheet = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    for (const QChar c : sheet) {
        // Control characters other than blanks mark a binary file.
        if (c.unicode() < 0x20 && c != QLatin1Char('\n') && c != QLatin1Char('\r') &&
            c != QLatin1Char('\t') && c != QLatin1Char('\f'))
            return std::nullopt;
    }
    return sheet;
}

} // namespace skins
