/*
 * Reads a course book's lesson titles file and builds each lesson's MP3 output name. LessonIndex
 * turns a batch and position into a lesson index, ReadLessonTitles gives the title lines indexed
 * by lesson, and LessonOutputName joins the typed folder with the file-safe title, or with the
 * zero-padded index when the lesson has no usable title.
 */
#include "export/LessonExport.h"

#include "common/Gbk.h"
#include "sound/SoundKey.h"

#include <QFile>
#include <QStringDecoder>

int LessonIndex(int batch, int n) {
    // Batch 5, n = 1 gives 5*20 + 1 - 20 = 81, and batch 1, n = 20 gives 20.
    return batch * LessonsPerBatch + n - LessonsPerBatch;
}

QStringList ReadLessonTitles(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QString text;
    if (bytes.startsWith("\xFF\xFE")) {
        text = QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.mid(2));
    } else if (bytes.startsWith("\xFE\xFF")) {
        text = QStringDecoder(QStringDecoder::Utf16BE).decode(bytes.mid(2));
    } else if (bytes.startsWith("\xEF\xBB")) {
        // A file that begins with only the first two bytes of the UTF-8 mark is still read as
        // UTF-8, and those two bytes are dropped.
        text = QString::fromUtf8(bytes.mid(bytes.startsWith("\xEF\xBB\xBF") ? 3 : 2));
    } else {
        text = gbk::decode(bytes);
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // The line break after the last title starts no title of its own.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString LessonFileTitle(const QStringList& titles, int lessonIndex) {
    const QString title = lessonIndex >= 0 ? titles.value(lessonIndex).trimmed() : QString();
    const QString safe = title.isEmpty() ? QString() : FileNameSafe(title);
    if (safe.isEmpty() || safe == QLatin1String("."))
        return QStringLiteral("%1").arg(lessonIndex, 3, 10, QLatin1Char('0'));
    return safe;
}

QString LessonFolder(const QString& typed) {
    QString folder = typed.trimmed();
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')) &&
        !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    return folder;
}

QString LessonOutputName(const QString& folder, const QStringList& titles, int lessonIndex) {
    return LessonFolder(folder) + LessonFileTitle(titles, lessonIndex) + QStringLiteral(".mp3");
}
