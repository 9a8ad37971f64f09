/*
 * Loads a plain-text word list into the Words table, undoes the previous load, and offers the
 * file's headed sections as lessons. OpenTextList resolves and reads the file, writes schema.ini
 * beside it, and calls ImportTextList. Inside one savepoint, ImportTextList runs restore, which
 * deletes the words the last import added and brings back backed-up meanings, and then import,
 * which records every line in TWord, marks known words and appends unknown ones. TmpWord outlives
 * the import and tells the next restore which WordIDs were added and whether meanings were
 * replaced. BuildTextLessons turns heading lines in TWord into menu entries and bounds, and
 * OpenTextLesson opens the lines between two bounds joined with the marked words.
 */
#include "plan/TextList.h"

#include "common/FileLookup.h"
#include "common/Prompter.h"
#include "settings/AppState.h"
#include "settings/IniFile.h"
#include "store/CurrentList.h"
#include "store/Database.h"
#include "store/ListStatements.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kWordListFolder = QStringLiteral("WordList");

// Progress is optional; an empty callback is skipped.
void report(const TextListProgress& progress, int percent) {
    if (progress)
        progress(percent);
}

// A savepoint works inside or outside a transaction; destroyed without
// commit() it undoes everything since it was set.
class AllOrNothing {
public:
    explicit AllOrNothing(Database& db) : m_db(db) {
        m_db.exec(QStringLiteral("SAVEPOINT TextList"));
    }
    // A destructor must not throw, so a failing rollback is swallowed. ROLLBACK TO leaves the
    // savepoint in place, which is why RELEASE follows it.
    ~AllOrNothing() {
        if (m_done)
            return;
        try {
            m_db.exec(QStringLiteral("ROLLBACK TO TextList"));
            m_db.exec(QStringLiteral("RELEASE TextList"));
        } catch (const SqlError&) {
            // The connection has rolled back by itself.
        }
    }
    void commit() {
        m_db.exec(QStringLiteral("RELEASE TextList"));
        m_done = true;
    }
    // Not copyable, because two copies would each release or roll back the one savepoint.
    AllOrNothing(const AllOrNothing&) = delete;
    AllOrNothing& operator=(const AllOrNothing&) = delete;

private:
    Database& m_db;
    bool m_done = false;
};

// Column names compare case-insensitively, so "meanbak" matches "MeanBak".
bool hasColumn(Database& db, const QString& table, const QString& column) {
    const QStringList columns = db.columns(table);
    return std::any_of(columns.cbegin(), columns.cend(), [&](const QString& c) {
        return c.compare(column, Qt::CaseInsensitive) == 0;
    });
}

