// The practice windows on a synthetic database of 100 000 words: filling the
// word buffers from the current list, one multiple-choice question in random
// order (the asked entry deleted, the next drawn, its options dealt), and the
// options when every meaning is the same (four times 1 000 redraws).
#include "common/Prompter.h"
#include "common/RandomSource.h"
#include "common/SteppedTimers.h"
#include "practice/PracticeWords.h"
#include "practice/WordChoiceEngine.h"
#include "settings/AppState.h"
#include "settings/Languages.h"
#include "store/CurrentList.h"
#include "store/ListStatements.h"
#include "store/WordDataModule.h"
#include "support/BenchDatabase.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWords = 100000;

// Each benchmark function builds its own Session, so each starts with a fresh connection to the
// shared database and a freshly opened list of every word; the audio folder points at a path that
// does not exist.
struct Session {
    AppState state;
    WordDataModule dm{state};
    Session() {
        dm.connectDatabase(sharedBenchDatabase(kWords), 0);
        state.LanguageId = 0;
        state.AppDir = QStringLiteral("/nonexistent/");
        state.JanWord.AudioDirectory = QStringLiteral("/nonexistent/Audio/");
        state.JanWord.Alphabet = LanguageById(0).alphabet;
        state.WordListIndex = 16;
        state.SortStyle = 0;
        OpenCurrentListStatement(state, dm.TntWord_Q, QStringLiteral("ALL"));
    }
};

// Drops every message and answers every question with no, so the engine never stops for a dialog
// during timing.
class Silent final : public Prompter {
public:
    void information(const QString&, const QString&) override {}
    void warning(const QString&, const QString&) override {}
    void error(const QString&, const QString&) override {}
    bool question(const QString&, const QString&) override { return false; }
};

// Each iteration fills the buffers again from the same open list; the "entries" counter reads
// WordBuffer2 after the last fill only.
void BM_FillWordBuffers(benchmark::State& st) {
    Session s;
    for (auto _ : st) {
        const PracticeRows rows = FillWordBuffers(s.state, s.dm.TntWord_Q, true);
        benchmark::DoNotOptimize(rows.size());
    }
    st.counters["entries"] = double(s.state.Buffers.WordBuffer2.size());
}
BENCHMARK(BM_FillWordBuffers)->Unit(benchmark::kMillisecond);

void BM_RandomQuestion(benchmark::State& st) {
    Session s;
    SteppedTimerFactory timers;
    Silent prompter;
    // A fixed seed makes the sequence of drawn words and dealt options the same on every run.
    SeededRandom random(1);
    WordChoiceEngine engine(s.state, timers, nullptr, prompter, random);
    PxRunSettings options;
    options.CheckBox4 = false;
    engine.setOptions(options);
    engine.start(s.dm.TntWord_Q);
    for (auto _ : st) {
        // Each question deletes the asked entry, so entries fall by one per iteration; once fewer
        // than 100000 * 9 / 10 = 90 000 remain, the engine restarts with timing paused, keeping
        // every timed question within 90 000 to 100 000 entries.
        if (engine.entries() < kWords * 9 / 10) {
            st.PauseTiming();
            engine.start(s.dm.TntWord_Q);
            st.ResumeTiming();
        }
        engine.NextQuestion();
        benchmark::DoNotOptimize(engine.rightOption());
    }
    // Shows the entries left after the final question, not the starting count.
    st.counters["entries"] = engine.entries();
}
BENCHMARK(BM_RandomQuestion)->Unit(benchmark::kMicrosecond);

// Uses a bare AppState with no database, since only WordBuffer3 feeds the options here: 50 copies
// of the right meaning leave no different meaning to deal.
void BM_OptionsAllMeaningsEqual(benchmark::State& st) {
    AppState state;
    SteppedTimerFactory timers;
    Silent prompter;
    SeededRandom random(1);
    WordChoiceEngine engine(state, timers, nullptr, prompter, random);
    state.Buffers.WordBuffer3 = QStringList(50, QStringLiteral("同一个意思"));
    const QString right = QStringLiteral("同一个意思");
    for (auto _ : st) {
        engine.Options(right);
        benchmark::DoNotOptimize(engine.rightOption());
    }
}
BENCHMARK(BM_OptionsAllMeaningsEqual)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
