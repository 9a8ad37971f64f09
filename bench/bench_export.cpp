// The walkman export: joining the recordings of 1 000 words into files (A1C1,
// no meaning speech), speaking words and meanings on the spot against the
// espeak-ng and lame programs doing the same, and collecting the export list
// of 100 000 words with their recordings looked up.
#include "common/Prompter.h"
#include "export/ExportList.h"
#include "export/WalkmanExport.h"
#include "settings/AppState.h"
#include "settings/Languages.h"
#include "sound/EspeakSpeechServer.h"
#include "sound/SoundKey.h"
#include "store/CurrentList.h"
#include "store/Database.h"
#include "store/ListStatements.h"
#include "store/WordDataModule.h"
#include "support/BenchDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// QUORVEL_FIXTURES must be a string literal macro, joined at compile time with the relative path.
const QString kFixture = QStringLiteral(QUORVEL_FIXTURES "/mp3/cbr32_16k_mono.mp3");
const QString kLogo = QStringLiteral(QUORVEL_FIXTURES "/mp3/id3v1_cbr32_16k_mono.mp3");

class SilentPrompter final : public Prompter {
public:
    void information(const QString&, const QString&) override {}
    void warning(const QString&, const QString&) override {}
    void error(const QString&, const QString&) override {}
    // Every question is answered no.
    bool question(const QString&, const QString&) override { return false; }
};

// A data folder with the pause files and the logo.
struct DataFolder {
    // dir is declared before app, so the temporary folder exists when app is built from its path.
    QTemporaryDir dir;
    QString app;
    DataFolder() : app(dir.path() + QLatin1Char('/')) {
        QDir().mkpath(app + QStringLiteral("Sound/blank"));
        QFile::copy(kLogo, app + QStringLiteral("Sound/blank/Logo.mp3"));
        // Six pause files, Blank0 to Blank5, each a copy of the same fixture.
        for (int i = 0; i <= 5; ++i)
            QFile::copy(kFixture, app + QStringLiteral("Sound/blank/Blank%1.mp3").arg(i));
    }
    WalkmanOptions options() const {
        WalkmanOptions o;
        o.appDir = app;
        o.audioDirectory = app + QStringLiteral("WordAudio/");
        o.meanDirectory = app + QStringLiteral("WordMean/");
        // Each call returns fresh options that point at this folder's WordAudio and WordMean
        // directories.
        o.groupSize = 50;
        return o;
    }
};

ExportEntry entryFor(const QString& word, const QString& meaning) {
    ExportEntry e;
    e.word = word;
    e.soundKey = WordSoundKey(word);
    e.folderKey = SoundFolderKey(0, word, QString());
    e.meanings = meaning;
    return e;
}

// Joining only: every word has its recording, the meanings are not spoken.
void BM_JoinWords(benchmark::State& state) {
    constexpr int kCount = 1000;
    DataFolder data;
    ExportList entries;
    // Each recording is copied to the path ResolveRecording gives for the entry's keys, so every
    // lookup during the export finds a file.
    for (int i = 0; i < kCount; ++i) {
        entries << entryFor(QStringLiteral("слово%1").arg(i), QStringLiteral("词"));
        const ExportEntry& e = entries.last();
        const QString path =
            ResolveRecording(data.options().audioDirectory, QString(), e.folderKey, e.soundKey);
        QDir().mkpath(QFileInfo(path).path());
        QFile::copy(kFixture, path);
    }
    WalkmanOptions o = data.options();
    o.pattern = QStringLiteral("A1C1");
    o.meaningSpeech = false;
    SilentPrompter prompter;
    // Stays true throughout, so the export is never cancelled.
    std::atomic<bool> keepRunning{true};
    const QString out = data.app + QStringLiteral("out/walk.mp3");
    QDir().mkpath(data.app + QStringLiteral("out"));
    for (auto _ : state) {
        // A fresh exporter each iteration; no speech servers are given, since every word has a
        // recording and meaning speech is off.
        WalkmanExport exporter(o, nullptr, nullptr, prompter, keepRunning);
        benchmark::DoNotOptimize(exporter.run(entries, out, {}));
    }
    // Items are words: 1 000 per iteration.
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_JoinWords)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr int kSpoken = 20;
// Built once on first call: the first ten entries are the stems as they are, and the next ten get
// one extra "а" each, since i / 10 = 1 for i from 10 to 19; for example i = 13 gives "город" +
// "а".
const QStringList& spokenWords() {
    static const QStringList words = [] {
        QStringList w;
        const QStringList stems{"дом",   "книга", "вода",   "город",  "окно",
                                "улица", "школа", "машина", "работа", "друг"};
        for (int i = 0; i < kSpoken; ++i)
            w << stems.at(i % stems.size()) + QStringLiteral("а").repeated(i / stems.size());
        return w;
    }();
    return words;
}
const QString kMeaning = QStringLiteral("房子");

// Returns the first voice whose name is exactly the given name or starts with it and a hyphen, so
// "ru" matches both "ru" and "ru-" names; when none matches it falls back to voice 0.
int voiceIndex(const SpeechServer& server, const QString& name) {
    for (int i = 0; i < server.VoiceCount(); ++i) {
        if (server.VoiceName(i) == name || server.VoiceName(i).startsWith(name + QLatin1Char('-')))
            return i;
    }
    return 0;
}

