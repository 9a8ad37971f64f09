/*
 * Runs batch changes on the Words table. The list tools go through walkList: it asks first, then
 * calls a per-row change for each id in scope.rowIds inside one transaction, reports progress
 * (which may throw BatchStopped), commits, and finally shows a note. The whole-table tools run
 * single statements in a transaction and do not use the id list. A refused field, an unusable
 * value or bad numbers throw BatchError before the commit. BatchOutcome carries whether the work
 * ran, a count, and the lines and details to show. The form helpers split the learner's multi-line
 * form text and check its line count for each BatchForm.
 */
#include "maintenance/BatchTools.h"

#include "common/Prompter.h"
#include "maintenance/ColumnValues.h"
#include "store/Database.h"

#include <QRandomGenerator>

namespace {

const QString kQuestionCaption = QStringLiteral("警告");
const QString kNoteCaption = QStringLiteral("提示");

QString nothingChanged() {
    return QStringLiteral("没有修改任何单词。");
}

// The column of Words a form names, spelt as the table spells it; a name
// Words does not have is refused before anything is asked or written.
QString checkedColumn(const QString& field) {
    // The column is resolved once, before any question or statement; an unknown name makes
    // WordsColumnName return empty.
    const QString column = WordsColumnName(field);
    if (column.isEmpty())
        throw BatchError(QStringLiteral("字段[%1]不是单词表的字段，").arg(field) +
                         nothingChanged());
    return column;
}

QVariant typedValue(const QString& column, const QString& text, const QString& word) {
    // The text is converted to the column's kind. A text that cannot become that kind aborts the
    // whole batch, naming the word.
    const std::optional<QVariant> value = ColumnValueFromText(WordsColumnKind(column), text);
    if (!value)
        throw BatchError(
            QStringLiteral("单词“%1”的字段[%2]不能取值“%3”，").arg(word, column, text) +
            nothingChanged());
    return *value;
}

void report(const BatchScope& scope, int position, int count) {
    // A progress callback that returns false stops the batch. Without a callback the batch always
    // runs to the end.
    if (scope.progress && !scope.progress(position, count))
        throw BatchStopped();
}

// Asks, then hands every word of the list to change inside one transaction;
// change returns the rows it wrote. The note follows the commit.
BatchOutcome walkList(const BatchScope& scope, const QString& question, const QString& note,
                      const std::function<int(qint64 rowId)>& change) {
    BatchOutcome out;
    // An empty list or a "no" returns with ran false and count 0, and no transaction is opened.
    if (scope.rowIds.isEmpty() || !scope.prompter.question(kQuestionCaption, question))
        return out;
    Transaction transaction(scope.db);
    const int count = int(scope.rowIds.size());
    for (int i = 0; i < count; ++i) {
        const qint64 id = scope.rowIds.at(i);
        // Negative ids are skipped, but they still count toward progress.
        if (id >= 0)
            out.count += change(id);
        report(scope, i + 1, count);
    }
    // An exception thrown by change or report leaves before this line, so neither the commit nor
    // the note is reached.
    transaction.commit();
    out.ran = true;
    scope.prompter.warning(kNoteCaption, note);
    return out;
}

BatchOutcome setForEveryWord(const BatchScope& scope, const QString& question, const QString& note,
                             const QString& assignment) {
    // The assignment text becomes the statement's set clause. The statement is prepared once and
    // reused with a new rowid for each word.
    Statement update = scope.db.prepare(QStringLiteral("update Words set ") + assignment +
                                        QStringLiteral(" where rowid = ?1"));
    return walkList(scope, question, note, [&](qint64 id) {
        update.bind(1, id).run();
        update.reset();
        // The count adds the rows this update changed, as the connection counts them.
        return scope.db.changes();
    });
}

} // namespace

BatchError::BatchError(const QString& message) : std::runtime_error(message.toStdString()) {}

BatchStopped::BatchStopped() : BatchError(QStringLiteral("已停止，") + nothingChanged()) {}

QString BatchCaption(int position, int count) {
    // For example, position 3 of 8 gives "37.5" followed by a percent sign; a count of 0 gives
    // 0.0.
    const double percent = count > 0 ? double(position) / count * 100.0 : 0.0;
    return QStringLiteral("正在处理第: %1 个单词, 进度: %2%3 ")
        .arg(position)
        .arg(percent, 0, 'f', 1)
        .arg(QLatin1Char('%'));
}

