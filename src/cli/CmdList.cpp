// quorvel-cli list: the current list as the program opens it at start.
#include "cli/CliCommand.h"
#include "cli/CliSession.h"
#include "store/CurrentList.h"
#include "store/Database.h"
#include "store/ListStatements.h"

#include <QTextStream>

namespace {

int runList(const CliContext& context) {
    QTextStream err(stderr);
    int index = 0;
    int sort = 0;
    bool haveIndex = false;
    bool haveSort = false;
    QString letter;
    const QStringList& args = context.args;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        bool ok = true;
        if (a == QLatin1String("--index") && i + 1 < args.size()) {
            index = args.at(++i).toInt(&ok);
            haveIndex = true;
        } else if (a == QLatin1String("--sort") && i + 1 < args.size()) {
            sort = args.at(++i).toInt(&ok);
            haveSort = true;
        } else if (a == QLatin1String("--letter") && i + 1 < args.size()) {
            letter = args.at(++i);
        } else {
            ok = false;
        }
        if (!ok) {
            err << "quorvel-cli list: bad argument " << a << "\n";
            return 2;
        }
    }

    CliSession session;
    if (!session.open(context))
        return 1;
    AppState& state = session.state;
    if (haveIndex)
        state.WordListIndex = index;
    if (haveSort)
        state.SortStyle = sort;
    CurrentList& list = session.dm->TntWord_Q;
    try {
        OpenCurrentListStatement(state, list, letter.isEmpty() ? QStringLiteral("Words") : letter);
    } catch (const SqlError& e) {
        err << "quorvel-cli list: " << e.message() << "\n";
        return 1;
    }
    QTextStream out(stdout);
    const int idField = list.fieldIndex(QStringLiteral("WordID"));
    const int wordField = list.fieldIndex(QStringLiteral("Word"));
    for (int row = 0; row < list.recordCount(); ++row)
        out << list.valueAt(row, idField).toString() << '\t'
            << list.valueAt(row, wordField).toString() << '\n';
    return 0;
}

const CliRegistration registration({
    QStringLiteral("list"),
    QStringLiteral("list [--index N] [--sort S] [--letter L]"),
    QStringLiteral("Print the current list as the program opens it: WordID, a tab, Word per line. "
                   "The list index, order and letter come from the settings unless given."),
    runList,
});

} // namespace
