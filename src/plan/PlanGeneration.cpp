/*
 * Supplies the list-selection and plan logic: it builds the list of lists, works out order
 * choices, counts a list's words, turns the day and word fields into plan values, and writes a
 * generated plan. GenerateStudyPlan reads the list's row ids in plan order and cuts them into one
 * unit per day. It reads each unit's first and last values, builds a review schedule per day, and
 * writes [WordUnit], [LearnSet] and [LearnPlan] through an IniBurst before touching AppState.
 * StartLearningFromPlan later checks a chosen list and order against the StudyPlan read back from
 * the file.
 */
#include "plan/PlanGeneration.h"

#include "common/Clock.h"
#include "common/Prompter.h"
#include "plan/PlanFile.h"
#include "plan/PlanStatements.h"
#include "settings/AppState.h"
#include "settings/IniFile.h"
#include "store/CurrentList.h"
#include "store/Database.h"
#include "store/ListStatements.h"

#include <QVector>

#include <climits>

namespace {

const QString kError = QStringLiteral("错误");

// Personal lists have indexes of their own after the system lists' range.
constexpr int kFirstPersonalList = 17;

// The day a unit is introduced and the days it comes back.
constexpr int kReviewOffsets[] = {0, 1, 3, 6, 13};

} // namespace

QList<WordListEntry> ListOfLists(const QStringList& sysNames, const QStringList& userNames) {
    QList<WordListEntry> entries;
    // System names beyond index 16 are dropped; with five names the entries are 0 to 4 then 17 to
    // 20, so indexes are not contiguous and ListEntryByIndex must search.
    for (int i = 0; i < sysNames.size() && i < kFirstPersonalList; ++i)
        entries.append({i, sysNames.at(i)});
    for (int j = 0; j < 4; ++j)
        entries.append(
            {kFirstPersonalList + j, userNames.value(j, QStringLiteral("My List %1").arg(j + 1))});
    return entries;
}

std::optional<WordListEntry> ListEntryByIndex(const QList<WordListEntry>& entries, int index) {
    for (const WordListEntry& e : entries) {
        if (e.index == index)
            return e;
    }
    return std::nullopt;
}

bool ListHasLessons(const QString& textList, int index) {
    if (index < 0 || index >= textList.size())
        return true;
    return textList.at(index) != QLatin1Char('0');
}

QStringList OrderChoiceCaptions(const QString& alphabet) {
    // The first character is a tag and is skipped; with "xabc" the captions are "顺序a--c" and
    // "逆序c--a".
    const QString letters = alphabet.mid(1);
    const QString first = letters.left(1);
    const QString last = letters.right(1);
    return {QStringLiteral("顺序") + first + QStringLiteral("--") + last,
            QStringLiteral("逆序") + last + QStringLiteral("--") + first, QStringLiteral("乱序"),
            QStringLiteral("课程")};
}

OrderChoices UpdateOrderChoices(const QString& textList, int index) {
    if (ListHasLessons(textList, index))
        return {true, 3};
    return {false, 0};
}

int CountListWords(Database& db, int index) {
    const QString condition = BuildListCondition(index);
    // No condition for the index means no query is run and the count is 0.
    if (condition.isEmpty())
        return 0;
    return db.scalar(ListWordCountStatement(condition)).toInt();
}

std::optional<int> ParseWholeNumber(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        // Clamping at each step keeps value at most INT_MAX * 10 + 9, so the multiplication stays
        // within qint64; "99999999999" gives INT_MAX.
        value = std::min<qint64>(value * 10 + (c.unicode() - '0'), INT_MAX);
    }
    return int(value);
}

int ClampPlanValue(int value, int listWordCount) {
    if (value > listWordCount)
        value = listWordCount;
    return value < 1 ? 1 : value;
}

int DaysForWords(int listWordCount, int wordsPerDay) {
    if (wordsPerDay < 1)
        return 0;
    // Ceiling division in 64 bits: 100 words at 30 a day give (100 + 29) / 30 = 4 days, and a
    // count near INT_MAX cannot overflow.
    return int((qint64(listWordCount) + wordsPerDay - 1) / wordsPerDay);
}

int WordsForDays(int listWordCount, int days) {
    // The same ceiling serves the other direction: 100 words over 4 days give 25 words a day.
    return DaysForWords(listWordCount, days);
}

