// quorvel-cli export-lessons: one MP3 and LRC set per lesson of a batch of
// 20 lessons, named after the lesson titles.
#include "cli/CliCommand.h"
#include "cli/CliExport.h"
#include "export/LessonExport.h"
#include "plan/PlanGeneration.h"

#include <QDir>

namespace {

int runExportLessons(const CliContext& context) {
    CliExportArgs args;
    int batch = 1;
    QString folder;
    QString titlesFile;
    const QStringList& a = context.args;
    // Each position goes first to the shared export options. Only what they leave is tried as
    // --batch, --folder or --titles, and only when a value follows.
    for (int i = 0; i < a.size(); ++i) {
        const QString arg = a.at(i);
        CliExportArgs::Take taken = args.take(a, i);
        if (taken == CliExportArgs::Take::NotMine && i + 1 < a.size()) {
            if (arg == QLatin1String("--batch")) {
                const auto n = ParseWholeNumber(a.at(++i));
                // A batch below 1, or a value that is not a number, is Bad.
                taken = n && *n >= 1 ? CliExportArgs::Take::Taken : CliExportArgs::Take::Bad;
                if (n)
                    batch = *n;
            } else if (arg == QLatin1String("--folder")) {
                folder = a.at(++i);
                taken = CliExportArgs::Take::Taken;
            } else if (arg == QLatin1String("--titles")) {
                titlesFile = a.at(++i);
                taken = CliExportArgs::Take::Taken;
            }
        }
        // --lesson is refused here even when it parses, because the batch chooses the lessons.
        if (taken == CliExportArgs::Take::Taken && !args.lesson)
            continue;
        std::fprintf(stderr, "quorvel-cli export-lessons: bad argument %s\n",
                     arg.toUtf8().constData());
        std::fprintf(stderr,
                     "usage: quorvel-cli export-lessons [--index N] [--sort S] [--letter L] "
                     "[OPTIONS] [--batch B] [--folder DIR] [--titles FILE]\n");
        return 2;
    }
    CliExportSession session("export-lessons");
    if (!session.open(context, args))
        return 1;
    const QString appDir = session.session().state.AppDir;
    if (folder.isEmpty())
        folder = appDir + QStringLiteral("LessonMp3/");
    // The folder, given or default, passes through LessonFolder before it is created and used.
    folder = LessonFolder(folder);
    if (titlesFile.isEmpty())
        titlesFile = appDir + QStringLiteral("LessonTitles.txt");
    // The titles are read before the folder is made; each lesson's printed title and output name
    // come from them.
    const QStringList titles = ReadLessonTitles(titlesFile);
    if (!QDir().mkpath(folder)) {
        session.printError(QStringLiteral("cannot make the folder ") + folder);
        return 1;
    }
    bool failed = false;
    // Lesson n of batch B is reported as index LessonIndex(B, n), while openList receives n itself
    // as the caption.
    for (int n = 1; n <= LessonsPerBatch; ++n) {
        const int index = LessonIndex(batch, n);
        const QString title = LessonFileTitle(titles, index);
        printOut(QStringLiteral("lesson\t%1\t%2\t%3").arg(n).arg(index).arg(title));
        // A lesson that cannot be opened is counted as failed, and the remaining lessons still
        // run.
        if (!session.openList(QString::number(n))) {
            failed = true;
            continue;
        }
        const WalkmanOutcome::Status status =
            session.exportTo(LessonOutputName(folder, titles, index));
        if (status == WalkmanOutcome::Failed) {
            failed = true;
        } else if (status == WalkmanOutcome::Stopped) {
            return 1;
        }
    }
    // The status is 1 if any lesson failed or could not be opened, and 0 otherwise.
    return failed ? 1 : 0;
}

const CliRegistration registration({
    QStringLiteral("export-lessons"),
    QStringLiteral("export-lessons [LIST] [OPTIONS] [--batch B] [--folder DIR] [--titles FILE]"),
    QStringLiteral("Export lessons 1 to 20 of the list as batch B (default 1) names them: one MP3 "
                   "and LRC set per lesson in DIR (default LessonMp3 in the data folder), named "
                   "by the titles file (default LessonTitles.txt). Options as export-walkman; "
                   "prints a lesson line, then that lesson's lines."),
    runExportLessons,
});

} // namespace
