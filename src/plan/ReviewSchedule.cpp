/*
 * Works out where the learner stands in a study plan and turns that into database conditions,
 * review texts and a unit menu. ComputePlanDay maps the calendar onto a plan day. PlanDayUnits
 * parses that day's unit list, and SelectedUnits and MissedUnits narrow it by mark or by skipped
 * days. UnitsRangeCondition turns units into one range condition, sharing a single StoredValues
 * lookup per call, and CalcWordLevel, SelectPlanUnits and OpenPlanUnits put that condition into
 * the plan statements. The menu's captions and tags from MakeWordUnitMenu are the selection texts
 * that SelectPlanUnits reads back.
 */
#include "plan/ReviewSchedule.h"

#include "plan/PlanFile.h"
#include "plan/PlanStatements.h"
#include "settings/AppState.h"
#include "store/CurrentList.h"
#include "store/Database.h"
#include "store/ListStatements.h"

#include <QSet>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>

namespace {

// Only the first occurrence is replaced, unlike QString::replace; if the text is absent, the input
// comes back unchanged.
QString replaceFirst(QString text, const QString& what, const QString& with) {
    const qsizetype at = text.indexOf(what);
    if (at >= 0)
        text.replace(at, what.size(), with);
    return text;
}

QString listConditionOf(const AppState& state) {
    return BuildListCondition(state.WordListIndex, state.JanWord.ListCondition);
}

// The whole-number unit of a plan item ("Unit14", " Unit 3 "), if it is one.
std::optional<int> itemUnit(const QString& item, int learnDays) {
    // Only the first "Unit" is removed before trimming, so " Unit 3 " gives "3" and "Unit14" gives
    // "14". Text over nine characters is refused, which keeps every accepted digit string below
    // 1000000000 so toInt cannot overflow.
    const QString text = replaceFirst(item, QStringLiteral("Unit"), QString()).trimmed();
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    // Only ASCII digits pass; a sign, a decimal point or "3a" makes the item no unit.
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    const int unit = text.toInt();
    // Units outside 1 to learnDays are dropped, so "Unit0" is no unit. SelectPlanUnits passes
    // INT_MAX, which accepts any positive number.
    if (unit < 1 || unit > learnDays)
        return std::nullopt;
    return unit;
}

// Whether the order field of sortStyle holds value in some row.
class StoredValues {
public:
    StoredValues(Database& db, int sortStyle) : m_db(db), m_field(PlanOrderField(sortStyle)) {}
    // Serves as SplitUnitValue's isStored callback. The lookup is prepared on the first call and
    // reused; each call resets and rebinds it, and step() is true when at least one row holds the
    // value. The Database must outlive the object.
    bool operator()(const QString& value) {
        if (!m_lookup.isValid())
            m_lookup = m_db.prepare(QStringLiteral("select 1 from Words where ") + m_field +
                                    QStringLiteral(" = ?1 limit 1"));
        m_lookup.reset();
        m_lookup.bind(1, value);
        return m_lookup.step();
    }

private:
    Database& m_db;
    QString m_field;
    Statement m_lookup;
};

// A unit the plan file does not name gives NoWordsClause(), so it selects nothing rather than the
// whole list.
QString unitClause(Database& db, StoredValues& stored, const StudyPlan& plan, const QString& unit,
                   int sortStyle) {
    const std::optional<QString> value = plan.unitValue(unit);
    if (!value)
        return NoWordsClause();
    return UnitRangeClause(SplitUnitValue(*value, std::ref(stored)), sortStyle, db.collation());
}

// Any mark other than the three day marks, Missed included, gets the missed-days heading.
QString headLine(const QString& mark) {
    if (mark == PlanMark::Today)
        return QStringLiteral("★★ 今天新学习的单词：");
    if (mark == PlanMark::NewAndDue)
        return QStringLiteral("★☆ 今天新学习和需要复习的单词：");
    if (mark == PlanMark::DueOnly)
        return QStringLiteral("☆☆ 今天需要复习的单词：");
    return QStringLiteral("◇◇ 前几天漏掉的单词：");
}

} // namespace

