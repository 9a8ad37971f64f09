// quorvel-cli list: the current list as the program opens it at start.
#include "cli/CliCommand.h"
#include "cli/CliSession.h"
#include "learning/Levels.h"
#include "store/CurrentList.h"
#include "store/Database.h"
#include "store/ListStatements.h"

#include <QTextStream>

#include <cstdio>
#include <optional>

namespace {

// A field as one output field: a tab or line break inside it becomes a blank.
void appendField(QString& line, const CurrentList::WalkRow& row, int field) {
    // from marks where this field starts, so only its own characters are cleaned. When row.text
    // returns an empty view, the value's string form is used instead.
    const qsizetype from = line.size();
    const QStringView text = row.text(field);
    if (!text.isEmpty())
        line += text;
    else
        line += row.value(field).toString();
    for (qsizetype i = from; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            line[i] = QLatin1Char(' ');
    }
}

int runList(const CliContext& context) {
    QTextStream err(stderr);
    CliListChoice choice;
    // The level filter's item, as Filter_Cbo numbers them.
    std::optional<int> filter;
    const QStringList& args = context.args;
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args.at(i);
        // The value must be an integer from 0 to LevelFilterItems().size() - 1. Anything else
        // falls through to the error. A trailing "--filter" is instead offered to CliListChoice.
        if (a == QLatin1String("--filter") && i + 1 < args.size()) {
            bool ok = false;
            filter = args.at(++i).toInt(&ok);
            if (ok && *filter >= 0 && *filter < LevelFilterItems().size())
                continue;
        } else if (choice.take(args, i) == CliListChoice::Take::Taken) {
            continue;
        }
        err << "quorvel-cli list: bad argument " << a << "\n";
        return 2;
    }

    CliSession session;
    if (!session.open(context))
        return 1;
    AppState& state = session.state;
    choice.applyTo(state);
    CurrentList& list = session.dm->TntWord_Q;
    try {
        // The row filter is set before the statement is opened.
        if (filter)
            list.setRowFilter(LevelFilterCondition(*filter));
        OpenCurrentListStatement(state, list, choice.source());
        // Lines are gathered in blocks and written as UTF-8 a block at a time.
        QString lines;
        // Writes the gathered block as UTF-8 and empties it, so memory stays bounded for long
        // lists.
        auto flush = [&lines] {
            const QByteArray bytes = lines.toUtf8();
            std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
            lines.clear();
        };
        list.walk({QStringLiteral("WordID"), QStringLiteral("Word")},
                  [&](const CurrentList::WalkRow& row) {
                      appendField(lines, row, 0);
                      lines += QLatin1Char('\t');
                      appendField(lines, row, 1);
                      lines += QLatin1Char('\n');
                      // The block is written once it reaches 32768 QChars, for example about 2000
                      // lines of 16 characters each.
                      if (lines.size() >= 32768)
                          flush();
                      return true;
                  });
        flush();
    } catch (const SqlError& e) {
        // Rows already gathered are flushed before the message, so they appear ahead of it.
        std::fflush(stdout);
        err << "quorvel-cli list: " << e.message() << "\n";
        return 1;
    }
    // Write errors such as a closed pipe show up at this final flush and give exit code 1.
    if (std::fflush(stdout) != 0) {
        err << "quorvel-cli list: the list could not be written\n";
        return 1;
    }
    return 0;
}

const CliRegistration registration({
    QStringLiteral("list"),
    QStringLiteral("list [--index N] [--sort S] [--letter L] [--filter K]"),
    QStringLiteral(
        "Print the current list as the program opens it: WordID, a tab, Word per line. "
        "The list index, order and letter come from the settings unless given; "
        "--filter keeps the words of level filter item K (0 已掌握 ... 6 编辑过的单词)."),
    runList,
});

} // namespace
