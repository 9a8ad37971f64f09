#include "app/Application.h"

#include "app/ui/MainWindow.h"
#include "app/ui/MessageBoxPrompter.h"
#include "common/Prompter.h"
#include "settings/AppState.h"
#include "settings/DataFolder.h"
#include "settings/IniFile.h"
#include "settings/Languages.h"
#include "settings/MainSettings.h"
#include "sound/AudioSinkOutput.h"
#include "sound/EspeakSpeechServer.h"
#include "sound/QtSoundPlayer.h"
#include "sound/SpeechEngines.h"
#include "store/Database.h"
#include "store/ListStatements.h"
#include "store/WordDataModule.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLocale>
#include <QTimer>

#include <clocale>
#include <cstdio>
#include <thread>

namespace {

void fail(const QString& reason) {
    std::fprintf(stderr, "quorvel: %s\n", reason.toUtf8().constData());
}

// Events are handled on the one GUI thread; a handler that lets an error out
// would end the program in the middle of the learner's work. Handlers catch
// what they can handle themselves; what still gets here is reported and the
// program carries on (a damaged word file has already been reported by the
// database and ends the program on its own).
class QuorvelApplication final : public QApplication {
public:
    QuorvelApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    Prompter* prompter = nullptr;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const SqlError& e) {
            if (!e.damaged())
                report(e.message());
        } catch (const std::exception& e) {
            report(QString::fromUtf8(e.what()));
        }
        return false;
    }

private:
    void report(const QString& message) {
        fail(message);
        if (prompter)
            prompter->error(QStringLiteral("错误"), message);
    }
};

} // namespace

