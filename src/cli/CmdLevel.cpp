// quorvel-cli level: grades a word as the learning window's level keys do.
#include "cli/CliCommand.h"
#include "cli/CliSession.h"
#include "learning/Levels.h"
#include "store/Database.h"
#include "store/Dataset.h"

#include <QTextStream>

namespace {

// Takes exactly two arguments, a WordID and a level. It stores the level and prints the word and
// its stored level, tab-separated. Exit codes: 2 for usage, 1 for an unknown word or a failed
// store.
int runLevel(const CliContext& context) {
    QTextStream err(stderr);
    const QStringList& args = context.args;
    if (args.size() != 2) {
        err << "quorvel-cli level: give a WordID and a level (A, B or C)\n";
        return 2;
    }
    bool ok = false;
    // The whole argument must be a number, so "12x" is refused.
    const qint64 wordId = args.at(0).toLongLong(&ok);
    if (!ok) {
        err << "quorvel-cli level: bad WordID " << args.at(0) << "\n";
        return 2;
    }
    // Uppercased first, so "b" is accepted as B.
    const QString level = args.at(1).toUpper();
    if (level != QLatin1String("A") && level != QLatin1String("B") && level != QLatin1String("C")) {
        err << "quorvel-cli level: bad level " << args.at(1) << " (A, B or C)\n";
        return 2;
    }

    CliSession session;
    if (!session.open(context))
        return 1;
    // The word is looked up through a bound :WordID parameter, not through text placed into the
    // statement.
    Dataset word(&session.dm->database(), QStringLiteral("TntQuery_Q"));
    word.setStatement(QStringLiteral("select * from Words where WordID = :WordID"));
    word.setParameter(QStringLiteral(":WordID"), wordId);
    word.open();
    if (word.isEmpty()) {
        err << "quorvel-cli level: no word has WordID " << wordId << "\n";
        return 1;
    }
    // A false return means the level was not stored, and exit code 1 follows.
    if (!StoreWordLevel(word, level)) {
        err << "quorvel-cli level: the level of WordID " << wordId << " could not be stored\n";
        return 1;
    }
    // Word and LearnLevel are read from the same dataset after StoreWordLevel, so the printed
    // level is the dataset's value after storing.
    QString text = word.text(QStringLiteral("Word"));
    for (QChar& c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    QTextStream out(stdout);
    out << text << '\t' << word.text(QStringLiteral("LearnLevel")) << '\n';
    return 0;
}

const CliRegistration registration({
    QStringLiteral("level"),
    QStringLiteral("level WORDID A|B|C"),
    QStringLiteral("Set the learn level of the word with this WordID (A 已掌握, B 模糊, C 新词) "
                   "and print the word, a tab and its new level."),
    runLevel,
});

} // namespace
