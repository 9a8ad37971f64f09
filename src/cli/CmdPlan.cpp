// quorvel-cli plan: the study plan as the list selection dialog makes it and
// the review window and the unit menu read it.
#include "cli/CliCommand.h"
#include "cli/CliSession.h"
#include "plan/PlanFile.h"
#include "plan/PlanGeneration.h"
#include "plan/ReviewSchedule.h"
#include "settings/IniFile.h"
#include "store/CurrentList.h"
#include "store/Database.h"

#include <QTextStream>

#include <cstdio>

namespace {

// A text as one output field: a tab or line break inside it becomes a blank.
QString field(QString text) {
    for (QChar& c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return text;
}

// Writes the UTF-8 bytes through C stdio without flushing.
void writeUtf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

// Usage errors exit 2 and refusals exit 1, so callers can tell a bad call from a plan the program
// declines.
int badArgument(const QString& command, const QString& what) {
    QTextStream(stderr) << "quorvel-cli plan " << command << ": " << what << "\n";
    return 2;
}

int refused(const QString& command, const QString& why) {
    QTextStream(stderr) << "quorvel-cli plan " << command << ": " << why << "\n";
    return 1;
}

// Parses --list and either --days or --words, plus optional --order and --today, and resolves list
// N among the system and user lists. It lets ChoosePlanList check the list, settles the order, and
// couples days and words. It then writes the plan in one transaction and prints one tab-separated
// line per unit.
int generate(const CliContext& context, const QStringList& args) {
    const QString me = QStringLiteral("generate");
    CliClock clock;
    std::optional<int> listIndex;
    std::optional<int> order;
    QString daysText;
    QString wordsText;
    bool byDays = false;
    bool byWords = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args.at(i);
        // The clock's --today option is tried first on every argument. Bad means --today came with
        // no valid date.
        const CliListChoice::Take today = clock.take(args, i);
        if (today == CliListChoice::Take::Taken)
            continue;
        if (today == CliListChoice::Take::Bad)
            return badArgument(me, QStringLiteral("--today needs a date YYYY-MM-DD"));
        const bool hasValue = i + 1 < args.size();
        // --days and --words may each be given once; a repeat falls to the bad-argument branch.
        if (a == QLatin1String("--days") && hasValue && !byDays) {
            byDays = true;
            daysText = args.at(++i);
        } else if (a == QLatin1String("--words") && hasValue && !byWords) {
            byWords = true;
            wordsText = args.at(++i);
        } else if ((a == QLatin1String("--list") || a == QLatin1String("--order")) && hasValue) {
            bool ok = false;
            const int n = args.at(++i).toInt(&ok);
            if (!ok)
                return badArgument(me, QStringLiteral("bad number for ") + a);
            (a == QLatin1String("--list") ? listIndex : order) = n;
        } else {
            return badArgument(me, QStringLiteral("bad argument ") + a);
        }
    }
    if (!listIndex)
        return badArgument(me, QStringLiteral("give the list with --list N"));
    // Exactly one of --days and --words is accepted: both or neither is bad.
    if (byDays == byWords)
        return badArgument(me, QStringLiteral("give either --days D or --words W"));
    if (order && (*order < 0 || *order > 3))
        return badArgument(me, QStringLiteral("--order is 0 (A-Z), 1 (Z-A), 2 (random) or 3 "
                                              "(lessons)"));

    CliSession session;
    if (!session.open(context))
        return 1;
    AppState& state = session.state;
    IniFile settingsIni(state.AppDir + QStringLiteral("Quorvel.ini"));
    const MainSettings& s = session.settings;
    // The lists are the system lists read from Quorvel.ini plus the four user list names, and
    // --list picks one of them by index.
    const QList<WordListEntry> entries =
        ListOfLists(ReadSysWordList(settingsIni),
                    {s.UserListName_1, s.UserListName_2, s.UserListName_3, s.UserListName_4});
    const std::optional<WordListEntry> entry = ListEntryByIndex(entries, *listIndex);
    if (!entry)
        return badArgument(me, QStringLiteral("no list has index %1").arg(*listIndex));

    Database& db = session.dm->database();
    IniFile planIni(WordUnitIniPath(state.AppDir));
    OneLinePrompter prompter;
    const StudyPlan plan = ReadStudyPlan(planIni, clock);
    // When the check turns the panel off, the command ends with 1 and prints nothing of its own.
    const PlanListChoice choice = ChoosePlanList(db, plan, *entry, prompter);
    if (!choice.panelEnabled)
        return 1;
    // An explicit --order wins, then the order the list choice proposes, then 0 (A-Z).
    const int style = order.value_or(choice.order.value_or(0));
    // Order 3 is refused only when UpdateOrderChoices reports lessons as not offered for this
    // list.
    if (!UpdateOrderChoices(state.JanWord.TextList, entry->index).lessonEnabled && style == 3)
        return refused(me,
                       QStringLiteral("the list has no lessons: order 3 (课程) is not offered"));

    // The two fields follow each other as they do in the dialog: the one
    // given drives, the other is computed; a value that is no whole number
    // is left for the generation to refuse.
    const int count = choice.listWordCount;
    // The given field is rewritten to its clamped value and the other field is computed from it.
    // If the given text is no whole number, both texts stay as typed.
    if (byDays) {
        if (const auto d = ParseWholeNumber(daysText)) {
            const int days = ClampPlanValue(*d, count);
            daysText = QString::number(days);
            wordsText = QString::number(WordsForDays(count, days));
        }
    } else if (const auto w = ParseWholeNumber(wordsText)) {
        const int words = ClampPlanValue(*w, count);
        wordsText = QString::number(words);
        daysText = QString::number(DaysForWords(count, words));
    }

    // Choosing "乱序" gives the words without a random number one; kept only
    // when the plan is written.
    Transaction tx(db);
    // Random numbers are assigned only when both fields are whole numbers, so a plan that
    // generation will refuse on its fields leaves them alone.
    if (style == 2 && ParseWholeNumber(daysText) && ParseWholeNumber(wordsText))
        AssignRandomNumbers(db);
    const auto units = GenerateStudyPlan(state, db, planIni, clock, prompter,
                                         {*entry, count, daysText, wordsText, style});
    if (!units)
        return 1;
    // Every return between the Transaction and this commit leaves the random numbers and the plan
    // uncommitted.
    tx.commit();
    QString out;
    // Each line holds the unit number, first and last record, and first and last value, with tabs
    // and line breaks in the values blanked.
    for (const UnitSpan& u : *units)
        out += QStringLiteral("%1\t%2\t%3\t%4\t%5\n")
                   .arg(u.unit)
                   .arg(u.firstRecord)
                   .arg(u.lastRecord)
                   .arg(field(u.first), field(u.last));
    writeUtf8(out);
    return 0;
}

// The plan as "背单词" starts it: its list and order, and today's plan day.
bool openPlan(CliSession& session, const Clock& clock, IniFile& planIni, StudyPlan& plan) {
    AppState& state = session.state;
    // An existing plan sets the session's list (keeping the current index if the plan has none),
    // name and sort style, sets StyleType to 1 and clears the last word-set condition. The plan
    // day is computed even when there is no plan.
    plan = ReadStudyPlan(planIni, clock);
    if (plan.exists) {
        state.WordListIndex = plan.LearnListIndex.value_or(state.WordListIndex);
        state.WordListName = plan.LearnWordBase;
        state.SortStyle = plan.LearnStyle;
        state.StyleType = 1;
        state.JanWord.LastWordSetCondition.clear();
    }
    state.PlanDay = ComputePlanDay(plan, clock.today()).planDay;
    return plan.exists;
}

// Accepts the four plan marks, or any text ParseWholeNumber reads as a unit number.
bool knownSelection(const QString& selection) {
    if (selection == PlanMark::NewAndDue || selection == PlanMark::DueOnly ||
        selection == PlanMark::WholeList || selection == PlanMark::CatchUp)
        return true;
    return ParseWholeNumber(selection).has_value();
}

// Needs a generated plan, else it is refused with 1. With --window it prints the review window's
// label and memo lines. Otherwise it opens the units --select chooses, ★☆ by default, and prints
// the plan day, the units and each word's WordID and Word.
int due(const CliContext& context, const QStringList& args) {
    const QString me = QStringLiteral("due");
    CliClock clock;
    QString selection = PlanMark::NewAndDue;
    bool window = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args.at(i);
        const CliListChoice::Take today = clock.take(args, i);
        if (today == CliListChoice::Take::Taken)
            continue;
        if (today == CliListChoice::Take::Bad)
            return badArgument(me, QStringLiteral("--today needs a date YYYY-MM-DD"));
        // The value is checked before it is consumed, so an unknown selection makes --select
        // itself the bad argument.
        if (a == QLatin1String("--select") && i + 1 < args.size() &&
            knownSelection(args.at(i + 1))) {
            selection = args.at(++i);
        } else if (a == QLatin1String("--window")) {
            window = true;
        } else {
            return badArgument(me, QStringLiteral("bad argument ") + a +
                                       QStringLiteral(" (--select ★☆, ☆☆, 全部单词, 补习 or a "
                                                      "unit number)"));
        }
    }

