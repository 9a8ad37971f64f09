// quorvel-cli selftest: the self-test window driven by keypad keys.
#include "cli/CliCommand.h"
#include "cli/CliPractice.h"
#include "common/RandomSource.h"
#include "common/SteppedTimers.h"
#include "practice/GameIni.h"
#include "practice/WordTestEngine.h"
#include "sound/SoundPlayer.h"
#include "store/CurrentList.h"
#include "store/Database.h"

#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

// Nothing is heard from the command line.
class SilentPlayer final : public SoundPlayer {
public:
    // Both do nothing, so the engine runs with no sound.
    void play(const QString&) override {}
    void stop() override {}
};

// Key arguments are strings made only of 1, 2 and +; several are joined in order, so "12 +1" feeds
// the keys 1, 2, +, 1.
int runSelfTest(const CliContext& context) {
    QTextStream err(stderr);
    PracticeCliOptions options;
    QString keys;
    const QStringList& args = context.args;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        // The practice options get the first look; an argument they do not take must be a key
        // string or it is rejected with exit 2.
        const PracticeCliOptions::Take t = options.take(args, i);
        if (t == PracticeCliOptions::Take::Taken)
            continue;
        if (t == PracticeCliOptions::Take::NotMine && !a.startsWith(QLatin1String("--")) &&
            !a.isEmpty() && std::all_of(a.cbegin(), a.cend(), [](QChar c) {
                return c == QLatin1Char('1') || c == QLatin1Char('2') || c == QLatin1Char('+');
            })) {
            keys += a;
            continue;
        }
        err << "quorvel-cli selftest: bad argument " << a << " (keys are 1, 2 and +)\n";
        return 2;
    }
    CliSession session;
    if (!session.open(context) || !options.openList(session, QStringLiteral("selftest")))
        return 1;
    CurrentList& list = session.dm->TntWord_Q;
    // At least two words are needed; an unopened or one-word list exits 1 with the window's
    // message.
    if (list.recordCount() <= 1) {
        err << "词库没有打开或单词太少, 不适合测试, 请重新选择   \n";
        return 1;
    }
    // Test-run settings are read from the ini with the --set overrides applied on top.
    GameIni ini(session.state.AppDir);
    ini.setOverrides(options.overrides);
    // Stepped timers, a silent player, a prompter and a seeded random source together make a run
    // repeatable for a given --seed.
    SteppedTimerFactory timers;
    SilentPlayer player;
    CliGamePrompter prompter;
    SeededRandom random(options.seedOrSystem());
    WordTestEngine engine(session.state, session.dm->database(), timers, &player, prompter, random);
    engine.setOptions(ini.readTestRun());
    // Every sound is given a duration of 0.
    engine.setDurationFunction([](const QString&) { return 0; });
    engine.setList(&list);
    try {
        engine.start(list);
    } catch (const SqlError& e) {
        err << "quorvel-cli selftest: " << e.message() << "\n";
        return 1;
    }
    prompter.flush();
    int number = 0;
    // Keys that arrive after the test has ended still go to the engine, but they print no line.
    for (const QChar key : std::as_const(keys)) {
        if (engine.ended()) {
            engine.keypad(key);
            prompter.flush();
            continue;
        }
        // The id and word are read before the key, since the key may move the engine to another
        // word.
        const QString id = QString::number(engine.currentWordId());
        const QString word = engine.word();
        engine.keypad(key);
        // An empty level prints as "-".
        const QString level = engine.lastLevelWritten();
        CliWriteLine({QString::number(++number), id, word, QString(key),
                      level.isEmpty() ? QStringLiteral("-") : level});
        prompter.flush();
    }
    // The counter line follows all the key lines.
    CliWriteLine({engine.Label3()});
    if (std::fflush(stdout) != 0) {
        err << "quorvel-cli selftest: the run could not be written\n";
        return 1;
    }
    return 0;
}

const CliRegistration registration({
    QStringLiteral("selftest"),
    QStringLiteral("selftest [--index N] [--sort S] [--letter L] [--filter K] [--seed N] "
                   "[--set KEY=VALUE] [KEYS]"),
    QStringLiteral("Run the self-test on the current list with keypad keys (1 记得 and 正确, 2 "
                   "忘记了 and next, + next): per key its number, WordID, word, key and the level "
                   "written (A, C or -); then the counter line. Levels are written as the window "
                   "writes them."),
    runSelfTest,
});

} // namespace
