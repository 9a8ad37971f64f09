// quorvel-cli batch: the maintainer's batch tools on the current list or the
// whole word table, every question answered yes.
#include "cli/CliCommand.h"
#include "cli/CliSession.h"
#include "common/Prompter.h"
#include "maintenance/BatchTools.h"
#include "maintenance/WordListFile.h"
#include "store/CurrentList.h"
#include "store/Database.h"
#include "store/ListStatements.h"

#include <csignal>
#include <cstdio>
#include <optional>

namespace {

const char* const kUsage =
    "usage: quorvel-cli batch TOOL [--index N] [--sort S] [--letter L] ARGS\n"
    "  TOOL: clear-levels | clear-counts | clear-edit-flags | replace FIELD FIND REPLACEMENT |\n"
    "        assign TARGET SOURCE | dedupe | random | word-width |\n"
    "        lesson-marks --set|--clear FIRST LAST | repeats | delete-empty FIELD |\n"
    "        tidy-similar FILE\n";

// Set by the SIGINT handler and read by the progress callback of each tool. Using sig_atomic_t
// keeps the write from inside a handler well defined.
volatile std::sig_atomic_t g_stop = 0;

extern "C" void stopBatch(int) {
    g_stop = 1;
    // Restoring the default handler means a second Ctrl-C ends the process at once.
    std::signal(SIGINT, SIG_DFL);
}

// The command has nobody to ask: every question is answered yes, and the
// completion notes say nothing the summary line does not.
class YesPrompter final : public Prompter {
public:
    void information(const QString&, const QString&) override {}
    void warning(const QString&, const QString&) override {}
    void error(const QString&, const QString&) override {}
    bool question(const QString&, const QString&) override { return true; }
};

QString oneLine(QString text) {
    // Tabs are blanked too, because the output lines separate their fields with tabs.
    for (QChar& c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return text;
}

void printError(const QString& text) {
    QString line = text.trimmed();
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    // Flushing standard output first keeps the error after any result lines when both streams
    // share a terminal.
    std::fflush(stdout);
    std::fprintf(stderr, "quorvel-cli batch: %s\n", line.toUtf8().constData());
}

// Status 2 marks a usage error, distinct from status 1 for a run that failed.
int bad(const QString& what) {
    std::fprintf(stderr, "quorvel-cli batch: %s\n%s", what.toUtf8().constData(), kUsage);
    return 2;
}

// The number of arguments after the tool's name.
std::optional<int> argumentCount(const QString& tool) {
    static const QStringList none = {
        QStringLiteral("clear-levels"),     QStringLiteral("clear-counts"),
        QStringLiteral("clear-edit-flags"), QStringLiteral("dedupe"),
        QStringLiteral("random"),           QStringLiteral("word-width"),
        QStringLiteral("repeats")};
    // A tool not named in any of these tests gives nullopt, which runBatch reports as unknown.
    if (none.contains(tool))
        return 0;
    if (tool == QLatin1String("replace"))
        return 3;
    if (tool == QLatin1String("assign") || tool == QLatin1String("lesson-marks"))
        return 2;
    if (tool == QLatin1String("delete-empty") || tool == QLatin1String("tidy-similar"))
        return 1;
    return std::nullopt;
}

int runBatch(const CliContext& context) {
    const QStringList& args = context.args;
    if (args.isEmpty())
        return bad(QStringLiteral("no tool"));
    const QString tool = args.first();
    const std::optional<int> wanted = argumentCount(tool);
    if (!wanted)
        return bad(QStringLiteral("unknown tool ") + tool);
    CliListChoice choice;
    std::optional<bool> mark;
    QStringList values;
    // Scanning starts after the tool name, so list options may appear anywhere among the values.
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args.at(i);
        const CliListChoice::Take taken = choice.take(args, i);
        if (taken == CliListChoice::Take::Taken)
            continue;
        if (taken == CliListChoice::Take::Bad)
            return bad(QStringLiteral("bad ") + a);
        // Only the first --set or --clear of lesson-marks is taken. A second one falls through to
        // the next test and is a bad argument.
        if (tool == QLatin1String("lesson-marks") &&
            (a == QLatin1String("--set") || a == QLatin1String("--clear")) && !mark) {
            mark = a == QLatin1String("--set");
        } else if (a.startsWith(QLatin1String("--")) && a.size() > 2) {
            return bad(QStringLiteral("bad argument ") + a);
        } else {
            values << a;
        }
    }
    // The count is checked after parsing, so "replace A B" is refused before the data folder is
    // touched.
    if (values.size() != *wanted)
        return bad(QStringLiteral("%1 takes %2 arguments").arg(tool).arg(*wanted));
    if (tool == QLatin1String("lesson-marks") && !mark)
        return bad(QStringLiteral("lesson-marks needs --set or --clear"));

    // The session is opened only once the arguments are known to be good.
    CliSession session;
    if (!session.open(context))
        return 1;
    AppState& state = session.state;
    choice.applyTo(state);
    Database& db = session.dm->database();
    YesPrompter yes;

    QStringList out;
    // g_stop is reset before the handler is installed, so each run starts unstopped.
    g_stop = 0;
    std::signal(SIGINT, stopBatch);
    try {
        if (tool == QLatin1String("tidy-similar")) {
            const std::optional<QString> text = ReadWordListFile(values.first());
            if (!text) {
                // Each early return puts the default SIGINT handler back first.
                std::signal(SIGINT, SIG_DFL);
                printError(WordListFileRefusal(values.first()));
                return 1;
            }
            // Removing CRs before splitting gives a CR LF file the same lines as an LF file.
            const QStringList lines = FormLines(QString(*text).remove(QLatin1Char('\r')));
            // This tool works from the condition built from the chosen list index, not from an
            // opened current list.
            out = TidySimilarForms(db, BuildListCondition(state.WordListIndex), lines);
        } else {
            // The tools of the list work on the list the program would open;
            // the command line always opens it from the word table.
            CurrentList& list = session.dm->TntWord_Q;
            OpenCurrentListStatement(state, list, choice.source());
            // The scope covers exactly the row ids of the opened list. Its callback returns false
            // once Ctrl-C has set g_stop, which lets the tool stop.
            const BatchScope scope{db, yes, list.rowIds(), [](int, int) { return g_stop == 0; }};
            // %1 is filled with the outcome's count at the end; the tools that delete or find
            // replace the wording.
            QString summary = QStringLiteral("changed: %1");
            BatchOutcome outcome;
            if (tool == QLatin1String("clear-levels")) {
                outcome = ClearLevels(scope);
            } else if (tool == QLatin1String("clear-counts")) {
                outcome = ClearShowCounts(scope);
            } else if (tool == QLatin1String("clear-edit-flags")) {
                outcome = ClearEditFlags(scope);
            } else if (tool == QLatin1String("replace")) {
                outcome = ReplaceInField(scope, values.at(0), values.at(1), values.at(2));
                for (const QString& line : outcome.lines)
                    out << oneLine(line);
            } else if (tool == QLatin1String("assign")) {
                outcome = AssignField(scope, values.at(0), values.at(1));
            } else if (tool == QLatin1String("dedupe")) {
                outcome = DeleteRepeatedWords(scope, false);
                for (const QString& line : outcome.details)
                    out << line.section(QLatin1Char('\t'), 0, 0) + QLatin1Char('\t') +
                               oneLine(line.section(QLatin1Char('\t'), 1));
                summary = QStringLiteral("deleted: %1");
            } else if (tool == QLatin1String("random")) {
                outcome = DrawRandomNumbers(scope);
            } else if (tool == QLatin1String("word-width")) {
                outcome = SetWordWidths(scope);
            } else if (tool == QLatin1String("lesson-marks")) {
                outcome = SetLessonMarks(
                    scope, *mark ? QStringLiteral("增加课程标志") : QStringLiteral("取消课程标志"),
                    values.at(0), values.at(1), *mark);
            } else if (tool == QLatin1String("repeats")) {
                outcome = FindRepeatedWords(scope);
                for (qsizetype i = 0; i < outcome.lines.size(); ++i)
                    out << oneLine(outcome.lines.at(i)) + QLatin1Char('\t') +
                               outcome.details.at(i).section(QLatin1Char('\t'), -1);
                summary = QStringLiteral("found: %1");
            } else if (tool == QLatin1String("delete-empty")) {
                outcome =
                    DeleteEmptyRecords(scope, QStringLiteral("Delete From Words"), values.first());
                summary = QStringLiteral("deleted: %1");
            }
            // The summary is always the last line; for example, dedupe deleting three words ends
            // with "deleted: 3".
            out << summary.arg(outcome.count);
        }
    } catch (const BatchError& e) {
        std::signal(SIGINT, SIG_DFL);
        printError(e.message());
        return 1;
    } catch (const SqlError& e) {
        std::signal(SIGINT, SIG_DFL);
        printError(e.message());
        return 1;
    }
    std::signal(SIGINT, SIG_DFL);
    // Lines are joined with LF and end with one, but an empty result writes nothing at all.
    QString text = out.join(QLatin1Char('\n'));
    if (!out.isEmpty())
        text += QLatin1Char('\n');
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    // A failed flush means the results did not reach standard output, so the run reports failure
    // even though the tool has finished.
    if (std::fflush(stdout) != 0) {
        std::fprintf(stderr, "quorvel-cli batch: the results could not be written\n");
        return 1;
    }
    return 0;
}

const CliRegistration registration({
    QStringLiteral("batch"),
    QStringLiteral("batch TOOL [--index N] [--sort S] [--letter L] ARGS"),
    QStringLiteral(
        "Run a maintenance tool, answering its question with yes: clear-levels, clear-counts, "
        "clear-edit-flags, replace FIELD FIND REPLACEMENT, assign TARGET SOURCE, dedupe, random, "
        "word-width, lesson-marks --set|--clear FIRST LAST, repeats, delete-empty FIELD, "
        "tidy-similar FILE. Each tool changes everything or nothing; prints its lines and "
        "changed:/deleted:/found: N."),
    runBatch,
});

} // namespace
