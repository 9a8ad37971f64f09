#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <optional>

class CurrentList;
class Database;

// Marks the current word as edited by the learner: while the current list has
// a pending edit, IsChanged of its row becomes True as part of that same edit
// (posted or cancelled with it). Outside an edit it does nothing, so that
// filling the edit controls from a row never marks the row.
void DoOnFieldChange(CurrentList& list);

// Writes one field of the current row the way an edit control bound to it
// does: a browsing list goes into edit first, then the field takes the value.
// Throws SqlError when there is no current row or no such field.
void SetCurrentField(CurrentList& list, const QString& field, const QVariant& value);

// Deletes the current word from the word file (in a transaction; a pending
// edit of it is dropped) and reads the list again, standing on the word that
// followed it, or on the new last word. False when there is no current word.
// Throws SqlError; the word is then kept.
bool DeleteCurrentWord(CurrentList& list);

// Example sentences of a word: (examplespell, examplemean) per row of the
// example table whose spelling is the word, compared the way the word column
// is (case-insensitive). The word is bound, never pasted into the statement,
// so any quote in it is just a character. std::nullopt when the table is
// missing or the lookup fails.
using ExampleRows = QList<QPair<QString, QString>>;
std::optional<ExampleRows> LookupExamples(Database& db, const QString& word);

// The example editor's text: one line with the sentence and one with its
// translation per row.
QString ExampleText(const ExampleRows& rows);
