// quorvel-cli group: word grouping ("单词分组") as the export page's button does it.
#include "cli/CliCommand.h"
#include "cli/CliSession.h"
#include "plan/PlanFile.h"
#include "plan/UnitsAndLessons.h"
#include "settings/IniFile.h"
#include "store/ListStatements.h"

#include <QTextStream>

#include <cstdio>

namespace {

// Tab, LF and CR become blanks so a word cannot break the tab-separated, one-line-per-unit output.
// For example, "a\tb" becomes "a b".
QString field(QString text) {
    for (QChar& c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return text;
}

// The only option accepted is --index. Exactly one bare argument is required, the unit count, and
// it is passed on as text without being parsed here.
int runGroup(const CliContext& context) {
    QTextStream err(stderr);
    const QStringList& args = context.args;
    CliListChoice choice;
    QString units;
    bool haveUnits = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args.at(i);
        // take is called only for "--index". A bad or missing index value falls through to the
        // error below.
        if (a == QLatin1String("--index") && choice.take(args, i) == CliListChoice::Take::Taken)
            continue;
        if (!a.startsWith(QLatin1String("--")) && !haveUnits) {
            units = a;
            haveUnits = true;
            continue;
        }
        err << "quorvel-cli group: bad argument " << a << "\n";
        return 2;
    }
    if (!haveUnits) {
        err << "quorvel-cli group: give the number of units\n";
        return 2;
    }

    CliSession session;
    if (!session.open(context))
        return 1;
    AppState& state = session.state;
    choice.applyTo(state);
    const QString condition = BuildListCondition(state.WordListIndex);
    // An empty condition means the index matches no list, which is reported as a usage error with
    // exit code 2.
    if (condition.isEmpty()) {
        err << "quorvel-cli group: no list has index " << state.WordListIndex << "\n";
        return 2;
    }
    // The plan file's path is derived from AppDir. The spans are computed from the database rows
    // that match the list condition.
    IniFile planIni(WordUnitIniPath(state.AppDir));
    OneLinePrompter prompter;
    const auto spans =
        DivideListIntoUnits(session.dm->database(), planIni, prompter, condition, units);
    // An empty optional means the division failed, and the command exits with 1 without printing a
    // result.
    if (!spans)
        return 1;
    QString out;
    for (const UnitSpan& u : *spans)
        out += QStringLiteral("%1\t%2\t%3\n").arg(u.unit).arg(field(u.first), field(u.last));
    const QByteArray bytes = out.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    return 0;
}

const CliRegistration registration({
    QStringLiteral("group"),
    QStringLiteral("group N [--index I]"),
    QStringLiteral("Cut list I (default: the stored list), in word order, into N units written to "
                   "WordUnit.ini, and print per unit its number, first and last word."),
    runGroup,
});

} // namespace
