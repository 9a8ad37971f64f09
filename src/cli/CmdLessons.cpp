// quorvel-cli lessons: the lesson menu of a list, or the words of one lesson.
#include "cli/CliCommand.h"
#include "cli/CliSession.h"
#include "plan/PlanGeneration.h"
#include "plan/UnitsAndLessons.h"
#include "store/CurrentList.h"
#include "store/ListStatements.h"

#include <QTextStream>

#include <cstdio>
#include <optional>

namespace {

// Tab, LF and CR become blanks, so "a\nb" prints as "a b" in one tab-separated field.
QString field(QString text) {
    for (QChar& c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return text;
}

// Without --lesson it prints the lesson menu built from the list's highest lesson code, one tag
// and caption per line. With --lesson K it opens that lesson and prints WordID, Word and Lesson
// per row. Exit code 2 is for usage or an unknown list.
int runLessons(const CliContext& context) {
    QTextStream err(stderr);
    const QStringList& args = context.args;
    CliListChoice choice;
    std::optional<int> lesson;
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args.at(i);
        if (a == QLatin1String("--index") && choice.take(args, i) == CliListChoice::Take::Taken)
            continue;
        // --lesson needs a following value that ParseWholeNumber accepts and that is at most 99.
        // Otherwise the error names the option, because a still holds "--lesson".
        if (a == QLatin1String("--lesson") && i + 1 < args.size()) {
            const auto n = ParseWholeNumber(args.at(++i));
            if (n && *n <= 99) {
                lesson = *n;
                continue;
            }
        }
        err << "quorvel-cli lessons: bad argument " << a << " (--index I, --lesson 0 to 99)\n";
        return 2;
    }

    CliSession session;
    if (!session.open(context))
        return 1;
    AppState& state = session.state;
    choice.applyTo(state);
    TJanWord& jan = state.JanWord;
    // The condition is stored on state.JanWord, and state is later passed to OpenLesson with it.
    jan.ListCondition = BuildListCondition(state.WordListIndex);
    if (jan.ListCondition.isEmpty()) {
        err << "quorvel-cli lessons: no list has index " << state.WordListIndex << "\n";
        return 2;
    }
    // The highest lesson code of the list drives both the menu and the lesson opened below.
    const QString code = MaxLessonCode(session.dm->database(), jan.ListCondition);
    QString out;
    if (!lesson) {
        for (const MenuEntry& e : BuildLessonMenu(code))
            out += QString::number(e.tag) + QLatin1Char('\t') + e.caption + QLatin1Char('\n');
    } else {
        // OpenLesson receives a caption in this form: 0 gives 全部课程, and 7 gives "第 7 课".
        const QString caption =
            *lesson == 0 ? QStringLiteral("全部课程") : QStringLiteral("第 %1 课").arg(*lesson);
        CurrentList& list = session.dm->TntWord_Q;
        OpenLesson(state, list, caption, code);
        // Columns are read by position in the order listed. WordID is not cleaned, and returning
        // true keeps the walk going to the last row.
        list.walk({QStringLiteral("WordID"), QStringLiteral("Word"), QStringLiteral("Lesson")},
                  [&](const CurrentList::WalkRow& row) {
                      out += row.value(0).toString() + QLatin1Char('\t') +
                             field(row.value(1).toString()) + QLatin1Char('\t') +
                             field(row.value(2).toString()) + QLatin1Char('\n');
                      return true;
                  });
    }
    const QByteArray bytes = out.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    return 0;
}

const CliRegistration registration({
    QStringLiteral("lessons"),
    QStringLiteral("lessons [--index I] [--lesson K]"),
    QStringLiteral("The lesson menu of list I (default: the stored list), tag and caption per "
                   "entry; with --lesson K the words lesson K opens (0: all lessons): WordID, "
                   "Word and Lesson."),
    runLessons,
});

} // namespace
