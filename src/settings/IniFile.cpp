/*
 * Implements IniFile on an in-memory Document: the file's bytes are checked for their encoding,
 * split into Line records that keep their original bytes, and classified as section headers, keys
 * or other lines. Reads look up the first matching section and key, and writes edit or insert
 * lines and flag them as edited. save() re-encodes only the edited lines, unless the whole file
 * has to change encoding. Outside a burst, each public call loads a fresh Document. Inside one,
 * beginBurst loads it once into m_doc, every call shares it, and the outermost endBurst saves it
 * when modified, so beginBurst and endBurst calls must balance.
 */
#include "settings/IniFile.h"

#include "common/Gbk.h"
#include "common/TextBytes.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <utility>

namespace {

enum class LineKind { Other, Section, Key };

// One line of the file. raw is the line as it stood in the file (without its
// terminator) and is written back unchanged until the line is edited.
struct Line {
    QByteArray raw;
    // The decoded form of raw. For an edited line it is the text that save() encodes.
    QString text;
    QString eol; // "\r\n", "\n", or empty for a last line without terminator
    // Set by every change. save() writes text for these lines and raw for the others, so an
    // untouched line keeps its exact bytes even when decoding would not round-trip.
    bool edited = false;
    LineKind kind = LineKind::Other;
    QString name;  // section name or key, blanks removed
    QString value; // raw value of a key line, blanks removed, quotes kept
};

// The profile functions count only the ASCII blanks; a full-width space in a
// Chinese value belongs to the value.
bool isBlank(QChar c) {
    switch (c.unicode()) {
    case ' ':
    case '\t':
    case '\r':
    case '\n':
    case '\v':
    case '\f':
        return true;
    default:
        return false;
    }
}

QString trimBlanks(QStringView s) {
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isBlank(s[begin]))
        ++begin;
    while (end > begin && isBlank(s[end - 1]))
        --end;
    return s.mid(begin, end - begin).toString();
}

bool sameName(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// Recomputes kind, name and value from text, so it must run after every change to text or lookups
// would see stale data. A line starting with "[" is a section even without a "]": "[Main" gives
// "Main", and "[Main] x" gives "Main".
void classify(Line& line) {
    line.kind = LineKind::Other;
    line.name.clear();
    line.value.clear();
    const QString text = trimBlanks(line.text);
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        line.kind = LineKind::Section;
        line.name = trimBlanks(QStringView(text).mid(1, close < 0 ? -1 : close - 1));
        return;
    }
    if (text.startsWith(u';'))
        return;
    const qsizetype eq = text.indexOf(u'=');
    // Covers both cases: no "=" at all (-1), and "=" as the first character, as in "=x". Such
    // lines stay Other.
    if (eq <= 0)
        return;
    const QString key = trimBlanks(QStringView(text).left(eq));
    if (key.isEmpty())
        return;
    line.kind = LineKind::Key;
    line.name = key;
    line.value = trimBlanks(QStringView(text).mid(eq + 1));
}

