// The lesson video: one frame of the real 640 × 240 word card (grab,
// conversion, compression, writing; the card changes its word between
// frames, outside the timing), and a whole lesson rendered on the
// virtual clock with its sound (speech only, two repeats), per compressor.
// The render reports how many seconds of video one second of work makes.
#include "common/Prompter.h"
#include "common/Timer.h"
#include "learning/ui/WordCardPanel.h"
#include "plan/UnitsAndLessons.h"
#include "settings/AppState.h"
#include "settings/DataFolder.h"
#include "settings/IniFile.h"
#include "settings/JanWord.h"
#include "settings/MainSettings.h"
#include "settings/ui/SettingsPage.h"
#include "sound/EspeakSpeechServer.h"
#include "sound/SpeechEngines.h"
#include "store/ListStatements.h"
#include "store/WordDataModule.h"
#include "video/VideoWriter.h"
#include "video/ui/CardCamera.h"
#include "video/ui/LessonVideoRenderer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// state.range(0) indexes this table: Arg(0) runs msvideo1 and Arg(1) runs mpeg4. The name becomes
// both the compressor setting and the label.
const char* kCodecs[] = {"msvideo1", "mpeg4"};

void BM_VideoFrame(benchmark::State& state) {
    const QString codec = QString::fromLatin1(kCodecs[state.range(0)]);
    state.SetLabel(codec.toStdString());
    QtTimerFactory timers;
    // Settings loaded from a default MainSettings give the card its default appearance and
    // options.
    SettingsPage look;
    look.load(MainSettings{});
    WordCardPanel card(timers);
    // Together with the offscreen platform set in main, this lets show() lay out and paint the
    // card without a visible window.
    card.setAttribute(Qt::WA_DontShowOnScreen);
    card.setAppearance(look.cardAppearance());
    card.setOptions(look.cardOptions());
    // The card's size is the frame size that the writer sees.
    card.resize(640, 240);
    card.show();
    TJanWord word;
    word.Word = QStringLiteral("здравствуйте");
    word.PhoneticSymbol = QStringLiteral("здра'вствуйте");
    word.WordSex = QStringLiteral("感");
    word.NativeMeanings = QStringLiteral("你好；您好");
    word.BracketStr1 = QStringLiteral("[");
    word.BracketStr2 = QStringLiteral("]");
    // Only the word, its stress marks and its meanings differ from word; WordSex and the brackets
    // stay the same.
    TJanWord other = word;
    other.Word = QStringLiteral("спасибо");
    other.PhoneticSymbol = QStringLiteral("спаси'бо");
    other.NativeMeanings = QStringLiteral("谢谢");
    // The card is drawn and its queued events are processed before the first grab, which fixes the
    // frame size.
    card.RenderWordCard(word, 0);
    QApplication::processEvents();

    QTemporaryDir dir;
    VideoFileWriter writer;
    VideoSettings settings;
    settings.compressor = codec;
    const QImage first = GrabCard(&card, false);
    // The writer is opened at the size ChooseCompressor returns for the first grab, capped at 4096
    // × 4096, not at the card's size directly.
    const CompressorChoice choice = ChooseCompressor(codec, first.size(), QSize(4096, 4096));
    if (!writer.open(dir.filePath(QStringLiteral("frames.avi")), settings, choice.size)) {
        state.SkipWithError(writer.error().toStdString().c_str());
        return;
    }
    qint64 n = 0;
    for (auto _ : state) {
        // Each frame shows the other word, so every frame is compressed.
        state.PauseTiming();
        // n = 0 shows other, which differs from the word drawn before the loop; n = 1 shows word,
        // and so on, alternating.
        card.RenderWordCard(n % 2 ? word : other, 0);
        state.ResumeTiming();
        // The grab is timed together with the write; n is the frame's index in the file.
        const QImage image = GrabCard(&card, false);
        if (!writer.write(image, n++)) {
            state.SkipWithError("write failed");
            break;
        }
    }
    writer.close();
}
BENCHMARK(BM_VideoFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Drops every message and answers every question with no, so reading settings and rendering never
// wait on a dialog.
class QuietPrompter final : public Prompter {
public:
    void information(const QString&, const QString&) override {}
    void warning(const QString&, const QString&) override {}
    void error(const QString&, const QString&) override {}
    bool question(const QString&, const QString&) override { return false; }
};

void BM_RenderLesson(benchmark::State& state) {
    const QString codec = QString::fromLatin1(kCodecs[state.range(0)]);
    state.SetLabel(codec.toStdString());
    QTemporaryDir dir;
    AppState app;
    // The trailing slash matters because file names are appended to AppDir directly.
    app.AppDir = dir.path() + QLatin1Char('/');
    // Any non-empty result from PrepareDataFolder means the folder is not usable, and the
    // benchmark is skipped.
    if (!PrepareDataFolder(app.AppDir).isEmpty()) {
        state.SkipWithError("no demo data");
        return;
    }
    QuietPrompter prompter;
    MainSettings settings;
    IniFile ini(app.AppDir + QStringLiteral("Quorvel.ini"));
    ReadMainSettings(ini, app.AppDir, settings, prompter, false);
    // Speech only (仅TTS语音), two repeats, sound on.
    settings.PlaySound = true;
    settings.PlayTTSEnable = false;
    settings.PlayTTSDisable = false;
    settings.PlayTTSOnly = true;
    settings.SoundTimesPerWord = 1;
    applyToState(settings, app);
    WordDataModule dm(app);
    dm.connectDatabase(app.AppDir + WordDataModule::databaseFileName(), app.LanguageId);
    // The list index and its condition are set together, and the lesson is opened with the highest
    // lesson code in that list.
    app.WordListIndex = 16;
    app.JanWord.ListCondition = BuildListCondition(16);
    OpenLesson(app, dm.TntWord_Q, QStringLiteral("第 1 课"),
               MaxLessonCode(dm.database(), app.JanWord.ListCondition));
    // The engines are made once, outside the timed loop, and shared by every render; the lambda
    // supplies an eSpeak server.
    SpeechEngines speech = CreateSpeechEngines(
        settings, app.LanguageId, prompter, [] { return std::make_unique<EspeakSpeechServer>(); });
    double videoSeconds = 0;
    double wallSeconds = 0;
    for (auto _ : state) {
        // Rewinds the word query so that every render starts from the first row.
        dm.TntWord_Q.first();
        LessonVideoRenderer renderer(app, settings, dm, prompter);
        renderer.setSpeech(speech.WordSpeech.get(), speech.MeaningSpeech.get());
        RenderRequest request;
        request.codec = codec;
        request.out = dir.filePath(QStringLiteral("lesson.avi"));
        RenderReport report;
        QString error;
        QElapsedTimer clock;
        clock.start();
        if (!renderer.render(request, report, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            break;
        }
        // QElapsedTimer measures only the render call, while the benchmark's own time also covers
        // setting up the renderer.
        wallSeconds += clock.elapsed() / 1000.0;
        videoSeconds += report.videoMs / 1000.0;
    }
    // The mean video length per iteration; qMax avoids dividing by zero when no iteration ran.
    state.counters["video_s"] = videoSeconds / qMax<double>(1, state.iterations());
    // Seconds of video per second of rendering: 60 s of video made in 20 s gives 3.0; it is 0 when
    // nothing was timed.
    state.counters["x_realtime"] = wallSeconds > 0 ? videoSeconds / wallSeconds : 0;
}
// Two fixed iterations per compressor.
BENCHMARK(BM_RenderLesson)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    // Set before QApplication exists, because the platform plugin is chosen when it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Unknown command-line options end the run with status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