TextRestore restore(Database& db) {
    // An older database learns the columns first.
    if (!hasColumn(db, QStringLiteral("Words"), QStringLiteral("MeanBak")))
        db.exec(QStringLiteral("ALTER TABLE [Words] ADD [MeanBak] VARCHAR(200)"));
    if (!hasColumn(db, QStringLiteral("Words"), QStringLiteral("SortNo")))
        db.exec(QStringLiteral("ALTER TABLE [Words] ADD [SortNo] INTEGER"));
    if (!hasColumn(db, QStringLiteral("Words"), QStringLiteral("IsText")))
        db.exec(QStringLiteral("ALTER TABLE [Words] ADD [IsText] INTEGER DEFAULT 0"));

    // The order matters: added words are deleted and meanings restored while IsText still marks
    // them, and only then are all marks cleared.
    TextRestore done;
    const bool hasImport = db.hasTable(QStringLiteral("TmpWord"));
    // TmpWord's ID3 holds the WordIDs that the last import gave its new words.
    if (hasImport && hasColumn(db, QStringLiteral("TmpWord"), QStringLiteral("ID3"))) {
        Statement range = db.prepare(
            QStringLiteral("Select coalesce(Min(ID3), -1), coalesce(Max(ID3), -1) From TmpWord"));
        // With an empty TmpWord both bounds are -1, so the minId check below deletes nothing.
        range.step();
        const qint64 minId = range.integer(0);
        const qint64 maxId = range.integer(1);
        // Assigning an empty Statement finishes this query before the delete runs.
        range = Statement();
        // Imported ids start at the previous greatest WordID plus one, so real ones are always
        // positive.
        if (minId > 0) {
            // Only marked rows: after a restore nothing is marked, so a
            // second one deletes nothing.
            Statement remove = db.prepare(QStringLiteral(
                "Delete from Words where WordID >= ?1 and WordID <= ?2 and IsText = True "));
            remove.bind(1, minId).bind(2, maxId);
            remove.run();
            done.removed = db.changes();
        }
    }
    if (hasImport) {
        // The last import replaced the meaning of every word it marked
        // exactly when it took the file's (then TmpWord has Mean); the
        // backups come back as they were, Null and empty alike. An import
        // with the database's meanings replaced none.
        if (hasColumn(db, QStringLiteral("TmpWord"), QStringLiteral("Mean"))) {
            db.exec(QStringLiteral("UPDATE Words SET NativeMeanings = MeanBak, MeanBak = NULL "
                                   "where IsText = True"));
            done.restored = db.changes();
        }
    } else {
        // Marks left by another program: only a backup that holds a meaning.
        db.exec(QStringLiteral("UPDATE Words SET NativeMeanings = MeanBak, MeanBak = NULL "
                               "where IsText = True and Len(MeanBak)>0 "));
        done.restored = db.changes();
    }
    // Every mark is cleared and SortNo reset, whichever branch ran.
    db.exec(QStringLiteral("UPDATE Words SET IsText = False, SortNo = 0 where IsText = True "));
    return done;
}

