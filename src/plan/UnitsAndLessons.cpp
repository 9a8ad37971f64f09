/*
 * Cuts the current list into equal units stored in the plan file's [WordUnit] section, and builds
 * and opens lessons keyed by the list's Lesson codes. DivideListIntoUnits reads the list's rowids
 * once, then looks up only each unit's first and last word. It writes every unit in a single call,
 * and returns the spans only if that write succeeds. The lesson menu and the lesson statement both
 * read the greatest lesson code from MaxLessonCode: its last three characters are dropped to get
 * the lesson places, and its last five are dropped to get the prefix the lesson range is built on.
 */
#include "plan/UnitsAndLessons.h"

#include "common/Prompter.h"
#include "plan/PlanFile.h"
#include "plan/PlanStatements.h"
#include "settings/AppState.h"
#include "settings/IniFile.h"
#include "store/CurrentList.h"
#include "store/Database.h"

#include <QVector>

namespace {

const QString kError = QStringLiteral("错误");

// Doubles each single quote so the text can sit inside a '...' SQL literal.
QString quoted(QString text) {
    return text.replace(QLatin1Char('\''), QLatin1String("''"));
}

// Only the first occurrence is removed, so a caption naming "课" twice keeps the second one.
QString replaceFirst(QString text, const QString& what) {
    const qsizetype at = text.indexOf(what);
    if (at >= 0)
        text.remove(at, what.size());
    return text;
}

bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

std::optional<QList<UnitSpan>> DivideListIntoUnits(Database& db, IniFile& ini, Prompter& prompter,
                                                   const QString& listCondition,
                                                   const QString& unitsText) {
    const std::optional<int> units = ParseWholeNumber(unitsText.trimmed());
    if (!units || *units < 1) {
        prompter.error(kError, QStringLiteral("请输入大于0的整数！"));
        return std::nullopt;
    }
    QVector<qint64> ids;
    Statement st = db.prepare(
        CurrentList::idStatement(GroupingStatement(listCondition).join(QLatin1Char('\n'))));
    while (st.step())
        ids.append(st.integer(0));
    const int n = int(ids.size());
    if (n < 1) {
        prompter.error(kError, QStringLiteral("该词库没有单词，请重新选择！   "));
        return std::nullopt;
    }
    // More units than words would only repeat the last word.
    const int count = std::min(*units, n);
    Statement read = db.prepare(QStringLiteral("select Word from Words where rowid = ?1"));
    // Takes a 1-based record number into ids. Gives an empty word when the rowid no longer reads
    // back.
    auto wordAt = [&](int record) {
        read.reset();
        read.bind(1, ids.at(record - 1));
        return read.step() ? read.text(0).trimmed() : QString();
    };
    // Units are n / count + 1 records long, so they run out early. With n = 10 and count = 3 the
    // size is 4, giving units 1–4, 5–8 and 9–10 (the last unit always ends at n). With n = 10 and
    // count = 10 the size is 2: units 1–5 cover records 1–10, and units 6–10 each start at the
    // previous last record, so each is record 10 alone.
    const int size = n / count + 1;
    QList<UnitSpan> spans;
    QList<IniFile::Entry> keys;
    int previousLast = 1;
    for (int k = 1; k <= count; ++k) {
        const qint64 from = qint64(k - 1) * size + 1;
        const qint64 to = qint64(k) * size;
        UnitSpan span;
        span.unit = k;
        span.firstRecord = from <= n ? int(from) : previousLast;
        span.lastRecord = (to <= n && k < count) ? int(to) : n;
        span.first = wordAt(span.firstRecord);
        span.last = wordAt(span.lastRecord);
        previousLast = span.lastRecord;
        keys.append({UnitKey(k), span.first + QLatin1Char('-') + span.last});
        spans.append(std::move(span));
    }
    // All unit keys go out in one write. When it fails nothing is returned, so callers never hold
    // spans the file lacks.
    if (!ini.writeStrings(QStringLiteral("WordUnit"), keys)) {
        prompter.error(kError, QStringLiteral("单元不能写入 WordUnit.ini！"));
        return std::nullopt;
    }
    return spans;
}

QString MaxLessonCode(Database& db, const QString& listCondition) {
    const QVariant max = db.scalar(MaxLessonStatement(listCondition).join(QLatin1Char('\n')));
    if (!max.isValid() || max.isNull())
        return QStringLiteral("Z000000");
    const QString code = max.toString().trimmed();
    return code.size() < 5 ? QStringLiteral("Z00000") : code;
}

MenuEntries BuildLessonMenu(const QString& code) {
    // The lesson places are the code without its last three characters. "A20999" gives "A20",
    // whose last two characters "20" mean 20 lessons. "Z000000" gives "Z000", then "00", so the
    // menu has only "全部课程".
    const QString places = code.size() > 3 ? code.left(code.size() - 3) : QString();
    int lessons = 0;
    if (places.size() >= 2 && isAsciiDigit(places.at(places.size() - 2)) &&
        isAsciiDigit(places.back()))
        lessons = places.right(2).toInt();
    MenuEntries entries;
    for (int number = 0; number <= lessons; ++number) {
        entries.append(
            {number == 0 ? QStringLiteral("全部课程")
                         : QStringLiteral("第 ") + QString::number(number) + QStringLiteral(" 课"),
             number});
        // Number 0 is a multiple of 5, so a separator follows "全部课程" as well as lessons 5, 10 and
        // so on, including after the final lesson when that is a multiple of five.
        if (number % 5 == 0)
            entries.append({QStringLiteral("-"), 0, MenuEntry::Kind::Separator});
    }
    return entries;
}

QStringList LessonStatementFor(TJanWord& jan, const QString& caption,
                               const QString& maxLessonCode) {
    // "第 3 课" loses "第" and "课" and is trimmed to "3", which is padded to "03". "全部课程" loses only
    // its "课" and becomes "全部程", which the check below catches.
    QString lesson =
        replaceFirst(replaceFirst(caption, QStringLiteral("第")), QStringLiteral("课")).trimmed();
    if (lesson.size() == 1)
        lesson.prepend(QLatin1Char('0'));
    // The prefix is the code without its last five characters. With "A20999" and lesson "03", the
    // bounds are "A03000" and "A03999", compared exclusively, so codes ending in 000 or 999 fall
    // outside.
    const QString prefix =
        maxLessonCode.size() > 5 ? maxLessonCode.left(maxLessonCode.size() - 5) : QString();
    const QString lower = prefix + lesson + QStringLiteral("000");
    const QString upper = prefix + lesson + QStringLiteral("999");
    jan.OrderClause = QStringLiteral(" Order by Lesson ");
    jan.LetterCondition = QStringLiteral(" and Lesson >'") + quoted(lower) + QStringLiteral("'") +
                          QStringLiteral(" and Lesson < ") + QStringLiteral("'") + quoted(upper) +
                          QStringLiteral("'");
    // The whole list: the lesson bounds are dropped. The list condition becomes " 1=1 " unless it
    // already contains "True".
    if (lesson == QStringLiteral("全部程")) {
        if (!jan.ListCondition.contains(QLatin1String("True")))
            jan.ListCondition = QStringLiteral(" 1=1 ");
        jan.LetterCondition = QStringLiteral(" ");
    }
    return LessonStatement(jan.ListCondition, jan.LetterCondition, jan.OrderClause);
}

void OpenLesson(AppState& state, CurrentList& list, const QString& caption,
                const QString& maxLessonCode) {
    list.setStatementLines(LessonStatementFor(state.JanWord, caption, maxLessonCode));
    // Sets ScrollDisplayEnabled back to true when the scope ends, even when open() throws. It sets
    // true rather than the earlier value.
    struct Reenable {
        bool& flag;
        ~Reenable() { flag = true; }
    } reenable{state.ScrollDisplayEnabled};
    state.ScrollDisplayEnabled = false;
    list.open();
}