// "'abc'" gives abc. A lone quote, or mismatched quotes as in "\"abc'", stay as they are.
QString unquoted(const QString& value) {
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

bool isUtf16(IniFile::Encoding encoding) {
    return encoding == IniFile::Encoding::Utf16LE || encoding == IniFile::Encoding::Utf16BE;
}

// The mark a file of the encoding starts with (none for GBK and unmarked UTF-8).
QByteArray markOf(IniFile::Encoding encoding) {
    switch (encoding) {
    case IniFile::Encoding::Utf8:
        return QByteArrayLiteral("\xEF\xBB\xBF");
    case IniFile::Encoding::Utf16LE:
        return QByteArrayLiteral("\xFF\xFE");
    case IniFile::Encoding::Utf16BE:
        return QByteArrayLiteral("\xFE\xFF");
    case IniFile::Encoding::Gbk:
    case IniFile::Encoding::Utf8NoMark:
        break;
    }
    return {};
}

// Utf16LE is decoded after the switch.
QString decodeText(const QByteArray& raw, IniFile::Encoding encoding) {
    switch (encoding) {
    case IniFile::Encoding::Gbk:
        return gbk::decode(raw);
    case IniFile::Encoding::Utf8:
    case IniFile::Encoding::Utf8NoMark:
        return QString::fromUtf8(raw);
    case IniFile::Encoding::Utf16BE: {
        QStringDecoder decoder(QStringConverter::Utf16BE);
        return decoder.decode(raw);
    }
    case IniFile::Encoding::Utf16LE:
        break;
    }
    QStringDecoder decoder(QStringConverter::Utf16LE);
    return decoder.decode(raw);
}

QByteArray encodeText(const QString& text, IniFile::Encoding encoding) {
    switch (encoding) {
    case IniFile::Encoding::Gbk:
        return gbk::encode(text);
    case IniFile::Encoding::Utf8:
    case IniFile::Encoding::Utf8NoMark:
        return text.toUtf8();
    case IniFile::Encoding::Utf16BE: {
        QStringEncoder encoder(QStringConverter::Utf16BE);
        return encoder.encode(text);
    }
    case IniFile::Encoding::Utf16LE:
        break;
    }
    QStringEncoder encoder(QStringConverter::Utf16LE);
    return encoder.encode(text);
}

// Splits the body (after any byte order mark) into lines at LF; a CR before the
// LF belongs to the terminator.
QList<Line> splitLines(const QByteArray& body, IniFile::Encoding encoding) {
    // In UTF-16 a line end is the whole unit (0A 00 for little-endian), and the scan steps by
    // whole units. So a 0A byte inside another character, such as U+010A stored as 0A 01, is not
    // mistaken for a line end.
    QList<Line> lines;
    const qsizetype unit = isUtf16(encoding) ? 2 : 1;
    // Where the ASCII byte of a UTF-16 code unit stands, and its zero byte.
    const qsizetype low = encoding == IniFile::Encoding::Utf16BE ? 1 : 0;
    auto isUnit = [&](qsizetype at, char c) {
        if (at < 0 || at + unit > body.size())
            return false;
        if (unit == 1)
            return body[at] == c;
        return body[at + low] == c && body[at + 1 - low] == '\0';
    };
    qsizetype start = 0;
    for (qsizetype at = 0; at + unit <= body.size(); at += unit) {
        if (!isUnit(at, '\n'))
            continue;
        Line line;
        qsizetype end = at;
        // The look-back stays inside the current line. For a line that is just "\n" at the very
        // start, end - unit is -1 and no CR is looked for.
        if (end - unit >= start && isUnit(end - unit, '\r')) {
            end -= unit;
            line.eol = QStringLiteral("\r\n");
        } else {
            line.eol = QStringLiteral("\n");
        }
        line.raw = body.mid(start, end - start);
        lines.append(std::move(line));
        start = at + unit;
    }
    // Bytes after the last LF become a final line with an empty terminator. A file ending in LF
    // gets no extra empty line, and a stray odd byte in UTF-16 also lands here.
    if (start < body.size()) {
        Line line;
        line.raw = body.mid(start);
        lines.append(std::move(line));
    }
    // Decoding happens line by line after the split, so each line's text corresponds exactly to
    // its own raw bytes.
    for (Line& line : lines) {
        line.text = decodeText(line.raw, encoding);
        classify(line);
    }
    return lines;
}

bool validSection(const QString& section) {
    return !section.isEmpty() && !section.contains(u']') && !section.contains(u'\r') &&
           !section.contains(u'\n');
}

bool validKey(const QString& key) {
    return !key.isEmpty() && !key.contains(u'=') && !key.contains(u'\r') && !key.contains(u'\n') &&
           !key.startsWith(u'[') && !key.startsWith(u';');
}

} // namespace

// The defaults describe a file that does not exist yet. load() replaces them with the file's own
// encoding and first terminator, and modified tells endBurst whether anything needs writing.
struct IniFile::Document {
    bool exists = false;
    bool readable = true;
    bool modified = false;
    Encoding encoding = Encoding::Utf16LE;
    // Stays CRLF when the file has no terminated line, for example when it is empty or holds one
    // unterminated line.
    QString newline = QStringLiteral("\r\n");
    QList<Line> lines;

    static Document load(const QString& path);
    bool save(const QString& path) const;

    qsizetype findSection(const QString& section) const;
    qsizetype sectionEnd(qsizetype header) const;
    qsizetype findKey(qsizetype header, const QString& key) const;
    void setKey(const QString& section, const QString& key, const QString& value);
    void setKeys(const QString& section, const QList<Entry>& entries);
    void eraseSection(const QString& section);
    void ensureTerminated(qsizetype index);
    void insertLine(qsizetype at, const QString& text);
};

// A missing file gives an empty document that can be read and written. A path that exists but is
// not a regular file, or that fails to read, is marked unreadable so that writes refuse it.
IniFile::Document IniFile::Document::load(const QString& path) {
    Document doc;
    const QFileInfo info(path);
    if (!info.exists())
        return doc;
    doc.exists = true;
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        doc.readable = false;
        return doc;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        doc.readable = false;
        return doc;
    }
    doc.encoding = detectEncoding(bytes);
    // The mark is stripped by the length markOf gives, so nothing is stripped for Gbk and
    // Utf8NoMark.
    doc.lines = splitLines(bytes.mid(markOf(doc.encoding).size()), doc.encoding);
    for (const Line& line : std::as_const(doc.lines)) {
        if (!line.eol.isEmpty()) {
            doc.newline = line.eol;
            break;
        }
    }
    return doc;
}

