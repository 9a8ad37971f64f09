// quorvel-cli roots and morphemes: the root meaning line, the same-root list
// and the morpheme analysis of a word, as the learning window shows them.
#include "cli/CliCommand.h"
#include "cli/CliSession.h"
#include "enrichment/Roots.h"
#include "store/Database.h"
#include "store/Dataset.h"
#include "store/ListStatements.h"

#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>

namespace {

// A value as one output field: a tab or line break inside it becomes a blank.
QString field(const QString& value) {
    // The loop edits this copy through a reference, and a carriage return is blanked like a line
    // break, so a stored "a\r\nb" prints as "a  b" and stays on one tab-separated line.
    QString text = value;
    for (QChar& c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return text;
}

// Writes the whole text as UTF-8 in one call and returns the command's exit code: 0, or 1 when
// flushing stdout fails; command only names the command in the error message.
int writeOut(const QString& lines, const char* command) {
    const QByteArray bytes = lines.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    if (std::fflush(stdout) != 0) {
        std::fprintf(stderr, "quorvel-cli %s: the results could not be written\n", command);
        return 1;
    }
    return 0;
}

// Exit codes are 2 for a usage error and 1 when the session cannot open; otherwise writeOut
// decides. A leading "--" lets a word that starts with "--" through: "morphemes -- --x" analyses
// "--x", while "morphemes --x" prints the usage.
int runMorphemes(const CliContext& context) {
    QTextStream err(stderr);
    QStringList args = context.args;
    const bool separated = !args.isEmpty() && args.first() == QLatin1String("--");
    if (separated)
        args.removeFirst();
    // Exactly one word must remain after the optional separator.
    if (args.size() != 1 || (!separated && args.first().startsWith(QLatin1String("--")))) {
        err << "usage: quorvel-cli morphemes [--] WORD\n";
        return 2;
    }
    // The session opens only after the arguments pass, so a usage error never touches the data
    // folder.
    CliSession session;
    if (!session.open(context))
        return 1;
    QString lines;
    // Each morpheme line becomes one output line; an empty analysis prints nothing and still exits
    // 0.
    for (const MorphemeLine& l : AnalyseMorphemes(session.dm->database(), args.first()))
        lines += field(l.line()) + QLatin1Char('\n');
    return writeOut(lines, "morphemes");
}

// Parses the arguments, reads the word's two roots, prints their meaning line and then the
// same-root words.
int runRoots(const CliContext& context) {
    QTextStream err(stderr);
    const char* const usage = "usage: quorvel-cli roots [--range FLAGS] [--] WORD\n";
    QString range;
    QString word;
    bool haveWord = false;
    // Cleared by "--"; after it, even an argument such as "--range" is taken as the word.
    bool options = true;
    const QStringList& args = context.args;
    // Exactly twenty characters, each 0 or 1, e.g. "10000000000000000000"; static, so it is
    // compiled once.
    static const QRegularExpression flags(QStringLiteral("^[01]{20}$"));
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (options && a == QLatin1String("--range")) {
            // A --range with no following value, or with a value that is not twenty 0/1
            // characters, is a usage error.
            if (i + 1 >= args.size() || !flags.match(args.at(i + 1)).hasMatch()) {
                err << "quorvel-cli roots: --range takes twenty characters 0 or 1\n" << usage;
                return 2;
            }
            // The pre-increment consumes the flags so they are not read again as the word.
            range = args.at(++i);
        } else if (options && a == QLatin1String("--")) {
            options = false;
        } else if (options && a.startsWith(QLatin1String("--"))) {
            err << "quorvel-cli roots: bad argument " << a << "\n" << usage;
            return 2;
        } else if (!haveWord) {
            word = a;
            haveWord = true;
        } else {
            err << "quorvel-cli roots: one word only\n" << usage;
            return 2;
        }
    }
    // An empty argument ("") counts as no word.
    if (!haveWord || word.isEmpty()) {
        err << usage;
        return 2;
    }

    CliSession session;
    if (!session.open(context))
        return 1;
    Database& db = session.dm->database();
    Statement st = db.prepare(QStringLiteral("select Root, Root_ from Words where Word = :Word"));
    st.bind(QStringLiteral(":Word"), word);
    // Only the first matching row is read; no row at all means the spelling is unknown and the
    // command exits 1.
    if (!st.step()) {
        err << "quorvel-cli roots: no word " << field(word) << "\n";
        return 1;
    }
    // Trimmed so padding stored around a root does not reach RootMeanings or the same-root query.
    const QString root1 = st.text(0).trimmed();
    const QString root2 = st.text(1).trimmed();
    // Replaces the lookup statement with an empty one once its two values are copied, before
    // further queries run on db.
    st = Statement();

    const RootMeaningLine line = RootMeanings(db, root1, root2);
    // First output line: root1, meaning1, root2, meaning2, joined by tabs.
    QString out = QStringList{field(line.root1), field(line.meaning1), field(line.root2),
                              field(line.meaning2)}
                      .join(QLatin1Char('\t')) +
                  QLatin1Char('\n');
    Dataset& words = session.dm->TntSameRootWord_Q;
    // Flags given with --range take the place of the RootWordList setting; with no --range the
    // setting is used.
    OpenSameRootWords(
        words, BuildRootListCondition(range.isEmpty() ? session.settings.RootWordList : range),
        root1, root2);
    // Column indexes are looked up by name once; each row then prints WordID, a tab and Word.
    const int id = words.fieldIndex(QStringLiteral("WordID"));
    const int spelling = words.fieldIndex(QStringLiteral("Word"));
    for (int row = 0; row < words.recordCount(); ++row)
        out += field(words.valueAt(row, id).toString()) + QLatin1Char('\t') +
               field(words.valueAt(row, spelling).toString()) + QLatin1Char('\n');
    return writeOut(out, "roots");
}

// Built at namespace scope with the command name, its synopsis, its help text and the function
// that runs it.
const CliRegistration morphemes({
    QStringLiteral("morphemes"),
    QStringLiteral("morphemes WORD"),
    QStringLiteral("The edit page's morpheme analysis of WORD: every \"Factor --> meaning\" line, "
                   "then every \"Word ==> meaning\" line (nothing for a word whose sound key is "
                   "not 3 to 30 characters long)."),
    runMorphemes,
});

const CliRegistration roots({
    QStringLiteral("roots"),
    QStringLiteral("roots [--range FLAGS] WORD"),
    QStringLiteral("The first word spelled WORD: its two roots and their meanings on one line "
                   "(tab-separated), then WordID, a tab and Word of each same-root word in the "
                   "range of RootWordList or of the twenty 0/1 FLAGS."),
    runRoots,
});

} // namespace
