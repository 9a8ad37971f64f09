/*
 * Pure helpers that turn the list position, jump text, delay text and learn level into display
 * values; none of them reads or moves the list. LevelIndex links a level to the three level menu
 * items, and ComputeNavigationState disables the item of the current level.
 */
#include "learning/Navigation.h"

#include "settings/FontValue.h"

NavigationState ComputeNavigationState(int position, int count, const QString& learnLevel) {
    NavigationState s;
    s.priorEnabled = position != 1;
    s.nextEnabled = position != count;
    // The prior and next flags are set before this check, so an empty list keeps their comparison
    // results.
    if (count < 1) {
        s.label = QString::asprintf("%d of %d = %.2f%s ", 0, 0, 0.0, "%");
        s.wordButtonsEnabled = false;
        s.exportMp3Enabled = false;
        s.levelItemsEnabled = {false, false, false};
        return s;
    }
    // Position 3 of 8 reads "3 of 8 = 37.50% ".
    s.label =
        QString::asprintf("%d of %d = %.2f%s ", position, count, position * 100.0 / count, "%");
    s.wordButtonsEnabled = true;
    s.exportMp3Enabled = true;
    s.levelItemsEnabled = {true, true, true};
    const int current = LevelIndex(learnLevel);
    if (current >= 0)
        s.levelItemsEnabled[size_t(current)] = false;
    return s;
}

JumpTarget ParseJump(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    const int n = t.toInt(&ok);
    // " 7 " gives record 7; "0", "-2" and "12ab" fail this test and become a word beginning.
    if (ok && n >= 1)
        return {true, n, QString()};
    return {false, 0, t};
}

int DelayTextToMs(const QString& text) {
    // "2.5" becomes "2.500", then "2500"; "6.0" gives 6000; text that does not parse gives 0.
    QString digits = text + QStringLiteral("00");
    digits.remove(QLatin1Char('.'));
    return digits.toInt();
}

quint32 LevelColor(const QString& level) {
    if (level == QLatin1String("A"))
        return rgbColor(0, 128, 0);
    if (level == QLatin1String("B"))
        return rgbColor(100, 100, 100);
    return rgbColor(255, 128, 64);
}

// A, an empty level and any unknown value all give B.
QString NextLevel(const QString& level) {
    if (level == QLatin1String("B"))
        return QStringLiteral("C");
    if (level == QLatin1String("C"))
        return QStringLiteral("A");
    return QStringLiteral("B");
}

int LevelIndex(const QString& level) {
    if (level == QLatin1String("A"))
        return 0;
    if (level == QLatin1String("B"))
        return 1;
    if (level == QLatin1String("C"))
        return 2;
    return -1;
}