void import(Database& db, const TextFileContents& file, bool useFileMeanings,
            const TextListProgress& progress) {
    report(progress, 30);
    // Both tables are rebuilt on each import; restore has already read the old TmpWord.
    db.exec(QStringLiteral("drop TABLE if exists [TmpWord]"));
    db.exec(QStringLiteral("drop TABLE if exists [TWord]"));
    db.exec(QStringLiteral(
        "CREATE TABLE [TWord] (LsWord TEXT COLLATE LANGTEXT, ID1 INTEGER PRIMARY KEY)"));
    // TmpWord gets a Mean column only with file meanings, and the next restore uses that column's
    // presence.
    db.exec(useFileMeanings
                ? QStringLiteral("CREATE TABLE [TmpWord] (LsWord TEXT COLLATE LANGTEXT, Mean TEXT, "
                                 "id INTEGER, ID2 INTEGER, ID3 INTEGER)")
                : QStringLiteral("CREATE TABLE [TmpWord] (LsWord TEXT COLLATE LANGTEXT, "
                                 "id INTEGER, ID2 INTEGER, ID3 INTEGER)"));
    {
        Statement line =
            db.prepare(QStringLiteral("INSERT INTO TWord (LsWord, ID1) VALUES (?1, ?2)"));
        Statement word = db.prepare(
            useFileMeanings
                ? QStringLiteral("INSERT INTO TmpWord (LsWord, id, Mean) VALUES (?1, ?2, ?3)")
                : QStringLiteral("INSERT INTO TmpWord (LsWord, id) VALUES (?1, ?2)"));
        int number = 0;
        for (const QString& text : file.lines) {
            ++number;
            const TextEntry entry = ParseTextEntry(text, file.format);
            // A line without a word keeps its number and is never a word.
            const QVariant lsWord = entry.word.isEmpty() ? QVariant() : QVariant(entry.word);
            line.bind(1, lsWord).bind(2, number);
            line.run();
            // Resetting after each run lets the statement be bound again for the next line.
            line.reset();
            if (entry.word.isEmpty())
                continue;
            word.bind(1, entry.word).bind(2, number + 10000);
            // An empty meaning is stored as NULL.
            if (useFileMeanings)
                word.bind(3, entry.meaning.isEmpty() ? QVariant() : QVariant(entry.meaning));
            word.run();
            word.reset();
        }
    }
    report(progress, 50);
    report(progress, 55);
    report(progress, 60);
    // A repeated word counts from its first line (as the database compares
    // words: "Вода" and "вода" are one).
    db.exec(QStringLiteral("delete from TmpWord where rowid not in "
                           "(select min(rowid) from TmpWord group by LsWord)"));
    db.exec(QStringLiteral("CREATE INDEX TmpWord_LsWord ON TmpWord (LsWord)"));
    // The known words: marked, and with the file's meanings their own backed
    // up; with the database's, a backup from earlier can never come back.
    db.exec(
        useFileMeanings
            ? QStringLiteral("UPDATE Words SET MeanBak = NativeMeanings, NativeMeanings = t.Mean, "
                             "IsText = True, SortNo = t.id FROM TmpWord t "
                             "WHERE Words.Word = t.LsWord and Words.IsLesson = False")
            : QStringLiteral("UPDATE Words SET MeanBak = NULL, IsText = True, SortNo = t.id "
                             "FROM TmpWord t "
                             "WHERE Words.Word = t.LsWord and Words.IsLesson = False"));
    report(progress, 70);
    // After this delete, TmpWord holds only words that no non-lesson row has, so a word stored
    // only as a lesson row is added as a new word.
    db.exec(QStringLiteral("delete from TmpWord where exists (select 1 from Words w "
                           "where w.Word = TmpWord.LsWord and w.IsLesson = False)"));
    report(progress, 75);
    report(progress, 80);
    report(progress, 85);
    report(progress, 90);
    // An empty Words table gives 0.
    const qint64 maxId =
        db.scalar(QStringLiteral("Select coalesce(Max(WordID), 0) from Words")).toLongLong();
    {
        Statement number = db.prepare(QStringLiteral(
            "UPDATE TmpWord SET ID2 = r.n, ID3 = r.n + ?1 FROM "
            "(select rowid as rid, row_number() over (order by id) as n from TmpWord) r "
            "WHERE TmpWord.rowid = r.rid"));
        number.bind(1, maxId);
        number.run();
    }
    report(progress, 95);
    // New rows take ID3 as WordID and the line-based id as SortNo and are inserted in ID2 order;
    // IsText lets the next restore find and delete them.
    db.exec(useFileMeanings
                ? QStringLiteral("INSERT INTO Words(WordId, Word, NativeMeanings, SortNo, IsText) "
                                 "SELECT ID3,LsWord,Mean,ID,True FROM TmpWord WHERE Len(LsWord)>0 "
                                 "order by ID2")
                : QStringLiteral("INSERT INTO Words(WordId, Word, SortNo, IsText) "
                                 "SELECT ID3,LsWord,ID,True FROM TmpWord WHERE Len(LsWord)>0 "
                                 "order by ID2"));
    report(progress, 100);
}

// True when an ASCII digit occurs anywhere at or after from, not only right after: "Lesson 12" and
// "Unit-A3" pass, while "Listen" does not.
bool startsWithDigitAfter(QStringView line, qsizetype from) {
    for (qsizetype i = from; i < line.size(); ++i) {
        if (line.at(i) >= QLatin1Char('0') && line.at(i) <= QLatin1Char('9'))
            return true;
    }
    return false;
}

} // namespace

QString WordListFolder(const QString& appDir) {
    // The folder is looked up case-insensitively; if nothing is found, the exact name is used. The
    // result always ends with "/".
    const QString found = findDirNoCase(appDir + kWordListFolder);
    return (found.isEmpty() ? appDir + kWordListFolder : found) + QLatin1Char('/');
}

QStringList ListTextFiles(const QString& appDir) {
    QDir dir(WordListFolder(appDir));
    QStringList names;
    // Regular files sorted by name are checked on the extension only, case-insensitively, and bare
    // file names are returned.
    const QFileInfoList entries = dir.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& e : entries) {
        if (e.fileName().endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
            names << e.fileName();
    }
    return names;
}

QString ResolveTextFileName(const QString& appDir, const QString& name) {
    // A relative name is placed in the word-list folder. A case-insensitive match is preferred;
    // otherwise the built path is returned even if it does not exist.
    const QString path = QDir::isAbsolutePath(name) ? name : WordListFolder(appDir) + name;
    const QString found = findFileNoCase(path);
    return found.isEmpty() ? path : found;
}

