// quorvel-cli practice-words: the words the practice windows take from the
// current list.
#include "cli/CliCommand.h"
#include "cli/CliPractice.h"
#include "practice/PracticeWords.h"
#include "store/CurrentList.h"
#include "store/Database.h"

#include <QDir>
#include <QTextStream>

#include <cstdio>

namespace {

// Opens the current list with the practice options, fills the word buffers and prints one
// tab-separated line per word. Exit 2 is for bad arguments, and 1 for open, SQL or write failures.
int runPracticeWords(const CliContext& context) {
    QTextStream err(stderr);
    PracticeCliOptions options;
    const QStringList& args = context.args;
    for (int i = 0; i < args.size(); ++i) {
        if (options.take(args, i) == PracticeCliOptions::Take::Taken)
            continue;
        err << "quorvel-cli practice-words: bad argument " << args.at(i) << "\n";
        return 2;
    }
    CliSession session;
    if (!session.open(context) || !options.openList(session, QStringLiteral("practice-words")))
        return 1;
    AppState& state = session.state;
    PracticeRows rows;
    try {
        rows = FillWordBuffers(state, session.dm->TntWord_Q, true);
    } catch (const SqlError& e) {
        err << "quorvel-cli practice-words: " << e.message() << "\n";
        return 1;
    }
    const QDir dataDir(state.AppDir);
    const WordBuffers& b = state.Buffers;
    // Entry i of rows.wordId and entry i of each buffer describe the same word. The recording path
    // is printed relative to the data folder.
    for (int i = 0; i < rows.size(); ++i) {
        CliWriteLine({QString::number(rows.wordId.at(i)), b.WordBuffer2.at(i), b.WordBuffer6.at(i),
                      b.WordBuffer3.at(i), b.WordBuffer4.at(i), b.WordBuffer7.at(i),
                      dataDir.relativeFilePath(PracticeSoundPath(state, i))});
    }
    // A failed flush at the end is how a write error shows up here.
    if (std::fflush(stdout) != 0) {
        err << "quorvel-cli practice-words: the words could not be written\n";
        return 1;
    }
    return 0;
}

const CliRegistration registration({
    QStringLiteral("practice-words"),
    QStringLiteral("practice-words [--index N] [--sort S] [--letter L] [--filter K]"),
    QStringLiteral("Print the words the practice windows take from the current list: WordID, "
                   "word, sound key, meaning, sound file, phonetics and the recording's path "
                   "in the data folder, tab-separated."),
    runPracticeWords,
});

} // namespace
