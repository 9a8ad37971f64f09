#pragma once

#include "common/TextFile.h"
#include "plan/MenuEntry.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <limits>

class CurrentList;
class Database;
class Prompter;
struct AppState;

// Text-file word lists: a plain text file of words (one a line, perhaps with
// a meaning after a delimiter) studied as the current list.
//
// Importing copies every line into the work table TWord (LsWord, ID1 = the
// line number from 1; a blank line has no word) and the words into TmpWord,
// marks the words the database knows (IsText, SortNo = line + 10000) and adds
// the others as new words (their WordIDs in TmpWord.ID3). With the file's
// meanings, each marked word's meaning is backed up in MeanBak and replaced.
// The restore, run before any other list opens, gives the meanings back,
// deletes the added words and clears the marks. Both run in one transaction:
// a failure leaves the database as it was. TmpWord and TWord stay until the
// next import (the restore needs TmpWord, the next start TWord).

// The "WordList" folder of the data folder, as spelled on disk (any case),
// with a trailing "/"; appDir + "WordList/" when there is none.
QString WordListFolder(const QString& appDir);
// ListTextFiles: the "*.txt" files of the folder (any case of the
// extension), in name order.
QStringList ListTextFiles(const QString& appDir);
// A name typed or chosen: a relative one lies in the "WordList" folder, an
// absolute one is taken as it is. An existing file is found whatever the case
// of its name.
QString ResolveTextFileName(const QString& appDir, const QString& name);
// WordListName of a text file: its name relative to the "WordList" folder when
// it lies in it (compared without case), else the full name.
QString TextListName(const QString& appDir, const QString& fullName);

// The message for a file that cannot be read or is not text (caption "错误").
QString TextFileRefusedMessage(const QString& fileName);

// "schema.ini" beside the file, one section named after the file, for other
// tools that read the list as a table. False when it could not be written
// (a folder without write access is no error for the program).
bool WriteSchemaIni(const QString& fileName, TextFormat format, TextEncoding encoding,
                    bool withMeanings);

// What the restore gave back.
struct TextRestore {
    qint64 restored = 0; // meanings given back
    qint64 removed = 0;  // words the last import added, deleted
};
// RestoreTextMeanings. Adds MeanBak, SortNo and IsText to an older database
// that lacks them. Throws SqlError (nothing changed).
TextRestore RestoreTextMeanings(Database& db);

// Progress of an import, in percent, at fixed steps.
using TextListProgress = std::function<void(int percent)>;
// Restore and import in one transaction. Throws SqlError (nothing changed).
void ImportTextList(Database& db, const TextFileContents& file, bool useFileMeanings,
                    const TextListProgress& progress = {});

// The heading test of the lesson menu: for languages whose words are not
// written in Latin letters' lessons (Japanese, Korean and the other
// languages listed in the code) a line starting exactly with "第", "Unit",
// "List" or "Lesson"; otherwise one starting with "第", or with "Unit",
// "List" or "Lesson" in any case followed somewhere by a digit.
bool IsTextHeading(QStringView line, int languageId);

// The end of every text list range: the whole rest of the file.
inline constexpr int kTextListEnd = std::numeric_limits<int>::max();

// The lessons of the text list in TWord: bounds[0] is the first heading's
// line (0 without headings), bounds[j] heading j's line, the last bound
// kTextListEnd; the menu "   全部单词   " (tag 0), a separator, and one entry
// per heading (three blanks + the heading, tag j).
struct TextLessons {
    QVector<int> bounds{0, kTextListEnd};
    MenuEntries menu;
    int headings() const { return int(bounds.size()) - 2; }
    // Lesson j's lines [first, end): the whole list from the first heading
    // for 0. Nothing for a tag the menu does not have.
    std::optional<std::pair<int, int>> range(int j) const;
};
// Throws SqlError. Without TWord: no headings.
TextLessons BuildTextLessons(Database& db, int languageId);

// The text-list statement of lines [first, end), as written for readers of
// the list: every line a row in file order, joined to its marked word.
QStringList TextListStatement(int first, int end);
// The statement that gives the list's rows: the Words rowid of each row
// (NULL for a line without a word) and the line number, in list order.
QString TextListRowsStatement(int first, int end);
// Lines [first, end) become the current list and open (the card is not
// refreshed while it opens). Throws SqlError.
void OpenTextLesson(AppState& state, CurrentList& list, int first, int end);

// OpenTextList, confirming a text file: reads it (refused with
// TextFileRefusedMessage, nothing changed), writes "schema.ini", restores and
// imports, then sets the list choice (StyleType 2, WordListIndex 22,
// WordListFileName, WordListName, SortStyle 4, no extra condition). The
// caller then opens the list ("WordTextFile"). False when nothing was done: the
// file is missing (no message) or refused (the message was shown). Throws
// SqlError (nothing changed).
bool OpenTextList(AppState& state, Database& db, Prompter& prompter, const QString& name,
                  bool useFileMeanings, const TextListProgress& progress = {});
