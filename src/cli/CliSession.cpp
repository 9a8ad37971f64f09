/*
 * Provides the commands' shared setup: the parsing of the list and date options, one-line message
 * output, and the opening of the data folder and word database. Commands call take() at each
 * argument position and treat NotMine as the cue to try their own options. Once the arguments are
 * read, CliSession::open() prepares the folder, reads its settings into state, creates the data
 * module and connects the database. applyTo() and source() are then used when the current list is
 * opened.
 */
#include "cli/CliSession.h"

#include "cli/CliCommand.h"
#include "common/Prompter.h"
#include "settings/DataFolder.h"
#include "settings/IniFile.h"
#include "store/Database.h"
#include "store/ListStatements.h"

#include <cstdio>
#include <cstdlib>

CliListChoice::Take CliListChoice::take(const QStringList& args, int& i) {
    const QString& a = args.at(i);
    // --index and --sort need a whole number; --letter takes any text.
    const bool numeric = a == QLatin1String("--index") || a == QLatin1String("--sort");
    if (!numeric && a != QLatin1String("--letter"))
        return Take::NotMine;
    if (i + 1 >= args.size())
        return Take::Bad;
    const QString& value = args.at(++i);
    if (!numeric) {
        // An empty letter is accepted here; source() then falls back to the whole table.
        letter = value;
        return Take::Taken;
    }
    bool ok = false;
    const int n = value.toInt(&ok);
    if (!ok)
        return Take::Bad;
    (a == QLatin1String("--index") ? index : sort) = n;
    return Take::Taken;
}

void CliListChoice::applyTo(AppState& state) const {
    if (index)
        state.WordListIndex = *index;
    if (sort)
        state.SortStyle = *sort;
}

QString CliListChoice::source() const {
    // With no --letter, or an empty one, the list opens from "Words".
    return letter.isEmpty() ? QStringLiteral("Words") : letter;
}

CliListChoice::Take CliClock::take(const QStringList& args, int& i) {
    if (args.at(i) != QLatin1String("--today"))
        return CliListChoice::Take::NotMine;
    if (i + 1 >= args.size())
        return CliListChoice::Take::Bad;
    // fromString gives an invalid date for text not in exactly this form or naming no real day,
    // which makes the option Bad. today() uses the system date only while m_today is invalid.
    m_today = QDate::fromString(args.at(++i), QStringLiteral("yyyy-MM-dd"));
    return m_today.isValid() ? CliListChoice::Take::Taken : CliListChoice::Take::Bad;
}

namespace {
QString oneLine(QString text) {
    // CR LF is replaced first so that it becomes one blank, not two.
    return text.replace(QLatin1String("\r\n"), QLatin1String(" "))
        .replace(QLatin1Char('\n'), QLatin1Char(' '))
        .replace(QLatin1Char('\r'), QLatin1Char(' '));
}
} // namespace

void OneLinePrompter::information(const QString& caption, const QString& text) {
    m_out.information(caption, oneLine(text));
}
void OneLinePrompter::warning(const QString& caption, const QString& text) {
    m_out.warning(caption, oneLine(text));
}
void OneLinePrompter::error(const QString& caption, const QString& text) {
    m_out.error(caption, oneLine(text));
}
bool OneLinePrompter::question(const QString& caption, const QString& text) {
    return m_out.question(caption, oneLine(text));
}

bool CliSession::open(const CliContext& context) {
    // Each step depends on the one before. The settings are read from the folder just prepared,
    // the data module is built from the state they fill, and the database is connected with that
    // state's language.
    state.AppDir = ResolveAppDir(context.dataDir);
    if (const QString problem = PrepareDataFolder(state.AppDir); !problem.isEmpty()) {
        std::fprintf(stderr, "quorvel-cli: %s\n", problem.toUtf8().constData());
        return false;
    }
    IniFile ini(state.AppDir + QStringLiteral("Quorvel.ini"));
    StderrPrompter prompter;
    ReadMainSettings(ini, state.AppDir, settings, prompter, false);
    applyToState(settings, state);
    AcceptRestoredListCondition(state);
    dm = std::make_unique<WordDataModule>(state);
    try {
        dm->connectDatabase(state.AppDir + WordDataModule::databaseFileName(), state.LanguageId);
    } catch (const SqlError& e) {
        std::fprintf(stderr, "quorvel-cli: %s\n", e.what());
        return false;
    }
    AddMissingShippedFiles(state.AppDir);
    // A file found damaged halfway through a command ends it there: one line,
    // status 1, whatever the command had printed so far.
    dm->database().setDamageHandler([](const QString& reason) {
        std::fprintf(stderr, "quorvel-cli: %s\n", reason.toUtf8().constData());
        std::fflush(nullptr);
        std::_Exit(1);
    });
    return true;
}