QString TextListName(const QString& appDir, const QString& fullName) {
    const QString folder = WordListFolder(appDir);
    // The folder is found case-insensitively anywhere in the name and cut out, so
    // "/app/WordList/cet.txt" with folder "/app/WordList/" gives "cet.txt". A name outside the
    // folder stays whole.
    const qsizetype at = fullName.toUpper().indexOf(folder.toUpper());
    if (at < 0)
        return fullName;
    return fullName.left(at) + fullName.mid(at + folder.size());
}

QString TextFileRefusedMessage(const QString& fileName) {
    return QStringLiteral(" 文件无法读取或不是文本文件！") + QLatin1Char('\n') + fileName;
}

bool WriteSchemaIni(const QString& fileName, TextFormat format, TextEncoding encoding,
                    bool withMeanings) {
    const QFileInfo info(fileName);
    // schema.ini sits beside the text file, with one section per file named by its file name.
    const QString path = info.absolutePath() + QStringLiteral("/schema.ini");
    // A new file is written in the system's 8-bit encoding, which text
    // drivers read.
    if (!QFileInfo::exists(path)) {
        QFile create(path);
        // If the file cannot be created, for example in a read-only folder, the function returns
        // false.
        if (!create.open(QIODevice::WriteOnly))
            return false;
    }
    IniFile ini(path);
    IniBurst burst(ini);
    if (!burst.readable())
        return false;
    const QString section = info.fileName();
    // The file's old section is erased so that keys from an earlier format, such as Col2, do not
    // linger.
    ini.eraseSection(section);
    QList<IniFile::Entry> keys = {
        {QStringLiteral("ColNameHeader"), QStringLiteral("false")},
        {QStringLiteral("format"), TextFormatName(format)},
        {QStringLiteral("MaxScanRows"), QStringLiteral("0")},
        {QStringLiteral("CharacterSet"), CharacterSetName(encoding)},
        {QStringLiteral("Col1"), QStringLiteral("LsWord Text Width 64")},
    };
    if (withMeanings)
        keys.append({QStringLiteral("Col2"), QStringLiteral("Mean Text Width 128")});
    ini.writeStrings(section, keys);
    return burst.finish();
}

TextRestore RestoreTextMeanings(Database& db) {
    // If restore throws, the savepoint undoes whatever part of it had run.
    AllOrNothing tx(db);
    const TextRestore done = restore(db);
    tx.commit();
    return done;
}

void ImportTextList(Database& db, const TextFileContents& file, bool useFileMeanings,
                    const TextListProgress& progress) {
    // Restore and import share one savepoint, so if the import fails, the previous list's words,
    // marks and meanings are as they were before the call.
    AllOrNothing tx(db);
    restore(db);
    import(db, file, useFileMeanings, progress);
    tx.commit();
}

bool IsTextHeading(QStringView line, int languageId) {
    static const QString kHeadingWords[] = {QStringLiteral("Unit"), QStringLiteral("List"),
                                            QStringLiteral("Lesson")};
    // A line starting with "第" is a heading for every language id.
    if (line.startsWith(QStringLiteral("第")))
        return true;
    switch (languageId) {
    // For these language ids only the case-sensitive prefix is checked and no digit is needed:
    // "Unit" passes, "unit 3" does not.
    case 7:
    case 11:
    case 17:
    case 20:
    case 26:
    case 28:
    case 31:
        for (const QString& w : kHeadingWords) {
            if (line.startsWith(w))
                return true;
        }
        return false;
    default:
        break;
    }
    // For other ids the prefix is case-insensitive and a digit must follow somewhere: "unit 3"
    // passes, "Lesson" alone does not.
    for (const QString& w : kHeadingWords) {
        if (line.startsWith(w, Qt::CaseInsensitive) && startsWithDigitAfter(line, w.size()))
            return true;
    }
    return false;
}

std::optional<std::pair<int, int>> TextLessons::range(int j) const {
    if (j == 0)
        return std::make_pair(bounds.first(), kTextListEnd);
    if (j < 1 || j > headings())
        return std::nullopt;
    return std::make_pair(bounds.at(j), bounds.at(j + 1));
}

