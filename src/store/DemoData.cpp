/*
 * Fills the word database from tab-separated text files. readTsv parses each file into a header
 * and records tagged with their line numbers; loadWords inserts word and lesson records into Words
 * with consecutive WordIDs running across both files; then factor groups and examples are
 * inserted. All files are read before any write, and all writes run in one transaction, so a
 * malformed record throws and leaves the database as it was. Only words.tsv is required; the other
 * files are skipped when missing or without records.
 */
#include "store/DemoData.h"

#include "store/Database.h"
#include "store/Schema.h"

#include <QFile>
#include <QHash>
#include <QStringList>

namespace {

// path is kept for error messages; each record carries its 1-based source line number.
struct TsvFile {
    QString path;
    QStringList header;
    QList<QPair<int, QStringList>> records; // line number, fields
};

TsvFile readTsv(const QString& path, bool required) {
    TsvFile file{path, {}, {}};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (required)
            throw SqlError(QStringLiteral("%1: cannot be read").arg(path));
        return file;
    }
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        // Accepts files saved with CRLF line ends.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Blank lines are skipped, but line numbers still count them because i indexes all lines.
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (file.header.isEmpty()) {
            file.header = fields;
            continue;
        }
        if (fields.size() != file.header.size())
            throw SqlError(QStringLiteral("%1:%2: %3 fields, expected %4")
                               .arg(path)
                               .arg(i + 1)
                               .arg(fields.size())
                               .arg(file.header.size()));
        file.records.append({i + 1, fields});
    }
    return file;
}

// Empty fields are stored as NULL rather than empty text.
QVariant textOrNull(const QString& s) {
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// The INSERT is built from the columns present in the header, in the order of direct rather than
// the header's order, and values are bound in that same order through used. Any header column
// outside direct and Lists is ignored.
void loadWords(Database& db, const TsvFile& file, qint64& nextId) {
    const QStringList direct = {QStringLiteral("Word"),
                                QStringLiteral("PhoneticSymbol"),
                                QStringLiteral("WordSex"),
                                QStringLiteral("NativeMeanings"),
                                QStringLiteral("EnglishMeanings"),
                                QStringLiteral("Prefix"),
                                QStringLiteral("Root"),
                                QStringLiteral("Root_"),
                                QStringLiteral("Suffix"),
                                QStringLiteral("LearnLevel"),
                                QStringLiteral("WordFrequencyLevel"),
                                QStringLiteral("MemoryHelp"),
                                QStringLiteral("SynonymWords"),
                                QStringLiteral("ExampleItems"),
                                QStringLiteral("Lesson")};
    QHash<QString, int> at;
    for (int i = 0; i < file.header.size(); ++i)
        at.insert(file.header.at(i), i);
    if (!at.contains(QStringLiteral("Word")))
        throw SqlError(QStringLiteral("%1: no Word column").arg(file.path));
    // IsLesson is set for every record of a file whose header has a Lesson column: words.tsv
    // without one gives 0 throughout.
    const bool lessons = at.contains(QStringLiteral("Lesson"));

    QStringList columns = {QStringLiteral("WordID"), QStringLiteral("IsLesson")};
    QList<QString> used;
    for (const QString& c : direct) {
        if (at.contains(c)) {
            // The sources name one suffix; it is the word's first suffix.
            columns << (c == QLatin1String("Suffix") ? QStringLiteral("Suffix_") : c);
            used << c;
        }
    }
    // The 16 flags bound below fill these columns in order.
    columns << schema::listFlagColumns().mid(0, 16);
    QStringList marks;
    // Numbered placeholders, one per column: with three direct columns present, 2 + 3 + 16 = 21
    // columns give ?1 to ?21.
    for (int i = 1; i <= columns.size(); ++i)
        marks << QStringLiteral("?%1").arg(i);
    Statement insert =
        db.prepare(QStringLiteral("INSERT INTO Words (%1) VALUES (%2)")
                       .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
    for (const auto& [line, fields] : file.records) {
        int p = 1;
        // nextId is shared by reference, so lessons continue the numbering: 100 word records take
        // IDs 1 to 100 and lessons start at 101.
        insert.bind(p++, nextId++);
        insert.bind(p++, lessons ? 1 : 0);
        for (const QString& c : used) {
            // Fields are trimmed; in ExampleItems a literal backslash-n becomes a line break, so
            // several example lines fit on one TSV line.
            QString value = fields.at(at.value(c)).trimmed();
            if (c == QLatin1String("ExampleItems"))
                value.replace(QLatin1String("\\n"), QLatin1String("\n"));
            insert.bind(p++, textOrNull(value));
        }
        bool flags[16] = {};
        // Lists holds space-separated indexes from 0 to 15, each setting its flag: "0 3" sets
        // flags 0 and 3 and leaves the rest 0, while "16" or "x" throws naming file and line. A
        // repeated index sets the same flag again.
        if (at.contains(QStringLiteral("Lists"))) {
            const QStringList lists = fields.at(at.value(QStringLiteral("Lists")))
                                          .split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const QString& l : lists) {
                bool ok = false;
                const int index = l.toInt(&ok);
                if (!ok || index < 0 || index > 15)
                    throw SqlError(
                        QStringLiteral("%1:%2: bad list index %3").arg(file.path).arg(line).arg(l));
                flags[index] = true;
            }
        }
        for (bool f : flags)
            insert.bind(p++, f ? 1 : 0);
        insert.run();
        // Reset lets the same prepared statement run again for the next record with new bindings.
        insert.reset();
    }
}

} // namespace