    CliSession session;
    if (!session.open(context))
        return 1;
    IniFile planIni(WordUnitIniPath(session.state.AppDir));
    StudyPlan plan;
    if (!openPlan(session, clock, planIni, plan))
        return refused(me, QStringLiteral("no study plan has been generated"));
    AppState& state = session.state;
    Database& db = session.dm->database();
    if (window) {
        const ReviewTexts texts = BuildReviewTexts(db, state, plan, clock.today());
        writeUtf8(texts.label1 + QLatin1Char('\n') + texts.memo1.join(QLatin1Char('\n')) +
                  QLatin1Char('\n'));
        return 0;
    }
    CurrentList& list = session.dm->TntWord_Q;
    // The Units line joins the chosen unit numbers with commas, or shows the selection's unit name
    // when no numbers came back.
    const PlanSelection chosen = OpenPlanUnits(state, list, plan, selection);
    QStringList units;
    for (int u : chosen.units)
        units << QString::number(u);
    QString out = QStringLiteral("PlanDay\t%1\nUnits\t%2\n")
                      .arg(state.PlanDay)
                      .arg(units.isEmpty() ? field(chosen.unitName) : units.join(QLatin1Char(',')));
    list.walk({QStringLiteral("WordID"), QStringLiteral("Word")},
              [&](const CurrentList::WalkRow& row) {
                  out += row.value(0).toString() + QLatin1Char('\t') +
                         field(row.value(1).toString()) + QLatin1Char('\n');
                  return true;
              });
    writeUtf8(out);
    return 0;
}

