// quorvel-cli speak-to-file: renders a text into an MP3 file as the speech
// server renders the speech files.
#include "cli/CliCommand.h"
#include "common/FileLookup.h"
#include "settings/DataFolder.h"
#include "settings/IniFile.h"
#include "sound/EspeakSpeechServer.h"
#include "sound/LanguageVoices.h"
#include "sound/Mp3Encoder.h"

#include <QTextStream>

#include <optional>

namespace {

// The studied language's voice from the data folder's settings, read without
// preparing the folder (this command needs no database and writes nothing
// there); Russian's when there are no settings.
QString defaultVoice(const CliContext& context) {
    const QString ini =
        findFileNoCase(ResolveAppDir(context.dataDir) + QStringLiteral("Quorvel.ini"));
    // A missing ini file, or one without Run/LanguageId, gives language 0.
    const int language = ini.isEmpty() ? 0
                                       : IniFile(ini).readInteger(QStringLiteral("Run"),
                                                                  QStringLiteral("LanguageId"), 0);
    return VoiceForLanguage(language);
}

// Inclusive bounds: ("10", -10, 10) gives 10, while ("11", -10, 10) and ("x", 0, 1) give nullopt.
std::optional<int> integerIn(const QString& text, int low, int high) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

int runSpeakToFile(const CliContext& context) {
    QTextStream err(stderr);
    // Prints the problem and then the usage, and returns 2 so each caller can return its result
    // directly.
    const auto usage = [&err](const QString& problem) {
        err << "quorvel-cli speak-to-file: " << problem << "\n"
            << "usage: quorvel-cli speak-to-file [--voice NAME] [--format N] [--rate R] "
               "[--pitch P] [--volume V] TEXT FILE\n";
        return 2;
    };

    QString voice;
    int format = DefaultMp3Format;
    int rate = 0;
    int pitch = 0;
    int volume = 100;
    QStringList positional;
    const QStringList& args = context.args;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        // Any argument that is not "--" followed by at least one more character is positional, so
        // "-" and "--" are kept as text or file.
        if (!a.startsWith(QLatin1String("--")) || a.size() < 3) {
            positional << a;
            continue;
        }
        // Every option takes a value, so an option given last is an error.
        if (i + 1 >= args.size())
            return usage(QStringLiteral("%1 needs a value").arg(a));
        const QString value = args.at(++i);
        std::optional<int> number;
        if (a == QLatin1String("--voice")) {
            voice = value;
            continue;
        }
        // The value is assigned inside each condition and is only parsed when the option name
        // matches; with four formats, for example, --format accepts 0 to 3.
        if (a == QLatin1String("--format") &&
            (number = integerIn(value, 0, int(Mp3Formats().size()) - 1)))
            format = *number;
        else if (a == QLatin1String("--rate") && (number = integerIn(value, -10, 10)))
            rate = *number;
        else if (a == QLatin1String("--pitch") && (number = integerIn(value, -10, 10)))
            pitch = *number;
        else if (a == QLatin1String("--volume") && (number = integerIn(value, 0, 100)))
            volume = *number;
        else
            return usage(QStringLiteral("bad argument %1 %2").arg(a, value));
    }
    // Exactly two positionals are required: the text, then the file.
    if (positional.size() != 2)
        return usage(QStringLiteral("give the text and the file"));

    try {
        // Renders only: no sound output is made.
        EspeakSpeechServer server;
        const QStringList& voices = EspeakEngine::instance().voices();
        // The default voice falls back to "ru" when it is not installed; a voice named with
        // --voice gets no fallback and must be installed.
        if (voice.isEmpty()) {
            voice = defaultVoice(context);
            if (!voices.contains(voice))
                voice = QStringLiteral("ru");
        }
        // SelectVoice takes the voice's position in the installed list, not its name.
        const qsizetype index = voices.indexOf(voice);
        if (index < 0) {
            err << "quorvel-cli: voice " << voice << " is not installed\n";
            return 1;
        }
        server.SelectVoice(int(index));
        server.SelectFormat(format);
        server.setRate(rate);
        server.setPitch(pitch);
        server.setVolume(volume);
        // A SpeechError from any step in this block ends the command with exit 1.
        server.SpeakToFile(positional.at(0), positional.at(1));
    } catch (const SpeechError& e) {
        err << "quorvel-cli: " << e.message() << "\n";
        return 1;
    }
    return 0;
}

const CliRegistration registration({
    QStringLiteral("speak-to-file"),
    QStringLiteral(
        "speak-to-file [--voice NAME] [--format N] [--rate R] [--pitch P] [--volume V] TEXT FILE"),
    QStringLiteral("renders TEXT into the MP3 file FILE (format index from `formats`)"),
    runSpeakToFile,
});

} // namespace