void loadDemoData(Database& db, const QString& sourceDir) {
    const TsvFile words = readTsv(sourceDir + QStringLiteral("/words.tsv"), true);
    // Every file is parsed before the transaction starts, so a malformed record throws before
    // anything is written.
    const TsvFile lessons = readTsv(sourceDir + QStringLiteral("/lessons.tsv"), false);
    const TsvFile factors = readTsv(sourceDir + QStringLiteral("/factors.tsv"), false);
    const TsvFile examples = readTsv(sourceDir + QStringLiteral("/examples.tsv"), false);

    // Rolled back by its destructor if anything below throws before commit.
    Transaction tx(db);
    qint64 nextId = 1;
    loadWords(db, words, nextId);
    // The update that follows sets RandomNo, Length and ShowCount on every Words row in one pass,
    // words and lessons alike, using the Jet functions the connection registers.
    if (!lessons.records.isEmpty())
        loadWords(db, lessons, nextId);
    // The same random key the program gives imported words.
    db.exec(QStringLiteral(
        "UPDATE Words SET RandomNo = Int((999999 - 100000 + 1) * Rnd(WordID) + 1000000), "
        "Length = Len(Word), ShowCount = 0"));

    // Each group needs a numeric id in field 0 and at least five fields: fields 1 to 3 go to
    // FactorGroup, and field 4 is a space-separated list of factors, each becoming a WordFactor
    // row with the same GroupID. "7\tC\tS\tM\tab cd" gives group 7 and factor rows (7, ab) and (7,
    // cd).
    if (!factors.records.isEmpty()) {
        Statement group = db.prepare(
            QStringLiteral("INSERT INTO FactorGroup (GroupID, Class, FactorString, NativeMeanings) "
                           "VALUES (?1, ?2, ?3, ?4)"));
        Statement factor =
            db.prepare(QStringLiteral("INSERT INTO WordFactor (GroupID, Factor) VALUES (?1, ?2)"));
        for (const auto& [line, f] : factors.records) {
            bool ok = false;
            const int id = f.value(0).toInt(&ok);
            if (!ok || f.size() < 5)
                throw SqlError(QStringLiteral("%1:%2: bad group").arg(factors.path).arg(line));
            group.bind(1, id).bind(2, f.at(1)).bind(3, f.at(2)).bind(4, f.at(3));
            group.run();
            group.reset();
            for (const QString& m : f.at(4).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                factor.bind(1, id).bind(2, m);
                factor.run();
                factor.reset();
            }
        }
    }
    if (!examples.records.isEmpty()) {
        Statement ex = db.prepare(QStringLiteral(
            "INSERT INTO example (spelling, examplespell, examplemean) VALUES (?1, ?2, ?3)"));
        // Fields are taken by position without a size check, so examples.tsv needs at least three
        // header columns; values are stored untrimmed and empty ones as empty text.
        for (const auto& [line, f] : examples.records) {
            Q_UNUSED(line);
            ex.bind(1, f.at(0)).bind(2, f.at(1)).bind(3, f.at(2));
            ex.run();
            ex.reset();
        }
    }
    // Makes all inserted words, lessons, groups and examples visible together.
    tx.commit();
}
