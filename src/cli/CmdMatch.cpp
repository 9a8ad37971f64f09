// quorvel-cli match: the matching game dealt and played from the command line.
#include "cli/CliCommand.h"
#include "cli/CliPractice.h"
#include "common/RandomSource.h"
#include "common/SteppedTimers.h"
#include "practice/GameIni.h"
#include "practice/GamePictures.h"
#include "practice/MatchGameEngine.h"
#include "practice/PracticeWords.h"
#include "sound/SoundPlayer.h"
#include "store/CurrentList.h"
#include "store/Database.h"

#include <QTextStream>

#include <cstdio>

namespace {

// The effect sounds a step played, by name without ".wav".
class EffectLog final : public EffectPlayer {
public:
    // Drops a trailing ".wav" in any case, so "Right.WAV" is logged as "Right".
    void playEffect(const QString& fileName) override {
        QString name = fileName;
        if (name.endsWith(QStringLiteral(".wav"), Qt::CaseInsensitive))
            name.chop(4);
        played << name;
    }
    // Joins the names played since the last call with '+', or gives "-" when there are none. It
    // then clears them, so each printed line covers one step only.
    QString take() {
        const QString text = played.isEmpty() ? QStringLiteral("-") : played.join(u'+');
        played.clear();
        return text;
    }
    // Effect names in the order they were played.
    QStringList played;
};

// Parses the options and opens the list, which needs at least 30 records, then fills the word
// buffers. It builds the engine on stepped timers, a clock that only moves when fired. It prints
// the deal, replays --clicks one per line, and with --solve drives the solver until it stops. Exit
// 2 is for bad arguments and 1 for open, SQL, dealing or write failures.
int runMatch(const CliContext& context) {
    QTextStream err(stderr);
    PracticeCliOptions options;
    QList<int> clicks;
    bool solve = false;
    const QStringList& args = context.args;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--solve")) {
            solve = true;
            continue;
        }
        if (a == QLatin1String("--clicks") && i + 1 < args.size()) {
            bool allOk = true;
            for (const QString& c : args.at(++i).split(u',')) {
                bool ok = false;
                const int card = c.toInt(&ok);
                // Every comma-separated card must be a number from 1 to kCards. A single bad entry
                // makes the whole option bad and falls through to the error below.
                allOk = allOk && ok && card >= 1 && card <= MatchGameEngine::kCards;
                clicks << card;
            }
            if (allOk)
                continue;
        } else if (options.take(args, i) == PracticeCliOptions::Take::Taken) {
            continue;
        }
        err << "quorvel-cli match: bad argument " << a << "\n";
        return 2;
    }
    CliSession session;
    if (!session.open(context) || !options.openList(session, QStringLiteral("match")))
        return 1;
    AppState& state = session.state;
    CurrentList& list = session.dm->TntWord_Q;
    // The list is refused before any buffers are filled or any game is dealt.
    if (list.recordCount() < 30) {
        err << MatchGameEngine::tooFewMessage() << "\n";
        return 1;
    }
    PracticeRows rows;
    try {
        rows = FillWordBuffers(state, list, false);
    } catch (const SqlError& e) {
        err << "quorvel-cli match: " << e.message() << "\n";
        return 1;
    }
    GameIni ini(state.AppDir);
    ini.setOverrides(options.overrides);
    SteppedTimerFactory timers;
    CliGamePrompter prompter;
    EffectLog effects;
    SeededRandom random(options.seedOrSystem());
    MatchGameEngine engine(state, timers, nullptr, &effects, prompter, random);
    engine.setSettings(ini.readRun());
    engine.setPictures(GamePictures(state.AppDir, QStringLiteral(".jpg")),
                       GamePictures(state.AppDir, QStringLiteral(".bmp")));
    engine.setDurationFunction([](const QString&) { return 0; });
    if (!engine.start()) {
        err << MatchGameEngine::tooFewMessage() << "\n";
        return 1;
    }
    // The first line holds the engine's Label1 and the time limit of the current pass.
    CliWriteLine({engine.Label1(), QString::number(MatchGameEngine::TimeLimit(engine.pass()))});
    for (int k = 1; k <= MatchGameEngine::kCards; ++k) {
        const MatchGameEngine::Card& c = engine.card(k);
        // QList::value gives 0 when c.entry is outside the WordID list, so such a card prints
        // WordID 0.
        CliWriteLine({QString::number(k), QString::number(c.tag),
                      c.isWord ? QStringLiteral("W") : QStringLiteral("M"),
                      QString::number(rows.wordId.value(c.entry)), c.text});
    }
    // Discards the sounds played while dealing, so the first click line lists only that click's
    // effects.
    effects.take();
    for (int card : std::as_const(clicks)) {
        engine.Click(card);
        CliWriteLine({QStringLiteral("click"), QString::number(card), effects.take(),
                      QString::number(engine.visibleCount())});
        // Pending prompter output is flushed after each click's line, so it follows that line.
        prompter.flush();
    }
    if (solve) {
        // The start time is taken before the solver runs, so each "pair" and "cleared" line gives
        // the ms elapsed on the stepped clock since solving began.
        const qint64 pressed = timers.now();
        // The lambdas capture locals by reference. They stay valid because the engine, and with it
        // the connections, is destroyed when this function returns.
        QObject::connect(&engine, &MatchGameEngine::pairRemoved, [&](int first, int second) {
            CliWriteLine({QStringLiteral("pair"), QString::number(timers.now() - pressed),
                          QString::number(first), QString::number(second)});
        });
        QObject::connect(&engine, &MatchGameEngine::boardCleared, [&] {
            CliWriteLine({QStringLiteral("cleared"), QString::number(timers.now() - pressed)});
        });
        engine.AutoSolve();
        // The clock runs until the solver stops (cleared, or the time is out).
        while (engine.solverRunning() && timers.fireNext(3600 * 1000))
            prompter.flush();
        // Flushes what the last fired timer left pending after the loop ends.
        prompter.flush();
    }
    // A failed final flush is the only write error checked here; it turns into exit 1.
    if (std::fflush(stdout) != 0) {
        err << "quorvel-cli match: the game could not be written\n";
        return 1;
    }
    return 0;
}

const CliRegistration registration({
    QStringLiteral("match"),
    QStringLiteral("match [--index N] [--sort S] [--letter L] [--filter K] [--seed N] "
                   "[--set KEY=VALUE] [--clicks C,C,...] [--solve]"),
    QStringLiteral("Deal the matching game on the current list: the pass and its time limit, "
                   "then card, tag, W or M, WordID and text of cards 1 to 20. --clicks clicks "
                   "cards (the effect sounds played and the cards left); --solve runs the "
                   "automatic solver on a fake clock (pair, ms, cards; cleared, ms)."),
    runMatch,
});

} // namespace
