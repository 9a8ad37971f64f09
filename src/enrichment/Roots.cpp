/*
 * Runs the database work behind roots and morphemes. It looks up root meanings in
 * FactorGroup/WordFactor, falling back to Words. It builds the same-root statement and its
 * parameter values, and opens the root browser's group list by class. It prepares jump-box text
 * and locates it, and analyses a word's sound key into morphemes. Roots are bound as parameters,
 * except that AnalyseMorphemes splices in the literal list from SubstringInList. RootMeaning and
 * AnalyseMorphemes catch SqlError; OpenSameRootWords and OpenMorphemeClass let it propagate.
 */
#include "enrichment/Roots.h"

#include "common/TextHelpers.h"
#include "settings/AppState.h"
#include "sound/SoundKey.h"
#include "store/Database.h"
#include "store/Dataset.h"
#include "store/TextCollation.h"
#include "store/WordDataModule.h"

#include <optional>

namespace {

// The lowest group's meaning among the rows of a group statement (GroupId,
// NativeMeanings); nullopt without rows.
std::optional<QString> lowestGroupMeaning(Statement& st) {
    std::optional<QString> meaning;
    qint64 lowest = 0;
    while (st.step()) {
        const qint64 group = st.integer(0);
        // The first row is always taken; later rows replace it only with a strictly lower group,
        // so ties keep the earlier row. Rows (7,"a"), (3,"b"), (3,"c") give "b".
        if (!meaning || group < lowest) {
            lowest = group;
            meaning = st.text(1).trimmed();
        }
    }
    return meaning;
}

} // namespace

QString RootMeaning(Database& db, const QString& root) {
    if (root.isEmpty())
        return {};
    try {
        // The group statement reads as many rows as the spelling has groups;
        // a spelling of two groups takes the lower one's meaning.
        Statement groups = db.prepare(
            QStringLiteral("select a.GroupId,a.NativeMeanings from FactorGroup a, WordFactor b\n"
                           "where  a.GroupId=b.GroupId and b.Factor=:Root\n"
                           "Group by a.GroupID,a.NativeMeanings"));
        groups.bind(QStringLiteral(":Root"), root);
        // Only the case of no rows falls through to the word lookup; a group whose meaning is
        // empty returns the empty string.
        if (const std::optional<QString> meaning = lowestGroupMeaning(groups))
            return *meaning;
        // The group statement is replaced by an empty Statement before the next one is prepared.
        groups = Statement();
        // A root that is a word of its own means what the word means.
        Statement word =
            db.prepare(QStringLiteral("select NativeMeanings from Words where  Word=:Word "));
        word.bind(QStringLiteral(":Word"), root);
        // Only the first matching word row is used.
        if (word.step())
            return word.text(0).trimmed();
    } catch (const SqlError&) {
        // A database without the morpheme tables shows no meaning.
    }
    return {};
}

RootMeaningLine RootMeanings(Database& db, const QString& root1, const QString& root2) {
    // An empty root returns from RootMeaning before any query runs.
    return {root1, RootMeaning(db, root1), root2, RootMeaning(db, root2)};
}

QString SameRootStatement(const QString& rootListCondition) {
    // The condition goes directly between "where " and the parenthesis. It must therefore be empty
    // or end with its own joining operator.
    return QStringLiteral("select * from Words where ") + rootListCondition +
           QStringLiteral("((Root=:Root1) or (Root= :Root2) or (Root_=:Root1) or (Root_=:Root2)"
                          " or (word =:Root1) or (word =:Root2))");
}

QStringList SameRootValues(const QString& root1, const QString& root2) {
    // Binding an empty string would match every word whose Root or Root_ equals the empty string.
    return {root1.isEmpty() ? QStringLiteral("A_B_C") : root1,
            root2.isEmpty() ? QStringLiteral("A_B_C_D") : root2};
}

void OpenSameRootWords(Dataset& words, const QString& rootListCondition, const QString& root1,
                       const QString& root2) {
    const QStringList values = SameRootValues(root1, root2);
    // The dataset is closed before its statement and parameters change, then reopened on the new
    // ones.
    words.close();
    words.clearParameters();
    words.setStatement(SameRootStatement(rootListCondition));
    words.setParameter(QStringLiteral("Root1"), values.at(0));
    words.setParameter(QStringLiteral("Root2"), values.at(1));
    words.open();
    // The rows are read; the roots go with this statement and must not be
    // bound to the next one the dataset is given.
    words.clearParameters();
}

