// quorvel-cli render-video: the lesson video of the current list, recorded
// as the video page records it, on a virtual clock and without a screen.
#include "cli/CliCommand.h"
#include "cli/CliSession.h"
#include "common/TextHelpers.h"
#include "plan/UnitsAndLessons.h"
#include "sound/EspeakSpeechServer.h"
#include "sound/SpeechEngines.h"
#include "store/Database.h"
#include "store/ListStatements.h"
#include "video/VideoWriter.h"
#include "video/ui/LessonVideoRenderer.h"

#include <QRegularExpression>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <optional>

namespace {

// Shared between the SIGINT handler and the renderer, which gets its address through setStopFlag.
// It is atomic so the handler's store is seen by the render loop.
std::atomic<bool> g_stop{false};

// The first Ctrl-C only asks the renderer to stop, so the video is closed with what has been
// recorded.
extern "C" void stopRenderOnInterrupt(int) {
    g_stop.store(true);
    // A second Ctrl-C ends the program at once.
    std::signal(SIGINT, SIG_DFL);
}

// Flushes stdout first, so lines already printed come before the error when both streams go to one
// place.
void printError(const QString& text) {
    std::fflush(stdout);
    std::fprintf(stderr, "quorvel-cli render-video: %s\n", text.toUtf8().constData());
}

// Blanks tabs and line breaks so a value cannot split a tab-separated output line.
QString field(QString text) {
    for (QChar& c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return text;
}

// Each line is flushed at once, so word lines show up while rendering is still going on.
void printLine(const QString& line) {
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

// Accepts only whole numbers from low to high inclusive; anything else gives nullopt.
std::optional<int> numberIn(const QString& text, int low, int high) {
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < low || n > high)
        return std::nullopt;
    return n;
}

// Parses the list choice and the render options and opens the current list, or lesson N of the
// chosen list. It sets up speech unless --no-sound is given, then renders with Ctrl-C mapped to a
// soft stop. It prints a "word" line per word while recording and a "video" line (plus an "audio"
// line when there is sound) at the end. Exit 2 is for bad usage and 1 for failures or an
// interrupted run.
int runRenderVideo(const CliContext& context) {
    const QStringList& args = context.args;
    CliListChoice choice;
    std::optional<int> lesson;
    RenderRequest request;
    auto bad = [](const QString& why) {
        printError(why);
        std::fprintf(stderr, "usage: quorvel-cli render-video [--index N] [--sort S] [--letter L] "
                             "[--lesson N] [--speed S] [--size WxH] [--codec NAME] [--frame-ms M] "
                             "[--fps F] [--audio-format K] [--no-sound] OUT.avi\n");
        return 2;
    };
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args.at(i);
        // List options are offered to the choice first; a Bad answer is reported before any other
        // test.
        const CliListChoice::Take taken = choice.take(args, i);
        if (taken == CliListChoice::Take::Taken)
            continue;
        if (taken == CliListChoice::Take::Bad)
            return bad(QStringLiteral("bad argument ") + a);
        if (a == QLatin1String("--no-sound")) {
            request.noSound = true;
            continue;
        }
        const bool hasValue = i + 1 < args.size();
        const QString value = hasValue ? args.at(i + 1) : QString();
        std::optional<int> n;
        // The value is validated inside the condition. A flag with a bad or missing value fails
        // its test and reaches the last branch as a bad argument.
        if (a == QLatin1String("--lesson") && hasValue && (n = numberIn(value, 0, 99))) {
            lesson = n;
        } else if (a == QLatin1String("--speed") && hasValue && (n = numberIn(value, 1, 3600))) {
            request.stepSeconds = *n;
        } else if (a == QLatin1String("--frame-ms") && hasValue &&
                   (n = numberIn(value, 1, 60000))) {
            request.frameMs = *n;
        } else if (a == QLatin1String("--fps") && hasValue && (n = numberIn(value, 1, 50))) {
            request.fps = *n;
        } else if (a == QLatin1String("--audio-format") && hasValue &&
                   (n = numberIn(value, 1, kPcmFormatCount))) {
            request.audioFormat = *n;
        } else if (a == QLatin1String("--size") && hasValue) {
            const auto m =
                QRegularExpression(QStringLiteral("^(\\d{1,4})x(\\d{1,4})$")).match(value);
            const int w = m.hasMatch() ? m.captured(1).toInt() : 0;
            const int h = m.hasMatch() ? m.captured(2).toInt() : 0;
            // For example "800x600" passes. "8x600" fails the 16 minimum, and a value that does
            // not match the pattern gives 0 and fails too.
            if (w < 16 || h < 16 || w > 4096 || h > 4096)
                return bad(QStringLiteral("bad size ") + value +
                           QStringLiteral(" (WxH, 16 to 4096)"));
            request.size = QSize(w, h);
        } else if (a == QLatin1String("--codec") && hasValue) {
            // The codec is checked at 320x200, whatever --size says.
            if (!CompressorAccepts(value, QSize(320, 200)))
                return bad(QStringLiteral("no such video compressor: ") + value);
            request.codec = value;
        } else if (!a.startsWith(QLatin1String("--")) && request.out.isEmpty() &&
                   i == args.size() - 1) {
            request.out = a;
            continue;
        } else {
            return bad(QStringLiteral("bad argument ") + a);
        }
        // Skips the value that each valued option has just used.
        ++i;
    }
    if (request.out.isEmpty())
        return bad(QStringLiteral("no output file"));
    // The extension test ignores case, so "OUT.AVI" passes.
    if (!request.out.endsWith(QLatin1String(".avi"), Qt::CaseInsensitive) &&
        !request.out.endsWith(QLatin1String(".mp4"), Qt::CaseInsensitive))
        return bad(QStringLiteral("Extension must be AVI (or MP4): ") + request.out);

    CliSession session;
    if (!session.open(context))
        return 1;
    AppState& state = session.state;
    choice.applyTo(state);
    CurrentList& list = session.dm->TntWord_Q;
    try {
        // Lesson 0 opens the all-lessons entry, and N opens the numbered lesson up to the list's
        // highest lesson code.
        if (lesson) {
            // An empty condition means no list has that index.
            state.JanWord.ListCondition = BuildListCondition(state.WordListIndex);
            if (state.JanWord.ListCondition.isEmpty())
                return bad(QStringLiteral("no list has index %1").arg(state.WordListIndex));
            const QString code = MaxLessonCode(session.dm->database(), state.JanWord.ListCondition);
            OpenLesson(state, list,
                       *lesson == 0 ? QStringLiteral("全部课程")
                                    : QStringLiteral("第 %1 课").arg(*lesson),
                       code);
        } else {
            OpenCurrentListStatement(state, list, choice.source());
        }
    } catch (const SqlError& e) {
        printError(e.message());
        return 1;
    }

    OneLinePrompter prompter;
    // Speech is rendered to files only; nothing is played.
    SpeechEngines speech;
    // Speech engines are created only when sound is wanted.
    if (!request.noSound)
        speech = CreateSpeechEngines(session.settings, state.LanguageId, prompter,
                                     [] { return std::make_unique<EspeakSpeechServer>(); });
    LessonVideoRenderer renderer(state, session.settings, *session.dm, prompter);
    renderer.setSpeech(speech.WordSpeech.get(), speech.MeaningSpeech.get());
    renderer.onWord = [](qint64 ms, const QString& id, const QString& word) {
        printLine(QStringLiteral("word\t%1\t%2\t%3").arg(ms).arg(field(id), field(word)));
    };
    // The time is printed to tenths: 12345 ms gives "12.3 s".
    renderer.onProgress = [](qint64 ms) {
        std::fprintf(stderr, "render-video: %lld.%lld s recorded\n", ms / 1000, ms % 1000 / 100);
    };
    // The flag is reset before the handler is installed, and the default handler comes back after
    // rendering whether it worked or not.
    g_stop.store(false);
    renderer.setStopFlag(&g_stop);
    std::signal(SIGINT, stopRenderOnInterrupt);
    RenderReport report;
    QString error;
    const bool ok = renderer.render(request, report, &error);
    std::signal(SIGINT, SIG_DFL);
    if (!ok) {
        printError(error);
        return 1;
    }
    // The video line gives the output, codec, size, fps, frame count and video length in ms.
    printLine(QStringLiteral("video\t%1\t%2\t%3x%4\t%5\t%6\t%7")
                  .arg(field(request.out), report.codec)
                  .arg(report.size.width())
                  .arg(report.size.height())
                  .arg(report.fps)
                  .arg(report.frames)
                  .arg(report.videoMs));
    if (report.audio)
        printLine(QStringLiteral("audio\t%1\t%2\t%3\t%4")
                      .arg(report.format.sampleRate)
                      .arg(report.format.channels)
                      .arg(report.format.bits)
                      .arg(report.audioMs));
    // An interrupted run still prints its figures, then exits 1.
    if (report.interrupted) {
        printError(QStringLiteral("stopped; the video holds what was recorded"));
        return 1;
    }
    return 0;
}

const CliRegistration registration({
    QStringLiteral("render-video"),
    QStringLiteral("render-video [--index N] [--sort S] [--letter L] [--lesson N] [--speed S] "
                   "[--size WxH] [--codec NAME] [--frame-ms M] [--fps F] [--audio-format K] "
                   "[--no-sound] OUT.avi"),
    QStringLiteral("Record the lesson video of the current list (or lesson N) as the video "
                   "page does, on a virtual clock: per word its time, WordID and Word, then "
                   "the video's and the sound's figures. OUT.mp4 writes H.264 (or MPEG-4) "
                   "with AAC."),
    runRenderVideo,
    true,
});

} // namespace