// Worked example: a GBK file with an edited line that GBK cannot encode switches to Utf16LE and
// sets reencodeAll. Every line, untouched ones included, is then written from its decoded text as
// UTF-16LE after the FF FE mark.
bool IniFile::Document::save(const QString& path) const {
    Encoding target = exists ? encoding : Encoding::Utf16LE;
    if (target == Encoding::Gbk) {
        for (const Line& line : lines) {
            if (line.edited && !gbk::canEncode(line.text)) {
                target = Encoding::Utf16LE;
                break;
            }
        }
    }
    const bool reencodeAll = !exists || target != encoding;

    QByteArray out = markOf(target);
    for (const Line& line : lines) {
        out += (line.edited || reencodeAll) ? encodeText(line.text, target) : line.raw;
        // Terminators are encoded too, so "\r\n" becomes 0D 00 0A 00 in UTF-16LE.
        out += encodeText(line.eol, target);
    }

    // Written beside the old file and renamed over it, so a crash never leaves
    // half a settings file.
    QSaveFile file(path);
    // Lets QSaveFile write straight into the target when it cannot make a temporary file in that
    // folder, so a save can still happen there.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(out) != out.size()) {
        // Makes QSaveFile drop what it wrote instead of committing it.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

qsizetype IniFile::Document::findSection(const QString& section) const {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].kind == LineKind::Section && sameName(lines[i].name, section))
            return i;
    }
    return -1;
}

// Returns the index of the next section header, or lines.size() for the last section. The
// section's body lies strictly between header and that index.
qsizetype IniFile::Document::sectionEnd(qsizetype header) const {
    qsizetype i = header + 1;
    while (i < lines.size() && lines[i].kind != LineKind::Section)
        ++i;
    return i;
}

// Searches only the section's own lines, and the first matching key wins.
qsizetype IniFile::Document::findKey(qsizetype header, const QString& key) const {
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (lines[i].kind == LineKind::Key && sameName(lines[i].name, key))
            return i;
    }
    return -1;
}

// Needed before anything is placed after a final line that has no terminator. Without it, a file
// ending in "a=1" would be saved as "a=1[S]" when "[S]" is appended.
void IniFile::Document::ensureTerminated(qsizetype index) {
    if (index >= 0 && index < lines.size() && lines[index].eol.isEmpty())
        lines[index].eol = newline;
}

// The new line uses the file's own terminator, so an LF file gets LF lines.
void IniFile::Document::insertLine(qsizetype at, const QString& text) {
    ensureTerminated(at - 1);
    Line line;
    line.text = text;
    line.eol = newline;
    line.edited = true;
    classify(line);
    lines.insert(at, std::move(line));
}

// Expects names that are already trimmed and validated. Values are compared after trimming with
// their quotes kept, so writing " x " over x changes nothing, while writing "\"x\"" does.
void IniFile::Document::setKey(const QString& section, const QString& key, const QString& value) {
    const qsizetype header = findSection(section);
    if (header < 0) {
        insertLine(lines.size(), u'[' + section + u']');
        insertLine(lines.size(), key + u'=' + value);
        modified = true;
        return;
    }
    const qsizetype at = findKey(header, key);
    if (at >= 0) {
        Line& line = lines[at];
        if (line.value == trimBlanks(value))
            return;
        // The key keeps the spelling it has in the file.
        line.text = line.name + u'=' + value;
        line.edited = true;
        classify(line);
        modified = true;
        return;
    }
    // A new key goes after the section's last non-blank line, so blank lines
    // that separate it from the next section stay where they are.
    qsizetype last = header;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (!trimBlanks(lines[i].text).isEmpty())
            last = i;
    }
    // Worked example: in "[A]", "a=1", "", "[B]", last is the line "a=1", so a new key goes right
    // after it and the blank line stays before "[B]".
    insertLine(last + 1, key + u'=' + value);
    modified = true;
}

