// quorvel-cli voices: the speech voices installed, by the names the settings use.
#include "cli/CliCommand.h"
#include "sound/EspeakEngine.h"

#include <QTextStream>

namespace {

// Takes no arguments and prints each installed voice as its zero-based index, a tab and its name.
// A SpeechError from the engine prints its message and gives exit code 1; a usage error gives 2.
int runVoices(const CliContext& context) {
    QTextStream err(stderr);
    if (!context.args.isEmpty()) {
        err << "usage: quorvel-cli voices\n";
        return 2;
    }
    try {
        const QStringList& voices = EspeakEngine::instance().voices();
        QTextStream out(stdout);
        for (qsizetype i = 0; i < voices.size(); ++i)
            out << i << '\t' << voices.at(i) << '\n';
    } catch (const SpeechError& e) {
        err << "quorvel-cli: " << e.message() << "\n";
        return 1;
    }
    return 0;
}

const CliRegistration registration({
    QStringLiteral("voices"),
    QStringLiteral("voices"),
    QStringLiteral("the installed speech voices: index, name (tab-separated)"),
    runVoices,
});

} // namespace