PlanListChoice ChoosePlanList(Database& db, const StudyPlan& plan, const WordListEntry& entry,
                              Prompter& prompter) {
    PlanListChoice choice;
    const int count = CountListWords(db, entry.index);
    choice.listWordCount = count;
    choice.countText = QStringLiteral("本词库共有%1个单词").arg(count);
    if (count < 1) {
        prompter.error(kError, QStringLiteral("该词库没有单词，请重新选择！   "));
        return choice;
    }
    choice.panelEnabled = true;
    // Without a plan for this list a month is offered; the plan's own words
    // per day otherwise. Words per day then set the days.
    int words = count / 30;
    if (plan.LearnWordBase == entry.name)
        words = plan.LearnWords.value_or(50);
    words = ClampPlanValue(words, count);
    choice.wordsText = QString::number(words);
    choice.daysText = QString::number(DaysForWords(count, words));
    // Set from the stored plan even when the plan belongs to another list.
    choice.order = plan.LearnStyle;
    return choice;
}

void AssignRandomNumbers(Database& db) {
    db.exec(RandomNumberStatement());
}

std::optional<QList<UnitSpan>> GenerateStudyPlan(AppState& state, Database& db, IniFile& ini,
                                                 const Clock& clock, Prompter& prompter,
                                                 const PlanRequest& request) {
    if (request.entry.index < 0) {
        prompter.error(kError, QStringLiteral(" 没有选择词库，请选择！       "));
        return std::nullopt;
    }
    const std::optional<int> days = ParseWholeNumber(request.daysText);
    const std::optional<int> words = ParseWholeNumber(request.wordsText);
    if (!days || !words || *days < 1 || *words < 1) {
        prompter.error(kError, QStringLiteral("请输入大于0的整数！"));
        return std::nullopt;
    }
    const int style = request.order;
    // An out-of-range order is refused without a message.
    if (style < 0 || style > 3)
        return std::nullopt;
    const int d = *days;
    TJanWord& jan = state.JanWord;
    const QString listCondition = BuildListCondition(request.entry.index, jan.ListCondition);
    const QString orderClause = BuildOrderClause(style, state.LanguageId, jan.OrderClause);

    // The rows in the plan's order, as their ids; only the units' first and
    // last rows are read.
    QVector<qint64> ids;
    // Without a list condition no query runs, ids stay empty and the row check below refuses the
    // plan.
    if (!listCondition.isEmpty()) {
        const QString sql = CurrentList::idStatement(
            PlanGenerationStatement(listCondition, orderClause).join(QLatin1Char('\n')));
        Statement st = db.prepare(sql);
        while (st.step())
            ids.append(st.integer(0));
    }
    const int n = int(ids.size());
    // Each day needs at least one row, so a list with fewer rows than days is refused.
    if (n < d) {
        prompter.error(kError, QStringLiteral("不能生成学习计划！    ") + QLatin1Char('\n') +
                                   QStringLiteral("请选择按课程排序或选择其它词库！"));
        return std::nullopt;
    }

    const QString field = PlanOrderField(style);
    Statement read = db.prepare(QStringLiteral("select ") + field +
                                QStringLiteral(" from Words where rowid = ?1"));
    // record is 1-based into ids. A missing row or a NULL value gives the placeholder, such as
    // "BeginWord" or "EndWord" when the field is Word.
    auto valueAt = [&](int record, const QString& ifNull) {
        read.reset();
        read.bind(1, ids.at(record - 1));
        if (!read.step() || read.isNull(0))
            return ifNull;
        return read.value(0).toString();
    };
    // One more than the quotient, so the units before the last are full and
    // the last ones may be the list's last word alone.
    const int size = n / d + 1;
    QList<UnitSpan> spans;
    spans.reserve(d);
    QList<IniFile::Entry> unitKeys;
    unitKeys.reserve(d);
    int previousLast = 1;
    // With n = 10 and d = 5, size is 3. Units 1 to 3 cover 1-3, 4-6 and 7-9; unit 4 starts at 10
    // and is cut back to 10; unit 5 starts past n and reuses record 10. The last unit always ends
    // at n, as with n = 10 and d = 3: 1-4, 5-8, 9-10.
    for (int k = 1; k <= d; ++k) {
        const qint64 from = qint64(k - 1) * size + 1;
        const qint64 to = qint64(k) * size;
        UnitSpan span;
        span.unit = k;
        span.firstRecord = from <= n ? int(from) : previousLast;
        span.lastRecord = (to <= n && k < d) ? int(to) : n;
        span.first = valueAt(span.firstRecord, QStringLiteral("Begin") + field);
        span.last = valueAt(span.lastRecord, QStringLiteral("End") + field);
        previousLast = span.lastRecord;
        // The unit's [WordUnit] value is the first and last value joined by "-", the separator
        // SplitUnitValue looks for.
        unitKeys.append({UnitKey(k), span.first + QLatin1Char('-') + span.last});
        spans.append(std::move(span));
    }

    // The day table: the units due on each of the D + 13 days, ascending.
    QVector<QString> dayUnits(d + 14);
    for (int k = 1; k <= d; ++k) {
        // Unit k is due on days k, k+1, k+3, k+6 and k+13, so the table needs indexes up to d +
        // 13; with d = 2, day 2 holds Unit1 and Unit2 and day 6 holds nothing.
        for (int offset : kReviewOffsets)
            dayUnits[k + offset] += QStringLiteral(", Unit") + QString::number(k);
    }
    QList<IniFile::Entry> planKeys;
    planKeys.reserve(d + 13);
    for (int day = 1; day <= d + 13; ++day) {
        // mid(1) drops the leading comma of the first entry and trimmed() drops the blank after
        // it; a day with no units is left out of [LearnPlan].
        const QString text = dayUnits.at(day).mid(1);
        if (text.size() > 2)
            planKeys.append({PlanDayKey(day), text.trimmed()});
    }
    const QList<IniFile::Entry> learnSet = {
        {QStringLiteral("LearnWordBase"), request.entry.name},
        {QStringLiteral("LearnListIndex"), QString::number(request.entry.index)},
        {QStringLiteral("LearnTotal"), QString::number(request.listWordCount)},
        {QStringLiteral("LearnDate"), FormatLearnDate(clock.today())},
        {QStringLiteral("LearnDays"), QString::number(d)},
        {QStringLiteral("LearnWords"), QString::number(*words)},
        {QStringLiteral("LearnStyle"), QString::number(style)},
        {QStringLiteral("LastStudyDay"), QStringLiteral("0")},
    };

    IniBurst burst(ini);
    // The writes stop at the first failure; [LearnPlan] is erased first so that days of an older,
    // longer plan do not remain.
    const bool written = burst.readable() &&
                         ini.writeStrings(QStringLiteral("WordUnit"), unitKeys) &&
                         ini.writeStrings(QStringLiteral("LearnSet"), learnSet) &&
                         ini.eraseSection(QStringLiteral("LearnPlan")) &&
                         ini.writeStrings(QStringLiteral("LearnPlan"), planKeys);
    if (!written || !burst.finish()) {
        prompter.error(kError, QStringLiteral("学习计划不能写入 WordUnit.ini！"));
        return std::nullopt;
    }

    // AppState changes only after the file was written.
    state.WordListIndex = request.entry.index;
    state.WordListName = request.entry.name;
    state.SortStyle = style;
    state.StyleType = 1;
    jan.LetterCondition = QStringLiteral(" ");
    jan.OrderClause = orderClause;
    return spans;
}

