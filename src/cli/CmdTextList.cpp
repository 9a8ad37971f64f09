// quorvel-cli textlist: a text file of words opened as the list selection
// dialog's file page opens it, its rows or its lesson menu printed; or the
// restore that runs before any other list opens.
#include "cli/CliCommand.h"
#include "cli/CliSession.h"
#include "plan/PlanGeneration.h"
#include "plan/TextList.h"
#include "store/CurrentList.h"
#include "store/Database.h"

#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <optional>

namespace {

// Replaces each tab and line break with a space, so that a word or meaning cannot split its
// tab-separated row or start a new output line; for example "a\tb" prints as "a b".
QString field(QString text) {
    for (QChar& c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return text;
}

// Writes the text to standard output as UTF-8 bytes in a single fwrite.
void print(const QString& out) {
    const QByteArray bytes = out.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

int runTextList(const CliContext& context) {
    QTextStream err(stderr);
    const QStringList& args = context.args;
    // Stays empty when --meanings is not given; the choice then falls to the file's format later,
    // through value_or(hasMeanings).
    std::optional<bool> fileMeanings;
    std::optional<int> lesson;
    bool menu = false;
    bool restore = false;
    QString name;
    auto bad = [&err](const QString& a) {
        err << "quorvel-cli textlist: bad argument " << a
            << " (--meanings file|database, --lesson J, --menu, --restore, one FILE)\n";
        return 2;
    };
    // A value option at the very end has no value to take, so it falls to the last branch and is
    // reported as bad. Only the first argument without "--" becomes the name; a second one is bad.
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args.at(i);
        if (a == QLatin1String("--meanings") && i + 1 < args.size()) {
            const QString v = args.at(++i);
            if (v != QLatin1String("file") && v != QLatin1String("database"))
                return bad(v);
            fileMeanings = v == QLatin1String("file");
        } else if (a == QLatin1String("--lesson") && i + 1 < args.size()) {
            lesson = ParseWholeNumber(args.at(++i));
            if (!lesson)
                return bad(args.at(i));
        } else if (a == QLatin1String("--menu")) {
            menu = true;
        } else if (a == QLatin1String("--restore")) {
            restore = true;
        } else if (!a.startsWith(QLatin1String("--")) && name.isEmpty()) {
            name = a;
        } else {
            return bad(a);
        }
    }
    // --restore must stand alone. Without it a FILE is required, and --menu and --lesson exclude
    // each other.
    if (restore ? (!name.isEmpty() || fileMeanings || lesson || menu)
                : (name.isEmpty() || (menu && lesson)))
        return bad(restore ? QStringLiteral("--restore") : name);

    CliSession session;
    if (!session.open(context))
        return 1;
    AppState& state = session.state;
    Database& db = session.dm->database();
    if (restore) {
        // The restore works on the database alone and reads no text file; it prints its two counts
        // as tab-separated lines.
        const TextRestore done = RestoreTextMeanings(db);
        print(QStringLiteral("restored\t%1\nremoved\t%2\n").arg(done.restored).arg(done.removed));
        return 0;
    }

    // A relative name lies in the data folder's "WordList", as in the dialog.
    const QString fileName = ResolveTextFileName(state.AppDir, name);
    if (!QFileInfo(fileName).isFile()) {
        err << "quorvel-cli textlist: no file " << fileName << "\n";
        return 1;
    }
    const TextFileRead read = ReadTextFile(fileName);
    if (!read.ok()) {
        err << TextFileRefusedMessage(fileName).replace(QLatin1Char('\n'), QLatin1Char(' '))
            << "\n";
        return 1;
    }
    // As the dialog chooses: the file's meanings when it has any.
    const bool hasMeanings = HasMeanings(read.file->format);
    // Asking for the file's meanings fails when the file's format holds none; asking for database
    // meanings is allowed for any format.
    if (fileMeanings.value_or(false) && !hasMeanings) {
        err << "quorvel-cli textlist: " << fileName << " has no meanings ("
            << TextFormatName(read.file->format) << ")\n";
        return 1;
    }
    OneLinePrompter prompter;
    if (!OpenTextList(state, db, prompter, fileName, fileMeanings.value_or(hasMeanings)))
        return 1;

    // The lessons are built from what OpenTextList just stored for the current language.
    const TextLessons lessons = BuildTextLessons(db, state.LanguageId);
    QString out;
    if (menu) {
        for (const MenuEntry& e : lessons.menu)
            out += QString::number(e.tag) + QLatin1Char('\t') + e.caption + QLatin1Char('\n');
        print(out);
        return 0;
    }
    // Without --lesson, range is asked for lesson 0; an empty result ends the command with exit
    // code 2, the same code as argument errors.
    const auto range = lessons.range(lesson.value_or(0));
    if (!range) {
        err << "quorvel-cli textlist: the file has no lesson " << *lesson << " ("
            << lessons.headings() << " lessons)\n";
        return 2;
    }
    CurrentList& list = session.dm->TntWord_Q;
    OpenTextLesson(state, list, range->first, range->second);
    // The line of each row, in the list's order.
    QVector<qint64> lines;
    {
        // Column 1 of each result row is its line. The lines are collected in the statement's
        // order, so the walk's row index picks the matching line; for an index past the end,
        // lines.value gives 0.
        Statement st = db.prepare(TextListRowsStatement(range->first, range->second));
        while (st.step())
            lines.append(st.integer(1));
    }
    // Each output row is line, WordID, Word and NativeMeanings, tab-separated. Only the two text
    // columns go through field.
    list.walk({QStringLiteral("WordID"), QStringLiteral("Word"), QStringLiteral("NativeMeanings")},
              [&](const CurrentList::WalkRow& row) {
                  out += QString::number(lines.value(row.row())) + QLatin1Char('\t') +
                         row.value(0).toString() + QLatin1Char('\t') +
                         field(row.value(1).toString()) + QLatin1Char('\t') +
                         field(row.value(2).toString()) + QLatin1Char('\n');
                  return true;
              });
    print(out);
    return 0;
}

const CliRegistration registration({
    QStringLiteral("textlist"),
    QStringLiteral("textlist [--meanings file|database] [--lesson J | --menu] FILE | --restore"),
    QStringLiteral("Opens a text file of words as the current list (a relative FILE lies in "
                   "WordList): line, WordID, Word and NativeMeanings of every row of the whole "
                   "list or lesson J; --menu prints the lesson menu (tag, caption). --restore "
                   "gives the replaced meanings back and deletes the added words."),
    runTextList,
});

} // namespace
