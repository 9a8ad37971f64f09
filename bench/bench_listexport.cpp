// The export page's list export on a synthetic database of 100 000 words:
// every word through the initial pattern in units of ten, the lines as the
// result area holds them, and those lines saved as a UTF-16 text file; and
// the list of words without a recording.
#include "maintenance/ExportSave.h"
#include "maintenance/ListExport.h"
#include "settings/AppState.h"
#include "settings/Languages.h"
#include "store/CurrentList.h"
#include "store/ListStatements.h"
#include "store/WordDataModule.h"
#include "support/BenchDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kWords = 100000;

void BM_ExportAndSave(benchmark::State& st) {
    AppState state;
    WordDataModule dm{state};
    dm.connectDatabase(sharedBenchDatabase(kWords), 0);
    state.JanWord.Alphabet = LanguageById(0).alphabet;
    state.WordListIndex = 16; // every word
    OpenCurrentListStatement(state, dm.TntWord_Q, QStringLiteral("ALL"));
    const ExportUnits units = *ExportUnits::fromItem(QStringLiteral("10"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    ListExportResult result;
    qint64 bytes = 0;
    for (auto _ : st) {
        QString text;
        result = ExportCurrentList(dm.TntWord_Q, {InitialExportPattern()}, units,
                                   [&text](const QString& piece) { text += piece; });
        QString error;
        if (!SaveExportFile(path, ExportTextLines(text), ExportFileType::Text, &error))
            st.SkipWithError(qPrintable(error));
        bytes = QFileInfo(path).size();
    }
    st.counters["words"] = result.words;
    st.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_ExportAndSave)->Unit(benchmark::kMillisecond);

// The words without a recording, every word looked up in an audio folder
// that holds recordings under a few hundred initials.
void BM_WordsWithoutRecording(benchmark::State& st) {
    AppState state;
    WordDataModule dm{state};
    dm.connectDatabase(sharedBenchDatabase(kWords), 0);
    state.JanWord.Alphabet = LanguageById(0).alphabet;
    state.WordListIndex = 16;
    OpenCurrentListStatement(state, dm.TntWord_Q, QStringLiteral("ALL"));
    QTemporaryDir dir;
    const QString audio = dir.path() + QStringLiteral("/WordAudio/");
    for (const QChar c : QStringLiteral("абвгдежзиклмнопрстуфхцчшщэюя"))
        QDir().mkpath(audio + c);
    ListExportResult result;
    for (auto _ : st) {
        qsizetype chars = 0;
        result = ExportRecordingList(dm.TntWord_Q, RecordingListKind::Missing, {audio, 0},
                                     [&chars](const QString& piece) { chars += piece.size(); });
        benchmark::DoNotOptimize(chars);
    }
    st.counters["words"] = result.words;
}
BENCHMARK(BM_WordsWithoutRecording)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
