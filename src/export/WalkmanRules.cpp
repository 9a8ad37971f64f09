/*
 * Stateless helpers for the walkman export. They cut a word count into groups, number and name the
 * group files, and turn a preset pattern text into its letter-and-pause form. They also split a
 * sound key into the letters the spelling piece says and build the lines every lyric file starts
 * with. None of them keeps state, so they can be called in any order.
 */
#include "export/WalkmanRules.h"

namespace {
// Compared with languageId in SpellingLetters to pick the two-letter pair that is kept as one
// letter.
constexpr int kDutch = 8;
constexpr int kCzech = 10;
} // namespace

// Ceiling division, but one group whenever the size is below 1 or all words fit: 120 words at 50
// give (120 + 49) / 50 = 3, and 0 words give 1.
int GroupCount(int words, int groupSize) {
    if (groupSize < 1 || words <= groupSize)
        return 1;
    return (words + groupSize - 1) / groupSize;
}

QString GroupSummary(int words, int groupSize) {
    return QStringLiteral("共") + QString::number(words) + QStringLiteral("个单词，分 ") +
           QString::number(GroupCount(words, groupSize)) + QStringLiteral(" 组");
}

// The padding width follows the group count, so 12 groups give two digits and group 3 reads "03".
// One group gives an empty string, so its files carry no number at all.
QString GroupNumberText(int groupCount, int groupNumber) {
    int digits = 0;
    if (groupCount >= 1000)
        digits = 5;
    else if (groupCount >= 100)
        digits = 3;
    else if (groupCount >= 10)
        digits = 2;
    else if (groupCount >= 2)
        digits = 1;
    if (digits == 0)
        return QString();
    return QStringLiteral("%1").arg(groupNumber, digits, 10, QLatin1Char('0'));
}

QString Mp3OutputName(const QString& name) {
    if (name.endsWith(QLatin1String(".mp3"), Qt::CaseInsensitive))
        return name;
    return name + QStringLiteral(".mp3");
}

// After Mp3OutputName the name always ends in four characters ".mp3", so chop(4) leaves the base:
// "a/x.mp3" with 12 groups and group 3 gives "a/x03.mp3" and "a/x03.lrc".
GroupFileNames GroupFiles(const QString& outputName, int groupCount, int groupNumber) {
    QString base = Mp3OutputName(outputName);
    base.chop(4);
    const QString number = GroupNumberText(groupCount, groupNumber);
    return {base + number + QStringLiteral(".mp3"), base + number + QStringLiteral(".lrc")};
}

QStringList PresetPatternItems() {
    return {QStringLiteral("单词-拼读-单词-解释"), QStringLiteral("单词-拼读-解释"),
            QStringLiteral("单词-解释"), QStringLiteral("解释-单词-拼读"),
            QStringLiteral("解释-拼读-单词")};
}

// Each piece name becomes its letter, and every dash becomes the pause, including the one appended
// after the last piece: "单词-拼读-解释" with pauses at 2 gives "A2B2C2", and without pauses gives
// "ABC".
QString PresetPattern(const QString& preset, bool pauses, int pauseSeconds) {
    QString pattern = preset + QLatin1Char('-');
    pattern.replace(QStringLiteral("单词"), QStringLiteral("A"))
        .replace(QStringLiteral("拼读"), QStringLiteral("B"))
        .replace(QStringLiteral("解释"), QStringLiteral("C"));
    pattern.replace(QLatin1Char('-'), pauses ? QString::number(pauseSeconds) : QString());
    return pattern;
}

QStringList SpellingLetters(const QString& soundKey, int languageId) {
    QString pair;
    if (languageId == kDutch)
        pair = QStringLiteral("ij");
    else if (languageId == kCzech)
        pair = QStringLiteral("ch");
    QStringList letters;
    for (qsizetype i = 0; i < soundKey.size(); ++i) {
        // The pair is tested before the surrogate check so it wins at its position. At the last
        // character mid(i, 2) yields one character, which never equals a two-letter pair.
        if (!pair.isEmpty() && soundKey.mid(i, 2).compare(pair, Qt::CaseInsensitive) == 0) {
            letters << soundKey.mid(i, 2);
            ++i;
            continue;
        }
        // A letter outside the basic plane stays whole.
        if (soundKey.at(i).isHighSurrogate() && i + 1 < soundKey.size()) {
            letters << soundKey.mid(i, 2);
            ++i;
            continue;
        }
        letters << QString(soundKey.at(i));
    }
    return letters;
}

QStringList LrcHeader(const LrcHeaderInfo& info) {
    return {QStringLiteral("[ti: ") + info.languageName + info.listName + QLatin1Char(']'),
            QStringLiteral("[ar: ") + info.userName + QLatin1Char(']'),
            QStringLiteral("[al: 中文语音") + info.voiceName + QLatin1Char(']'),
            QStringLiteral("[by: ") + info.languageName + QStringLiteral("澜舟]"),
            QStringLiteral("[by: ") + info.now.toString(QStringLiteral("yyyy/M/d H:mm:ss")) +
                QLatin1Char(']'),
            QLatin1Char('[') + info.summary + QLatin1Char(']'),
            QStringLiteral("[offset:0010]"),
            QString()};
}

QString LrcProgramLine() {
    return QStringLiteral("Quorvel ") + QStringLiteral("澜舟 ") + QStringLiteral("V4.59");
}

// Tries USER, then USERNAME, then LOGNAME; the first non-empty value is returned.
QString LoginName() {
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("USERNAME");
    if (name.isEmpty())
        name = qEnvironmentVariable("LOGNAME");
    return name;
}