PlanDayInfo ComputePlanDay(const StudyPlan& plan, QDate today) {
    PlanDayInfo info;
    // The distance is absolute and counts the first day, so the LearnDate itself is day 1.
    // Example: LearnDays 7 and a LearnDate ten days back give days 11, expiredBy 4 and planDay 7.
    const qint64 days = std::abs(plan.LearnDate.daysTo(today)) + 1;
    // Zero or negative LearnDays count as one day, so planDay stays at least 1.
    const int learnDays = std::max(1, plan.LearnDays);
    if (days > learnDays) {
        info.expiredBy = int(std::min<qint64>(days - learnDays, INT_MAX));
        info.planDay = learnDays;
    } else {
        info.planDay = int(days);
    }
    return info;
}

QList<int> PlanDayUnits(const StudyPlan& plan, int day) {
    QList<int> units;
    // Items are split on commas and parsed by itemUnit, keeping order and repeats and skipping
    // invalid items: "Unit3,Unit5,,x,Unit8" gives 3, 5, 8.
    const QString value = plan.dayValue(day);
    if (value.isEmpty())
        return units;
    for (const QString& item : value.split(QLatin1Char(','))) {
        if (const auto unit = itemUnit(item, plan.LearnDays))
            units.append(*unit);
    }
    return units;
}

QList<int> SelectedUnits(const StudyPlan& plan, int day, const QString& mark) {
    const QList<int> units = PlanDayUnits(plan, day);
    if (units.isEmpty())
        return units;
    // With units 3, 5, 8, "★☆" gives all three, "☆☆" gives 3 and 5, "ToDay" gives 8, and any other
    // mark gives 3. A one-unit day gives nothing for "☆☆".
    if (mark == PlanMark::NewAndDue)
        return units;
    if (mark == PlanMark::DueOnly)
        return units.first(units.size() - 1);
    if (mark == PlanMark::Today)
        return {units.last()};
    return {units.first()};
}

QList<int> MissedUnits(const StudyPlan& plan, int planDay) {
    // Without a recorded LastStudyDay, nothing counts as missed.
    if (!plan.LastStudyDay)
        return {};
    QSet<int> missed;
    // Only days strictly between LastStudyDay and planDay are collected. For example, LastStudyDay
    // 2 and planDay 5 collect days 3 and 4. The set merges a unit due on several of them.
    for (int day = std::max(1, *plan.LastStudyDay + 1); day < planDay; ++day) {
        for (int unit : PlanDayUnits(plan, day))
            missed.insert(unit);
    }
    // Units due today belong to today's own selections, so they are not listed again as missed.
    for (int unit : PlanDayUnits(plan, planDay))
        missed.remove(unit);
    QList<int> units(missed.cbegin(), missed.cend());
    // QSet iteration order is unspecified; sorting gives the ascending order callers receive.
    std::sort(units.begin(), units.end());
    return units;
}

QString UnitsRangeCondition(Database& db, const StudyPlan& plan, const QList<int>& units,
                            int sortStyle) {
    // The shared lookup is prepared at most once per call. An empty unit list gives
    // CombineUnitClauses' empty text, which leaves the list unrestricted.
    StoredValues stored(db, sortStyle);
    QStringList clauses;
    for (int unit : units)
        clauses << unitClause(db, stored, plan, QString::number(unit), sortStyle);
    return CombineUnitClauses(clauses);
}

QStringList CalcWordLevel(Database& db, const AppState& state, const StudyPlan& plan,
                          const QString& mark, int day) {
    const bool missed = mark == PlanMark::Missed;
    const QList<int> units = missed ? MissedUnits(plan, day) : SelectedUnits(plan, day, mark);
    // Missed units that are not there select nothing; the day's own
    // selections fall back to the whole list as their opening does.
    const QString range = missed && units.isEmpty()
                              ? QStringLiteral(" and ") + NoWordsClause()
                              : UnitsRangeCondition(db, plan, units, state.SortStyle);
    const QString listCondition = listConditionOf(state);

    // The count includes words without a level; the loop below lists only levels that have text.
    const QString count =
        db.scalar(UnitWordCountStatement(listCondition, range, state.SortStyle)).toString();
    QString levels;
    Statement st = db.prepare(
        UnitLevelCountStatement(listCondition, range, state.SortStyle).join(QLatin1Char('\n')));
    while (st.step()) {
        // Words without a level are counted above, not listed here.
        const QString level = st.text(0);
        if (st.isNull(0) || level.trimmed().isEmpty())
            continue;
        levels += level + QLatin1Char(':') + st.text(1) + QLatin1Char(' ');
    }
    // Each letter's first occurrence in the line is replaced, so "A:12 B:3 C:5 " becomes "已掌握:12
    // 模糊:3 不熟悉:5 ". A level with no rows has no label.
    levels = replaceFirst(levels, QStringLiteral("A"), QStringLiteral("已掌握"));
    levels = replaceFirst(levels, QStringLiteral("B"), QStringLiteral("  模糊"));
    levels = replaceFirst(levels, QStringLiteral("C"), QStringLiteral("不熟悉"));
    return {headLine(mark) + count, QStringLiteral("     其中：") + levels, QString()};
}

