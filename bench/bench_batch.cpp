// The batch tools over the synthetic database of 100 000 words: clearing the
// levels of the whole list, and a replace in every word's English meaning
// (the verbs' "to", about a third of the words), each one transaction. The
// progress callback reads a clock per word as the window's does.
#include "common/Prompter.h"
#include "maintenance/BatchTools.h"
#include "settings/AppState.h"
#include "store/CurrentList.h"
#include "store/Database.h"
#include "store/ListStatements.h"
#include "store/WordDataModule.h"
#include "support/BenchDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kWords = 100000;

class YesPrompter final : public Prompter {
public:
    void information(const QString&, const QString&) override {}
    void warning(const QString&, const QString&) override {}
    void error(const QString&, const QString&) override {}
    bool question(const QString&, const QString&) override { return true; }
};

void runTool(benchmark::State& st, const std::function<BatchOutcome(const BatchScope&)>& tool) {
    const QString source = sharedBenchDatabase(kWords);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Quorvel.dll"));
    YesPrompter yes;
    BatchOutcome outcome;
    int words = 0;
    for (auto _ : st) {
        st.PauseTiming();
        QFile::remove(path);
        QFile::copy(source, path);
        {
            // The whole list in word order, opened as the program opens it.
            AppState state;
            state.WordListIndex = 16;
            state.SortStyle = 0;
            WordDataModule dm(state);
            dm.connectDatabase(path, 0);
            OpenCurrentListStatement(state, dm.TntWord_Q, QStringLiteral("Words"));
            words = dm.TntWord_Q.recordCount();
            QElapsedTimer clock;
            clock.start();
            qint64 last = 0;
            const BatchScope scope{dm.database(), yes, dm.TntWord_Q.rowIds(), [&](int, int) {
                                       const qint64 now = clock.elapsed();
                                       if (now - last >= 30)
                                           last = now;
                                       return true;
                                   }};
            st.ResumeTiming();
            outcome = tool(scope);
            st.PauseTiming();
        }
        st.ResumeTiming();
    }
    st.counters["words"] = words;
    st.counters["changed"] = outcome.count;
}

void BM_ClearLevels(benchmark::State& st) {
    runTool(st, ClearLevels);
}
BENCHMARK(BM_ClearLevels)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Replace(benchmark::State& st) {
    runTool(st, [](const BatchScope& scope) {
        return ReplaceInField(scope, QStringLiteral("EnglishMeanings"), QStringLiteral("to "),
                              QStringLiteral("TO "));
    });
}
BENCHMARK(BM_Replace)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