QString MorphemeClassCondition(MorphemeClass kind) {
    switch (kind) {
    case MorphemeClass::Prefix:
        return QStringLiteral("where Class = 'P'");
    case MorphemeClass::Suffix:
        return QStringLiteral("where Class = 'S'");
    case MorphemeClass::Root:
        break;
    }
    // Root falls out of the switch to here, as does any other value cast into the enum.
    return QStringLiteral("where Class = 'R'");
}

void OpenMorphemeClass(WordDataModule& dm, AppState& state, MorphemeClass kind) {
    state.ScrollDisplayEnabled = true;
    // Passes the enum's numeric value: 0, 1 or 2.
    dm.setMorphemeKind(int(kind));
    dm.TntRoot_Q.close();
    dm.TntRoot_Q.setStatementLines(
        {QStringLiteral("Select * from FactorGroup "), MorphemeClassCondition(kind)});
    dm.TntRoot_Q.open();
}

QString JumpRootText(const QString& typed, MorphemeClass kind) {
    QString text = typed.trimmed();
    // With the suffix class, " ость " becomes "-ость" and "-ть" stays as it is; other classes are
    // only trimmed.
    if (kind == MorphemeClass::Suffix && !text.startsWith(QLatin1Char('-')))
        text.prepend(QLatin1Char('-'));
    return text;
}

int LocateFactorString(const Dataset& groups, const TextCollation& collation, const QString& text) {
    const int field = groups.fieldIndex(QStringLiteral("FactorString"));
    if (text.isEmpty() || field < 0)
        return 0;
    // Scans rows in order and returns the first match as a 1-based number, so a match on row 0
    // gives 1.
    for (int row = 0; row < groups.recordCount(); ++row) {
        if (collation.startsWith(groups.valueAt(row, field).toString(), text))
            return row + 1;
    }
    return 0;
}

QString MorphemeLine::line() const {
    return text + (kind == Factor ? QStringLiteral(" --> ") : QStringLiteral(" ==> ")) + meaning;
}

QList<MorphemeLine> AnalyseMorphemes(Database& db, const QString& word) {
    QList<MorphemeLine> lines;
    const QString key = WordSoundKey(word).trimmed();
    // Length is counted in UTF-16 code units.
    if (key.size() < 3 || key.size() > 30)
        return lines;
    // SubstringInList drops every quote from the key: the list is literals only.
    const QString list = SubstringInList(key);
    try {
        Statement st =
            db.prepare(QStringLiteral("select X.*, Y.* from factorgroup as X, wordfactor as Y \n"
                                      "where X.Groupid=Y.Groupid and Y.Factor in (") +
                       list + QLatin1Char(')'));
        // Columns are found by name, ignoring case. Any column not found stays at -1, and its
        // field becomes empty or 0.
        int factor = -1, meaning = -1, group = -1, kind = -1;
        for (int c = 0; c < st.columnCount(); ++c) {
            const QString name = st.columnName(c);
            if (name.compare(QLatin1String("Factor"), Qt::CaseInsensitive) == 0)
                factor = c;
            else if (name.compare(QLatin1String("NativeMeanings"), Qt::CaseInsensitive) == 0)
                meaning = c;
            else if (group < 0 && name.compare(QLatin1String("GroupID"), Qt::CaseInsensitive) == 0)
                group = c;
            else if (name.compare(QLatin1String("Class"), Qt::CaseInsensitive) == 0)
                kind = c;
        }
        // Rows are appended as they arrive; if a step throws, rows already appended stay.
        while (st.step()) {
            MorphemeLine l{MorphemeLine::Factor,
                           factor >= 0 ? st.text(factor).trimmed() : QString(),
                           meaning >= 0 ? st.text(meaning).trimmed() : QString(),
                           group >= 0 ? st.integer(group) : 0,
                           kind >= 0 ? st.text(kind).trimmed() : QString()};
            lines.append(l);
        }
    } catch (const SqlError&) {
        // The lines found so far stay; the words are still looked up.
    }
    try {
        Statement st =
            db.prepare(QStringLiteral("select Word, NativeMeanings from Words where Word in (") +
                       list + QStringLiteral(") "));
        // The same literal list is matched against whole words.
        while (st.step())
            lines.append({MorphemeLine::Word, st.text(0).trimmed(), st.text(1).trimmed(), 0, {}});
    } catch (const SqlError&) {
        // As above: what was found stays.
    }
    return lines;
}

QString MorphemeAnalysisText(const QList<MorphemeLine>& lines) {
    QStringList out;
    for (const MorphemeLine& l : lines)
        out << l.line();
    // No trailing line break; an empty list gives an empty string.
    return out.join(QLatin1Char('\n'));
}
