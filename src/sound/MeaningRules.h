#pragma once

#include <QList>
#include <QString>

// One rule that shortens a Chinese meaning before it is spoken: every
// occurrence of find becomes replace, or, when find holds a "*" after its
// first character, find names a bracket pair ("(*)", "【*】") whose enclosed
// parts are deleted.
struct MeaningRule {
    QString find;
    QString replace;
    bool operator==(const MeaningRule&) const = default;
};

using MeaningRules = QList<MeaningRule>;

// The meaning rules of one language from "WordSetup.ini" in the data folder
// appDir (found whatever the case of its name): the section named after the
// language ("Russian", "English" ...), one rule per key in file order, the
// value being find, "|", replace (both trimmed; a value without "|" is both
// find and replace). When the file or the section is missing, rules keep what
// they held and false is returned.
bool LoadMeaningRules(const QString& appDir, const QString& section, MeaningRules& rules);

// The meaning as it is spoken when the shortened meaning is chosen: only the
// part before "‖" (when that is not in first place), then each rule in order
// (rules whose find starts with "/" are switched off; one leading "^" is
// dropped; replacing ignores case), then every "|" removed.
QString ShortMeaning(const QString& text, const MeaningRules& rules);
