/*
 * Writes the current list as text in one of two ways. The first is through a line pattern whose
 * column names, and WordNo as the running number, are replaced by each word's values, optionally
 * broken into units by first letter or by a fixed count. The second lists the words whose
 * recordings are missing, or present with their paths. Both walk the list once through
 * CurrentList::walk and gather output in a PieceWriter that hands it to append in pieces of about
 * 64K characters. They check stop before each row and report progress every 256 steps and once at
 * the end. RecordingFolders caches directory listings, so most words without a recording are
 * settled without file-system calls of their own.
 */
#include "maintenance/ListExport.h"

#include "common/TextHelpers.h"
#include "maintenance/ColumnValues.h"
#include "sound/SoundKey.h"
#include "store/CurrentList.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// WordNo is no column; it stands for the word's 1-based position in the export.
const QString kWordNo = QStringLiteral("WordNo");
// Output is handed on in pieces of about this many characters.
constexpr qsizetype kPieceSize = 64 * 1024;
// Progress is told every this many words.
constexpr int kProgressStep = 256;

// Collects lines and hands them on in large pieces.
class PieceWriter {
public:
    // The append function is held by reference, so the one passed in must outlive the writer; the
    // extra reserve leaves room for the row that crosses the piece size.
    explicit PieceWriter(const std::function<void(const QString&)>& append) : m_append(append) {
        m_text.reserve(kPieceSize + 4096);
    }
    QString& text() { return m_text; }
    void maybeFlush() {
        if (m_text.size() >= kPieceSize)
            flush();
    }
    // Empty text skips the call, so append never gets an empty piece.
    void flush() {
        if (!m_text.isEmpty() && m_append)
            m_append(m_text);
        m_text.clear();
    }

private:
    const std::function<void(const QString&)>& m_append;
    QString m_text;
};

// The first character of a text (both halves of a surrogate pair).
QString firstCharacter(const QString& text) {
    if (text.isEmpty())
        return QString();
    // A high surrogate that ends the text is taken alone.
    return text.left(text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1);
}

// Whether a word may have a recording, from each folder's file names read
// once: a hash look-up per word instead of several file-system calls. It
// says no only where ResolveRecording finds no file either; a yes is
// confirmed by ResolveRecording, which also gives the path.
class RecordingFolders {
public:
    // When the folder is not found, every word is passed on to ResolveRecording, since no listing
    // can rule a file out.
    explicit RecordingFolders(const QString& audioDirectory) : m_dir(audioDirectory) {
        if (!m_dir.isEmpty() && !m_dir.endsWith(QLatin1Char('/')))
            m_dir += QLatin1Char('/');
        // A folder spelt otherwise on disk is left to ResolveRecording.
        m_askAlways = !QFileInfo(m_dir).isDir();
    }

