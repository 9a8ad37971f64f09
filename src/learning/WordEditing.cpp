/*
 * Edits the current word through CurrentList and Database: marking a pending edit, writing one
 * field, deleting the row and reading its example sentences. DoOnFieldChange and SetCurrentField
 * leave posting to the caller. DeleteCurrentWord reopens the list, so any record position read
 * before the call must be read again.
 */
#include "learning/WordEditing.h"

#include "store/CurrentList.h"
#include "store/Database.h"

#include <algorithm>

void DoOnFieldChange(CurrentList& list) {
    if (list.state() != CurrentList::State::Edit)
        return;
    list.setValue(QStringLiteral("IsChanged"), true);
}

void SetCurrentField(CurrentList& list, const QString& field, const QVariant& value) {
    if (list.state() != CurrentList::State::Edit)
        list.edit();
    list.setValue(field, value);
}

bool DeleteCurrentWord(CurrentList& list) {
    Database* db = list.database();
    const qint64 id = list.currentRowId();
    if (!db || !list.isActive() || id < 0)
        return false;
    // The position is saved before the list is reopened: deleting record 5 of 5 leaves 4 rows and
    // lands on 4; deleting record 2 lands on the new record 2, the former 3.
    const int position = list.recordNo();
    list.cancel();
    {
        Transaction transaction(*db);
        Statement remove = db->prepare(QStringLiteral("delete from Words where rowid = ?1"));
        remove.bind(1, id).run();
        transaction.commit();
    }
    list.open();
    if (list.recordCount() > 0)
        list.moveTo(std::min(position, list.recordCount()));
    return true;
}

std::optional<ExampleRows> LookupExamples(Database& db, const QString& word) {
    try {
        if (!db.hasTable(QStringLiteral("example")))
            return std::nullopt;
        Statement st = db.prepare(QStringLiteral(" select * from example where spelling = ?"));
        int spell = -1;
        int mean = -1;
        // The columns are found by name, ignoring case, so their order in the table does not
        // matter; a table lacking either column gives no examples.
        for (int c = 0; c < st.columnCount(); ++c) {
            const QString name = st.columnName(c);
            if (name.compare(QLatin1String("examplespell"), Qt::CaseInsensitive) == 0)
                spell = c;
            else if (name.compare(QLatin1String("examplemean"), Qt::CaseInsensitive) == 0)
                mean = c;
        }
        if (spell < 0 || mean < 0)
            return std::nullopt;
        st.bind(1, word);
        ExampleRows rows;
        while (st.step())
            rows.append({st.text(spell), st.text(mean)});
        return rows;
    } catch (const SqlError&) {
        return std::nullopt;
    }
}

QString ExampleText(const ExampleRows& rows) {
    QStringList lines;
    // Each row yields two lines, so an empty list gives an empty string.
    lines.reserve(rows.size() * 2);
    for (const auto& [sentence, translation] : rows)
        lines << sentence << translation;
    return lines.join(QLatin1Char('\n'));
}
