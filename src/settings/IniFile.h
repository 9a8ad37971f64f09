#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

// A settings file read and written the way the Windows profile functions do it,
// so that the program's INI files stay interchangeable with the ones made on
// Windows:
//
// - section and key names compare case-insensitively; blanks around section
//   names, keys and values do not count; the first section of a name and the
//   first key of a name in it win;
// - a missing key yields the caller's default; a value fully enclosed in
//   matching double or single quotes is returned without them;
// - writing a key changes that one line (or inserts one) and keeps every other
//   line of the file byte for byte; a key of a missing section appends the
//   section at the end;
// - a file starting with FF FE is UTF-16LE, with FE FF UTF-16BE, with EF BB BF
//   UTF-8; a file without a mark is UTF-8 when its bytes are well-formed UTF-8
//   holding a non-ASCII character (an editor's UTF-8 read as GBK would be
//   ruined by the next write), anything else GBK. Writing keeps the file's
//   encoding and its mark or lack of one; a new file is written as UTF-16LE
//   with its mark; a GBK file that has to take a text GBK cannot hold is
//   rewritten as UTF-16LE rather than losing that text.
//
// Every read or write outside a burst opens and closes the file. Inside a burst
// (beginBurst()/endBurst() or an IniBurst) the file is read once at the start
// and, when something changed, written once at the end; nothing is kept
// between bursts.
class IniFile {
public:
    // Utf8 carries the mark EF BB BF, Utf8NoMark does not.
    enum class Encoding { Gbk, Utf8, Utf8NoMark, Utf16LE, Utf16BE };

    struct Entry {
        QString key;
        QString value;
    };

    explicit IniFile(QString path);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    const QString& path() const { return m_path; }

    // Bursts nest; only the outermost one reads and writes the file. beginBurst()
    // is false when the file exists but cannot be read (reads then give the
    // defaults and writes are refused, so the file is never overwritten blind).
    // endBurst() is false when the outermost burst could not write its changes.
    bool beginBurst();
    bool endBurst();
    bool inBurst() const { return m_depth > 0; }

    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue) const;
    // The value's leading integer: optional sign, then decimal digits ("12abc"
    // gives 12, "abc" gives 0); a missing key or an empty value gives the default.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // Every key line of the section in file order, values as readString gives them.
    QList<Entry> readSection(const QString& section) const;
    bool sectionExists(const QString& section) const;
    // The encoding the file has now (UTF-16LE for a file that does not exist yet).
    Encoding encoding() const;

    // False when the names cannot be stored (empty or holding a line break; a
    // key holding "=" or starting with "[" or ";"; a section holding "]"), when
    // the file cannot be read, or, outside a burst, when it cannot be written.
    // A line break inside a value would start a new line of the file, so it is
    // stored as a blank.
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    // Writes the entries in turn into one section, as writeString would one
    // after the other, in a single pass over the file (a plan writes
    // thousands of keys). False, with nothing written, when a name cannot be
    // stored or the file cannot be read, or, outside a burst, written.
    bool writeStrings(const QString& section, const QList<Entry>& entries);
    // Removes every section of the name with all its lines (keys, comments
    // and blank lines up to the next section). True when the section is gone
    // (also when there was none); false when the file cannot be read, or,
    // outside a burst, written.
    bool eraseSection(const QString& section);

    static Encoding detectEncoding(const QByteArray& bytes);

private:
    struct Document;

    QString m_path;
    int m_depth = 0;
    // The file as read at the start of the current burst; empty outside one.
    std::unique_ptr<Document> m_doc;
};

// Holds a burst open for one scope. finish() ends it early and tells whether
// the changes reached the file.
class IniBurst {
public:
    explicit IniBurst(IniFile& ini) : m_ini(ini) { m_readable = m_ini.beginBurst(); }
    ~IniBurst() {
        if (m_open)
            m_ini.endBurst();
    }
    IniBurst(const IniBurst&) = delete;
    IniBurst& operator=(const IniBurst&) = delete;

    bool readable() const { return m_readable; }
    bool finish() {
        if (!m_open)
            return true;
        m_open = false;
        return m_ini.endBurst();
    }

private:
    IniFile& m_ini;
    bool m_open = true;
    bool m_readable = true;
};
