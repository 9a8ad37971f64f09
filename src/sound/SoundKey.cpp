/*
 * Turns word text into keys fit for file names and builds recording paths from them. WordSoundKey
 * chains RemoveEnclosed, CutAtFirst and FileNameSafe in a fixed order. SoundFolderKey picks which
 * text is keyed, and ResolveRecording joins a stored name or the keys to the audio folder with
 * case-blind lookup.
 */
#include "sound/SoundKey.h"

#include "common/FileLookup.h"
#include "common/TextHelpers.h"

#include <QStringList>

#include <algorithm>

QString RemoveEnclosed(QChar open, QChar close, const QString& text) {
    QString result = text;
    // Only the first open and the first close are compared each round: "a)b(c)" stays as it is.
    // "go (up) (v)" becomes "go  ", untrimmed.
    qsizetype a = result.indexOf(open);
    qsizetype b = result.indexOf(close);
    while (a >= 0 && b > a) {
        result.remove(a, b - a + 1);
        a = result.indexOf(open);
        b = result.indexOf(close);
    }
    return result;
}

QString CutAtFirst(const QString& characters, const QString& text) {
    QString result = text;
    for (const QChar c : characters) {
        // Each later character is searched in the already cut text. "run, jog/walk" becomes "run",
        // and the '/' is then not found.
        const qsizetype p = result.indexOf(c);
        if (p > 0)
            result = TrimBlanks(result.left(p));
    }
    return result;
}

QString FileNameSafe(const QString& text) {
    static const QString unsafe = QStringLiteral("<>?/\\:*|\"");
    QString result = text;
    for (QChar& c : result) {
        if (unsafe.contains(c))
            c = QLatin1Char(' ');
    }
    // Trimmed before the empty test, so that a word made only of unsafe
    // characters still gets a usable key.
    result = TrimBlanks(result);
    if (result.isEmpty())
        return QStringLiteral(".");
    return result;
}

QString WordSoundKey(const QString& word) {
    QString key = RemoveEnclosed(QLatin1Char('('), QLatin1Char(')'), word);
    // Parentheses go before the cut, so "go (on, off), run" becomes "go , run" and then "go".
    key = CutAtFirst(QStringLiteral("―,/\\☆"), key);
    key = FileNameSafe(key);
    key = RemoveEnclosed(QChar(0xFF08), QChar(0xFF09), key); // （ ）
    key = CutAtFirst(QStringLiteral("、"), key);
    const qsizetype wave = key.indexOf(QChar(0xFF5E)); // ～
    // Only the first ～ is removed.
    if (wave >= 0)
        key.remove(wave, 1);
    return key;
}

QString SoundFolderKey(int languageId, const QString& word, const QString& phoneticSymbol) {
    QString key;
    // Japanese with a blank reading keys on nothing and so gets ".".
    if (languageId != JapaneseLanguageId)
        key = WordSoundKey(word);
    else if (!TrimBlanks(phoneticSymbol).isEmpty())
        key = WordSoundKey(phoneticSymbol);
    return key.isEmpty() ? QStringLiteral(".") : key;
}

namespace {

// A stored name that stays inside the audio folder: relative, no drive, no
// ".." part. Windows separators are read as folder separators.
bool isContainedName(const QString& name) {
    // Expects backslashes already turned into slashes.
    if (name.startsWith(QLatin1Char('/')))
        return false;
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':'))
        return false;
    const QStringList parts = name.split(QLatin1Char('/'));
    return !parts.contains(QStringLiteral(".."));
}

bool hasExtension(const QString& path) {
    // A dot counts only after the last '/', '\' or ':': "a.b/c" has no extension.
    const qsizetype lastSep =
        std::max({path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')),
                  path.lastIndexOf(QLatin1Char(':'))});
    return path.indexOf(QLatin1Char('.'), lastSep + 1) >= 0;
}

// A character outside the basic plane is two UTF-16 units; half of one would
// make a file name no system can store.
QString firstCharacter(const QString& text) {
    const bool pair =
        text.size() > 1 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate();
    return text.left(pair ? 2 : 1);
}

QString withoutSeparators(QString text) {
    // Blanks instead of separators keep a key from naming a subfolder.
    text.replace(QLatin1Char('/'), QLatin1Char(' ')).replace(QLatin1Char('\\'), QLatin1Char(' '));
    return text;
}

} // namespace

QString ResolveRecording(const QString& audioDirectory, const QString& waveFileName,
                         const QString& folderKey, const QString& soundKey) {
    QString dir = audioDirectory;
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');

    QString stored = TrimBlanks(waveFileName);
    stored.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!stored.isEmpty() && isContainedName(stored)) {
        QString path = dir + stored;
        if (!hasExtension(path))
            path += QStringLiteral(".mp3");
        const QString found = findFileNoCase(path);
        // A stored name that is not on disk falls through to the key path.
        if (!found.isEmpty())
            return found;
    }

    // Example: folder key "apple" and sound key "apple" give dir + "a/apple.mp3"; folder key "."
    // gives the subfolder ".", the audio folder itself.
    const QString folder = withoutSeparators(firstCharacter(folderKey));
    QString path = dir;
    if (!folder.isEmpty())
        path += folder + QLatin1Char('/');
    path += withoutSeparators(soundKey) + QStringLiteral(".mp3");
    const QString found = findFileNoCase(path);
    // A missing file still returns the built path; callers test whether it exists.
    return found.isEmpty() ? path : found;
}