// Words without a recording spoken into speech files and their meanings into
// temporary files, as an export with 仅录制有真人语音的单词 cleared does.
void BM_SpeakOnTheSpot(benchmark::State& state) {
    DataFolder data;
    EspeakSpeechServer word;
    EspeakSpeechServer meaning;
    word.SelectVoice(voiceIndex(word, QStringLiteral("ru")));
    meaning.SelectVoice(voiceIndex(meaning, QStringLiteral("cmn")));
    ExportList entries;
    for (const QString& w : spokenWords())
        entries << entryFor(w, kMeaning);
    WalkmanOptions o = data.options();
    o.pattern = QStringLiteral("AC");
    o.onlyRecorded = false;
    SilentPrompter prompter;
    std::atomic<bool> keepRunning{true};
    const QString out = data.app + QStringLiteral("walk.mp3");
    for (auto _ : state) {
        state.PauseTiming();
        // The folder is cleared outside the timing, so each run starts without the speech files of
        // the previous one.
        QDir(data.app + QStringLiteral("ttsAudio")).removeRecursively();
        state.ResumeTiming();
        WalkmanExport exporter(o, &word, &meaning, prompter, keepRunning);
        benchmark::DoNotOptimize(exporter.run(entries, out, {}));
    }
    state.SetItemsProcessed(state.iterations() * kSpoken);
}
BENCHMARK(BM_SpeakOnTheSpot)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The same words and meanings by the espeak-ng and lame programs, one
// process each, in the same format (32 kbit/s, 16 kHz, mono).
void BM_SpeakWithPrograms(benchmark::State& state) {
    QTemporaryDir dir;
    QFile script(dir.filePath(QStringLiteral("speak.sh")));
    script.open(QIODevice::WriteOnly);
    // The script changes to its own folder first, so every .wav and .mp3 lands in the temporary
    // directory.
    QByteArray text = "cd \"$(dirname \"$0\")\"\n";
    int i = 0;
    for (const QString& w : spokenWords()) {
        for (const auto& [voice, say] : {std::pair<const char*, QString>{"ru", w},
                                         std::pair<const char*, QString>{"cmn", kMeaning}}) {
            // The counter runs across words and voices: two files per word, so the 20 words give
            // files 0 to 39.
            const QByteArray n = QByteArray::number(i++);
            // The text goes in single quotes, and && runs lame only when espeak-ng succeeded for
            // that file.
            text += "espeak-ng -v " + QByteArray(voice) + " -w " + n + ".wav '" + say.toUtf8() +
                    "' && lame --quiet -b 32 --resample 16 -m m " + n + ".wav " + n + ".mp3\n";
        }
    }
    script.write(text);
    script.close();
    const QByteArray command = "sh " + script.fileName().toUtf8();
    for (auto _ : state) {
        // A non-zero exit from sh marks the run as failed instead of timing it.
        if (std::system(command.constData()) != 0)
            state.SkipWithError("espeak-ng or lame failed");
    }
    state.SetItemsProcessed(state.iterations() * kSpoken);
}
BENCHMARK(BM_SpeakWithPrograms)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The export list of 100 000 words, each word's recording looked up (a few
// hundred recordings exist, in the folders of their first letters).
void BM_CollectExportList(benchmark::State& state) {
    constexpr int kWords = 100000;
    DataFolder data;
    AppState app;
    WordDataModule dm(app);
    dm.connectDatabase(sharedBenchDatabase(kWords), 0);
    app.AppDir = data.app;
    app.LanguageId = 0;
    app.JanWord.Alphabet = LanguageById(0).alphabet;
    app.JanWord.AudioDirectory = data.app + QStringLiteral("WordAudio/");
    app.WordListIndex = 16;
    OpenCurrentListStatement(app, dm.TntWord_Q, QStringLiteral("ALL"));
    int made = 0;
    dm.TntWord_Q.walk({QStringLiteral("Word")}, [&](const CurrentList::WalkRow& row) {
        // Only every 300th row gets a recording, a few hundred over 100 000 words, in the folders
        // the resolver names.
        if (row.row() % 300 == 0) {
            const ExportEntry e = entryFor(row.value(0).toString().trimmed(), QString());
            const QString path =
                ResolveRecording(app.JanWord.AudioDirectory, QString(), e.folderKey, e.soundKey);
            QDir().mkpath(QFileInfo(path).path());
            QFile::copy(kFixture, path);
            ++made;
        }
        return true;
    });
    qsizetype found = 0;
    for (auto _ : state) {
        // The size of the collected list is kept and reported as the "recorded" counter.
        found = CollectExportList(dm.TntWord_Q, app, true).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["words"] = dm.TntWord_Q.recordCount();
    state.counters["recorded"] = double(found);
    state.counters["made"] = made;
}
BENCHMARK(BM_CollectExportList)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// Provides main; unlike the other benchmarks, no Qt application object is created here.
BENCHMARK_MAIN();