ReviewTexts BuildReviewTexts(Database& db, const AppState& state, const StudyPlan& plan,
                             QDate today) {
    ReviewTexts texts;
    const PlanDayInfo info = ComputePlanDay(plan, today);
    texts.planDay = info.planDay;
    texts.expiredBy = info.expiredBy;
    QString m = QStringLiteral("您上一次学习的书是：《%1》").arg(state.WordListName);
    if (info.expiredBy > 0)
        m = QStringLiteral(
                "学习计划已经过期 %1 天！\n请重新生成学习计划！\n您上一次学习的书是：《%2》")
                .arg(info.expiredBy)
                .arg(state.WordListName);
    // Sort styles outside 0 to 3 add no display-mode text.
    switch (state.SortStyle) {
    case 0:
        m += QStringLiteral("单词显示模式： 正序\n");
        break;
    case 1:
        m += QStringLiteral("单词显示模式： 逆序\n");
        break;
    case 2:
        m += QStringLiteral("单词显示模式： 乱序\n");
        break;
    case 3:
        m += QStringLiteral("单词显示模式： 课程\n");
        break;
    default:
        break;
    }
    m += QLatin1Char('\n');
    m += info.planDay == 1 ? QStringLiteral("今天是学习的第%1天, 快快开始吧！").arg(info.planDay)
                           : QStringLiteral("已经进入第%1天, 继续努力哟！").arg(info.planDay);
    texts.label1 = m;
    // Blocks come in the order due, today, missed. Day 1 has no earlier unit to review, so it gets
    // no "☆☆" block. The Today block is skipped only when LearnDays is below 1, because planDay
    // never exceeds max(1, LearnDays).
    if (info.planDay >= 2)
        texts.memo1 << CalcWordLevel(db, state, plan, PlanMark::DueOnly, info.planDay);
    if (info.planDay <= plan.LearnDays)
        texts.memo1 << CalcWordLevel(db, state, plan, PlanMark::Today, info.planDay);
    if (!MissedUnits(plan, info.planDay).isEmpty())
        texts.memo1 << CalcWordLevel(db, state, plan, PlanMark::Missed, info.planDay);
    return texts;
}

MenuEntries MakeWordUnitMenu(const StudyPlan& plan, int day) {
    const int learnDays = plan.LearnDays;
    // Where the menu starts: the day's two selections from day 4 on, only
    // "★☆" on days 2 and 3 (nothing has come back yet), the whole list alone
    // on day 1; after the plan's days the selections thin out as the units
    // come back for the last time.
    int b = -2;
    // b is the index i of the first entry: -2 is "☆☆", -1 is "★☆", 0 is the whole list, and 1 to
    // learnDays are the units. The entry for i sits at position i - b.
    if (day == 1)
        b = 0;
    if (day > 1 && day < 4)
        b = -1;
    if (day >= learnDays + 4 && day <= learnDays + 6)
        b = -1;
    if (day >= learnDays + 7 && day <= learnDays + 13)
        b = 0;
    MenuEntries entries;
    entries.reserve(std::max(0, learnDays - b + 1) + 4);
    // Example: learnDays 30 and day 5 give b = -2, so "☆☆" is at 0, "★☆" at 1, the whole list at
    // 2, and unit u at u + 2. Selection entries carry the day as their tag, the whole list 0, and
    // each unit its number.
    for (int i = b; i <= learnDays; ++i) {
        if (i == -2)
            entries.append({QStringLiteral("  ☆☆"), day});
        else if (i == -1)
            entries.append({QStringLiteral("  ★☆"), day});
        else if (i == 0)
            entries.append({QStringLiteral("全部单词  "), 0});
        else
            entries.append({QStringLiteral("%1").arg(i, 6), i});
    }
    const QList<int> due = PlanDayUnits(plan, day);
    // Due units are relabelled in place: the last of the day's list gets "★" and the earlier ones
    // "☆", so unit 8 due last reads "★   8". PlanDayUnits returns only 1 to LearnDays, so unit - b
    // is always a valid position.
    for (qsizetype j = 0; j < due.size(); ++j) {
        const int unit = due.at(j);
        const QString mark = j == due.size() - 1 ? QStringLiteral("★  ") : QStringLiteral("☆  ");
        entries[unit - b].caption = mark + QStringLiteral("%1").arg(unit, 2);
    }
    if (!MissedUnits(plan, day).isEmpty()) {
        entries.append({QStringLiteral("-"), 0, MenuEntry::Kind::Separator});
        entries.append({QStringLiteral("  补习"), CatchUpTag});
    }
    entries.append({QStringLiteral("-"), 0, MenuEntry::Kind::Separator});
    entries.append({QStringLiteral("设置(&S)"), 0, MenuEntry::Kind::Setup});
    return entries;
}

