#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>
#include <stdexcept>

class Database;
class Prompter;

// The maintainer's batch tools: each changes many words at once, either the
// current list's words (given as their Words row ids, in list order) or the
// whole table. Every tool that writes does so in one transaction: it commits
// once at the end or not at all, so an error, a stop or a killed process
// leaves the word file as it was. Questions and completion notes go through
// the Prompter (questions: caption "警告"; notes: caption "提示").

// The tool was refused (a form that cannot be used, a value a column cannot
// hold) or failed; nothing was changed. The message is for the learner.
class BatchError : public std::runtime_error {
public:
    explicit BatchError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// The progress callback asked to stop; everything was rolled back.
class BatchStopped : public BatchError {
public:
    BatchStopped();
};

// Called after each word with its 1-based position and the word count;
// returning false stops the tool (and rolls it back).
using BatchProgress = std::function<bool(int position, int count)>;

// What a tool works on.
struct BatchScope {
    Database& db;
    Prompter& prompter;
    // The current list's Words row ids in list order (empty for a closed
    // list); rows without a word (negative ids) are passed over.
    QVector<qint64> rowIds;
    BatchProgress progress;
};

struct BatchOutcome {
    // The question was answered yes and the work was done (and committed).
    bool ran = false;
    // Rows written or deleted; for the repeat search, the words found.
    int count = 0;
    // Lines for the export text area: the new values of a replace, the
    // repeated words of the search.
    QStringList lines;
    // Lines for the command line: "word<TAB>count" of the repeat search,
    // "WordID<TAB>Word" of each deleted repeat.
    QStringList details;
};

// The caption shown while a list walk runs, from "正在处理第: %D 个单词, 进度: %.1n%s ".
QString BatchCaption(int position, int count);

// ---- the parameter forms in the export text area

enum class BatchForm { LessonMarks, Replace, Assign, DeleteEmpty };

// The lines of the text area; a final empty line does not count. Lines are
// not trimmed.
QStringList FormLines(const QString& text);
// The number of lines the form needs.
int FormLineCount(BatchForm form);
// The template written into the text area when the lines do not fit; the
// lesson form's first line follows the sound check box.
QString FormTemplate(BatchForm form, bool soundChecked = false);
// The form's lines when text holds exactly as many as the form needs.
std::optional<QStringList> ReadForm(BatchForm form, const QString& text);

// ---- list walks (nothing happens for an empty list)

// "真要清除单词的显示级别?  ": LearnLevel := "C".
BatchOutcome ClearLevels(const BatchScope& scope);
// "真要清除单词的显示的次数吗?  ": ShowCount := 0.
BatchOutcome ClearShowCounts(const BatchScope& scope);
// "真要清除当前列表单词被编辑过的标志吗?  ": IsChanged := False.
BatchOutcome ClearEditFlags(const BatchScope& scope);

// Replace in field: a word whose text holds find (compared with case) gets
// every occurrence of find, compared without case, replaced. An empty find
// text finds nothing. The new values go to lines.
BatchOutcome ReplaceInField(const BatchScope& scope, const QString& field, const QString& find,
                            const QString& replacement);
// target := source's value as text, taken as the target column's kind.
BatchOutcome AssignField(const BatchScope& scope, const QString& target, const QString& source);

// ---- set-based tools over the whole table

// A fresh random number from 1000000 to 1899999 for every word; the
// generator is seeded anew every run.
BatchOutcome DrawRandomNumbers(const BatchScope& scope);
// Word := Trim(Word), then Length := Len(Word). No question, no note.
BatchOutcome SetWordWidths(const BatchScope& scope);
// Asks with the form's lines ("真要将序号为%s-%s的单词%s吗?  "), then sets
// IsLesson to mark for the words numbered first to last. The range must be
// two whole numbers. No note.
BatchOutcome SetLessonMarks(const BatchScope& scope, const QString& action, const QString& first,
                            const QString& last, bool mark);
// Words (not lesson entries) that occur more than once, with their counts.
BatchOutcome FindRepeatedWords(const BatchScope& scope);
// Deletes every word of the table whose field is null or empty. head must
// read "Delete From Words" (case and blanks aside).
BatchOutcome DeleteEmptyRecords(const BatchScope& scope, const QString& head, const QString& field);
// Deletes a list word equal to the word before it in list order (the first
// of each run stays). Refused for a list opened from a text file.
BatchOutcome DeleteRepeatedWords(const BatchScope& scope, bool listFromTextFile);

// The similar-form groups of the text area tidied: from the second line on,
// lines whose word (before the first tab, trimmed, two characters or more)
// is no word of the list (listCondition, as BuildListCondition gives it)
// go; then single words left between short lines go.
QStringList TidySimilarForms(Database& db, const QString& listCondition, QStringList lines);
