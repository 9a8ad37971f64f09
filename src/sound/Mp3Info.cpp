/*
 * Reports on MP3 files through MpegAudioReader. ReadMp3File retries a path case-insensitively when
 * it cannot be opened as given. readValid wraps that read for the callers that prompt the learner,
 * and the report functions format the reader's properties. The folder helpers list ".mp3" files
 * case-insensitively, in name order, and the counting and spelling functions build on that list.
 */
#include "sound/Mp3Info.h"

#include "common/FileLookup.h"
#include "common/Prompter.h"
#include "sound/MpegAudioReader.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <exception>
#include <limits>

namespace {

QString readFailedText(const QString& path) {
    return path + QStringLiteral(" 文件不存在或格式错误!   ");
}

// Reads the file for the operations that report failures. Returns false
// (after telling the learner when it was an unexpected failure) unless the
// file exists, was read and is Valid.
bool readValid(MpegAudioReader& reader, const QString& path, Prompter& prompter) {
    // Any std::exception from the read gets the same message as a failed read; a file that reads
    // but is not Valid returns false without a prompt.
    try {
        ReadMp3File(reader, path);
        if (reader.ReadFailed()) {
            prompter.error(QStringLiteral("错误"), readFailedText(path));
            return false;
        }
        return reader.Valid();
    } catch (const std::exception&) {
        prompter.error(QStringLiteral("错误"), readFailedText(path));
        return false;
    }
}

// The program's "0" number pattern: nearest integer, halves away from zero.
QString formatWhole(double value) {
    // std::round sends halves away from zero, so 2.5 prints "3" and -2.5 prints "-3".
    return QString::number(std::round(value), 'f', 0);
}

// The MP3 files of a folder in name order; when prefix is given, only those
// whose names start with it. Names are compared whatever their case.
QStringList mp3Files(const QString& folder, const QString& prefix = QString()) {
    // A folder that cannot be found gives an empty list rather than an error.
    const QString existing = findDirNoCase(folder);
    if (existing.isEmpty())
        return {};
    const QDir dir(existing);
    QStringList result;
    const QStringList names =
        dir.entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        // An empty prefix matches every name, so the default lists all MP3 files.
        if (name.endsWith(QLatin1String(".mp3"), Qt::CaseInsensitive) &&
            name.startsWith(prefix, Qt::CaseInsensitive))
            result.append(dir.filePath(name));
    }
    return result;
}

} // namespace

bool ReadMp3File(MpegAudioReader& reader, const QString& path) {
    // When the reader opened the file, its answer stands even if nothing was found; only a path
    // that could not be opened is retried with the case-insensitive lookup, and not when the
    // lookup returns the same path.
    if (reader.ReadFromFile(path) || reader.Opened())
        return reader.Found();
    const QString existing = findFileNoCase(path);
    if (existing.isEmpty() || existing == path)
        return false;
    return reader.ReadFromFile(existing);
}

int Mp3DurationMs(const QString& path, Prompter& prompter) {
    MpegAudioReader reader;
    if (!readValid(reader, path, prompter))
        return 0;
    // Unlike formatWhole, 2.5 ms becomes 2 here; long durations are clamped to the int maximum.
    const double rounded = std::nearbyint(reader.DurationMs()); // halves to even
    if (rounded >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(rounded);
}

QString Mp3InfoText(const QString& path, Prompter& prompter) {
    MpegAudioReader reader;
    if (!readValid(reader, path, prompter))
        return QString();
    const QChar cr(QLatin1Char('\r'));
    // Fields are separated by a carriage return only; kHz uses integer division, so 22050 shows as
    // 22.
    return QStringLiteral("编码: ") + reader.VersionText() + QLatin1Char(' ') + reader.LayerText() +
           cr + QStringLiteral("比特: ") +
           (reader.Vbr() ? QStringLiteral("VBR ") : QStringLiteral("CBR ")) +
           QString::number(reader.BitRate()) + QStringLiteral(" kbit/s") + cr +
           QStringLiteral("频率: ") + QString::number(reader.SampleRate() / 1000) +
           QStringLiteral("kHz") + cr + QStringLiteral("声道: ") + reader.ChannelModeText() + cr +
           QStringLiteral("长度: ") + formatWhole(reader.DurationMs()) + QStringLiteral(" ms.") +
           cr + QStringLiteral("大小: ") + QString::number(reader.FileLength()) +
           QStringLiteral(" bytes") + cr + QStringLiteral("文件名: ") + path +
           QStringLiteral("     ");
}

QString Mp3ShortInfo(const QString& path) {
    MpegAudioReader reader;
    try {
        if (!ReadMp3File(reader, path) || !reader.Valid())
            return QString();
    } catch (const std::exception&) {
        return QString();
    }
    // Rounded kHz gives the shape of the Mp3Format names: 22050 becomes "22" and 11025 "11".
    return QString::number(reader.BitRate()) + QStringLiteral("kBPS, ") +
           formatWhole(reader.SampleRate() / 1000.0) + QStringLiteral("kHz, ") +
           reader.ChannelModeText();
}

QString DistinctMp3Infos(const QString& folder, int n) {
    const QStringList files = mp3Files(folder);
    if (files.isEmpty())
        return QString();
    QString result = Mp3ShortInfo(files.first());
    // Besides the first file, at most n more (indices 1 to n) are read; an info already contained
    // anywhere in the result is skipped, and so is an empty one, which contains() always finds.
    for (qsizetype i = 1; i < files.size() && i <= n; ++i) {
        const QString info = Mp3ShortInfo(files.at(i));
        if (!result.contains(info))
            result += QLatin1Char('-') + info;
    }
    return result;
}

int CountMp3Files(const QString& folder) {
    return int(mp3Files(folder).size());
}

int CountBlankFiles(const QString& appDir) {
    return int(mp3Files(appDir + QStringLiteral("Sound/blank"), QStringLiteral("blank")).size());
}

QString SpellLetters(const QString& folder) {
    QString letters;
    for (const QString& file : mp3Files(folder)) {
        QString name = QFileInfo(file).fileName();
        // Every listed name ends in ".mp3", so four characters always come off.
        name.chop(4); // ".mp3"
        name = name.toLower();
        // "ij" and "ch" stand as one letter "@"; other names longer than one character are
        // dropped, so "a.mp3", "ch.mp3" and "ab.mp3" give "a@".
        if (name == QLatin1String("ij") || name == QLatin1String("ch"))
            name = QStringLiteral("@");
        if (name.size() == 1)
            letters += name;
    }
    return letters;
}
