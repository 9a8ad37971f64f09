#pragma once

#include <QString>
#include <QStringList>

class Database;
class IniFile;

// The names of the word lists as the settings file keeps them: sixteen system
// lists and "全部单词" in [WordList] SysWordList, the four personal lists in
// [UserWordList] UserListName_1 to UserListName_4, and the lesson flags of
// the twenty-one lists in [WordList] TextList.

// "My List 1" ... "My List 4" unless the settings file names them.
QStringList ReadUserListNames(const IniFile& ini);
// UserListName_n (n from 1 to 4).
bool WriteUserListName(IniFile& ini, int n, const QString& name);

// What the list name editor shows and confirms.
struct ListNames {
    QStringList system; // 16 names (a name missing from the setting is empty)
    QStringList user;   // 4 names
    QString textList;   // 21 characters "0" or "1"
};
ListNames ReadListNames(const IniFile& ini);
// The index (0 to 19, system names first) of the first name that is empty
// after trimming, or -1.
int FirstEmptyListName(const ListNames& names);
// The sixteen names each followed by "," and then "全部单词"; a "," inside a
// name becomes "，" so that it does not shift the names after it.
QString ComposeSysWordList(const QStringList& systemNames);
// The stored lesson flags as exactly 21 characters: position n is "1" when
// the stored value holds "1" there, else "0".
QString NormalizeTextList(const QString& stored);
// Writes all three in one go; false when the file could not be written.
bool WriteListNames(IniFile& ini, const ListNames& names);
// The current list's name after the names changed: list index 0 to 15 a
// system name, 16 "全部单词", 17 to 20 a personal name, any other index
// current unchanged.
QString ListNameForIndex(int listIndex, const ListNames& names, const QString& current);

// Personal list n's membership column, IsInUserList1 ... IsInUserList4.
QString UserListField(int n);

// Adding the word on the card to personal list n (1 to 4). rowId is the row
// the card shows.
enum class AddToListResult { Added, AlreadyInList, NotFound };
AddToListResult AddWordToUserList(Database& db, int n, qint64 rowId);
// "单词:" + word + a line break + "已经在《" + list name + "》中了！   "
QString AlreadyInListMessage(const QString& word, const QString& listName);
