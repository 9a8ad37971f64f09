// The search page's SearchWords on a synthetic database of 100 000 words: a
// pattern with a fixed start (read through the word index), patterns without
// one, and the containment search of the languages that use it.
#include "learning/WordSearch.h"
#include "settings/AppState.h"
#include "store/Dataset.h"
#include "store/WordDataModule.h"
#include "support/BenchDatabase.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kWords = 100000;
constexpr int kRussian = 0;
constexpr int kKorean = 11; // one of the languages searched by containment

struct Session {
    AppState state;
    WordDataModule dm{state};
    WordSearch search{dm.TntQuery_Q};
    Session() { dm.connectDatabase(sharedBenchDatabase(kWords), kRussian); }
};

// language decides the search's style; the Russian words and their indexes
// serve both (containment does not use the word order).
void BM_Search(benchmark::State& st, int language, SearchField field, const char* text) {
    Session s;
    const QString pattern = QString::fromUtf8(text);
    int found = 0;
    for (auto _ : st)
        benchmark::DoNotOptimize(found =
                                     s.search.SearchWords(pattern, field, language).value_or(-1));
    st.counters["found"] = found;
}
BENCHMARK_CAPTURE(BM_Search, FixedStart, kRussian, SearchField::Word, "соб*")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, FixedStartCapitals, kRussian, SearchField::Word, "СОБ*")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, FixedStartAndQuestionMark, kRussian, SearchField::Word, "по?о*")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, FixedStartWholeLetter, kRussian, SearchField::Word, "п*")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, NoFixedStart, kRussian, SearchField::Word, "*ость")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, MeaningPattern, kRussian, SearchField::NativeMeanings, "*水*")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, ContainmentWord, kKorean, SearchField::Word, "ова")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, ContainmentMeaning, kKorean, SearchField::NativeMeanings, "水")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, ContainmentNothingFound, kKorean, SearchField::NativeMeanings, "한국")
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
