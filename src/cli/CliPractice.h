#pragma once

#include "cli/CliSession.h"
#include "common/Prompter.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <optional>

// What the practice commands share: the list options of "list", --seed N
// and --set KEY=VALUE for the game's settings, and the output rules (UTF-8
// lines of tab-separated fields; a tab, line break or backslash inside a
// field written as \t, \n, \\).
struct PracticeCliOptions {
    CliListChoice list;
    std::optional<int> filter;
    std::optional<quint32> seed;
    QHash<QString, QString> overrides;

    enum class Take { NotMine, Taken, Bad };
    // Reads the option at args[i] (i then points at its value).
    Take take(const QStringList& args, int& i);
    // The seed given, or one from the system.
    quint32 seedOrSystem() const;
    // Opens the chosen list in session; prints the reason and returns false
    // when it cannot be opened.
    bool openList(CliSession& session, const QString& command) const;
};

// A field as written: \t, \n (for CR LF, LF and CR) and \\.
QString CliEscapeField(const QString& text);
// Fields joined by tabs and a line end, written as UTF-8 to standard output.
void CliWriteLine(const QStringList& fields);

// The messages of a game run from the command line: the end-of-run notice
// (and any other notice) goes to standard output as a line of its own,
// errors go to standard error, and questions are answered No.
class CliGamePrompter final : public Prompter {
public:
    void information(const QString& caption, const QString& text) override;
    void warning(const QString& caption, const QString& text) override;
    void error(const QString& caption, const QString& text) override;
    bool question(const QString& caption, const QString& text) override;

    // Notices are held until flush(), so that they follow the line of the
    // step that caused them.
    void flush();

private:
    QStringList m_pending;
};