PlanSelection SelectPlanUnits(Database& db, const AppState& state, const StudyPlan& plan,
                              int planDay, const QString& selection) {
    PlanSelection result;
    const int sortStyle = state.SortStyle;
    // This check comes first because the menu captions "  ☆☆" and "  ★☆" contain the marks; when
    // both marks appear, "★☆" wins. A day without units falls back to the whole list with an empty
    // condition.
    if (selection.contains(PlanMark::NewAndDue) || selection.contains(PlanMark::DueOnly)) {
        const QString mark =
            selection.contains(PlanMark::NewAndDue) ? PlanMark::NewAndDue : PlanMark::DueOnly;
        result.units = SelectedUnits(plan, planDay, mark);
        result.wholeList = result.units.isEmpty();
        result.condition = UnitsRangeCondition(db, plan, result.units, sortStyle);
        return result;
    }
    if (selection.contains(PlanMark::WholeList)) {
        result.wholeList = true;
        result.condition = QStringLiteral(" ");
        return result;
    }
    if (selection.contains(PlanMark::CatchUp)) {
        result.units = MissedUnits(plan, planDay);
        // When no units were missed, the selection is nothing, unlike the day marks, which fall
        // back to the whole list.
        result.condition = result.units.isEmpty()
                               ? QStringLiteral(" and ") + NoWordsClause()
                               : UnitsRangeCondition(db, plan, result.units, sortStyle);
        return result;
    }
    QString unit;
    // Any other text is taken as a unit caption with stars and whitespace dropped, so "★   8"
    // gives "8" and "     12" gives "12".
    for (const QChar c : selection) {
        if (c != QChar(u'★') && c != QChar(u'☆') && !c.isSpace())
            unit += c;
    }
    result.unitName = unit;
    // INT_MAX lifts the plan-length check, so any positive whole number goes into units. The
    // clause is still built from the plan's stored value, and a name the plan lacks selects
    // nothing.
    if (const auto number = itemUnit(unit, INT_MAX))
        result.units = {*number};
    StoredValues stored(db, sortStyle);
    result.condition = QStringLiteral(" and ") + unitClause(db, stored, plan, unit, sortStyle);
    return result;
}

PlanSelection OpenPlanUnits(AppState& state, CurrentList& list, const StudyPlan& plan,
                            const QString& selection) {
    TJanWord& jan = state.JanWord;
    // JanWord's conditions are rebuilt from the current state and stored before selecting, so
    // listConditionOf later sees the same list.
    jan.ListCondition = BuildListCondition(state.WordListIndex, jan.ListCondition);
    jan.OrderClause = BuildOrderClause(state.SortStyle, state.LanguageId, jan.OrderClause);
    const PlanSelection chosen =
        SelectPlanUnits(*list.database(), state, plan, state.PlanDay, selection);
    list.setStatementLines(
        PlanUnitsStatement(jan.ListCondition, chosen.condition, jan.OrderClause));
    // ScrollDisplayEnabled is set back to true when the function leaves, also when open() throws.
    // It is set to true rather than to its earlier value.
    struct Reenable {
        bool& flag;
        ~Reenable() { flag = true; }
    } reenable{state.ScrollDisplayEnabled};
    state.ScrollDisplayEnabled = false;
    list.open();
    return chosen;
}
