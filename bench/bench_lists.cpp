// The current list on a synthetic database of 100 000 words: opening it whole,
// by letter and as a system list in random order, and stepping through it.
#include "settings/AppState.h"
#include "settings/Languages.h"
#include "store/CurrentList.h"
#include "store/ListStatements.h"
#include "store/WordDataModule.h"
#include "support/BenchDatabase.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kWords = 100000;

struct Session {
    AppState state;
    WordDataModule dm{state};
    Session() {
        dm.connectDatabase(sharedBenchDatabase(kWords), 0);
        state.LanguageId = 0;
        state.JanWord.Alphabet = LanguageById(0).alphabet;
    }
    void open(int index, int sort, const QString& source) {
        state.WordListIndex = index;
        state.SortStyle = sort;
        OpenCurrentListStatement(state, dm.TntWord_Q, source);
    }
};

void BM_OpenAllWordsByWord(benchmark::State& st) {
    Session s;
    for (auto _ : st) {
        s.open(16, 0, QStringLiteral("ALL"));
        benchmark::DoNotOptimize(s.dm.TntWord_Q.recordCount());
    }
    st.counters["words"] = s.dm.TntWord_Q.recordCount();
}
BENCHMARK(BM_OpenAllWordsByWord)->Unit(benchmark::kMillisecond);

void BM_OpenLetterRange(benchmark::State& st) {
    Session s;
    for (auto _ : st) {
        s.open(16, 0, QStringLiteral("К"));
        benchmark::DoNotOptimize(s.dm.TntWord_Q.recordCount());
    }
    st.counters["words"] = s.dm.TntWord_Q.recordCount();
}
BENCHMARK(BM_OpenLetterRange)->Unit(benchmark::kMillisecond);

void BM_OpenSystemListRandom(benchmark::State& st) {
    Session s;
    for (auto _ : st) {
        s.open(0, 2, QStringLiteral("Words"));
        benchmark::DoNotOptimize(s.dm.TntWord_Q.recordCount());
    }
    st.counters["words"] = s.dm.TntWord_Q.recordCount();
}
BENCHMARK(BM_OpenSystemListRandom)->Unit(benchmark::kMillisecond);

// One step: the move and reading the row's word, as the card does.
void BM_Step(benchmark::State& st) {
    Session s;
    s.open(16, 0, QStringLiteral("ALL"));
    CurrentList& list = s.dm.TntWord_Q;
    int steps = 0;
    for (auto _ : st) {
        if (list.recordNo() >= 1000 || list.eof())
            list.first();
        list.next();
        benchmark::DoNotOptimize(list.text(QStringLiteral("Word")));
        ++steps;
    }
}
BENCHMARK(BM_Step)->Unit(benchmark::kMicrosecond);

void BM_LocateWordStart(benchmark::State& st) {
    Session s;
    s.open(16, 0, QStringLiteral("ALL"));
    CurrentList& list = s.dm.TntWord_Q;
    const QString target =
        list.valueAt(kWords / 2, list.fieldIndex(QStringLiteral("Word"))).toString();
    for (auto _ : st)
        benchmark::DoNotOptimize(list.locate(target));
}
BENCHMARK(BM_LocateWordStart)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
