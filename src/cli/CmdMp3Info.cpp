#include "cli/CliCommand.h"

#include "common/Prompter.h"
#include "sound/Mp3Info.h"
#include "sound/MpegAudioReader.h"

#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <utility>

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
    if (text) {
        for (qsizetype i = 0; i < files.size(); ++i) {
            const QString info = Mp3InfoText(files.at(i), prompter);
            allValid = allValid && !info.isEmpty();
            if (i > 0)
                out << '\n';
            out << QString(info).replace(QLatin1Char('\r'), QLatin1Char('\n')) << '\n';
        }
        out.flush();
        return allValid ? 0 : 1;
    }

    // Thousands of files in one call are usual (a whole recordings folder):
    // one reader, and the lines go out through the C library's buffer.
    MpegAudioReader reader;
    QByteArray line;
    for (const QString& path : std::as_const(files)) {
        ReadMp3File(reader, path);
        if (reader.ReadFailed())
            prompter.error(QStringLiteral("错误"),
                           path + QStringLiteral(" 文件不存在或格式错误!   "));
        allValid = allValid && reader.Valid();
        line.truncate(0); // keeps the buffer for the next line
        line += path.toUtf8();
        line += reader.Valid() ? "\t1\t" : "\t0\t";
        line += QByteArray::number(std::nearbyint(reader.DurationMs()), 'f', 0);
        line += '\t';
        line += QByteArray::number(reader.BitRate());
        line += '\t';
        line += QByteArray::number(reader.SampleRate());
        line += '\t';
        line += reader.ChannelModeText().toLatin1();
        line += reader.Vbr() ? "\t1\n" : "\t0\n";
        std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    }
    std::fflush(stdout);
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
