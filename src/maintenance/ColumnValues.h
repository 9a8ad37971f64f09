#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// The kinds of value a column of Words holds, and the conversion of a text
// (a line of a word list file, a line of a tool's form) into that kind. The
// word file refuses a value its column cannot hold instead of storing text in
// a number or Boolean column.
enum class ColumnKind { Text, Integer, Real, Boolean };

// The column of Words named name, spelt as the table spells it (names compare
// without regard to case); empty when Words has no such column.
QString WordsColumnName(const QString& name);
// The kind of a column of Words (Text for a name Words does not have).
ColumnKind WordsColumnKind(const QString& column);

// The value text gives in a column of kind: text as it is; numbers from their
// decimal form (an empty text is NULL); Booleans from "True", "False" (any
// letter case), "1", "0" and "-1" (an empty text is False). Nothing when the
// column cannot hold the text.
std::optional<QVariant> ColumnValueFromText(ColumnKind kind, const QString& text);
// The other way: a stored value as text, as the export writes it and the
// import reads it back. NULL is empty, a flag "True" or "False", anything
// else its text.
QString ColumnValueText(ColumnKind kind, const QVariant& value);
