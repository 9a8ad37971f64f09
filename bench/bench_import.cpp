// The word import over the synthetic database of 100 000 words: 100 000 lines
// with phonetic symbols and meanings into a personal list, half of them words
// the database has (updated) and half new ones (appended), in one transaction.
#include "maintenance/WordImport.h"
#include "maintenance/WordListFile.h"
#include "settings/AppState.h"
#include "store/Database.h"
#include "store/WordDataModule.h"
#include "support/BenchDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kWords = 100000;

QStringList importLines(const QString& source) {
    Database db(source, Database::OpenMode::ExistingReadWrite, 0);
    QStringList lines;
    Statement st = db.prepare(
        QStringLiteral("select Word from Words where IsLesson=False order by random() limit %1")
            .arg(kWords / 2));
    int i = 0;
    while (st.step()) {
        lines << st.text(0) + QStringLiteral("|[звук]|значение %1").arg(i);
        lines << QStringLiteral("новоеслово%1|[н]|新词 %1").arg(i++);
    }
    return lines;
}

void BM_Import(benchmark::State& st) {
    const QString source = sharedBenchDatabase(kWords);
    // The lines as a file would give them: one text split into lines.
    const QString text = importLines(source).join(QStringLiteral("\r\n"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Quorvel.dll"));
    ImportChoices choices;
    choices.phoneticSymbol = true;
    choices.meaning = choices.overrideMeanings = true;
    choices.targetFlagField = QStringLiteral("IsInUserList3");
    ImportCounts counts;
    for (auto _ : st) {
        st.PauseTiming();
        QFile::remove(path);
        QFile::copy(source, path);
        {
            // Opened as the program opens it (its page cache and journal).
            AppState state;
            WordDataModule dm(state);
            dm.connectDatabase(path, 0);
            st.ResumeTiming();
            RunWordImport(dm.database(), choices, SplitWordListLines(text),
                          [&](const ImportCounts& c) {
                              counts = c;
                              return true;
                          },
                          {});
            st.PauseTiming();
        }
        st.ResumeTiming();
    }
    st.counters["updated"] = counts.updated;
    st.counters["appended"] = counts.appended;
}
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