// Gives the same result as calling setKey for each entry, but takes one pass. Existing keys are
// indexed once, then updated in place or collected as new lines, and all new lines are spliced in
// together at the end. No line is inserted during the loop, so the indexes stored in present stay
// valid.
void IniFile::Document::setKeys(const QString& section, const QList<Entry>& entries) {
    qsizetype header = findSection(section);
    if (header < 0) {
        insertLine(lines.size(), u'[' + section + u']');
        // The header was appended as the last line. With no keys yet, last equals header and the
        // new keys follow it.
        header = lines.size() - 1;
        modified = true;
    }
    // The section's keys by their folded names, first of a name only, as
    // findKey would find them; new keys go where setKey puts them.
    QHash<QString, qsizetype> present;
    qsizetype last = header;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (lines[i].kind == LineKind::Key) {
            const QString folded = lines[i].name.toCaseFolded();
            if (!present.contains(folded))
                present.insert(folded, i);
        }
        if (!trimBlanks(lines[i].text).isEmpty())
            last = i;
    }
    QList<Line> added;
    QHash<QString, qsizetype> addedAt;
    for (const Entry& entry : entries) {
        const QString key = trimBlanks(entry.key);
        const QString folded = key.toCaseFolded();
        if (const auto it = present.constFind(folded); it != present.cend()) {
            Line& line = lines[*it];
            if (line.value == trimBlanks(entry.value))
                continue;
            line.text = line.name + u'=' + entry.value;
            line.edited = true;
            classify(line);
            modified = true;
            continue;
        }
        // A name repeated among the new entries keeps a single added line, holding the last value
        // given.
        if (const auto it = addedAt.constFind(folded); it != addedAt.cend()) {
            Line& line = added[*it];
            line.text = line.name + u'=' + entry.value;
            classify(line);
            continue;
        }
        Line line;
        line.text = key + u'=' + entry.value;
        line.eol = newline;
        line.edited = true;
        classify(line);
        addedAt.insert(folded, added.size());
        added.append(std::move(line));
    }
    if (added.isEmpty())
        return;
    // The line before the splice point may be the file's unterminated last line.
    ensureTerminated(last);
    QList<Line> merged;
    merged.reserve(lines.size() + added.size());
    // The result is built with three appends instead of one insert per key, so thousands of new
    // keys do not each shift the tail.
    merged.append(lines.cbegin(), lines.cbegin() + last + 1);
    merged.append(std::move(added));
    merged.append(lines.cbegin() + last + 1, lines.cend());
    lines = std::move(merged);
    modified = true;
}

void IniFile::Document::eraseSection(const QString& section) {
    // The search restarts from the top after each removal because indexes shift, and it repeats
    // until no section of the name is left.
    for (qsizetype header = findSection(section); header >= 0; header = findSection(section)) {
        lines.remove(header, sectionEnd(header) - header);
        modified = true;
    }
}

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

// A burst left open is closed by forcing the depth to 1, so pending changes are still saved. A
// failed save goes unreported here.
IniFile::~IniFile() {
    if (m_depth > 0) {
        m_depth = 1;
        endBurst();
    }
}

IniFile::Encoding IniFile::detectEncoding(const QByteArray& bytes) {
    switch (ByteOrderMarkOf(bytes)) {
    case ByteOrderMark::Utf16LE:
        return Encoding::Utf16LE;
    case ByteOrderMark::Utf16BE:
        return Encoding::Utf16BE;
    case ByteOrderMark::Utf8:
        return Encoding::Utf8;
    case ByteOrderMark::None:
        break;
    }
    // Pure ASCII reads the same either way and stays an ANSI (GBK) file.
    return IsUtf8WithNonAscii(bytes) ? Encoding::Utf8NoMark : Encoding::Gbk;
}

// Only the outermost call loads the file, and nested calls report the readability of the same
// document. The depth is raised even when the file is unreadable, so each call still needs its
// endBurst.
bool IniFile::beginBurst() {
    if (m_depth++ == 0)
        m_doc = std::make_unique<Document>(Document::load(m_path));
    return m_doc->readable;
}

// An unmatched call does nothing and returns false. m_doc is moved out before saving, so it is
// empty after the outermost burst whether the save succeeds or not.
bool IniFile::endBurst() {
    if (m_depth == 0)
        return false;
    if (--m_depth > 0)
        return true;
    const std::unique_ptr<Document> doc = std::move(m_doc);
    if (!doc->modified)
        return true;
    return doc->save(m_path);
}

namespace {

// Runs a read against the burst's document, or against a fresh read of the
// file outside a burst.
template <typename Doc, typename F>
auto withDocument(const Doc* burstDoc, const QString& path, F&& f) {
    // Doc is deduced, so this free helper never has to name the private IniFile::Document.
    if (burstDoc)
        return f(*burstDoc);
    // Outside a burst the whole file is read again on every call, so a burst saves rereading when
    // there are many reads.
    const Doc doc = Doc::load(path);
    return f(doc);
}

} // namespace

