// Reading MP3 files as auto-play and the exports do: once per word, from a
// warm cache. 1 000 real files (copies of the test fixtures) are read in turn;
// each iteration reads one file, so the time per iteration is the time per file.
#include "common/Prompter.h"
#include "sound/Mp3Info.h"
#include "sound/MpegAudioReader.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

class SilentPrompter final : public Prompter {
public:
    void information(const QString&, const QString&) override {}
    void warning(const QString&, const QString&) override {}
    void error(const QString&, const QString&) override {}
    bool question(const QString&, const QString&) override { return false; }
};

struct Mp3Folder {
    Mp3Folder() {
        const QDir fixtures(QStringLiteral(QUORVEL_FIXTURES "/mp3"));
        QList<QByteArray> sources;
        for (const QString& name : fixtures.entryList({QStringLiteral("*.mp3")}, QDir::Files)) {
            QFile file(fixtures.filePath(name));
            if (name != QLatin1String("notaudio.mp3") && file.open(QIODevice::ReadOnly))
                sources.append(file.readAll());
        }
        if (sources.isEmpty() || !dir.isValid())
            std::abort();
        for (int i = 0; i < 1000; ++i) {
            const QString path =
                dir.filePath(QStringLiteral("w%1.mp3").arg(i, 4, 10, QLatin1Char('0')));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                std::abort();
            file.write(sources.at(i % sources.size()));
            paths.append(path);
        }
        // Warm the cache.
        MpegAudioReader reader;
        for (const QString& path : paths)
            reader.ReadFromFile(path);
    }
    QTemporaryDir dir;
    QStringList paths;
};

const Mp3Folder& folder() {
    static const Mp3Folder instance;
    return instance;
}

void BM_ReadFromFile(benchmark::State& state) {
    const QStringList& paths = folder().paths;
    MpegAudioReader reader;
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(reader.ReadFromFile(paths.at(i)));
        benchmark::DoNotOptimize(reader.DurationMs());
        i = (i + 1) % paths.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadFromFile)->Unit(benchmark::kMicrosecond);

// What a caller pays: the existence check and the case-insensitive look-up too.
void BM_Mp3DurationMs(benchmark::State& state) {
    const QStringList& paths = folder().paths;
    SilentPrompter prompter;
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Mp3DurationMs(paths.at(i), prompter));
        i = (i + 1) % paths.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Mp3DurationMs)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
