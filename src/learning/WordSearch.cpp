#include "learning/WordSearch.h"

#include "store/Database.h"
#include "store/Dataset.h"
#include "store/TextCollation.h"

namespace {

const QString kSelect = QStringLiteral("select * from Words where ");
const QString kText = QStringLiteral(":SearchText");

} // namespace

QString SearchFieldName(SearchField field) {
    switch (field) {
    case SearchField::NativeMeanings:
        return QStringLiteral("NativeMeanings");
    case SearchField::WordSex:
        return QStringLiteral("WordSex");
    case SearchField::Word:
        break;
    }
    return QStringLiteral("Word");
}

bool SearchesByContainment(int languageId) {
    switch (languageId) {
    case 7:  // Japanese
    case 11: // Korean
    case 17: // Hebrew
    case 20: // Turkish
    case 26: // Farsi
    case 28: // Thai
    case 31: // Hindi
        return true;
    default:
        return false;
    }
}

SearchStatement BuildSearchStatement(const QString& text, SearchField field, int languageId,
                                     const TextCollation& collation) {
    if (text.isEmpty())
        return {};
    const QString column = SearchFieldName(field);
    if (SearchesByContainment(languageId)) {
        QString sought = text;
        sought.remove(QLatin1Char('*')).remove(QLatin1Char('?'));
        return {kSelect + QStringLiteral(" InStr(1,LCase(") + column + QStringLiteral("),LCase(") +
                    kText + QStringLiteral("),0)<>0"),
                {{kText, sought}}};
    }
    const QString match =
        QStringLiteral(" LangMatch(") + column + QLatin1Char(',') + kText + QLatin1Char(')');
    qsizetype fixed = 0;
    while (fixed < text.size() && text.at(fixed) != QLatin1Char('*') &&
           text.at(fixed) != QLatin1Char('?'))
        ++fixed;
    const QString start =
        field == SearchField::Word ? collation.rangePrefix(text.left(fixed)) : QString();
    if (start.isEmpty())
        return {kSelect + match, {{kText, text}}};
    // The words that begin with the fixed letters lie in their range of the
    // word order, among others that only sort there ("ёж" in the range of
    // "е"); the match decides. The range is read through the index, and
    // the rows come in the table's order as without it.
    return {kSelect +
                QStringLiteral(
                    "rowid in (select rowid from Words where Word >= :WordFrom and Word < :WordTo)"
                    " and") +
                match,
            {{kText, text},
             {QStringLiteral(":WordFrom"), start},
             {QStringLiteral(":WordTo"), start + QChar(0xFFFF)}}};
}

std::optional<int> WordSearch::SearchWords(const QString& text, SearchField field, int languageId) {
    Database* db = m_results.database();
    if (text.isEmpty() || !db)
        return std::nullopt;
    const SearchStatement statement =
        BuildSearchStatement(text, field, languageId, db->collation());
    try {
        open(statement);
    } catch (const SqlError& e) {
        m_error = e.message();
        try {
            if (m_shown.isEmpty())
                m_results.close();
            else
                open(m_shown);
        } catch (const SqlError&) {
            // The earlier results cannot be read again either.
        }
        return std::nullopt;
    }
    m_shown = statement;
    m_error.clear();
    return m_results.recordCount();
}

void WordSearch::open(const SearchStatement& statement) {
    m_results.clearParameters();
    m_results.setStatement(statement.sql);
    for (const auto& [name, value] : statement.parameters)
        m_results.setParameter(name, value);
    m_results.open();
}
