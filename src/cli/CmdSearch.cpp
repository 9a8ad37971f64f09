// quorvel-cli search: the search page's search from the command line.
#include "cli/CliCommand.h"
#include "cli/CliSession.h"
#include "learning/WordSearch.h"
#include "store/Dataset.h"

#include <QTextStream>

#include <cstdio>
#include <optional>

namespace {

// Shared by every usage error below.
const char* const kUsage = "usage: quorvel-cli search [--field word|meaning|sex] [--] TEXT\n";

// Maps a --field value to a SearchField; the names are case-sensitive, and any other name gives
// nullopt, which runSearch reports as a usage error.
std::optional<SearchField> fieldNamed(const QString& name) {
    if (name == QLatin1String("word"))
        return SearchField::Word;
    if (name == QLatin1String("meaning"))
        return SearchField::NativeMeanings;
    if (name == QLatin1String("sex"))
        return SearchField::WordSex;
    return std::nullopt;
}

// A value as one output field: a tab or line break inside it becomes a blank.
QString field(const QVariant& value) {
    // Converted with toString before blanking, so a numeric WordID prints as its digits.
    QString text = value.toString();
    for (QChar& c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return text;
}

int runSearch(const CliContext& context) {
    QTextStream err(stderr);
    SearchField searchField = SearchField::Word;
    std::optional<QString> text;
    const QStringList& args = context.args;
    bool options = true;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (options && a == QLatin1String("--field")) {
            // When --field is the last argument, nothing is consumed and named is empty; otherwise
            // the next argument is consumed even if it names no field.
            const std::optional<SearchField> named =
                i + 1 < args.size() ? fieldNamed(args.at(++i)) : std::nullopt;
            if (!named) {
                err << "quorvel-cli search: --field takes word, meaning or sex\n" << kUsage;
                return 2;
            }
            // A later --field overrides an earlier one.
            searchField = *named;
        } else if (options && a == QLatin1String("--")) {
            options = false;
        } else if (options && a.startsWith(QLatin1String("--"))) {
            err << "quorvel-cli search: bad argument " << a << "\n" << kUsage;
            return 2;
        } else if (!text) {
            text = a;
        } else {
            err << "quorvel-cli search: one text only\n" << kUsage;
            return 2;
        }
    }
    // The page does nothing for an empty text; here that is a mistake.
    if (!text || text->isEmpty()) {
        err << kUsage;
        return 2;
    }

    CliSession session;
    if (!session.open(context))
        return 1;
    // The search runs through the TntQuery_Q dataset, and its rows are read back through
    // results().
    WordSearch search(session.dm->TntQuery_Q);
    // Empty on failure, with the reason in lastError(); otherwise the count that fills the last
    // line.
    const std::optional<int> found =
        search.SearchWords(*text, searchField, session.state.LanguageId);
    if (!found) {
        err << "quorvel-cli search: " << search.lastError() << "\n";
        return 1;
    }
    const Dataset& results = search.results();
    const int id = results.fieldIndex(QStringLiteral("WordID"));
    const int word = results.fieldIndex(QStringLiteral("Word"));
    QString lines;
    for (int row = 0; row < results.recordCount(); ++row)
        lines += field(results.valueAt(row, id)) + QLatin1Char('\t') +
                 field(results.valueAt(row, word)) + QLatin1Char('\n');
    // The count line comes after every row, with found filling %1.
    lines += QStringLiteral("找到:%1个单词.\n").arg(*found);
    // Written in one call; success is judged only by flushing stdout.
    const QByteArray bytes = lines.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    if (std::fflush(stdout) != 0) {
        err << "quorvel-cli search: the results could not be written\n";
        return 1;
    }
    return 0;
}

const CliRegistration registration({
    QStringLiteral("search"),
    QStringLiteral("search [--field word|meaning|sex] TEXT"),
    QStringLiteral("Search the words as the search page does (a pattern of * and ?, or the text "
                   "anywhere for the languages searched so): WordID, a tab, Word per line, then "
                   "the count."),
    runSearch,
});

} // namespace
