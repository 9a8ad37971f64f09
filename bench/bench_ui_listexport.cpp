// The list export as the export page runs it on a synthetic database of
// 100 000 words: the lines go into the result area in large pieces while
// the window's events run between them.
#include "maintenance/ListExport.h"
#include "maintenance/ui/ExportPage.h"
#include "settings/AppState.h"
#include "settings/Languages.h"
#include "store/CurrentList.h"
#include "store/ListStatements.h"
#include "store/WordDataModule.h"
#include "support/BenchDatabase.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

namespace {

constexpr int kWords = 100000;

void BM_ExportIntoResultArea(benchmark::State& st) {
    AppState state;
    WordDataModule dm{state};
    dm.connectDatabase(sharedBenchDatabase(kWords), 0);
    state.JanWord.Alphabet = LanguageById(0).alphabet;
    state.WordListIndex = 16; // every word
    OpenCurrentListStatement(state, dm.TntWord_Q, QStringLiteral("ALL"));
    const ExportUnits units = *ExportUnits::fromItem(QStringLiteral("10"));
    ExportPage page;
    page.resize(1000, 600);
    page.show();
    int lines = 0;
    for (auto _ : st) {
        page.Export_RichEdit->clear();
        ExportCurrentList(
            dm.TntWord_Q, {InitialExportPattern()}, units,
            [&page](const QString& piece) { page.appendResult(piece); }, {},
            [](int, int) { QCoreApplication::processEvents(); });
        QCoreApplication::processEvents();
        lines = page.Export_RichEdit->document()->blockCount();
    }
    st.counters["lines"] = lines;
}
BENCHMARK(BM_ExportIntoResultArea)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
