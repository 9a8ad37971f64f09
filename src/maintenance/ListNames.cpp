/*
 * Reads and writes the word list names kept in the settings file, and marks a word as belonging to
 * a personal list in the Words table. The system names are stored as one comma-joined value whose
 * sixteen slots are positional. The personal names are stored as four separate keys, and the
 * lesson flags as a fixed-length string of "0" and "1". Reading pads or cuts each of these to its
 * fixed size, so callers always see the same counts. WriteListNames groups all three writes in one
 * burst.
 */
#include "maintenance/ListNames.h"

#include "settings/IniFile.h"
#include "store/Database.h"

namespace {
const QString kWordList = QStringLiteral("WordList");
const QString kUserWordList = QStringLiteral("UserWordList");
const QString kAllWords = QStringLiteral("全部单词");
// These are positions 0 to 15 of SysWordList; index 16 is the all-words entry that
// ComposeSysWordList appends and ListNameForIndex maps.
constexpr int kSystemLists = 16;
constexpr int kUserLists = 4;
constexpr int kTextListLength = 21;
} // namespace

QStringList ReadUserListNames(const IniFile& ini) {
    QStringList names;
    for (int n = 1; n <= kUserLists; ++n)
        names << ini.readString(kUserWordList, QStringLiteral("UserListName_%1").arg(n),
                                QStringLiteral("My List %1").arg(n));
    return names;
}

bool WriteUserListName(IniFile& ini, int n, const QString& name) {
    return ini.writeString(kUserWordList, QStringLiteral("UserListName_%1").arg(n), name);
}

ListNames ReadListNames(const IniFile& ini) {
    ListNames names;
    const QStringList stored =
        ini.readString(kWordList, QStringLiteral("SysWordList"), QString()).split(QLatin1Char(','));
    // Only the first sixteen pieces are taken, so the trailing all-words entry is dropped, and
    // value() gives an empty name for a missing piece: a stored "A,B" yields "A", "B" and fourteen
    // empty names.
    for (int i = 0; i < kSystemLists; ++i)
        names.system << stored.value(i);
    names.user = ReadUserListNames(ini);
    // The default is longer than 21 characters; NormalizeTextList cuts it to 21.
    names.textList = NormalizeTextList(ini.readString(kWordList, QStringLiteral("TextList"),
                                                      QStringLiteral("00000000000000000000000")));
    return names;
}

int FirstEmptyListName(const ListNames& names) {
    const QStringList all = names.system + names.user;
    for (int i = 0; i < all.size(); ++i)
        if (all.at(i).trimmed().isEmpty())
            return i;
    return -1;
}

QString ComposeSysWordList(const QStringList& systemNames) {
    QString value;
    for (int i = 0; i < kSystemLists; ++i) {
        QString name = systemNames.value(i);
        name.replace(QLatin1Char(','), QChar(0xFF0C));
        value += name + QLatin1Char(',');
    }
    return value + kAllWords;
}

QString NormalizeTextList(const QString& stored) {
    QString flags;
    for (int i = 0; i < kTextListLength; ++i)
        flags += (i < stored.size() && stored.at(i) == QLatin1Char('1')) ? QLatin1Char('1')
                                                                         : QLatin1Char('0');
    return flags;
}

bool WriteListNames(IniFile& ini, const ListNames& names) {
    ini.beginBurst();
    bool ok =
        ini.writeString(kWordList, QStringLiteral("SysWordList"), ComposeSysWordList(names.system));
    for (int n = 1; n <= kUserLists; ++n)
        ok = WriteUserListName(ini, n, names.user.value(n - 1)) && ok;
    ok =
        ini.writeString(kWordList, QStringLiteral("TextList"), NormalizeTextList(names.textList)) &&
        ok;
    return ini.endBurst() && ok;
}

QString ListNameForIndex(int listIndex, const ListNames& names, const QString& current) {
    if (listIndex >= 0 && listIndex < kSystemLists)
        return names.system.value(listIndex);
    if (listIndex == kSystemLists)
        return kAllWords;
    if (listIndex > kSystemLists && listIndex <= kSystemLists + kUserLists)
        return names.user.value(listIndex - kSystemLists - 1);
    return current;
}

QString UserListField(int n) {
    return QStringLiteral("IsInUserList%1").arg(n);
}

AddToListResult AddWordToUserList(Database& db, int n, qint64 rowId) {
    // n is checked before it is spliced into the SQL, so the column name is always one of the four
    // membership columns.
    if (n < 1 || n > kUserLists)
        return AddToListResult::NotFound;
    const QString field = UserListField(n);
    Statement check =
        db.prepare(QStringLiteral("select ") + field + QStringLiteral(" from Words where rowid=?"));
    check.bind(1, rowId);
    if (!check.step())
        return AddToListResult::NotFound;
    if (check.integer(0) != 0)
        return AddToListResult::AlreadyInList;
    // The read statement is released before the update on the same row is prepared.
    check = Statement();
    Statement mark = db.prepare(QStringLiteral("update Words set ") + field +
                                QStringLiteral("=True where rowid=?"));
    mark.bind(1, rowId);
    mark.run();
    return AddToListResult::Added;
}

QString AlreadyInListMessage(const QString& word, const QString& listName) {
    return QStringLiteral("单词:") + word + QLatin1Char('\n') + QStringLiteral("已经在《") +
           listName + QStringLiteral("》中了！   ");
}
