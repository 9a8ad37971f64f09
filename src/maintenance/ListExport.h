#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <optional>

class CurrentList;

// The list export of the export page: every word of the current list written
// through the pattern's lines, optionally split into units, as lines of text.

// The choices of 每单元词数, in their order: "无", "开始字母", then the
// words per unit.
const QStringList& ExportUnitItems();

// How the words are split into units.
struct ExportUnits {
    enum class Kind { None, Letter, Count };
    Kind kind = Kind::Count;
    int count = 10; // words per unit, with Kind::Count

    // The units of an item of ExportUnitItems() (by its text); nothing for
    // any other text.
    static std::optional<ExportUnits> fromItem(const QString& item);
};

// The initial line of the pattern area.
QString InitialExportPattern();

// A field's value as the export writes it: NULL is empty, a flag "True" or
// "False", anything else its text.
QString ExportValueText(const QString& column, const QVariant& value);

// The pattern's lines filled in for one word. The placeholders are "WordNo"
// and the given field names; each is replaced at its first occurrence only.
// A line is read once from left to right: at each place the longest name
// that stands there is taken (so "IsLesson" is never read as "Lesson" nor
// "SynonymWords" as "Word"), and what a value puts in is never searched
// again. A name already used is copied as it stands.
class ExportPattern {
public:
    ExportPattern(const QStringList& lines, const QStringList& fields);
    // The fields some line names, in the order of the field list.
    QStringList usedFields() const { return m_used; }
    // Appends the filled lines, each followed by a line break, to out;
    // value(i) is the value of usedFields().at(i).
    void write(int wordNo, const std::function<QString(int)>& value, QString& out) const;

private:
    // Text copied as it stands (field < 0 and not the number), the word
    // number, or the value of m_used.at(field).
    struct Piece {
        QString text;
        int field = -1;
        bool wordNo = false;
    };
    QVector<QVector<Piece>> m_lines;
    QStringList m_used;
};

struct ListExportResult {
    int words = 0;        // the word number reached (the counter)
    bool stopped = false; // ended by the stop request
};

// Exports the current list without moving it. Output goes to append in
// pieces of many lines (each line ended by "\n"); progress(done, total) is
// called every few hundred words and may let window events run; stop() is
// asked before each word and ends the export after the word before it.
// Throws SqlError when the list cannot be read.
ListExportResult ExportCurrentList(CurrentList& list, const QStringList& pattern,
                                   const ExportUnits& units,
                                   const std::function<void(const QString&)>& append,
                                   const std::function<bool()>& stop = {},
                                   const std::function<void(int, int)>& progress = {});

// The recording lists: the words of the list without a recording (their sound
// keys, a key of 18 characters or more counted but not written), or those
// with one (sound key, "|", the recording's path).
enum class RecordingListKind { Missing, Present };
struct RecordingListSettings {
    QString audioDirectory;
    int languageId = 0;
};
ListExportResult ExportRecordingList(CurrentList& list, RecordingListKind kind,
                                     const RecordingListSettings& settings,
                                     const std::function<void(const QString&)>& append,
                                     const std::function<bool()>& stop = {},
                                     const std::function<void(int, int)>& progress = {});
// The counter's text after an export or a recording list.
QString ExportCounterText(int words);
QString RecordingCounterText(RecordingListKind kind, int words);