QString PlanSummaryText(const IniFile& ini) {
    const QString section = QStringLiteral("LearnSet");
    auto key = [&](const char* name) {
        return ini.readString(section, QLatin1String(name), QString());
    };
    const QString style = key("LearnStyle").trimmed();
    QString styleName;
    // A style other than 0 to 3, or a missing one, leaves the style name empty.
    if (style == QLatin1String("0"))
        styleName = QStringLiteral("顺序");
    else if (style == QLatin1String("1"))
        styleName = QStringLiteral("逆序");
    else if (style == QLatin1String("2"))
        styleName = QStringLiteral("乱序");
    else if (style == QLatin1String("3"))
        styleName = QStringLiteral("课程");
    // Missing keys show as empty text after their captions.
    return QStringList{QStringLiteral("词库名称：") + key("LearnWordBase") +
                           QStringLiteral("      "),
                       QStringLiteral("单词总数：") + key("LearnTotal") + QStringLiteral("个"),
                       QStringLiteral("学习日期：") + key("LearnDate"),
                       QStringLiteral("学习天数：") + key("LearnDays") + QStringLiteral("天"),
                       QStringLiteral("每天学习：") + key("LearnWords") + QStringLiteral("个"),
                       QStringLiteral("取词方式：") + styleName}
        .join(QLatin1Char('\n'));
}

bool StartLearningFromPlan(AppState& state, const StudyPlan& plan, const WordListEntry& entry,
                           int order, const QStringList& orderCaptions, Prompter& prompter) {
    // The list is matched by name, not by index.
    if (plan.LearnWordBase != entry.name) {
        prompter.error(kError, QStringLiteral("词库：") + entry.name +
                                   QStringLiteral(" 的学习计划还没有生成!   ") + QLatin1Char('\n') +
                                   QStringLiteral("请生成学习计划或重新选择词库。"));
        return false;
    }
    if (plan.LearnStyle != order) {
        prompter.error(
            kError,
            QStringLiteral("学习取词方式与原有计划不同,%1请选择[%2]取词方式或重新生成学习计划！")
                .arg(QStringLiteral("\n"), orderCaptions.value(plan.LearnStyle)));
        return false;
    }
    state.WordListIndex = entry.index;
    state.WordListName = entry.name;
    state.JanWord.LastWordSetCondition.clear();
    state.StyleType = 1;
    state.SortStyle = plan.LearnStyle;
    return true;
}
