// quorvel-cli export: the export page's list export, its two recording
// lists, and what Save and Print make of the result.
#include "cli/CliCommand.h"
#include "cli/CliSession.h"
#include "maintenance/ExportSave.h"
#include "maintenance/ListExport.h"
#include "maintenance/ui/ExportPrinter.h"
#include "store/CurrentList.h"
#include "store/Database.h"
#include "store/ListStatements.h"

#include <csignal>
#include <cstdio>
#include <optional>

namespace {

const char* const kUsage =
    "usage: quorvel-cli export [--index N] [--sort S] [--letter L] [--pattern LINE]... "
    "[--units none|letter|10|20|...|200] [--no-recording|--with-recording] "
    "[--out FILE --type 1-5] [--pdf FILE]\n";

volatile std::sig_atomic_t g_stop = 0;

extern "C" void stopExport(int) {
    // As the stop button: the export ends after the word it is on.
    g_stop = 1;
    // Restoring the default handler means a second Ctrl-C ends the process at once.
    std::signal(SIGINT, SIG_DFL);
}

int bad(const QString& what) {
    std::fprintf(stderr, "quorvel-cli export: %s\n%s", what.toUtf8().constData(), kUsage);
    return 2;
}

int failed(const QString& what) {
    // The reason is printed trimmed and on one line, with status 1. Standard output is flushed
    // first so the reason comes after what was already written.
    QString line = what.trimmed();
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    std::fflush(stdout);
    std::fprintf(stderr, "quorvel-cli export: %s\n", line.toUtf8().constData());
    return 1;
}

// The units as the option names them: "none", "letter" or an item's number.
std::optional<ExportUnits> unitsOption(const QString& value) {
    // "none" and "letter" map to the first two items. From index 2 on, a value is accepted only if
    // it is exactly the text of one of those items.
    if (value == QLatin1String("none"))
        return ExportUnits::fromItem(ExportUnitItems().at(0));
    if (value == QLatin1String("letter"))
        return ExportUnits::fromItem(ExportUnitItems().at(1));
    if (ExportUnitItems().indexOf(value) >= 2)
        return ExportUnits::fromItem(value);
    return std::nullopt;
}

int runExport(const CliContext& context) {
    CliListChoice choice;
    QStringList pattern;
    // Units of 10 apply unless --units chooses others.
    ExportUnits units = *ExportUnits::fromItem(QStringLiteral("10"));
    std::optional<RecordingListKind> recordings;
    QString out;
    QString pdf;
    std::optional<ExportFileType> type;
    const QStringList& args = context.args;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        // An option that needs a value is recognised only when one follows. As the last argument
        // it falls through to the list options and is reported as a bad argument.
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--pattern") && hasValue) {
            // --pattern may be repeated; each value adds one pattern line.
            pattern << args.at(++i);
        } else if (a == QLatin1String("--units") && hasValue) {
            const auto u = unitsOption(args.at(++i));
            if (!u)
                return bad(QStringLiteral("bad units ") + args.at(i));
            units = *u;
        } else if (a == QLatin1String("--out") && hasValue) {
            out = args.at(++i);
        } else if (a == QLatin1String("--pdf") && hasValue) {
            pdf = args.at(++i);
        } else if (a == QLatin1String("--type") && hasValue) {
            bool ok = false;
            const int n = args.at(++i).toInt(&ok);
            if (!ok || n < 1 || n > 5)
                return bad(QStringLiteral("bad type ") + args.at(i));
            type = ExportFileType(n);
        } else if (a == QLatin1String("--no-recording") && !recordings) {
            recordings = RecordingListKind::Missing;
        } else if (a == QLatin1String("--with-recording") && !recordings) {
            recordings = RecordingListKind::Present;
        } else if (choice.take(args, i) != CliListChoice::Take::Taken) {
            return bad(QStringLiteral("bad argument ") + a);
        }
    }
    // A type given without an output file has nothing to apply to.
    if (type && out.isEmpty())
        return bad(QStringLiteral("--type needs --out"));
    // A recording list prints only words, so it takes no pattern.
    if (recordings && !pattern.isEmpty())
        return bad(QStringLiteral("a recording list has no pattern"));
    // With no --pattern, the initial export pattern is used.
    if (pattern.isEmpty())
        pattern << InitialExportPattern();

    CliSession session;
    if (!session.open(context))
        return 1;
    AppState& state = session.state;
    choice.applyTo(state);
    CurrentList& list = session.dm->TntWord_Q;
    QString text;
    ListExportResult result;
    std::signal(SIGINT, stopExport);
    // The export appends its text piece by piece through append and calls stop to learn whether
    // Ctrl-C was pressed.
    const auto append = [&text](const QString& piece) { text += piece; };
    const auto stop = [] { return g_stop != 0; };
    try {
        OpenCurrentListStatement(state, list, choice.source());
        if (recordings) {
            // A recording list is checked against the state's audio directory and language.
            result = ExportRecordingList(
                list, *recordings, {state.JanWord.AudioDirectory, state.LanguageId}, append, stop);
        } else {
            result = ExportCurrentList(list, pattern, units, append, stop);
        }
    } catch (const SqlError& e) {
        return failed(e.message());
    }
    std::signal(SIGINT, SIG_DFL);
    // The collected text is split once into lines, and both the PDF and the saved file use them.
    const QStringList lines = ExportTextLines(text);

    // The PDF first: a file that cannot be printed leaves the saved file
    // unwritten as well.
    if (!pdf.isEmpty()) {
        QString error;
        if (!ExportPrinter::printToPdf(pdf, lines, &error))
            return failed(error);
    }
    QByteArray bytes;
    if (!out.isEmpty()) {
        // The type defaults to ExportFileType::Text. ExportFileName gives the path actually
        // written, and that path is printed instead of the lines.
        const ExportFileType t = type.value_or(ExportFileType::Text);
        const QString path = ExportFileName(out, t);
        QString error;
        if (!SaveExportFile(path, lines, t, &error))
            return failed(error);
        bytes = (path + QLatin1Char('\n')).toUtf8();
    } else {
        bytes = text.toUtf8();
    }
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    if (std::fflush(stdout) != 0)
        return failed(QStringLiteral("the result could not be written"));
    // The counter goes to standard error, so standard output carries only the lines or the saved
    // path.
    const QString counter = recordings ? RecordingCounterText(*recordings, result.words)
                                       : ExportCounterText(result.words);
    std::fprintf(stderr, "%s\n", counter.toUtf8().constData());
    return 0;
}

const CliRegistration registration({
    QStringLiteral("export"),
    QStringLiteral("export [--index N] [--sort S] [--letter L] [--pattern LINE]... "
                   "[--units none|letter|10|...|200] [--no-recording|--with-recording] "
                   "[--out FILE --type 1-5] [--pdf FILE]"),
    QStringLiteral(
        "Export the current list through the pattern (default \"WordNo Word NativeMeanings\", "
        "units of 10) as the export page does, or list its words without (--no-recording) or "
        "with a recording. The lines go to standard output, or are saved as type 1 .txt, "
        "2 .wdl, 3 .htm, 4 as named (UTF-16 with CR LF) or 5 UTF-8 .txt (the path is printed); "
        "with --pdf also printed into a PDF; the counter goes to standard error."),
    runExport,
    true,
});

} // namespace