QStringList FormLines(const QString& text) {
    // An empty text has no lines at all, rather than one empty line.
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    // One trailing newline is dropped, so "a\nb\n" gives two lines. "a\n\n" still gives "a" and
    // one empty line.
    if (lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

int FormLineCount(BatchForm form) {
    switch (form) {
    case BatchForm::LessonMarks:
    case BatchForm::Replace:
        return 4;
    case BatchForm::Assign:
    case BatchForm::DeleteEmpty:
        return 3;
    }
    // Reached only for a value outside the four forms, and no form text matches 0 lines.
    return 0;
}

QString FormTemplate(BatchForm form, bool soundChecked) {
    switch (form) {
    // Each template has the line count ReadForm wants, except DeleteEmpty: LessonMarks and Replace
    // have 4 lines and Assign has 3.
    case BatchForm::LessonMarks:
        return (soundChecked ? QStringLiteral("增加课程标志") : QStringLiteral("取消课程标志")) +
               QStringLiteral("\n1\n9\n课程标志由声音选项设定，第2、3行表示开始和结束单词。");
    case BatchForm::Replace:
        return QStringLiteral(
            "Word,MeanFileName,WaveFileName\naaa\nbbb\n将字段Word中的aaa替换为bbb，注意空格！");
    case BatchForm::Assign:
        return QStringLiteral(
            "MeanFileName\nWaveFileName\n将[WaveFileName]的值赋给[MeanFileName]！");
    case BatchForm::DeleteEmpty:
        // Two lines only: the learner names the field and adds a third.
        return QStringLiteral("Delete From Words\nWhere Word NativeMeanings");
    }
    return QString();
}

std::optional<QStringList> ReadForm(BatchForm form, const QString& text) {
    QStringList lines = FormLines(text);
    // The line count must match exactly; a form with one line too many or too few yields no lines.
    if (lines.size() != FormLineCount(form))
        return std::nullopt;
    return lines;
}

BatchOutcome ClearLevels(const BatchScope& scope) {
    return setForEveryWord(scope, QStringLiteral("真要清除单词的显示级别?  "),
                           QStringLiteral("清除单词的显示级别已经完成!     "),
                           QStringLiteral("LearnLevel = 'C'"));
}

BatchOutcome ClearShowCounts(const BatchScope& scope) {
    return setForEveryWord(scope, QStringLiteral("真要清除单词的显示的次数吗?  "),
                           QStringLiteral("单词显示次数已经清除!         "),
                           QStringLiteral("ShowCount = 0"));
}

BatchOutcome ClearEditFlags(const BatchScope& scope) {
    return setForEveryWord(scope, QStringLiteral("真要清除当前列表单词被编辑过的标志吗?  "),
                           QStringLiteral("单词编辑标志已经清除!         "),
                           QStringLiteral("IsChanged = 0"));
}

BatchOutcome ReplaceInField(const BatchScope& scope, const QString& field, const QString& find,
                            const QString& replacement) {
    // An empty list returns before the field is checked or anything is asked.
    if (scope.rowIds.isEmpty())
        return {};
    const QString column = checkedColumn(field);
    const ColumnKind kind = WordsColumnKind(column);
    Statement read = scope.db.prepare(
        QStringLiteral("select [%1], Word from Words where rowid = ?1").arg(column));
    Statement write =
        scope.db.prepare(QStringLiteral("update Words set [%1] = ?1 where rowid = ?2").arg(column));
    QStringList lines;
    BatchOutcome out = walkList(scope,
                                QStringLiteral("真要把当前列表单词字段[%1]中的[%2]替换为[%3]吗?  ")
                                    .arg(field, find, replacement),
                                QStringLiteral("当前列表中单词替换已经完成!   "), [&](qint64 id) {
                                    // An empty find text is in every text: it finds nothing here.
                                    if (find.isEmpty())
                                        return 0;
                                    read.bind(1, id);
                                    if (!read.step()) {
                                        read.reset();
                                        return 0;
                                    }
                                    QString text = ColumnValueText(kind, read.value(0));
                                    const QString word = read.text(1);
                                    read.reset();
                                    // The test for the find text is case-sensitive, and text is
                                    // set only when a row changes. So lines records the new value
                                    // of each changed row.
                                    if (!text.contains(find, Qt::CaseSensitive))
                                        return 0;
                                    text.replace(find, replacement, Qt::CaseInsensitive);
                                    write.bind(1, typedValue(column, text, word)).bind(2, id).run();
                                    write.reset();
                                    lines << text;
                                    return 1;
                                });
    // The log of new values is shown only for work that was kept.
    if (out.ran)
        out.lines = lines;
    return out;
}

BatchOutcome AssignField(const BatchScope& scope, const QString& target, const QString& source) {
    if (scope.rowIds.isEmpty())
        return {};
    // Both fields are checked before asking, so a bad name in either throws without changing
    // anything.
    const QString to = checkedColumn(target);
    const QString from = checkedColumn(source);
    const ColumnKind fromKind = WordsColumnKind(from);
    Statement read =
        scope.db.prepare(QStringLiteral("select [%1], Word from Words where rowid = ?1").arg(from));
    Statement write =
        scope.db.prepare(QStringLiteral("update Words set [%1] = ?1 where rowid = ?2").arg(to));
    return walkList(
        scope, QStringLiteral("真要把当前列表单词字段[%1]中值赋给[%2]吗?  ").arg(source, target),
        QStringLiteral("当前列表中字段赋值已经完成!   "), [&](qint64 id) {
            read.bind(1, id);
            if (!read.step()) {
                read.reset();
                return 0;
            }
            const QString text = ColumnValueText(fromKind, read.value(0));
            const QString word = read.text(1);
            read.reset();
            // The source value passes through text and is then converted to the target column's
            // kind. A value the target kind cannot take throws and leaves the rest of the list
            // unwritten.
            write.bind(1, typedValue(to, text, word)).bind(2, id).run();
            write.reset();
            return scope.db.changes();
        });
}

BatchOutcome DrawRandomNumbers(const BatchScope& scope) {
    // This tool asks nothing and ignores the id list: every row of Words gets a number.
    BatchOutcome out;
    {
        Transaction transaction(scope.db);
        // The connection's generator starts from the same seed in every
        // process; a negative argument seeds it. The seed comes from the
        // system's random source, so that no two runs draw alike.
        Statement seed = scope.db.prepare(QStringLiteral("select Rnd(?1)"));
        // The seed is drawn between 8388608 and 16777215, then made negative to seed the
        // generator.
        const quint32 bits = QRandomGenerator::system()->bounded(1u << 23, 1u << 24);
        seed.bind(1, -double(bits));
        seed.step();
        seed.reset();
        scope.db.exec(QStringLiteral(
            "update Words set RandomNo=Int((999999 - 100000 + 1) * Rnd(WordID) + 1000000)"));
        out.count = scope.db.changes();
        transaction.commit();
    }
    out.ran = true;
    scope.prompter.warning(kNoteCaption, QStringLiteral("当前列表中单词显示的随机数已经生成!   "));
    return out;
}

BatchOutcome SetWordWidths(const BatchScope& scope) {
    BatchOutcome out;
    Transaction transaction(scope.db);
    // The rows either statement changes (the word is compared by its
    // characters, not the language's order, which may overlook blanks).
    out.count = int(
        scope.db
            .scalar(QStringLiteral("select count(*) from Words where (Word collate binary) is not "
                                   "Trim(Word) or Length is not Len(Trim(Word))"))
            .toLongLong());
    scope.db.exec(QStringLiteral("Update Words Set Word=Trim(Word) "));
    scope.db.exec(QStringLiteral("Update Words Set Length=Len(Word) "));
    transaction.commit();
    out.ran = true;
    return out;
}

BatchOutcome SetLessonMarks(const BatchScope& scope, const QString& action, const QString& first,
                            const QString& last, bool mark) {
    BatchOutcome out;
    // The range is asked as typed, before it is parsed, so a bad number is reported only after
    // "yes".
    if (!scope.prompter.question(
            kQuestionCaption,
            QStringLiteral("真要将序号为%1-%2的单词%3吗?  ").arg(first, last, action)))
        return out;
    bool firstOk = false;
    bool lastOk = false;
    const qlonglong from = first.trimmed().toLongLong(&firstOk);
    const qlonglong to = last.trimmed().toLongLong(&lastOk);
    if (!firstOk || !lastOk)
        throw BatchError(QStringLiteral("序号范围“%1-%2”应是两个整数，").arg(first, last) +
                         nothingChanged());
    Transaction transaction(scope.db);
    // Both bounds are inclusive and compared with WordID, not the list. When from is greater than
    // to, no row matches and the count is 0.
    Statement update = scope.db.prepare(QStringLiteral(
        "Update Words Set IsLesson=:IsLesson where WordID >=:WordID1 and WordID <=:WordID2"));
    update.bind(QStringLiteral(":IsLesson"), mark ? 1 : 0)
        .bind(QStringLiteral(":WordID1"), from)
        .bind(QStringLiteral(":WordID2"), to)
        .run();
    out.count = scope.db.changes();
    transaction.commit();
    out.ran = true;
    return out;
}

BatchOutcome FindRepeatedWords(const BatchScope& scope) {
    BatchOutcome out;
    // Read-only, so no transaction. Only words not marked as lesson are counted, and each is
    // listed once.
    Statement st = scope.db.prepare(QStringLiteral(
        "Select Word,Count(*) From Words Where isLesson=False Group By Word Having Count(*) > 1"));
    while (st.step()) {
        const QString word = st.text(0);
        out.lines << word;
        // Details pair each word with its count, separated by a tab.
        out.details << word + QLatin1Char('\t') + QString::number(st.integer(1));
    }
    out.count = int(out.lines.size());
    out.ran = true;
    return out;
}

BatchOutcome DeleteEmptyRecords(const BatchScope& scope, const QString& head,
                                const QString& field) {
    BatchOutcome out;
    // The first line is the statement's head in the form; only the one head
    // the tool is made for is accepted, and the statement is our own.
    if (head.simplified().compare(QLatin1String("Delete From Words"), Qt::CaseInsensitive) != 0)
        throw BatchError(QStringLiteral("第1行应是“Delete From Words”，没有删除任何单词。"));
    const QString column = checkedColumn(field);
    if (!scope.prompter.question(
            kQuestionCaption,
            QStringLiteral("真要删除单词列表中字段[%1]中为空的记录吗?  ").arg(field)))
        return out;
    {
        Transaction transaction(scope.db);
        // The delete covers the whole table, not just the list, and removes rows where the field
        // is null or an empty string.
        scope.db.exec(
            QStringLiteral("Delete From Words Where (([%1] is null)\n OR ([%1] =''))").arg(column));
        out.count = scope.db.changes();
        transaction.commit();
    }
    out.ran = true;
    scope.prompter.warning(kNoteCaption, QStringLiteral("删除空记录完成！    "));
    return out;
}

BatchOutcome DeleteRepeatedWords(const BatchScope& scope, bool listFromTextFile) {
    BatchOutcome out;
    if (listFromTextFile)
        throw BatchError(
            QStringLiteral(" 打开外部文本时不能删除重复单词！  \n\n 请选择其它方式打开词库！   "));
    if (!scope.prompter.question(
            kQuestionCaption,
            QStringLiteral(" 请谨慎操作！！！\n\n 真要删除当列表中重复的单词吗！   ")))
        return out;
    Statement read =
        scope.db.prepare(QStringLiteral("select Word, WordID from Words where rowid = ?1"));
    Statement remove = scope.db.prepare(QStringLiteral("delete from Words where rowid = ?1"));
    Transaction transaction(scope.db);
    // Only a word equal to the last kept word in list order is deleted, so duplicates go only when
    // the list puts them next to each other.
    QString previous = QStringLiteral("******");
    const int count = int(scope.rowIds.size());
    for (int i = 0; i < count; ++i) {
        const qint64 id = scope.rowIds.at(i);
        if (id >= 0) {
            read.bind(1, id);
            if (read.step()) {
                const QString word = read.text(0);
                const QString wordId = read.text(1);
                read.reset();
                if (word == previous) {
                    remove.bind(1, id).run();
                    remove.reset();
                    out.count += scope.db.changes();
                    // Details record each deleted row's WordID and word, separated by a tab.
                    out.details << wordId + QLatin1Char('\t') + word;
                } else {
                    // The first of a run of equal words is kept and becomes the word to compare
                    // against.
                    previous = word;
                }
            } else {
                // A row that is gone leaves the previous word as it was.
                read.reset();
            }
        }
        report(scope, i + 1, count);
    }
    transaction.commit();
    out.ran = true;
    return out;
}

QStringList TidySimilarForms(Database& db, const QString& listCondition, QStringList lines) {
    const QString condition =
        listCondition.trimmed().isEmpty() ? QStringLiteral(" 1 = 1 ") : listCondition;
    Statement find = db.prepare(QStringLiteral("select word from Words where ") + condition +
                                QStringLiteral(" and word = ?1"));
    auto listed = [&find](const QString& word) {
        find.bind(1, word);
        const bool found = find.step();
        find.reset();
        return found;
    };
    for (qsizetype i = 1; i < lines.size();) {
        const QString& line = lines.at(i);
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        const QString word = tab < 0 ? QString() : line.left(tab).trimmed();
        if (word.size() >= 2 && !listed(word))
            lines.removeAt(i);
        else
            ++i;
    }
    // A line longer than two characters, standing between two lines shorter than two, is removed.
    // For example, "head", "", "title", "" becomes "head", "", "".
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        if (lines.at(i - 1).size() < 2 && lines.at(i + 1).size() < 2 && lines.at(i).size() > 2)
            lines.removeAt(i);
    }
    return lines;
}
