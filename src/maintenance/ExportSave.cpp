/*
 * Builds the save dialog's filter from one table of types and maps a chosen filter item back to
 * its type. It completes the chosen name with the type's extension and splits the text area into
 * lines. It then turns those lines into the file's bytes. SaveExportFile writes through QSaveFile,
 * so the target is replaced only on commit; on a failed open or write the temporary file is
 * dropped and the error names the path and the reason.
 */
#include "maintenance/ExportSave.h"

#include <QSaveFile>
#include <QStringEncoder>

namespace {

struct TypeInfo {
    const char* filter;
    const char* extension; // empty: the name is kept
};
// The order must follow ExportFileType, which starts at 1, because info() indexes with type - 1.
const TypeInfo kTypes[] = {
    {"Text File (*.txt)", ".txt"}, {"Word List (*.wdl)", ".wdl"},  {"HTML File (*.htm)", ".htm"},
    {"Any File (*.*)", ""},        {"UTF-8 Text (*.txt)", ".txt"},
};

const TypeInfo& info(ExportFileType type) {
    return kTypes[int(type) - 1];
}

} // namespace

QString ExportSaveFilter() {
    QStringList items;
    for (const TypeInfo& t : kTypes)
        items << QString::fromLatin1(t.filter);
    return items.join(QStringLiteral(";;"));
}

ExportFileType ExportFileTypeOfFilter(const QString& filterItem) {
    // An item also matches by its 1-based number as text, so "5" gives Utf8Text.
    for (int i = 0; i < int(std::size(kTypes)); ++i)
        if (filterItem == QLatin1String(kTypes[i].filter) || filterItem == QString::number(i + 1))
            return ExportFileType(i + 1);
    return ExportFileType::Any;
}

QString ExportFileName(const QString& chosen, ExportFileType type) {
    const QString extension = QLatin1String(info(type).extension);
    // Example: "list" with WordList becomes "list.wdl"; "List.WDL" is kept as it is.
    if (extension.isEmpty() || chosen.contains(extension, Qt::CaseInsensitive))
        return chosen;
    return chosen + extension;
}

QStringList ExportTextLines(const QString& text) {
    if (text.isEmpty())
        return {};
    QString normal = text;
    // CR LF is folded first so that it yields one break and not two; lone CRs and the Unicode line
    // and paragraph separators follow.
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    normal.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    normal.replace(QChar::LineSeparator, QLatin1Char('\n'));
    QStringList lines = normal.split(QLatin1Char('\n'));
    // Splitting "a\n" gives ["a", ""], so the empty last piece is dropped. The text is not empty
    // here, so the list has at least one item and last() is valid.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QByteArray ExportFileBytes(const QStringList& lines, ExportFileType type) {
    if (type == ExportFileType::Utf8Text) {
        QByteArray bytes;
        for (const QString& line : lines)
            bytes += line.toUtf8() + '\n';
        return bytes;
    }
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    QStringEncoder encode(QStringEncoder::Utf16LE);
    // The FF FE mark is prepended by hand, since the encoder is built with default flags, which
    // write no mark.
    return QByteArray("\xFF\xFE", 2) + QByteArray(encode(text));
}

bool SaveExportFile(const QString& path, const QStringList& lines, ExportFileType type,
                    QString* error) {
    QSaveFile file(path);
    auto fail = [&] {
        if (error)
            *error = QStringLiteral("无法写入文件 %1：%2").arg(path, file.errorString());
        // cancelWriting drops the temporary file, so an existing target is left as it was.
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail();
    const QByteArray bytes = ExportFileBytes(lines, type);
    if (file.write(bytes) != bytes.size())
        return fail();
    // commit can fail after every byte was written; commit has then already closed the file, so
    // only the error is set.
    if (!file.commit()) {
        if (error)
            *error = QStringLiteral("无法写入文件 %1：%2").arg(path, file.errorString());
        return false;
    }
    return true;
}
