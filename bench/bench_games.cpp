// The two games' hot steps: dealing a pass of the matching game from
// 100 000 entries, and the line check after a drop on a word of 30 tiles.
#include "common/Prompter.h"
#include "common/RandomSource.h"
#include "common/SteppedTimers.h"
#include "practice/MatchGameEngine.h"
#include "practice/SpellGameEngine.h"
#include "settings/AppState.h"

#include <benchmark/benchmark.h>

namespace {

class Silent final : public Prompter {
public:
    void information(const QString&, const QString&) override {}
    void warning(const QString&, const QString&) override {}
    void error(const QString&, const QString&) override {}
    bool question(const QString&, const QString&) override { return false; }
};

void BM_DealPass(benchmark::State& st) {
    AppState state;
    for (int i = 0; i < 100000; ++i) {
        state.Buffers.WordBuffer2 << QStringLiteral("слово%1").arg(i);
        state.Buffers.WordBuffer3 << QStringLiteral("意思%1").arg(i);
        state.Buffers.WordBuffer4 << QString();
    }
    SteppedTimerFactory timers;
    Silent prompter;
    SeededRandom random(1);
    MatchGameEngine engine(state, timers, nullptr, nullptr, prompter, random);
    RunSettings s;
    s.ShowStyle = false;
    engine.setSettings(s);
    engine.start();
    for (auto _ : st) {
        engine.Deal();
        benchmark::DoNotOptimize(engine.card(1).tag);
    }
}
BENCHMARK(BM_DealPass)->Unit(benchmark::kMicrosecond);

void BM_CheckAfterDrop(benchmark::State& st) {
    AppState state;
    state.Buffers.WordBuffer2 << QStringLiteral("достопримечательностьабвгдежзи");
    state.Buffers.WordBuffer3 << QStringLiteral("名胜");
    state.Buffers.WordBuffer4 << QString();
    SteppedTimerFactory timers;
    Silent prompter;
    SeededRandom random(1);
    SpellGameEngine engine(state, timers, nullptr, nullptr, prompter, random);
    engine.start();
    // Every tile in the row they start in: the check reads the whole line.
    const int k = engine.tileCount();
    for (auto _ : st) {
        const SpellGameEngine::Tile& t = engine.tile(k);
        engine.Drop(k, t.left, t.top);
        benchmark::DoNotOptimize(engine.solved());
    }
    st.counters["tiles"] = k;
}
BENCHMARK(BM_CheckAfterDrop)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
