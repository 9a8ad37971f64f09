// quorvel-cli lookup-url: the address the picture page's web lookup opens.
#include "cli/CliCommand.h"
#include "cli/CliSession.h"
#include "enrichment/WebLookup.h"
#include "settings/IniFile.h"
#include "sound/SoundKey.h"

#include <QTextStream>

namespace {

// Parses the options, then takes the lookup template either from --template or from the favourite
// of that name in Quorvel.ini, and prints the address WordLookupAddress builds. It exits 2 for bad
// usage or an unknown favourite, and 1 when the session does not open or the builder reports an
// error.
int runLookupUrl(const CliContext& context) {
    QTextStream err(stderr);
    std::optional<int> language;
    QString charset = QStringLiteral("utf-8");
    std::optional<QString> caption;
    std::optional<QString> favourite;
    std::optional<QString> templ;
    std::optional<QString> word;
    const QStringList& args = context.args;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        const bool hasValue = i + 1 < args.size();
        bool ok = true;
        // --favourite and --template exclude each other: once one is set, the other flag fails its
        // test and falls to the last branch, which marks it bad. A flag with no value after it
        // also ends there.
        if (a == QLatin1String("--language") && hasValue)
            language = args.at(++i).toInt(&ok);
        else if (a == QLatin1String("--charset") && hasValue)
            charset = args.at(++i).toLower();
        else if (a == QLatin1String("--caption") && hasValue)
            caption = args.at(++i);
        else if (a == QLatin1String("--favourite") && hasValue && !templ)
            favourite = args.at(++i);
        else if (a == QLatin1String("--template") && hasValue && !favourite)
            templ = args.at(++i);
        else if (!word && (!a.startsWith(QLatin1String("--")) || a.size() < 3))
            word = a;
        else
            ok = false;
        // `a` still holds the flag after ++i, so a non-numeric or unknown --language number is
        // reported as "bad argument --language".
        if (!ok || (language && !IsKnownLanguage(*language))) {
            err << "quorvel-cli lookup-url: bad argument " << a << "\n";
            return 2;
        }
    }
    // A lone "-" or "--" counts as the word, because the word test lets through anything shorter
    // than three characters.
    if (!word || (!favourite && !templ)) {
        err << "quorvel-cli lookup-url: give --favourite NAME or --template T, and a word\n";
        return 2;
    }
    CliSession session;
    if (!session.open(context))
        return 1;
    // The favourite's address replaces the template, and its name becomes the caption unless
    // --caption was given.
    if (favourite) {
        const IniFile ini(session.state.AppDir + QStringLiteral("Quorvel.ini"));
        const QList<Favourite> favourites = ReadFavourites(ini);
        const auto it = std::find_if(favourites.cbegin(), favourites.cend(),
                                     [&](const Favourite& f) { return f.name == *favourite; });
        if (it == favourites.cend()) {
            err << "quorvel-cli lookup-url: no favourite named " << *favourite << "\n";
            return 2;
        }
        templ = it->address;
        if (!caption)
            caption = it->name;
    }
    QString error;
    // The language falls back to the session's LanguageId. An empty word is passed as an empty key
    // rather than through WordSoundKey.
    const QString address = WordLookupAddress(
        *templ, language.value_or(session.state.LanguageId), charset, caption.value_or(QString()),
        word->isEmpty() ? QString() : WordSoundKey(*word), &error);
    if (!error.isEmpty()) {
        err << error << "\n";
        return 1;
    }
    QTextStream(stdout) << address << '\n';
    return 0;
}

const CliRegistration registration({
    QStringLiteral("lookup-url"),
    QStringLiteral("lookup-url [--language N] [--charset CS] [--caption NAME] "
                   "(--favourite NAME | --template T) WORD"),
    QStringLiteral("Print the address the web lookup opens for the word on a page in charset CS "
                   "(utf-8 unless given)."),
    runLookupUrl,
});

} // namespace
