// quorvel-cli picture: a word's pictures, listed, put or removed as the
// picture page does it.
#include "cli/CliCommand.h"
#include "cli/CliSession.h"
#include "enrichment/CheckedPicture.h"
#include "enrichment/PictureStore.h"
#include "sound/SoundKey.h"

#include <QFile>
#include <QImageReader>
#include <QTextStream>

namespace {

// Lists a word's pictures, or stores one file as picture N, or removes picture N. The store's
// folder is keyed by the session language, the word and --phonetic. Exit 2 is for bad arguments
// and 1 for I/O or decoding failures.
int runPicture(const CliContext& context) {
    QTextStream err(stderr);
    QString phonetic;
    std::optional<QString> word;
    int put = 0;
    int remove = 0;
    QString file;
    const QStringList& args = context.args;
    // Returns the slot 1 to kCount, or 0 for anything else. Zero also means "not given" for put
    // and remove, so "--put 0 FILE" is rejected.
    auto slot = [](const QString& text) {
        bool ok = false;
        const int n = text.toInt(&ok);
        return ok && n >= 1 && n <= PictureStore::kCount ? n : 0;
    };
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        bool ok = true;
        if (a == QLatin1String("--phonetic") && i + 1 < args.size()) {
            phonetic = args.at(++i);
        } else if (a == QLatin1String("--put") && i + 2 < args.size() && !put && !remove) {
            put = slot(args.at(++i));
            file = args.at(++i);
            ok = put != 0;
        } else if (a == QLatin1String("--remove") && i + 1 < args.size() && !put && !remove) {
            remove = slot(args.at(++i));
            ok = remove != 0;
        } else if (!word && (!a.startsWith(QLatin1String("--")) || a.size() < 3)) {
            word = a;
        } else {
            ok = false;
        }
        if (!ok) {
            err << "quorvel-cli picture: bad argument " << a << "\n";
            return 2;
        }
    }
    // An empty word is refused as if none were given.
    if (!word || word->isEmpty()) {
        err << "quorvel-cli picture: no word given\n";
        return 2;
    }
    CliSession session;
    if (!session.open(context))
        return 1;
    const PictureStore store(session.state.JanWord.ImageDirectory,
                             SoundFolderKey(session.state.LanguageId, *word, phonetic),
                             WordSoundKey(*word));
    QTextStream out(stdout);
    if (put) {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly)) {
            err << "quorvel-cli picture: cannot read " << file << "\n";
            return 1;
        }
        // No more than a picture can hold: a huge file is no picture.
        const CheckedPicture picture = CheckPicture(in.read(256LL * 1024 * 1024));
        if (!picture.ok()) {
            err << "quorvel-cli picture: " << file << " is no picture\n";
            return 1;
        }
        QString path;
        // The message prints the path that write reports through `path`.
        if (!store.write(put, picture.jpeg, &path)) {
            err << "quorvel-cli picture: cannot write " << path << "\n";
            return 1;
        }
        out << path << '\n';
        return 0;
    }
    if (remove) {
        if (!store.remove(remove)) {
            err << "quorvel-cli picture: cannot remove picture " << remove << "\n";
            return 1;
        }
        return 0;
    }
    // Slots with no file are skipped. The size comes from the file's content, not its extension.
    // qMax turns the -1 an unreadable image reports into 0.
    for (int n = 1; n <= PictureStore::kCount; ++n) {
        const QString path = store.existingPath(n);
        if (path.isEmpty())
            continue;
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        const QSize size = reader.size();
        out << n << '\t' << path << '\t' << qMax(0, size.width()) << '\t' << qMax(0, size.height())
            << '\n';
    }
    return 0;
}

const CliRegistration registration({
    QStringLiteral("picture"),
    QStringLiteral("picture [--phonetic P] WORD [--put N FILE | --remove N]"),
    QStringLiteral("List the word's pictures (N, path, width, height), or store FILE as picture "
                   "N (1-4) as a JPEG and print its path, or remove picture N."),
    runPicture,
});

} // namespace