    // Checks, in order, a stored WaveFileName in the folder itself, bare or with ".mp3", and then
    // key plus ".mp3" in the subfolder named by folderKey's first character. A case that listings
    // cannot settle answers yes.
    bool mayExist(const QString& waveFileName, const QString& folderKey, const QString& key) {
        if (m_askAlways)
            return true;
        QString stored = TrimBlanks(waveFileName);
        if (!stored.isEmpty()) {
            stored.replace(QLatin1Char('\\'), QLatin1Char('/'));
            // A name in a folder of its own, or one to refuse, is asked directly.
            if (stored.contains(QLatin1Char('/')) || stored.contains(QLatin1Char(':')) ||
                stored.startsWith(QLatin1Char('.')))
                return true;
            // Only a bare file name reaches this point. It is matched case-folded, so a stored
            // "Apple" finds a file "apple.MP3" as "apple.mp3".
            const QSet<QString>& files = names(QString());
            const QString folded = stored.toCaseFolded();
            if (files.contains(folded) || files.contains(folded + QStringLiteral(".mp3")))
                return true;
        }
        QString folder = firstCharacter(folderKey);
        // Slashes become blanks so that the folder key cannot name a path. An empty, blank or "."
        // folder cannot be looked up in a listing and is passed on.
        folder.replace(QLatin1Char('/'), QLatin1Char(' '))
            .replace(QLatin1Char('\\'), QLatin1Char(' '));
        if (folder.trimmed().isEmpty() || folder == QLatin1String("."))
            return true;
        QString file = key;
        file.replace(QLatin1Char('/'), QLatin1Char(' '))
            .replace(QLatin1Char('\\'), QLatin1Char(' '));
        // The key gets the same slash-to-blank change before ".mp3" is added.
        return names(folder).contains((file + QStringLiteral(".mp3")).toCaseFolded());
    }

private:
    // The case-folded names of the files in a subfolder (empty: the folder
    // itself), the subfolder's name matched whatever its case.
    const QSet<QString>& names(const QString& subfolder) {
        // Listings are cached under the case-folded subfolder name, empty ones included, so each
        // folder is read at most once for each RecordingFolders.
        const QString folded = subfolder.toCaseFolded();
        auto it = m_names.find(folded);
        if (it != m_names.end())
            return *it;
        // The subfolder names are read once, keyed case-folded, so that the spelling on disk can
        // be found.
        if (!m_foldersListed) {
            m_foldersListed = true;
            for (const QString& name : QDir(m_dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                m_folders.insert(name.toCaseFolded(), name);
        }
        QSet<QString> files;
        QString path = m_dir;
        if (!subfolder.isEmpty()) {
            const QString actual = m_folders.value(folded);
            // A subfolder not on disk gets an empty set, so mayExist answers no for its words.
            path = actual.isEmpty() ? QString() : m_dir + actual;
        }
        if (!path.isEmpty()) {
            for (const QString& name :
                 QDir(path).entryList(QDir::Files | QDir::Hidden | QDir::System))
                files.insert(name.toCaseFolded());
        }
        return *m_names.insert(folded, files);
    }

    QString m_dir;
    bool m_askAlways = false;
    bool m_foldersListed = false;
    QHash<QString, QString> m_folders;
    QHash<QString, QSet<QString>> m_names;
};

} // namespace

// Item 0 means no units, item 1 units by first letter, and the rest units of that many words;
// fromItem relies on this order.
const QStringList& ExportUnitItems() {
    static const QStringList items = {
        QStringLiteral("无"),  QStringLiteral("开始字母"), QStringLiteral("10"),
        QStringLiteral("20"),  QStringLiteral("30"),       QStringLiteral("40"),
        QStringLiteral("50"),  QStringLiteral("60"),       QStringLiteral("70"),
        QStringLiteral("80"),  QStringLiteral("90"),       QStringLiteral("100"),
        QStringLiteral("150"), QStringLiteral("200")};
    return items;
}

std::optional<ExportUnits> ExportUnits::fromItem(const QString& item) {
    const qsizetype at = ExportUnitItems().indexOf(item);
    if (at < 0)
        return std::nullopt;
    ExportUnits units;
    if (at == 0) {
        units.kind = Kind::None;
    } else if (at == 1) {
        units.kind = Kind::Letter;
    } else {
        units.kind = Kind::Count;
        // Example: "30" gives Count with count 30; an item not in the list gives nothing.
        units.count = item.toInt();
    }
    return units;
}

QString InitialExportPattern() {
    return QStringLiteral("WordNo Word NativeMeanings");
}

QString ExportValueText(const QString& column, const QVariant& value) {
    return ColumnValueText(WordsColumnKind(column), value);
}

// Each line is scanned left to right. At each place the longest field name that starts there
// becomes a field; any other character is literal text. With "Word" and "WordNo", the line "WordNo
// Word" gives the number, a blank and the word. m_used keeps the named fields in the order of
// fields, and each piece refers to a field by its index there.
ExportPattern::ExportPattern(const QStringList& lines, const QStringList& fields) {
    // Every name once, longest first, so that the first name that stands at
    // a place is the longest one there.
    QStringList names = fields;
    names.removeAll(QString());
    names.removeDuplicates();
    if (!names.contains(kWordNo))
        names.append(kWordNo);
    // stable_sort keeps the order of fields among names of equal length.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });

    QVector<QVector<std::pair<QString, QString>>> parsed; // (literal, name) pairs
    QSet<QString> named;
    for (const QString& line : lines) {
        QVector<std::pair<QString, QString>> parts;
        QSet<QString> taken;
        QString literal;
        qsizetype i = 0;
        while (i < line.size()) {
            const QStringView rest = QStringView(line).sliced(i);
            const auto found = std::find_if(names.cbegin(), names.cend(), [rest](const QString& n) {
                return rest.startsWith(n);
            });
            if (found == names.cend()) {
                literal += line.at(i++);
                continue;
            }
            // A name met again in the same line stays literal: "Word Word" gives the word's value
            // followed by " Word".
            if (taken.contains(*found)) {
                literal += *found;
            } else {
                taken.insert(*found);
                named.insert(*found);
                parts.append({literal, *found});
                literal.clear();
            }
            i += found->size();
        }
        // The closing pair carries the text after the last name, with an empty name.
        parts.append({literal, QString()});
        parsed.append(parts);
    }
    // WordNo is kept out of m_used, since no column is read for it.
    for (const QString& f : fields)
        if (f != kWordNo && named.contains(f) && !m_used.contains(f))
            m_used.append(f);
    for (const auto& parts : parsed) {
        QVector<Piece> pieces;
        for (const auto& [literal, name] : parts) {
            if (!literal.isEmpty())
                pieces.append({literal, -1, false});
            if (name == kWordNo)
                pieces.append({QString(), -1, true});
            else if (!name.isEmpty())
                pieces.append({QString(), int(m_used.indexOf(name)), false});
        }
        m_lines.append(pieces);
    }
}

void ExportPattern::write(int wordNo, const std::function<QString(int)>& value,
                          QString& out) const {
    // Each pattern line yields one output line ending in LF; value is called with an index into
    // usedFields.
    for (const QVector<Piece>& pieces : m_lines) {
        for (const Piece& p : pieces) {
            if (p.wordNo)
                out += QString::number(wordNo);
            else if (p.field >= 0)
                out += value(p.field);
            else
                out += p.text;
        }
        out += QLatin1Char('\n');
    }
}

QString ExportCounterText(int words) {
    return QStringLiteral("导出单词：") + QString::number(words);
}

QString RecordingCounterText(RecordingListKind kind, int words) {
    return (kind == RecordingListKind::Missing ? QStringLiteral("导出无语音单词：")
                                               : QStringLiteral("导出有语音单词：")) +
           QString::number(words);
}

ListExportResult ExportCurrentList(CurrentList& list, const QStringList& pattern,
                                   const ExportUnits& units,
                                   const std::function<void(const QString&)>& append,
                                   const std::function<bool()>& stop,
                                   const std::function<void(int, int)>& progress) {
    ListExportResult result;
    if (!list.isActive())
        return result;
    // The names are the list's own columns: nothing else is ever read.
    const QStringList columns = list.fieldNames();
    const ExportPattern lines(pattern, columns);
    QStringList fields = lines.usedFields();
    const bool byLetter = units.kind == ExportUnits::Kind::Letter;
    qsizetype wordField = fields.indexOf(QStringLiteral("Word"));
    // Letter units need the Word value even when the pattern does not show it, so Word is read as
    // an extra field after the used ones, and the pattern's indexes stay unchanged.
    if (byLetter && wordField < 0 && list.hasField(QStringLiteral("Word"))) {
        wordField = fields.size();
        fields.append(QStringLiteral("Word"));
    }
    // Flag columns always go through ExportValueText, so they print as True or False and not as
    // their raw text.
    QVector<bool> flags;
    for (const QString& f : fields)
        flags.append(WordsColumnKind(f) == ColumnKind::Boolean);

    PieceWriter out(append);
    // initial starts as a blank, so the first word opens a unit unless its text begins with a
    // blank.
    QString initial = QStringLiteral(" ");
    int unit = 0;
    const int total = list.recordCount();
    // qMax keeps the modulo away from a count of 0. With count 10, headings Unit 1, 2 and 3 come
    // before words 1, 11 and 21.
    const int perUnit = qMax(1, units.count);
    list.walk(fields, [&](const CurrentList::WalkRow& row) {
        if (stop && stop()) {
            result.stopped = true;
            return false;
        }
        QString& text = out.text();
        if (byLetter) {
            // The first character is uppercased, so "apple", "Ant", "bee" give Unit A for the
            // first two and then Unit B.
            const QString first =
                firstCharacter(wordField < 0 ? QString() : row.value(int(wordField)).toString())
                    .toUpper();
            if (first != initial) {
                text += QStringLiteral("\n\nUnit ") + first + QStringLiteral("\n\n");
                initial = first;
            }
        } else if (units.kind == ExportUnits::Kind::Count && result.words % perUnit == 0) {
            text += QStringLiteral("\n\nUnit ") + QString::number(++unit) + QStringLiteral("\n\n");
        }
        ++result.words;
        lines.write(
            result.words,
            [&](int i) {
                // A non-empty text form of the row is used as it is; otherwise the value is
                // converted, so NULL becomes empty.
                if (!flags.at(i)) {
                    const QStringView t = row.text(i);
                    if (!t.isEmpty())
                        return t.toString();
                }
                return ExportValueText(fields.at(i), row.value(i));
            },
            text);
        out.maybeFlush();
        // Progress counts words written; after a stop, the final call reports the words written so
        // far.
        if (progress && result.words % kProgressStep == 0)
            progress(result.words, total);
        return true;
    });
    // The flush comes after the walk even when it stopped, so text already made still reaches
    // append.
    out.flush();
    if (progress)
        progress(result.words, total);
    return result;
}

ListExportResult ExportRecordingList(CurrentList& list, RecordingListKind kind,
                                     const RecordingListSettings& settings,
                                     const std::function<void(const QString&)>& append,
                                     const std::function<bool()>& stop,
                                     const std::function<void(int, int)>& progress) {
    ListExportResult result;
    if (!list.isActive())
        return result;
    PieceWriter out(append);
    RecordingFolders folders(settings.audioDirectory);
    const int total = list.recordCount();
    list.walk(
        {QStringLiteral("Word"), QStringLiteral("PhoneticSymbol"), QStringLiteral("WaveFileName")},
        [&](const CurrentList::WalkRow& row) {
            if (stop && stop()) {
                result.stopped = true;
                return false;
            }
            const QString word = row.value(0).toString().trimmed();
            const QString key = word.isEmpty() ? QString() : WordSoundKey(word);
            // The recording as playback finds it.
            const QString stored = row.value(2).toString();
            const QString folderKey =
                SoundFolderKey(settings.languageId, word, row.value(1).toString().trimmed());
            QString path;
            // ResolveRecording is asked only when the listings allow a file, and the path it gives
            // must be a regular file.
            if (folders.mayExist(stored, folderKey, key))
                path = ResolveRecording(settings.audioDirectory, stored, folderKey, key);
            const bool exists = !path.isEmpty() && QFileInfo(path).isFile();
            QString& text = out.text();
            if (kind == RecordingListKind::Missing && !exists) {
                // A key that long is no word to record; it is counted all the same.
                if (key.size() < 18)
                    text += key + QLatin1Char('\n');
                ++result.words;
            } else if (kind == RecordingListKind::Present && exists) {
                text += key + QLatin1Char('|') + path + QLatin1Char('\n');
                ++result.words;
            }
            out.maybeFlush();
            // Here progress counts rows walked rather than words written, because only matching
            // rows are written.
            if (progress && (row.row() + 1) % kProgressStep == 0)
                progress(row.row() + 1, total);
            return true;
        });
    out.flush();
    // The final call reports the full count even after a stop.
    if (progress)
        progress(total, total);
    return result;
}
