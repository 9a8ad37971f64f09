#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// One quorvel-cli command. Each command lives in its own file and registers
// itself with a static CliRegistration object.
struct CliContext {
    QString dataDir;  // the data folder chosen by --data-dir / QUORVEL_HOME / defaults
    QStringList args; // the command's own arguments (after the command name)
};

struct CliCommand {
    QString name;
    QString synopsis; // one line for --help, e.g. "mp3info [--text] FILE..."
    QString summary;  // what it does, one line
    // Returns the process exit status. Writes results to standard output,
    // problems to standard error.
    std::function<int(const CliContext&)> run;
    // The command shows widgets (offscreen unless QT_QPA_PLATFORM says
    // otherwise): it runs under a QApplication.
    bool gui = false;
};

const QList<CliCommand>& cliCommands();

struct CliRegistration {
    explicit CliRegistration(CliCommand command);
};