// Names are trimmed before the lookup. A missing section and a missing key both give the default.
QString IniFile::readString(const QString& section, const QString& key,
                            const QString& defaultValue) const {
    const QString s = trimBlanks(section);
    const QString k = trimBlanks(key);
    return withDocument(m_doc.get(), m_path, [&](const Document& doc) {
        const qsizetype header = doc.findSection(s);
        if (header < 0)
            return defaultValue;
        const qsizetype at = doc.findKey(header, k);
        return at < 0 ? defaultValue : unquoted(doc.lines[at].value);
    });
}

// Worked examples: "-12x" gives -12, "4294967297" wraps to 1, and a lone "+" gives 0. A quoted
// "\"5\"" gives 5, because readString has already removed the quotes.
int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    const QString text = readString(section, key, QString());
    if (text.isEmpty())
        return defaultValue;
    qsizetype i = 0;
    bool negative = false;
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        ++i;
    }
    // Accumulates like a 32-bit register: an oversized number wraps.
    quint32 value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = value * 10u + quint32(text[i].unicode() - u'0');
    return static_cast<int>(negative ? 0u - value : value);
}

// Repeated keys are all listed, although readString returns only the first. Only the first section
// of the name is read.
QList<IniFile::Entry> IniFile::readSection(const QString& section) const {
    const QString s = trimBlanks(section);
    return withDocument(m_doc.get(), m_path, [&](const Document& doc) {
        QList<Entry> entries;
        const qsizetype header = doc.findSection(s);
        if (header < 0)
            return entries;
        const qsizetype end = doc.sectionEnd(header);
        for (qsizetype i = header + 1; i < end; ++i) {
            if (doc.lines[i].kind == LineKind::Key)
                entries.append({doc.lines[i].name, unquoted(doc.lines[i].value)});
        }
        return entries;
    });
}

bool IniFile::sectionExists(const QString& section) const {
    const QString s = trimBlanks(section);
    return withDocument(m_doc.get(), m_path,
                        [&](const Document& doc) { return doc.findSection(s) >= 0; });
}

// Opens and reads the file when called outside a burst.
IniFile::Encoding IniFile::encoding() const {
    return withDocument(m_doc.get(), m_path, [](const Document& doc) {
        return doc.exists ? doc.encoding : Encoding::Utf16LE;
    });
}

// Outside a burst, this opens a one-call burst and calls itself, which then takes the in-burst
// path. The result is false if either the edit or the save fails. An unreadable file changes
// nothing and refuses the write.
bool IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    const QString s = trimBlanks(section);
    const QString k = trimBlanks(key);
    if (!validSection(s) || !validKey(k))
        return false;
    if (!inBurst()) {
        beginBurst();
        const bool written = writeString(s, k, value);
        const bool saved = endBurst();
        return written && saved;
    }
    if (!m_doc->readable)
        return false;
    QString oneLine = value;
    // Worked example: "a\r\nb" is stored as "a  b", with two blanks.
    oneLine.replace(u'\r', u' ').replace(u'\n', u' ');
    m_doc->setKey(s, k, oneLine);
    return true;
}

// Every key is checked before anything is touched, so one bad name leaves the file unchanged.
bool IniFile::writeStrings(const QString& section, const QList<Entry>& entries) {
    const QString s = trimBlanks(section);
    if (!validSection(s))
        return false;
    QList<Entry> checked;
    checked.reserve(entries.size());
    for (const Entry& entry : entries) {
        const QString k = trimBlanks(entry.key);
        if (!validKey(k))
            return false;
        QString oneLine = entry.value;
        oneLine.replace(u'\r', u' ').replace(u'\n', u' ');
        checked.append({k, oneLine});
    }
    if (!inBurst()) {
        beginBurst();
        const bool written = writeStrings(s, checked);
        const bool saved = endBurst();
        return written && saved;
    }
    if (!m_doc->readable)
        return false;
    m_doc->setKeys(s, checked);
    return true;
}

// The name is only trimmed, not validated. When no section matches, nothing is marked modified and
// the file is not rewritten.
bool IniFile::eraseSection(const QString& section) {
    const QString s = trimBlanks(section);
    if (!inBurst()) {
        beginBurst();
        const bool erased = eraseSection(s);
        const bool saved = endBurst();
        return erased && saved;
    }
    if (!m_doc->readable)
        return false;
    m_doc->eraseSection(s);
    return true;
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value) {
    // Decimal text, so readInteger reads the same value back; -5 is stored as "-5".
    return writeString(section, key, QString::number(value));
}
