// quorvel-cli export-walkman: the current list as walkman MP3 files with
// LRC lyrics, as the export dialog 导出MP3 makes them.
#include "cli/CliCommand.h"
#include "cli/CliExport.h"

namespace {

// Arguments are read left to right and each is first offered to CliExportArgs::take. A leftover
// that is not Taken, is NotMine, does not start with "--" and arrives while no output path is set
// becomes the output path. Anything else is a usage error. Exit codes: 2 for usage, 1 for a failed
// session, list or export, 0 for a completed export.
int runExportWalkman(const CliContext& context) {
    CliExportArgs args;
    QString output;
    const QStringList& a = context.args;
    for (int i = 0; i < a.size(); ++i) {
        const QString arg = a.at(i);
        const CliExportArgs::Take taken = args.take(a, i);
        if (taken == CliExportArgs::Take::Taken)
            continue;
        // A second bare argument, an unknown "--" option, or any take result other than Taken or
        // NotMine falls through to the error below.
        if (taken == CliExportArgs::Take::NotMine && !arg.startsWith(QLatin1String("--")) &&
            output.isEmpty()) {
            output = arg;
            continue;
        }
        std::fprintf(stderr, "quorvel-cli export-walkman: bad argument %s\n",
                     arg.toUtf8().constData());
        std::fprintf(stderr, "usage: quorvel-cli export-walkman %s OUT.mp3\n",
                     CliExportArgs::usage().toUtf8().constData());
        return 2;
    }
    // Every option may be given, but the output path is required, so its absence is also a usage
    // error.
    if (output.isEmpty()) {
        std::fprintf(stderr, "usage: quorvel-cli export-walkman %s OUT.mp3\n",
                     CliExportArgs::usage().toUtf8().constData());
        return 2;
    }
    CliExportSession session("export-walkman");
    // The || short-circuits, so openList runs only after open succeeded. Either failure gives exit
    // code 1 with nothing printed here.
    if (!session.open(context, args) || !session.openList())
        return 1;
    // Any outcome other than Completed maps to exit code 1.
    return session.exportTo(output) == WalkmanOutcome::Completed ? 0 : 1;
}

// A namespace-scope const, so it is built during static initialization from the command name,
// usage line, help text and handler.
const CliRegistration registration({
    QStringLiteral("export-walkman"),
    QStringLiteral("export-walkman [LIST] [OPTIONS] OUT.mp3"),
    QStringLiteral("Render the current list (LIST: --index, --sort, --letter, --lesson N) into "
                   "MP3 files with LRC lyrics. OPTIONS: --pattern P (A1C1), --per-file N, "
                   "--one-file, --all (words without a recording too), --no-lrc, --ansi-lrc, "
                   "--no-meaning-speech, --full-meaning, --spell male|female. Prints the "
                   "summary, mp3 and lrc lines per file and the status."),
    runExportWalkman,
});

} // namespace
