#include "cli/CliCommand.h"

#include "common/FileLookup.h"
#include "common/Prompter.h"
#include "sound/Mp3Info.h"
#include "sound/MpegAudioReader.h"

#include <QTextStream>

#include <cmath>

namespace {

// One line per file: path, Valid, DurationMs, BitRate (kbit/s), SampleRate
// (Hz), channel mode, Vbr; tab-separated. With --text the information box's
// text instead, one block per file.
int runMp3Info(const CliContext& context) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList files = context.args;
    const bool text = files.removeAll(QStringLiteral("--text")) > 0;
    if (files.isEmpty()) {
        err << "usage: quorvel-cli mp3info [--text] FILE...\n";
        return 2;
    }

    StderrPrompter prompter;
    bool allValid = true;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString& path = files.at(i);
        if (text) {
            const QString info = Mp3InfoText(path, prompter);
            allValid = allValid && !info.isEmpty();
            if (i > 0)
                out << '\n';
            out << QString(info).replace(QLatin1Char('\r'), QLatin1Char('\n')) << '\n';
            continue;
        }
        MpegAudioReader reader;
        const QString existing = findFileNoCase(path);
        reader.ReadFromFile(existing.isEmpty() ? path : existing);
        if (reader.ReadFailed())
            prompter.error(QStringLiteral("错误"),
                           path + QStringLiteral(" 文件不存在或格式错误!   "));
        allValid = allValid && reader.Valid();
        out << path << '\t' << (reader.Valid() ? 1 : 0) << '\t'
            << QString::number(std::nearbyint(reader.DurationMs()), 'f', 0) << '\t'
            << reader.BitRate() << '\t' << reader.SampleRate() << '\t' << reader.ChannelModeText()
            << '\t' << (reader.Vbr() ? 1 : 0) << '\n';
    }
    out.flush();
    return allValid ? 0 : 1;
}

const CliRegistration registration({
    QStringLiteral("mp3info"),
    QStringLiteral("mp3info [--text] FILE..."),
    QStringLiteral(
        "MP3 facts per file: path, valid, ms, kbit/s, Hz, channels, VBR (tab-separated)"),
    runMp3Info,
});

} // namespace
