// Where the time of speech-file generation goes, in the process: synthesis
// and encoding of one word, and 200 words rendered into files one after the
// other or with synthesis and encoding side by side (the arguments are the
// encoder threads; 0 is synthesis and encoding on one thread, as SpeakToFile
// does). scripts/bench-speech.sh compares the whole command with the
// espeak-ng and lame programs.
#include "sound/EspeakSpeechServer.h"
#include "sound/Mp3Encoder.h"
#include "sound/SoundKey.h"
#include "sound/SpeechFiles.h"
#include "store/Database.h"
#include "support/BenchDatabase.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int kWords = 200;

// The sound keys of a synthetic word list: made-up words that look and
// sound Russian.
const QStringList& keys() {
    static const QStringList list = [] {
        QStringList result;
        Database db(sharedBenchDatabase(kWords + 2), Database::OpenMode::ExistingReadWrite, 0);
        Statement st = db.prepare(
            QStringLiteral("select Word from Words where IsLesson = False order by WordID"));
        while (st.step() && result.size() < kWords)
            result << WordSoundKey(st.text(0));
        return result;
    }();
    return list;
}

SpeechSettings russian() {
    SpeechSettings s;
    s.voice = QStringLiteral("ru");
    return s;
}

void BM_SynthesizeWord(benchmark::State& state) {
    EspeakEngine& engine = EspeakEngine::instance();
    const SpeechSettings settings = russian();
    qsizetype i = 0;
    for (auto _ : state) {
        PcmAudio audio = engine.synthesize(keys().at(i++ % kWords), settings);
        benchmark::DoNotOptimize(audio);
    }
}
BENCHMARK(BM_SynthesizeWord)->Unit(benchmark::kMillisecond);

void BM_EncodeWord(benchmark::State& state) {
    QList<PcmAudio> audio;
    for (int i = 0; i < 20; ++i)
        audio << EspeakEngine::instance().synthesize(keys().at(i), russian());
    qsizetype i = 0;
    for (auto _ : state) {
        QByteArray mp3 = EncodeMp3(audio.at(i % 20), DefaultMp3Format, keys().at(i % 20));
        ++i;
        benchmark::DoNotOptimize(mp3);
    }
}
BENCHMARK(BM_EncodeWord)->Unit(benchmark::kMillisecond);

void BM_Render200Words(benchmark::State& state) {
    const int encoders = int(state.range(0));
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("ttsAudio/"));
    EspeakSpeechServer server;
    server.SelectVoice(int(EspeakEngine::instance().voices().indexOf(QStringLiteral("ru"))));
    std::atomic<bool> keepRunning{true};
    for (auto _ : state) {
        auto maker = encoders == 0
                         ? ServerSpeechFileMaker(server)
                         : PipelinedSpeechFileMaker(russian(), DefaultMp3Format, encoders);
        const SpeechFileOutcome outcome =
            RenderSpeechFiles(keys(), folder, true, *maker, keepRunning, {});
        if (outcome.status != SpeechFileOutcome::Completed || outcome.rendered != kWords)
            std::abort();
    }
}
BENCHMARK(BM_Render200Words)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

} // namespace

BENCHMARK_MAIN();
