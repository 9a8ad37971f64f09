/*
 * Maps a name to the Words column it matches, gives that column's kind from its name, and converts
 * a text to a value of that kind and back. WordsColumnKind resolves the spelling through
 * WordsColumnName first, so the kind is found whatever letter case the caller used. A flag written
 * out as "True" or "False" by ColumnValueText reads back as 1 or 0 through ColumnValueFromText.
 */
#include "maintenance/ColumnValues.h"

#include "store/Schema.h"

QString WordsColumnName(const QString& name) {
    for (const QString& column : schema::wordsColumns())
        if (column.compare(name, Qt::CaseInsensitive) == 0)
            return column;
    return QString();
}

ColumnKind WordsColumnKind(const QString& column) {
    const QString name = WordsColumnName(column);
    // An unknown name falls to Text, so its values pass through unconverted.
    if (name.isEmpty())
        return ColumnKind::Text;
    // Every flag of the table starts with "Is" (IsLesson, IsChanged, IsText,
    // the list memberships).
    if (name.startsWith(QLatin1String("Is")))
        return ColumnKind::Boolean;
    static const QStringList integers = {QStringLiteral("WordID"), QStringLiteral("ShowCount"),
                                         QStringLiteral("RandomNo"), QStringLiteral("SortNo"),
                                         QStringLiteral("Length")};
    if (integers.contains(name))
        return ColumnKind::Integer;
    if (name == QLatin1String("GREFrequency") || name == QLatin1String("WordFrequencyLevel"))
        return ColumnKind::Real;
    return ColumnKind::Text;
}

std::optional<QVariant> ColumnValueFromText(ColumnKind kind, const QString& text) {
    switch (kind) {
    case ColumnKind::Text:
        return QVariant(text);
    // A flag is stored as 0 or 1, and "-1" is taken as true as well. Example: " false " trims to
    // "false", equals "False" without case and gives 0; "yes" gives nothing.
    case ColumnKind::Boolean: {
        const QString t = text.trimmed();
        if (t.isEmpty() || t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 ||
            t == QLatin1String("0"))
            return QVariant(0);
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1") ||
            t == QLatin1String("-1"))
            return QVariant(1);
        return std::nullopt;
    }
    case ColumnKind::Integer: {
        const QString t = text.trimmed();
        // An empty number text gives NULL (an invalid QVariant), not 0, unlike a flag.
        if (t.isEmpty())
            return QVariant();
        bool ok = false;
        const qlonglong n = t.toLongLong(&ok);
        if (ok)
            return QVariant(n);
        return std::nullopt;
    }
    case ColumnKind::Real: {
        const QString t = text.trimmed();
        if (t.isEmpty())
            return QVariant();
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (ok && qIsFinite(d))
            return QVariant(d);
        return std::nullopt;
    }
    }
    // Reached only for a kind value outside the enumerators.
    return std::nullopt;
}

QString ColumnValueText(ColumnKind kind, const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return QString();
    // A numeric flag value becomes "True" or "False" so that it reads back through
    // ColumnValueFromText; an Int -1 gives "True". A flag held as a string falls through to its
    // own text.
    if (kind == ColumnKind::Boolean) {
        switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
            return value.toDouble() != 0 ? QStringLiteral("True") : QStringLiteral("False");
        default:
            break;
        }
    }
    return value.toString();
}