// Accepts only --today. openPlan's result is ignored, so the menu is built from the plan state
// even when no plan exists.
int menu(const CliContext& context, const QStringList& args) {
    const QString me = QStringLiteral("menu");
    CliClock clock;
    for (int i = 0; i < args.size(); ++i) {
        const CliListChoice::Take today = clock.take(args, i);
        if (today != CliListChoice::Take::Taken)
            return badArgument(me, QStringLiteral("bad argument ") + args.at(i));
    }
    CliSession session;
    if (!session.open(context))
        return 1;
    IniFile planIni(WordUnitIniPath(session.state.AppDir));
    StudyPlan plan;
    openPlan(session, clock, planIni, plan);
    QString out;
    for (const MenuEntry& e : MakeWordUnitMenu(plan, session.state.PlanDay))
        out += QString::number(e.tag) + QLatin1Char('\t') + e.caption + QLatin1Char('\n');
    writeUtf8(out);
    return 0;
}

// The first argument names the subcommand, and the rest is passed on without it.
int runPlan(const CliContext& context) {
    const QStringList& args = context.args;
    const QString sub = args.value(0);
    const QStringList rest = args.mid(1);
    if (sub == QLatin1String("generate"))
        return generate(context, rest);
    if (sub == QLatin1String("due"))
        return due(context, rest);
    if (sub == QLatin1String("menu"))
        return menu(context, rest);
    QTextStream(stderr) << "quorvel-cli plan: give generate, due or menu\n";
    return 2;
}

const CliRegistration registration({
    QStringLiteral("plan"),
    QStringLiteral("plan generate --list N (--days D | --words W) [--order S] [--today T] | "
                   "plan due [--today T] [--select SEL] [--window] | plan menu [--today T]"),
    QStringLiteral(
        "The study plan in WordUnit.ini. generate: cut list N into D days (or W words a day) in "
        "order S (0 A-Z, 1 Z-A, 2 random, 3 lessons) and print per unit its number, first and "
        "last record and first and last value. due: today's plan day, the units SEL selects "
        "(★☆ by default, ☆☆, 全部单词, 补习 or a unit) and their words (WordID, Word), or with "
        "--window the review window's texts. menu: the unit menu, tag and caption per entry. "
        "T (YYYY-MM-DD) stands for today."),
    runPlan,
});

} // namespace
