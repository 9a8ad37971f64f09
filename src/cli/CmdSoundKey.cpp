// quorvel-cli soundkey: the names a word's sound is known by.
#include "cli/CliCommand.h"
#include "cli/CliSession.h"
#include "sound/SoundKey.h"

#include <QTextStream>

namespace {

// Each of --language, --phonetic and --wave-file takes the next argument as its value; the first
// other argument is the word. "-" and "--" can be the word, but a second word, or an option with
// no value, is a bad argument.
int runSoundKey(const CliContext& context) {
    QTextStream err(stderr);
    QString phonetic;
    QString waveFile;
    int language = -1;
    QString word;
    const QStringList& args = context.args;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        bool ok = true;
        if (a == QLatin1String("--language") && i + 1 < args.size())
            language = args.at(++i).toInt(&ok);
        else if (a == QLatin1String("--phonetic") && i + 1 < args.size())
            phonetic = args.at(++i);
        else if (a == QLatin1String("--wave-file") && i + 1 < args.size())
            waveFile = args.at(++i);
        else if (word.isNull() && (!a.startsWith(QLatin1String("--")) || a.size() < 3))
            word = a;
        else
            ok = false;
        // Checked after every argument: a non-integer language fails through ok, and an integer
        // that is not a known language fails as well.
        if (!ok || (language != -1 && !IsKnownLanguage(language))) {
            err << "quorvel-cli soundkey: bad argument " << a << "\n";
            return 2;
        }
    }
    if (word.isNull()) {
        err << "quorvel-cli soundkey: no word given\n";
        return 2;
    }
    CliSession session;
    if (!session.open(context))
        return 1;
    // -1 means no --language was given, so the session's language is used.
    if (language < 0)
        language = session.state.LanguageId;
    // Prints three lines: the sound key, the folder key, and the path ResolveRecording gives from
    // the audio directory, wave file and both keys.
    const QString key = WordSoundKey(word);
    const QString folderKey = SoundFolderKey(language, word, phonetic);
    QTextStream out(stdout);
    out << key << '\n'
        << folderKey << '\n'
        << ResolveRecording(session.state.JanWord.AudioDirectory, waveFile, folderKey, key) << '\n';
    return 0;
}

const CliRegistration registration({
    QStringLiteral("soundkey"),
    QStringLiteral("soundkey [--language N] [--phonetic P] [--wave-file F] WORD"),
    QStringLiteral("Print the word's sound key, its folder key and the recording path that "
                   "would be tried, one per line."),
    runSoundKey,
});

} // namespace
