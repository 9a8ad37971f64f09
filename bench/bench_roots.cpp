// Roots and morphemes on a synthetic database of 100 000 words: the card's
// root meaning line, the same-root list, the morpheme analysis of a long
// word and the words of one root group on the root browser.
#include "enrichment/Roots.h"
#include "settings/AppState.h"
#include "store/Database.h"
#include "store/Dataset.h"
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
    QString root1;
    QString root2;
    Session() {
        dm.connectDatabase(sharedBenchDatabase(kWords), 0);
        // A word with both roots, as the card shows many.
        Statement st = dm.database().prepare(QStringLiteral(
            "select Root, Root_ from Words where Root <> '' and Root_ <> '' limit 1 offset 500"));
        if (st.step()) {
            root1 = st.text(0);
            root2 = st.text(1);
        }
    }
};

void BM_RootMeaningLine(benchmark::State& st) {
    Session s;
    for (auto _ : st)
        benchmark::DoNotOptimize(RootMeanings(s.dm.database(), s.root1, s.root2));
    st.SetLabel((s.root1 + QLatin1Char(' ') + s.root2).toStdString());
}
BENCHMARK(BM_RootMeaningLine)->Unit(benchmark::kMicrosecond);

void BM_SameRootList(benchmark::State& st, const char* range) {
    Session s;
    const QString condition = BuildRootListCondition(QString::fromLatin1(range));
    for (auto _ : st)
        OpenSameRootWords(s.dm.TntSameRootWord_Q, condition, s.root1, s.root2);
    st.counters["words"] = s.dm.TntSameRootWord_Q.recordCount();
}
BENCHMARK_CAPTURE(BM_SameRootList, DefaultRange, "11110000000000001111")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SameRootList, AllWords, "11111111111111111111")->Unit(benchmark::kMillisecond);

void BM_Analysis30(benchmark::State& st) {
    Session s;
    // Thirty characters made of real morphemes and words of the file.
    Statement words = s.dm.database().prepare(
        QStringLiteral("select Word from Words where length(Word) between 8 and 12 limit 4"));
    QString word;
    while (words.step())
        word += words.text(0);
    word = word.left(30);
    int lines = 0;
    for (auto _ : st)
        benchmark::DoNotOptimize(lines = int(AnalyseMorphemes(s.dm.database(), word).size()));
    st.counters["lines"] = lines;
    st.SetLabel(std::to_string(word.size()) + " characters");
}
BENCHMARK(BM_Analysis30)->Unit(benchmark::kMillisecond);

// The largest group of a class: its words and spellings, as moving to it on
// the root browser opens them.
void BM_GroupWords(benchmark::State& st, MorphemeClass kind) {
    Session s;
    OpenMorphemeClass(s.dm, s.state, kind);
    Dataset& groups = s.dm.TntRoot_Q;
    int best = 1;
    int most = -1;
    for (int n = 1; n <= groups.recordCount() && n <= 400; ++n) {
        groups.moveTo(n);
        if (s.dm.RootWord_Q.recordCount() > most) {
            most = s.dm.RootWord_Q.recordCount();
            best = n;
        }
    }
    groups.moveTo(best);
    for (auto _ : st)
        s.dm.showGroupWords();
    st.counters["words"] = s.dm.RootWord_Q.recordCount();
}
BENCHMARK_CAPTURE(BM_GroupWords, Prefix, MorphemeClass::Prefix)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GroupWords, Root, MorphemeClass::Root)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GroupWords, Suffix, MorphemeClass::Suffix)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