int runQuorvel(int argc, char** argv) {
    // --help and --version need no screen.
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--version" || a == "-v") {
            std::printf("quorvel %s\n", QUORVEL_VERSION);
            return 0;
        }
        if (a == "--help" || a == "-h") {
            std::printf("Usage: quorvel [--data-dir DIR] [--exit-after MS] [--screenshot FILE]\n\n"
                        "  --data-dir DIR     data folder to use\n"
                        "  --exit-after MS    close the window the normal way MS milliseconds "
                        "after it is first shown\n"
                        "  --screenshot FILE  save the window's image just before that close\n");
            return 0;
        }
    }
    // The picture page's web view (loaded later, from its module) shares
    // OpenGL contexts with the window.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QuorvelApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvel"));
    QApplication::setApplicationVersion(QStringLiteral(QUORVEL_VERSION));
    // Numbers, dates and 8-bit texts follow Chinese (PRC) conventions.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("澜舟 Quorvel: vocabulary trainer"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption dataDirOption(
        QStringLiteral("data-dir"), QStringLiteral("Data folder to use."), QStringLiteral("DIR"));
    const QCommandLineOption exitAfterOption(
        QStringLiteral("exit-after"),
        QStringLiteral("Close the window the normal way MS milliseconds after it is first shown."),
        QStringLiteral("MS"));
    const QCommandLineOption screenshotOption(
        QStringLiteral("screenshot"),
        QStringLiteral("Save the window's image just before closing."), QStringLiteral("FILE"));
    parser.addOptions({dataDirOption, exitAfterOption, screenshotOption});
    parser.process(app);

    int exitAfter = -1;
    if (parser.isSet(exitAfterOption)) {
        bool ok = false;
        exitAfter = parser.value(exitAfterOption).toInt(&ok);
        if (!ok || exitAfter < 0) {
            fail(QStringLiteral("--exit-after takes a number of milliseconds"));
            return 2;
        }
    }
    const QString screenshot = parser.value(screenshotOption);

    AppState state;
    state.AppDir = ResolveAppDir(parser.value(dataDirOption));
    if (const QString problem = PrepareDataFolder(state.AppDir); !problem.isEmpty()) {
        fail(problem);
        return 1;
    }

    // espeak-ng takes several milliseconds to start and list its voices: it
    // starts on a thread of its own while the database opens and the window
    // is built. Starting, it switches the character-type locale to C.UTF-8;
    // switching here first makes that a no-op, so the locale never changes
    // under the GUI thread's feet.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    std::jthread speechWarmUp([] {
        try {
            EspeakEngine::instance();
        } catch (const SpeechError&) {
            // Reported when the speech instances are made.
        }
    });

    // The database is opened before the window is built so that a file that
    // cannot be used ends the program before anything is written. Only the
    // studied language is needed from the settings for that.
    WordDataModule dataModule(state);
    {
        IniFile ini(state.AppDir + QStringLiteral("Quorvel.ini"));
        const int language =
            ini.readInteger(QStringLiteral("Run"), QStringLiteral("LanguageId"), 0);
        try {
            dataModule.connectDatabase(state.AppDir + WordDataModule::databaseFileName(),
                                       IsKnownLanguage(language) ? language : 0);
        } catch (const SqlError& e) {
            fail(e.message());
            return 1;
        }
        AddMissingShippedFiles(state.AppDir);
    }

    {
        // The list the window opens at start is read while the window is
        // being built (the same statement, worked out from the same settings).
        AppState ahead;
        ahead.AppDir = state.AppDir;
        MainSettings settings;
        IniFile ini(state.AppDir + QStringLiteral("Quorvel.ini"));
        StderrPrompter quiet;
        if (ReadMainSettings(ini, state.AppDir, settings, quiet, false)) {
            applyToState(settings, ahead);
            ahead.JanWord.LastWordSetCondition =
                CheckLastWordSetCondition(ahead.JanWord.LastWordSetCondition).condition;
            dataModule.prefetchList(CurrentListStatementFor(ahead, QStringLiteral("Words")));
        }
    }

    MessageBoxPrompter prompter;
    prompter.setWaiting(exitAfter < 0);
    app.prompter = &prompter;
    // One player for every window's recordings, one set of effect sounds;
    // they outlive the window.
    QtSoundPlayer soundPlayer;
    QtEffectPlayer effectPlayer(state.AppDir);
    // WordSpeech and MeaningSpeech, made from the settings the window reads;
    // they outlive the window too.
    SpeechEngines speech;
    MainWindow window(state, prompter);
    window.setDataModule(&dataModule);
    window.setSoundPlayers(&soundPlayer, &effectPlayer);
    speech = CreateSpeechEngines(window.settings(), state.LanguageId, prompter, [] {
        return std::make_unique<EspeakSpeechServer>(std::make_unique<AudioSinkOutput>());
    });
    window.setSpeechServers(speech.WordSpeech.get(), speech.MeaningSpeech.get());

    // A word file found damaged while the program runs ends it: one line
    // naming the file, one box, a non-zero status and no settings written
    // (the window is closed without its saving step).
    bool damaged = false;
    dataModule.database().setDamageHandler([&](const QString& reason) {
        if (damaged)
            return;
        damaged = true;
        fail(reason);
        window.abandon();
        // Not from inside the statement that found it: the box and the end
        // come from the event loop.
        QMetaObject::invokeMethod(
            &app,
            [&prompter, reason] {
                prompter.error(QStringLiteral("错误"),
                               QStringLiteral("单词库文件已损坏或无法读取，程序将关闭。\n") +
                                   reason);
                QCoreApplication::exit(1);
            },
            Qt::QueuedConnection);
    });

    if (exitAfter >= 0) {
        QObject::connect(&window, &MainWindow::firstShowCompleted, &window, [&] {
            QTimer::singleShot(exitAfter, &window, [&] {
                if (!screenshot.isEmpty() && !window.grab().save(screenshot))
                    fail(QStringLiteral("cannot save the screenshot to %1").arg(screenshot));
                window.close();
            });
        });
    }
    window.show();
    const int status = app.exec();
    return damaged ? 1 : status;
}
