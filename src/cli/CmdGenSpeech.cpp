// quorvel-cli gen-speech: the speech files of the current list, as the voice
// page's 生成单词语音 makes them.
#include "cli/CliCommand.h"
#include "cli/CliSession.h"
#include "common/Prompter.h"
#include "settings/Languages.h"
#include "sound/EspeakSpeechServer.h"
#include "sound/SpeechEngines.h"
#include "sound/SpeechFileGenerator.h"
#include "store/Database.h"
#include "store/ListStatements.h"

#include <QElapsedTimer>
#include <QEventLoop>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

// question() compares against this text exactly, spaces included. If the asked text differs by any
// character, --overwrite no longer answers it Yes.
const QString kOverwriteQuestion = QStringLiteral("   真要覆盖原有单词的语音吗?    ");

// Cleared by Ctrl-C, as the stop button clears it.
std::atomic<bool>* g_keepRunning = nullptr;
// The handler stores into this atomic, which is only allowed from a signal handler when the type
// is lock-free; otherwise the build fails here.
static_assert(std::atomic<bool>::is_always_lock_free, "the stop flag is set from a signal handler");

// Stores false into the flag that the generator was given. While g_keepRunning is null, a Ctrl-C
// only restores the default action.
extern "C" void stopOnInterrupt(int) {
    if (g_keepRunning != nullptr)
        g_keepRunning->store(false);
    // A second Ctrl-C ends the program at once.
    std::signal(SIGINT, SIG_DFL);
}

