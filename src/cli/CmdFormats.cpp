// quorvel-cli formats: the MP3 formats speech files are rendered in.
#include "cli/CliCommand.h"
#include "sound/Mp3Encoder.h"

#include <QTextStream>

namespace {

// Accepts no arguments at all. It prints one line per entry of Mp3Formats(): the zero-based
// position, a tab and the name. For example, the third format prints as "2", a tab and its name.
int runFormats(const CliContext& context) {
    if (!context.args.isEmpty()) {
        QTextStream(stderr) << "usage: quorvel-cli formats\n";
        return 2;
    }
    QTextStream out(stdout);
    const QList<Mp3Format>& formats = Mp3Formats();
    for (qsizetype i = 0; i < formats.size(); ++i)
        out << i << '\t' << formats.at(i).name << '\n';
    return 0;
}

const CliRegistration registration({
    QStringLiteral("formats"),
    QStringLiteral("formats"),
    QStringLiteral("the speech files' MP3 formats: index, name (tab-separated)"),
    runFormats,
});

} // namespace
