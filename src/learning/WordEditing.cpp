#include "learning/WordEditing.h"

#include "store/CurrentList.h"
#include "store/Database.h"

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

std::optional<ExampleRows> LookupExamples(Database& db, const QString& word) {
    try {
        if (!db.hasTable(QStringLiteral("example")))
            return std::nullopt;
        Statement st = db.prepare(QStringLiteral(" select * from example where spelling = ?"));
        int spell = -1;
        int mean = -1;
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
    lines.reserve(rows.size() * 2);
    for (const auto& [sentence, translation] : rows)
        lines << sentence << translation;
    return lines.join(QLatin1Char('\n'));
}
