// Showing a word of a 100 000-word list on the card, without painting: the
// move, the show count written, JanWord filled, the card's texts set and the
// root meaning line looked up.
#include "common/Timer.h"
#include "enrichment/Roots.h"
#include "learning/WordShow.h"
#include "learning/ui/WordCardPanel.h"
#include "settings/AppState.h"
#include "settings/Languages.h"
#include "store/CurrentList.h"
#include "store/ListStatements.h"
#include "store/WordDataModule.h"
#include "support/BenchDatabase.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

void BM_ShowWord(benchmark::State& st) {
    AppState state;
    state.JanWord.Alphabet = LanguageById(0).alphabet;
    state.WordListIndex = 16;
    WordDataModule dm(state);
    dm.connectDatabase(sharedBenchDatabase(100000), 0);
    OpenCurrentListStatement(state, dm.TntWord_Q, QStringLiteral("ALL"));
    QtTimerFactory timers;
    WordCardPanel card(timers);
    card.resize(1024, 300);
    CurrentList& list = dm.TntWord_Q;
    // Words are shown the way auto-play walks a list: one after another.
    for (auto _ : st) {
        if (list.recordNo() >= list.recordCount())
            list.first();
        list.next();
        FillJanWord(list, state, false);
        CountShowing(list);
        card.RenderWordCard(state.JanWord, state.LanguageId);
        // The root meaning line is part of every showing.
        benchmark::DoNotOptimize(
            RootMeanings(dm.database(), state.JanWord.Root, state.JanWord.Root_));
    }
}
BENCHMARK(BM_ShowWord)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
