#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

class Dataset;
class TextCollation;

// The fields the search page looks in, in the order of its Search_Grp items.
enum class SearchField { Word = 0, NativeMeanings = 1, WordSex = 2 };

QString SearchFieldName(SearchField field);

// Japanese, Korean, Hebrew, Turkish, Farsi, Thai and Hindi are searched for
// the typed text anywhere in the field; the other languages by a pattern.
bool SearchesByContainment(int languageId);

// A search as a statement and the values bound to it. The searched text is
// always a value, never part of the statement.
struct SearchStatement {
    QString sql;
    QList<std::pair<QString, QVariant>> parameters;

    bool isEmpty() const { return sql.isEmpty(); }
};

// The statement that finds text in field: "select * from Words where " and
// the condition, the rows in the table's order.
// - Containment: every "*" and "?" removed, the field contains the rest
//   without regard to case (InStr over LCase of both).
// - Pattern: "*" stands for any run of characters and "?" for one, every
//   other character for itself, without regard to case as the language
//   folds it (LangMatch). A pattern on Word that starts with fixed letters
//   reads only the words of their range in the word index.
// An empty text gives an empty statement.
SearchStatement BuildSearchStatement(const QString& text, SearchField field, int languageId,
                                     const TextCollation& collation);

// SearchWords of the search page on its result dataset (TntQuery_Q). A search
// that fails leaves the results of the one before.
class WordSearch {
public:
    explicit WordSearch(Dataset& results) : m_results(results) {}

    // Runs the search in the studied language's style and returns the number
    // of words found. Nothing happens for an empty text (nullopt), nor when
    // the statement fails (nullopt; the previous results are shown again).
    std::optional<int> SearchWords(const QString& text, SearchField field, int languageId);

    Dataset& results() const { return m_results; }
    // Why the last search failed (empty after one that ran).
    QString lastError() const { return m_error; }

private:
    void open(const SearchStatement& statement);

    Dataset& m_results;
    SearchStatement m_shown;
    QString m_error;
};