// Writes the text as UTF-8 on standard error, followed by one line break.
void printLine(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

// Every message on standard error, with the window's line breaks; questions
// are answered No, except the overwrite question when --overwrite was given.
class CliPrompter final : public Prompter {
public:
    explicit CliPrompter(bool overwrite) : m_overwrite(overwrite) {}
    void information(const QString&, const QString& text) override { print(text); }
    void warning(const QString&, const QString& text) override { print(text); }
    void error(const QString&, const QString& text) override { print(text); }
    // Only the exact overwrite question with --overwrite gets Yes, and that answer is not printed.
    // Every other question is printed and answered No, so the command never waits for input.
    bool question(const QString&, const QString& text) override {
        if (m_overwrite && text == kOverwriteQuestion)
            return true;
        print(text);
        return false;
    }

private:
    // Trace: "  A  \rB " is trimmed to "A  \rB", split into "A  " and "B", chopped to "A" and "B",
    // and printed as "A\nB" after the prefix.
    static void print(const QString& text) {
        // The window's boxes break lines at carriage returns.
        QStringList lines = text.trimmed().split(QLatin1Char('\r'));
        for (QString& line : lines) {
            while (line.endsWith(QLatin1Char(' ')))
                line.chop(1);
        }
        printLine(QStringLiteral("quorvel-cli gen-speech: ") + lines.join(QLatin1Char('\n')));
    }
    bool m_overwrite;
};

// The status texts as a progress line: rewritten in place on a terminal, a
// few times a second at most.
class ProgressLine {
public:
    // When isatty returns 1, statuses overwrite one terminal line. On a pipe or file, each shown
    // status is written as its own line instead.
    ProgressLine() : m_terminal(isatty(STDERR_FILENO) == 1) { m_clock.start(); }
    // The first status always shows because m_shown starts false. Later ones arriving within 100
    // ms of the last shown status are dropped. "\r\033[K" returns to column 0 and clears the rest
    // of the line.
    void word(const QString& status) {
        if (m_shown && m_clock.elapsed() < 100)
            return;
        m_clock.restart();
        m_shown = true;
        const QByteArray text = status.toUtf8();
        if (m_terminal)
            std::fprintf(stderr, "\r\033[K%s", text.constData());
        else
            std::fprintf(stderr, "%s\n", text.constData());
        std::fflush(stderr);
    }
    // Never throttled. It clears a pending in-place line so the status starts clean, then resets
    // m_shown so the next word() prints at once.
    void line(const QString& status) {
        if (m_terminal && m_shown)
            std::fprintf(stderr, "\r\033[K");
        m_shown = false;
        printLine(status);
    }

private:
    bool m_terminal;
    bool m_shown = false;
    QElapsedTimer m_clock;
};

// Order: parse arguments, open the session, apply the list choice, build the engines, connect
// progress, install the Ctrl-C handler, open the list and start the generator, then run an event
// loop until finished. After that it restores the handler and prints the counts. Exit codes: 2 for
// usage, 1 for a failure or an outcome other than Completed.
int runGenSpeech(const CliContext& context) {
    CliListChoice choice;
    bool overwrite = false;
    const QStringList& args = context.args;
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args.at(i);
        CliListChoice::Take taken = choice.take(args, i);
        // --overwrite is recognised only when CliListChoice did not claim the argument.
        if (taken == CliListChoice::Take::NotMine && a == QLatin1String("--overwrite")) {
            overwrite = true;
            taken = CliListChoice::Take::Taken;
        }
        if (taken != CliListChoice::Take::Taken) {
            printLine(QStringLiteral("quorvel-cli gen-speech: bad argument ") + a);
            printLine(QStringLiteral("usage: quorvel-cli gen-speech [--overwrite] [--index N] "
                                     "[--sort S] [--letter L]"));
            return 2;
        }
    }

    CliSession session;
    if (!session.open(context))
        return 1;
    AppState& state = session.state;
    // The command-line list choice replaces the stored one in state before the list statement is
    // opened from state.
    choice.applyTo(state);
    CurrentList& list = session.dm->TntWord_Q;
    CliPrompter prompter(overwrite);
    // Renders only: no sound output is made.
    SpeechEngines speech = CreateSpeechEngines(session.settings, state.LanguageId, prompter, [] {
        return std::make_unique<EspeakSpeechServer>();
    });
    // An empty engine set ends the command with exit code 1.
    if (!speech)
        return 1;

    SpeechFileGenerator generator(state.KeepRunning, prompter);
    ProgressLine progress;
    // The connection's context is the generator, so it ends with the generator. isRunning
    // separates per-word statuses, shown in place, from the ones after the run, printed as full
    // lines.
    QObject::connect(&generator, &SpeechFileGenerator::statusChanged, &generator,
                     [&](const QString& status) {
                         if (generator.isRunning())
                             progress.word(status);
                         else
                             progress.line(status);
                     });
    // The pointer is set before the handler is installed, so a Ctrl-C right after installation
    // already finds the flag.
    g_keepRunning = &state.KeepRunning;
    std::signal(SIGINT, stopOnInterrupt);
    SpeechFileRequest request;
    request.appDir = state.AppDir;
    request.formatName = speech.WordSpeech->FormatName();
    request.overwrite = overwrite;
    request.languageId = state.LanguageId;
    request.languageName = LanguageById(state.LanguageId).name;
    bool started = false;
    // An SqlError or SpeechError while opening the list or starting the run is printed and leaves
    // started false, which gives exit code 1.
    try {
        OpenCurrentListStatement(state, list, choice.source());
        started =
            generator.GenerateSpeechFiles(request, list, SpeechFileMakerFor(*speech.WordSpeech));
    } catch (const SqlError& e) {
        printLine(QStringLiteral("quorvel-cli gen-speech: ") + e.message());
    } catch (const SpeechError& e) {
        printLine(QStringLiteral("quorvel-cli gen-speech: ") + e.message());
    }
    // The generator works on after GenerateSpeechFiles returns true. This local loop runs until it
    // emits finished.
    if (started) {
        QEventLoop loop;
        QObject::connect(&generator, &SpeechFileGenerator::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // The default action is restored before the pointer is cleared, so the handler never runs once
    // state's flag is no longer referenced.
    std::signal(SIGINT, SIG_DFL);
    g_keepRunning = nullptr;
    if (!started)
        return 1;

    const SpeechFileOutcome& outcome = generator.outcome();
    // The four counts are printed as tab-separated name and value lines on standard output, even
    // for a stopped run. Only the exit code tells whether the run completed.
    std::printf("words\t%d\nrendered\t%d\nkept\t%d\nrepeated\t%d\n", outcome.words,
                outcome.rendered, outcome.kept, outcome.repeated);
    std::fflush(stdout);
    return outcome.status == SpeechFileOutcome::Completed ? 0 : 1;
}

const CliRegistration registration({
    QStringLiteral("gen-speech"),
    QStringLiteral("gen-speech [--overwrite] [--index N] [--sort S] [--letter L]"),
    QStringLiteral("Render the current list's speech files into ttsAudio with the word voice's "
                   "settings; --overwrite renders words whose file exists again. Prints the "
                   "counts: words, rendered, kept, repeated."),
    runGenSpeech,
});

} // namespace
