#include "cli/CliCommand.h"
#include "store/Database.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

QtMessageHandler g_defaultHandler = nullptr;

// Commands that draw (fonts for a PDF, pictures) run on the offscreen
// platform, which asks for the session's runtime folder; a shell without a
// desktop session has none, and Qt's note about its stand-in would be an extra
// line on standard error, where a command's one error line goes.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg &&
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    g_defaultHandler(type, context, message);
}

QList<CliCommand>& registry() {
    static QList<CliCommand> commands;
    return commands;
}

void printHelp(QTextStream& out) {
    out << "Usage: quorvel-cli [--data-dir DIR] COMMAND [ARGS...]\n\n"
           "The word trainer's batch jobs from the command line.\n\n"
           "Options:\n"
           "  --data-dir DIR  data folder (default: $QUORVEL_HOME, the program's folder\n"
           "                  when it holds Quorvel.ini or Quorvel.dll, else the user's folder)\n"
           "  --help          this text\n\nCommands:\n";
    QList<CliCommand> sorted = registry();
    std::sort(sorted.begin(), sorted.end(),
              [](const CliCommand& a, const CliCommand& b) { return a.name < b.name; });
    for (const CliCommand& c : sorted)
        out << "  " << c.synopsis << "\n      " << c.summary << "\n";
}

} // namespace

const QList<CliCommand>& cliCommands() {
    return registry();
}

CliRegistration::CliRegistration(CliCommand command) {
    registry().append(std::move(command));
}

// The command named on the command line, found before the application
// object is made (a command with widgets needs a QApplication).
const CliCommand* commandInArguments(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--data-dir") {
            ++i;
            continue;
        }
        if (a.startsWith("--"))
            continue;
        for (const CliCommand& c : registry()) {
            if (c.name == QLatin1String(a))
                return &c;
        }
        return nullptr;
    }
    return nullptr;
}

int main(int argc, char** argv) {
    const CliCommand* named = commandInArguments(argc, argv);
    std::unique_ptr<QCoreApplication> application;
    if (named && named->gui) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        g_defaultHandler = qInstallMessageHandler(quietHandler);
        application = std::make_unique<QApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication& app = *application;
    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList args = app.arguments().mid(1);
    CliContext context;
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--help")) {
            printHelp(out);
            return 0;
        }
        if (option == QLatin1String("--data-dir") && !args.isEmpty()) {
            context.dataDir = args.takeFirst();
            // A mistyped folder must not become a new data folder seeded with
            // the demo words: the command would run on the wrong data.
            if (!QFileInfo(context.dataDir).isDir()) {
                err << "quorvel-cli: data folder " << context.dataDir << " does not exist\n";
                return 2;
            }
            continue;
        }
        err << "quorvel-cli: unknown option " << option << "\n";
        return 2;
    }
    if (args.isEmpty()) {
        printHelp(err);
        return 2;
    }
    const QString name = args.takeFirst();
    for (const CliCommand& c : registry()) {
        if (c.name == name) {
            context.args = args;
            out.flush();
            // A statement that fails where a command does not expect it (a
            // damaged database, a full disk) ends the command with its reason
            // rather than aborting the process.
            try {
                return c.run(context);
            } catch (const SqlError& e) {
                std::fflush(stdout);
                std::fprintf(stderr, "quorvel-cli: %s\n", e.what());
                return 1;
            }
        }
    }
    err << "quorvel-cli: unknown command " << name << " (see --help)\n";
    return 2;
}
