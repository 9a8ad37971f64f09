/*
 * Reads find-and-replace rules from one INI section and applies them in order to shorten a
 * meaning. Loading keeps every entry as written. ShortMeaning decides which rules act, skipping
 * switched-off and empty ones as it goes.
 */
#include "sound/MeaningRules.h"

#include "common/FileLookup.h"
#include "common/TextHelpers.h"
#include "settings/IniFile.h"
#include "sound/SoundKey.h"

bool LoadMeaningRules(const QString& appDir, const QString& section, MeaningRules& rules) {
    // appDir is joined to the file name as it stands, so it must end with a separator.
    const QString path = findFileNoCase(appDir + QStringLiteral("WordSetup.ini"));
    if (path.isEmpty())
        return false;
    IniFile ini(path);
    IniBurst burst(ini);
    if (!ini.sectionExists(section))
        return false;
    // Clearing only after both checks have passed is what leaves the old rules in place when a
    // load fails.
    rules.clear();
    const QList<IniFile::Entry> entries = ini.readSection(section);
    for (const IniFile::Entry& entry : entries) {
        // Only the first bar splits the value: "a|b|c" gives find "a" and replace "b|c", and that
        // bar is later removed from the spoken result.
        const qsizetype bar = entry.value.indexOf(QLatin1Char('|'));
        MeaningRule rule;
        if (bar < 0) {
            rule.find = TrimBlanks(entry.value);
            rule.replace = rule.find;
        } else {
            rule.find = TrimBlanks(entry.value.left(bar));
            rule.replace = TrimBlanks(entry.value.mid(bar + 1));
        }
        rules.append(rule);
    }
    return true;
}

QString ShortMeaning(const QString& text, const MeaningRules& rules) {
    QString result = text;
    // An index of 0 fails the test, so a text starting with "‖" keeps all its alternatives.
    const qsizetype alternatives = result.indexOf(QChar(0x2016)); // ‖
    if (alternatives > 0)
        result = TrimBlanks(result.left(alternatives));

    for (const MeaningRule& rule : rules) {
        QString find = rule.find;
        if (find.startsWith(QLatin1Char('/')))
            continue;
        if (find.startsWith(QLatin1Char('^')))
            find.remove(0, 1);
        if (find.isEmpty())
            continue;
        // This covers both no "*" (-1) and a "*" in first place (0): "*x" is replaced literally.
        if (find.indexOf(QLatin1Char('*')) <= 0) {
            result.replace(find, rule.replace, Qt::CaseInsensitive);
        } else if (find.size() >= 3) {
            // The first and third characters are the brackets: "(*)".
            result = RemoveEnclosed(find.at(0), find.at(2), result);
        }
        // A "*" rule too short to name a closing bracket deletes nothing.
    }
    result.remove(QLatin1Char('|'));
    return result;
}