TextLessons BuildTextLessons(Database& db, int languageId) {
    TextLessons lessons;
    lessons.menu.append({QStringLiteral("   全部单词   "), 0});
    lessons.menu.append({QStringLiteral("-"), 0, MenuEntry::Kind::Separator});
    // Without TWord, only the whole-list entry and the separator are returned, and bounds stays as
    // constructed.
    if (!db.hasTable(QStringLiteral("TWord")))
        return lessons;
    QVector<int> headings;
    Statement st = db.prepare(
        QStringLiteral("select LsWord, ID1 from TWord where LsWord is not null order by ID1 "));
    while (st.step()) {
        const QString word = st.text(0);
        if (!IsTextHeading(word, languageId))
            continue;
        headings.append(int(st.integer(1)));
        // Each heading's tag is its 1-based position, which is the j that range() takes.
        lessons.menu.append({QStringLiteral("   ") + word, int(headings.size())});
    }
    lessons.bounds.clear();
    lessons.bounds.append(headings.isEmpty() ? 0 : headings.first());
    lessons.bounds.append(headings);
    lessons.bounds.append(kTextListEnd);
    return lessons;
}

QStringList TextListStatement(int first, int end) {
    // The right join keeps every line in [first, end), with Words columns null where no marked
    // word matches.
    return {QStringLiteral("select ") + QStringLiteral(" ") + QStringLiteral(" * from "),
            QStringLiteral("(select * from Words where isText=True ) as ttt1 "),
            QStringLiteral(" right join "),
            QStringLiteral("(select * from tWord where id1>=%1 and id1<%2 order by id1 ) as ttt2 ")
                .arg(first)
                .arg(end),
            QStringLiteral(" on (ttt1.Word=ttt2.lsWord) ")};
}

QString TextListRowsStatement(int first, int end) {
    // The words are found through their index, compared as the database
    // compares words.
    return QStringLiteral("select w.rowid, t.ID1 from TWord t left join Words w "
                          "on w.Word = t.LsWord and w.IsText = True "
                          "where t.ID1 >= %1 and t.ID1 < %2 order by t.ID1, w.rowid")
        .arg(first)
        .arg(end);
}

void OpenTextLesson(AppState& state, CurrentList& list, int first, int end) {
    list.setJoinedStatement(TextListStatement(first, end).join(QLatin1Char('\n')),
                            TextListRowsStatement(first, end));
    // As in OpenPlanUnits, ScrollDisplayEnabled is set back to true when the function leaves, also
    // on an exception.
    struct Reenable {
        bool& flag;
        ~Reenable() { flag = true; }
    } reenable{state.ScrollDisplayEnabled};
    state.ScrollDisplayEnabled = false;
    list.open();
}

bool OpenTextList(AppState& state, Database& db, Prompter& prompter, const QString& name,
                  bool useFileMeanings, const TextListProgress& progress) {
    report(progress, 5);
    const QString fileName = ResolveTextFileName(state.AppDir, name);
    // A missing file returns false without a message, while an unreadable one shows an error
    // first.
    if (!QFileInfo(fileName).isFile())
        return false;
    const TextFileRead read = ReadTextFile(fileName);
    if (!read.ok()) {
        prompter.error(QStringLiteral("错误"), TextFileRefusedMessage(fileName));
        return false;
    }
    // A file without meanings has none to give.
    const bool fileMeanings = useFileMeanings && HasMeanings(read.file->format);
    report(progress, 15);
    report(progress, 20);
    // For other tools only: a folder that cannot be written is no error.
    WriteSchemaIni(fileName, read.file->format, read.file->encoding, fileMeanings);
    report(progress, 40);
    ImportTextList(db, *read.file, fileMeanings, progress);
    // The state switches to the text list only after the import has returned; if the import
    // throws, state keeps the previous list.
    state.StyleType = 2;
    state.WordListIndex = 22;
    state.WordListFileName = fileName;
    state.WordListName = TextListName(state.AppDir, fileName);
    state.SortStyle = 4;
    state.JanWord.LastWordSetCondition.clear();
    return true;
}
