// quorvel-cli import: the import dialog's import of a word list file.
#include "cli/CliCommand.h"
#include "cli/CliSession.h"
#include "maintenance/ImportTarget.h"
#include "maintenance/ListNames.h"
#include "maintenance/WordImport.h"
#include "maintenance/WordListFile.h"
#include "settings/IniFile.h"
#include "store/Database.h"
#include "store/ListStatements.h"

#include <QElapsedTimer>

#include <csignal>
#include <cstdio>
#include <optional>

namespace {

// Printed by bad() after each usage message.
const char* const kUsage =
    "usage: quorvel-cli import [--index N] [--mode all|list|append] [--into list|1|2|3|4|none] "
    "[--clear] [--phonetic] [--sex] [--meaning] [--english] [--lesson] [--extra FIELD] "
    "[--encoding auto|gbk|utf-8|utf-16le|utf-16be] [--progress] FILE\n";

// volatile sig_atomic_t is the type a signal handler may write. The import's progress callback
// reads it.
volatile std::sig_atomic_t g_stop = 0;

// Only raises the flag. The import sees it when the progress callback returns false.
extern "C" void stopImport(int) {
    g_stop = 1;
    // A second Ctrl-C ends the program at once; the open transaction is
    // then thrown away by the database.
    std::signal(SIGINT, SIG_DFL);
}

// stdout is flushed first so the error follows any output already written. Line breaks become
// blanks so the message stays on one line.
void printError(const QString& text) {
    QString line = text.trimmed();
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    std::fflush(stdout);
    std::fprintf(stderr, "quorvel-cli import: %s\n", line.toUtf8().constData());
}

// Returns 2 so every usage failure can be written as return bad(...).
int bad(const QString& what) {
    std::fprintf(stderr, "quorvel-cli import: %s\n%s", what.toUtf8().constData(), kUsage);
    return 2;
}

// Options are parsed and checked before the session opens. The session then resolves the list
// condition and target item, reads and splits the file, and runs the import under a Ctrl-C
// handler. Finally it writes the result lines. Exit codes: 2 for usage, 1 for read, import or
// write failures, 0 otherwise.
int runImport(const CliContext& context) {
    CliListChoice choice;
    ImportChoices choices;
    std::optional<QString> into;
    std::optional<QString> file;
    WordListEncoding encoding = WordListEncoding::Auto;
    bool progress = false;
    const QStringList& args = context.args;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        // Options that take a value only match when one follows. For example, a trailing "--mode"
        // falls to the last branch and is reported as a bad argument.
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--index")) {
            if (choice.take(args, i) != CliListChoice::Take::Taken)
                return bad(QStringLiteral("bad --index"));
        } else if (a == QLatin1String("--mode") && hasValue) {
            const QString m = args.at(++i);
            if (m == QLatin1String("all"))
                choices.mode = ImportMode::AllWords;
            else if (m == QLatin1String("list"))
                choices.mode = ImportMode::CurrentList;
            else if (m == QLatin1String("append"))
                choices.mode = ImportMode::Append;
            else
                return bad(QStringLiteral("bad mode ") + m);
        } else if (a == QLatin1String("--into") && hasValue) {
            // The name is only checked here. It is turned into an item number after the targets
            // are known.
            into = args.at(++i);
            static const QStringList items = {QStringLiteral("list"), QStringLiteral("1"),
                                              QStringLiteral("2"),    QStringLiteral("3"),
                                              QStringLiteral("4"),    QStringLiteral("none")};
            if (!items.contains(*into))
                return bad(QStringLiteral("bad target ") + *into);
        } else if (a == QLatin1String("--clear")) {
            choices.clearBeforeImport = true;
        } else if (a == QLatin1String("--phonetic")) {
            choices.phoneticSymbol = true;
        } else if (a == QLatin1String("--sex")) {
            choices.wordSex = true;
        } else if (a == QLatin1String("--meaning")) {
            // 解释| and 覆盖原有单词定义 are one option.
            choices.meaning = choices.overrideMeanings = true;
        } else if (a == QLatin1String("--english")) {
            choices.englishMeanings = true;
        } else if (a == QLatin1String("--lesson")) {
            choices.lesson = true;
        } else if (a == QLatin1String("--extra") && hasValue) {
            choices.extraField = args.at(++i);
            // An --extra value that is empty or only blanks is refused.
            if (choices.extraField.trimmed().isEmpty())
                return bad(QStringLiteral("empty --extra"));
        } else if (a == QLatin1String("--encoding") && hasValue) {
            // Lowercased first, so "UTF-8" and "utf-8" are the same choice.
            const QString e = args.at(++i).toLower();
            if (e == QLatin1String("auto"))
                encoding = WordListEncoding::Auto;
            else if (e == QLatin1String("gbk"))
                encoding = WordListEncoding::Gbk;
            else if (e == QLatin1String("utf-8"))
                encoding = WordListEncoding::Utf8;
            else if (e == QLatin1String("utf-16le"))
                encoding = WordListEncoding::Utf16LE;
            else if (e == QLatin1String("utf-16be"))
                encoding = WordListEncoding::Utf16BE;
            else
                return bad(QStringLiteral("bad encoding ") + e);
        } else if (a == QLatin1String("--progress")) {
            progress = true;
        } else if (!a.startsWith(QLatin1String("--")) && !file) {
            file = a;
        } else {
            return bad(QStringLiteral("bad argument ") + a);
        }
    }
    if (!file)
        return bad(QStringLiteral("no file"));
    // This combination is refused before the database is opened.
    if (choices.mode == ImportMode::CurrentList && choices.clearBeforeImport)
        return bad(QStringLiteral("--clear cannot go with --mode list"));

    CliSession session;
    if (!session.open(context))
        return 1;
    AppState& state = session.state;
    choice.applyTo(state);
    // An empty condition means the index names no list. Then -1 is passed to ImportTargetsFor as
    // the list index.
    const QString listCondition = BuildListCondition(state.WordListIndex);
    choices.listCondition = listCondition;

    IniFile ini(state.AppDir + QStringLiteral("Quorvel.ini"));
    const ImportTargets targets =
        ImportTargetsFor(listCondition.isEmpty() ? -1 : state.WordListIndex, state.StyleType == 2,
                         ReadSysWordList(ini), ReadUserListNames(ini));
    // Without --into, the item preselected by the targets is used.
    int item = targets.selected;
    if (into) {
        if (*into == QLatin1String("none")) {
            item = -1;
        } else if (*into == QLatin1String("list")) {
            if (!targets.hasListItem)
                return bad(QStringLiteral("the current list is no system list"));
            item = 0;
        } else {
            // The numbers 1 to 4 count the items after the list item when one exists. For example,
            // --into 2 gives item 2-1+1 = 2 with a list item, and 2-1+0 = 1 without one.
            item = into->toInt() - 1 + (targets.hasListItem ? 1 : 0);
        }
    }
    choices.targetFlagField = ImportTargetFlag(targets, item, listCondition);

    // An empty optional means the file could not be read in this encoding. The refusal text is
    // built from the file name.
    const std::optional<QString> text = ReadWordListFile(*file, encoding);
    if (!text) {
        printError(WordListFileRefusal(*file));
        return 1;
    }
    const QStringList lines = SplitWordListLines(*text);
    // A file without importable lines is refused before any database work.
    if (!HasImportLines(lines)) {
        printError(NoImportLinesMessage());
        return 1;
    }

    QStringList results;
    QElapsedTimer shown;
    shown.start();
    // The flag is reset for this run, and the handler is installed only around the import.
    g_stop = 0;
    std::signal(SIGINT, stopImport);
    try {
        RunWordImport(
            session.dm->database(), choices, lines,
            [&](const ImportCounts& counts) {
                if (progress && shown.elapsed() >= 100) {
                    std::fprintf(stderr, "%s\n", ImportCounterText(counts).toUtf8().constData());
                    shown.restart();
                }
                return g_stop == 0;
            },
            [&](const QStringList& block) { results += block; });
    } catch (const ImportError& e) {
        // The default Ctrl-C action is restored on this path too before the message is printed and
        // exit code 1 is returned.
        std::signal(SIGINT, SIG_DFL);
        printError(e.message());
        return 1;
    }
    std::signal(SIGINT, SIG_DFL);
    // Lines are joined and given one trailing break, so empty results still print a single "\n".
    QString out = results.join(QLatin1Char('\n'));
    out += QLatin1Char('\n');
    const QByteArray bytes = out.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    // A failed flush, for example on a full disk or a closed pipe, gives exit code 1 even though
    // the import ran.
    if (std::fflush(stdout) != 0) {
        std::fprintf(stderr, "quorvel-cli import: the results could not be written\n");
        return 1;
    }
    return 0;
}

const CliRegistration registration({
    QStringLiteral("import"),
    QStringLiteral("import [--index N] [--mode all|list|append] [--into list|1|2|3|4|none] "
                   "[--clear] [--phonetic] [--sex] [--meaning] [--english] [--lesson] "
                   "[--extra FIELD] [--encoding E] [--progress] FILE"),
    QStringLiteral("Import a word list file as the import dialog does: update or append each "
                   "line's word and mark it in the target list, all or nothing; prints the "
                   "Update:/Append: lines and the two counts."),
    runImport,
});

} // namespace
