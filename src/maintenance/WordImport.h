#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class Database;

// The import of a word list into the word database: every line updates the
// word it names or appends it, and marks it as a member of the target list.

// How a line finds the word it updates.
enum class ImportMode {
    AllWords,    // among all words that are not lesson entries
    CurrentList, // among the current list's words that are not lesson entries
    Append,      // never: every line is a new word
};

// The import dialog's choices.
struct ImportChoices {
    ImportMode mode = ImportMode::AllWords;
    // Takes every word out of the target list first (not with CurrentList).
    bool clearBeforeImport = false;
    // The column switches after the word.
    bool phoneticSymbol = false;
    bool wordSex = false;
    bool meaning = false;
    bool lesson = false;
    // The meaning column overwrites the meaning of a word that is updated.
    bool overrideMeanings = false;
    // The meaning column is EnglishMeanings (else NativeMeanings).
    bool englishMeanings = false;
    // One further column of Words, or empty.
    QString extraField;
    // The Boolean column marking the target list, or empty (the all-words
    // list, or no list chosen): then no flag is cleared, set or marked.
    QString targetFlagField;
    // The current list's condition (" IsInCet_4 = True "), for CurrentList.
    QString listCondition;
};

// The fields a line's columns go to, the word first: for a word appended
// (GetAddInfo) and for a word updated (GetUpdateInfo, with the meaning only
// when it overrides).
QStringList GetAddInfo(const ImportChoices& choices);
QStringList GetUpdateInfo(const ImportChoices& choices);
// The first count column values of a line, each trimmed; missing columns are
// empty, columns beyond count are ignored.
QStringList SplitImportLine(const QString& line, int count);
// " where IsLesson=False ", " where IsLesson=False and " + the list
// condition, or empty.
QString ImportLookupTemplate(const ImportChoices& choices);

struct ImportCounts {
    int line = 0; // the line being processed, from 1
    int updated = 0;
    int appended = 0;
};
// "导入单词数：%d  更新：%d  增加：%d"
QString ImportCounterText(const ImportCounts& counts);

// The import refused or failed; nothing was changed.
class ImportError : public std::runtime_error {
public:
    explicit ImportError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// One import, run in slices so that a window can show its progress between
// them. The whole import is one transaction: it is committed by finish(),
// and an import destroyed or stopped before that leaves the database as it
// was. Statements are prepared once; every value is bound.
class WordImport {
public:
    // Checks the choices against the database (the extra column, the target
    // flag); throws ImportError when they cannot be used.
    WordImport(Database& db, ImportChoices choices, QStringList lines);
    ~WordImport();
    WordImport(const WordImport&) = delete;
    WordImport& operator=(const WordImport&) = delete;

    // Opens the transaction, reads the highest WordID and clears the target
    // list when asked. Throws ImportError.
    void begin();
    // Processes up to maxLines lines; true when every line is done. Throws
    // ImportError naming the line (the transaction is then rolled back).
    bool step(int maxLines);
    // Adds the two summary lines and commits. Throws ImportError.
    void finish();
    // Rolls back (a stop); nothing is changed.
    void abort();

    const ImportCounts& counts() const { return m_counts; }
    int lineCount() const { return int(m_lines.size()); }
    // The result lines added since the last call ("Update: " or "Append: "
    // and the word; after finish() the two summary lines).
    QStringList takeResults();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    ImportChoices m_choices;
    QStringList m_lines;
    ImportCounts m_counts;
    QStringList m_results;
    int m_next = 0;
};

// Runs a whole import. progress is called after each slice (and may return
// false to stop, which rolls back); results get each slice's result lines.
// Throws ImportError; a stop throws ImportError too (nothing changed).
void RunWordImport(Database& db, const ImportChoices& choices, const QStringList& lines,
                   const std::function<bool(const ImportCounts&)>& progress,
                   const std::function<void(const QStringList&)>& results);

// " 没有可导入的单词,请选择一个文本！    " (caption "提示"): there is no line
// that holds anything but blanks.
QString NoImportLinesMessage();
bool HasImportLines(const QStringList& lines);
