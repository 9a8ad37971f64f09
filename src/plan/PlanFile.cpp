/*
 * Reads the study plan and unit table from the INI file into a StudyPlan in one pass, and builds
 * the keys and date text that the plan writer uses. Optional integers tell a missing key apart
 * from a stored value. Dates accept several separators. Section keys are case-folded with the
 * first occurrence kept, so lookups match however the file spells them.
 */
#include "plan/PlanFile.h"

#include "common/Clock.h"
#include "settings/IniFile.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

const QString kLearnSet = QStringLiteral("LearnSet");
const QString kLearnPlan = QStringLiteral("LearnPlan");
const QString kWordUnit = QStringLiteral("WordUnit");

std::optional<int> optionalInteger(const IniFile& ini, const QString& key) {
    // An empty or missing value gives no number, so a plan without LastStudyDay is told apart from
    // one stored as 0.
    if (ini.readString(kLearnSet, key, QString()).isEmpty())
        return std::nullopt;
    return ini.readInteger(kLearnSet, key, 0);
}

QHash<QString, QString> foldedSection(const IniFile& ini, const QString& section) {
    QHash<QString, QString> keys;
    for (const IniFile::Entry& e : ini.readSection(section)) {
        const QString key = e.key.toCaseFolded();
        // A repeated key keeps its first value; later duplicates are dropped.
        if (!keys.contains(key))
            keys.insert(key, e.value);
    }
    return keys;
}

} // namespace

QString WordUnitIniPath(const QString& appDir) {
    return appDir + QStringLiteral("WordUnit.ini");
}

QDate ParseLearnDate(const QString& text) {
    // The back-reference \2 makes both separators the same, so a mixed y-M/d text is refused; an
    // impossible month or day passes the pattern but yields an invalid QDate.
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(\d{4})([-/.])(\d{1,2})\2(\d{1,2})\s*$)"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return {};
    return QDate(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
}

QString FormatLearnDate(QDate date) {
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString UnitKey(int unit) {
    // Unit 12 becomes four blanks then "12"; only unit 1 has the "Unit 1" form.
    return unit == 1 ? QStringLiteral("Unit 1") : QStringLiteral("%1").arg(unit, 6);
}

QString PlanDayKey(int day) {
    return QStringLiteral("D") + QString::number(day);
}

QString StudyPlan::dayValue(int day) const {
    return planDays.value(PlanDayKey(day).toCaseFolded());
}

std::optional<QString> StudyPlan::unitValue(const QString& unit) const {
    // Only the exact name "1" maps to "Unit 1"; other names are trimmed and then case-folded to
    // match the stored keys.
    const QString key = unit == QLatin1String("1") ? QStringLiteral("Unit 1") : unit.trimmed();
    const auto it = units.constFind(key.toCaseFolded());
    if (it == units.cend())
        return std::nullopt;
    return *it;
}

StudyPlan ReadStudyPlan(IniFile& ini, const Clock& clock) {
    IniBurst burst(ini);
    StudyPlan plan;
    plan.exists = ini.sectionExists(kLearnSet);
    plan.LearnWordBase = ini.readString(kLearnSet, QStringLiteral("LearnWordBase"), QString());
    plan.LearnListIndex = optionalInteger(ini, QStringLiteral("LearnListIndex"));
    plan.LearnTotal = ini.readInteger(kLearnSet, QStringLiteral("LearnTotal"), 0);
    plan.LearnDate = ParseLearnDate(ini.readString(kLearnSet, QStringLiteral("LearnDate"), {}));
    if (!plan.LearnDate.isValid())
        plan.LearnDate = clock.today();
    // A plan has at least one day, whatever a hand-edited file says.
    plan.LearnDays = std::max(1, ini.readInteger(kLearnSet, QStringLiteral("LearnDays"), 1));
    plan.LearnWords = optionalInteger(ini, QStringLiteral("LearnWords"));
    plan.LearnStyle = ini.readInteger(kLearnSet, QStringLiteral("LearnStyle"), 0);
    plan.LastStudyDay = optionalInteger(ini, QStringLiteral("LastStudyDay"));
    plan.planDays = foldedSection(ini, kLearnPlan);
    plan.units = foldedSection(ini, kWordUnit);
    return plan;
}

bool StoreLastStudyDay(IniFile& ini, int planDay) {
    return ini.writeInteger(kLearnSet, QStringLiteral("LastStudyDay"), planDay);
}
