/*
 * Renders a lesson video without real time. An off-screen word card, auto-play, pronunciation, the
 * recording state machine, the camera and the frame recorder all run on one VirtualTime, and
 * render() steps it timer by timer until the recording stops. Sounds are logged against virtual
 * time rather than played. After the frames are written, the log is mixed into a WAV and joined
 * with the video into the requested file.
 */
#include "video/ui/LessonVideoRenderer.h"

#include "common/FileLookup.h"
#include "learning/AutoPlay.h"
#include "learning/Navigation.h"
#include "learning/WordShow.h"
#include "learning/ui/NavigationBar.h"
#include "learning/ui/WordCardPanel.h"
#include "settings/AppState.h"
#include "settings/IniFile.h"
#include "settings/Languages.h"
#include "settings/MainSettings.h"
#include "settings/ui/SettingsPage.h"
#include "sound/MeaningRules.h"
#include "sound/Mp3Info.h"
#include "sound/Pronunciation.h"
#include "sound/ui/VoicePage.h"
#include "store/CurrentList.h"
#include "store/WordDataModule.h"
#include "video/FrameRecorder.h"
#include "video/LessonRecording.h"
#include "video/ScreenCam.h"
#include "video/SoundLog.h"
#include "video/SoundMixer.h"
#include "video/VideoKeys.h"
#include "video/VirtualTime.h"
#include "video/WavFile.h"
#include "video/ui/CardCamera.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QSlider>
#include <QTemporaryDir>

LessonVideoRenderer::LessonVideoRenderer(AppState& state, const MainSettings& settings,
                                         WordDataModule& dm, Prompter& prompter)
    : m_state(state), m_settings(settings), m_dm(dm), m_prompter(prompter) {}

// Every failure goes through fail, which sets error when one is given and returns false.
bool LessonVideoRenderer::render(const RenderRequest& request, RenderReport& report,
                                 QString* error) {
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    CurrentList& list = m_dm.TntWord_Q;
    if (!list.isActive() || list.isEmpty())
        return fail(QStringLiteral("单词列表中没有单词, 不能导出视频文件！"));
    // Work files live in a temporary folder that is removed when render returns, after they have
    // been joined into the output.
    QTemporaryDir work;
    if (!work.isValid())
        return fail(QStringLiteral("no temporary folder: %1").arg(work.errorString()));
    // The container follows the output's extension, case-insensitively: "lesson.MP4" gives MP4.
    const bool mp4 = request.out.endsWith(QLatin1String(".mp4"), Qt::CaseInsensitive);

    VirtualTime time;
    // The controls whose settings the recording takes, loaded as the window
    // loads them.
    NavigationBar nav;
    nav.load(m_settings);
    VoicePage voice;
    voice.load(m_settings);
    SettingsPage look;
    look.load(m_settings);

    WordCardPanel card(time);
    // The card is shown so it lays out and can be grabbed, but it is never put on screen.
    card.setAttribute(Qt::WA_DontShowOnScreen);
    card.setAppearance(look.cardAppearance());
    card.setOptions(look.cardOptions());
    card.resize(request.size);
    card.show();

    // A positive stepSeconds overrides the speed box.
    const int seconds =
        request.stepSeconds > 0 ? request.stepSeconds : nav.Speed_Cbo->currentText().toInt();
    const bool sound = nav.Sound_Chk->isChecked() && !request.noSound;

    // Sounds go into log with their virtual times; the mixer turns log.events() into the track
    // once the frames are done.
    SoundLog log(time);
    LoggingSoundPlayer player(log, nullptr);
    std::unique_ptr<LoggingSpeechServer> wordSpeech, meaningSpeech;
    if (m_wordSpeech)
        wordSpeech =
            std::make_unique<LoggingSpeechServer>(log, SoundChannel::WordSpeech, *m_wordSpeech);
    if (m_meaningSpeech)
        meaningSpeech = std::make_unique<LoggingSpeechServer>(log, SoundChannel::MeaningSpeech,
                                                              *m_meaningSpeech);

    AutoPlayController::Hooks autoHooks;
    // Returns true only when the list moved, so at the last word auto-play learns it cannot step.
    autoHooks.stepToNext = [&list] {
        const int before = list.recordNo();
        list.next();
        return list.recordNo() != before;
    };
    autoHooks.atLastWord = [&list] {
        return !ComputeNavigationState(list.recordNo(), list.recordCount(), QString()).nextEnabled;
    };
    autoHooks.rootPageShown = [] { return false; };
    // The hook reads pronunciation through a pointer because Pronunciation needs autoPlay's
    // Sound_Timer and so is made after autoPlay. The pointer is set just below, before time.step()
    // can fire any timer.
    Pronunciation* pronunciation = nullptr;
    autoHooks.startWordSound = [&pronunciation] { return pronunciation->StartWordSound(); };
    AutoPlayController autoPlay(time, m_state, autoHooks);
    autoPlay.setSecondsPerWord(seconds);
    Pronunciation pron(m_state.JanWord, autoPlay.Sound_Timer());
    pronunciation = &pron;
    PronunciationOptions o;
    o.sound = sound;
    o.tts = {voice.CheckBox2->isChecked(), voice.CheckBox3->isChecked(),
             voice.CheckBox4->isChecked()};
    o.meaning = {voice.CheckBox5->isChecked(), voice.CheckBox6->isChecked()};
    o.realMeaning = voice.CheckBox7->isChecked();
    o.repeats = nav.SoundTimes_Cbo->currentText().toInt();
    o.stepTimeMs = seconds * 1000;
    o.pauseTime = voice.janTracker7->value();
    pron.setOptions(o);
    pron.setPlayer(&player);
    pron.setSpeech(wordSpeech.get(), meaningSpeech.get());
    pron.setDurationFunction(
        [this](const QString& path) { return Mp3DurationMs(path, m_prompter); });
    LoadMeaningRules(m_state.AppDir, LanguageById(m_state.LanguageId).section, pron.meaningRules());
    // This tells auto-play when the word's sounds are over.
    QObject::connect(&pron, &Pronunciation::sequenceEnded, &autoPlay,
                     &AutoPlayController::soundSequenceEnded);

    ScreenCam cam(time, time);
    FrameRecorder recorder(4, true);
    const QString videoFile =
        work.filePath(mp4 ? QStringLiteral("vstream.mp4") : QStringLiteral("vstream.avi"));
    QString cameraError;

    // The card is grabbed without the arrow pointer.
    auto grab = [&card] {
        // Label changes ask for a new layout; it is done before the grab.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return GrabCard(&card, false);
    };

    LessonRecording::Hooks hooks;
    hooks.listEmpty = [&list] { return list.isEmpty(); };
    hooks.soundChecked = [sound] { return sound; };
    hooks.soundSourceReady = [] { return true; };
    hooks.stopAutoPlay = [&autoPlay] { autoPlay.StopAutoPlay(); };
    hooks.startAutoPlay = [&autoPlay] { autoPlay.StartAutoPlay(); };
    hooks.beginRecordingLook = [] {};
    hooks.endRecordingLook = [] {};
    // Without a stored name the list is called as the list menu calls it.
    QString listName = m_state.WordListName;
    if (listName.trimmed().isEmpty())
        listName = ReadSysWordList(IniFile(m_state.AppDir + QStringLiteral("Quorvel.ini")))
                       .value(m_state.WordListIndex);
    // The date on the title card is the real time of the render, not the virtual clock.
    hooks.showTitleCard = [&] {
        ShowTitleCard(card, LanguageById(m_state.LanguageId).name, listName,
                      QDateTime::currentDateTime());
    };
    hooks.endTitleCard = [&card] { EndTitleCard(card); };
    // Fills JanWord from the list's current record and draws it. onWord gets the camera's time,
    // which is where the word falls in the video, before auto-play starts timing the word.
    hooks.showCurrentWord = [&] {
        card.clearLines();
        FillJanWord(list, m_state, o.realMeaning);
        card.RenderWordCard(m_state.JanWord, m_state.LanguageId);
        card.SetWordLevelFrame(m_state.JanWord.LearnLevel);
        if (onWord)
            onWord(cam.elapsedMs(), list.text(QStringLiteral("WordID")), m_state.JanWord.Word);
        autoPlay.wordShown();
    };
    hooks.startCamera = [&] {
        CamSettings& s = cam.settings();
        s.frameTimeMs = qMax(1, request.frameMs);
        s.video.fps = qMax(1, request.fps);
        QString codec = request.codec;
        // Without a requested codec, AVI takes the default, and MP4 takes libx264 when it opens at
        // the test frame, else mpeg4.
        if (codec.isEmpty())
            codec = !mp4 ? DefaultCompressorName()
                         : (CompressorAccepts(QStringLiteral("libx264"), QSize(320, 200))
                                ? QStringLiteral("libx264")
                                : QStringLiteral("mpeg4"));
        // The first grab fixes the frame size; ChooseCompressor may align it or fall back to the
        // default codec, within 8192 x 8192.
        const QImage first = grab();
        if (first.isNull()) {
            cameraError = QStringLiteral("Error capturing a frame!");
            return false;
        }
        const CompressorChoice choice = ChooseCompressor(codec, first.size(), QSize(8192, 8192));
        s.video.compressor = choice.name;
        if (!recorder.start(videoFile, s.video, choice.size)) {
            cameraError = QStringLiteral("Error Creating AVI file: ") + recorder.error();
            return false;
        }
        // The report gets the codec and size actually used.
        report.codec = choice.name;
        report.size = choice.size;
        return cam.StartRecording(
            grab, [&recorder](const QImage& image, qint64 n) { return recorder.offer(image, n); });
    };
    hooks.stopCamera = [&cam] { cam.Stop(); };
    hooks.startSound = [&log] { log.start(); };
    hooks.stopSound = [&log] { log.stop(); };
    hooks.playLogo = [&] {
        const QString logo =
            findFileNoCase(m_state.AppDir + QStringLiteral("Sound/blank/Logo.mp3"));
        if (!logo.isEmpty())
            PlaySoundFile(player, logo);
    };
    hooks.stepTimeMs = [&autoPlay] { return autoPlay.secondsPerWord() * 1000; };
    LessonRecording recording(time, m_prompter, hooks);
    QObject::connect(&autoPlay, &AutoPlayController::stopped, &recording,
                     &LessonRecording::autoPlayStopped);
    QObject::connect(&autoPlay, &AutoPlayController::endOfListReached, &recording,
                     &LessonRecording::endOfListReached);
    // A scroll of the current word while recording redraws the card. The connection has recording
    // as its context, so it ends when recording is destroyed, which happens before hooks, declared
    // earlier, goes.
    QObject::connect(&m_dm, &WordDataModule::currentWordScrolled, &recording, [&hooks, &recording] {
        if (recording.isRecording())
            hooks.showCurrentWord();
    });

    // The start can fail in startCamera; its reason is reported when it set one.
    recording.RecordMP4Click();
    if (!recording.isRecording())
        return fail(cameraError.isEmpty() ? QStringLiteral("the recording did not start")
                                          : cameraError);
    qint64 lastProgress = 0;
    // Each pass fires one timer. The recording stops on the stop flag (marked as interrupted),
    // when no timer is active, or when the recorder failed. Progress is reported once per virtual
    // second with the camera's time.
    while (recording.isRecording()) {
        if (m_stop && m_stop->load()) {
            report.interrupted = true;
            recording.STOPClick();
            break;
        }
        if (!time.step())
            recording.STOPClick();
        if (recorder.failed())
            recording.STOPClick();
        if (onProgress && time.elapsedMs() - lastProgress >= 1000) {
            lastProgress = time.elapsedMs();
            onProgress(cam.elapsedMs());
        }
    }
    // Writes what the recorder still holds and completes the video file.
    const bool written = recorder.finish();
    if (!written)
        return fail(QStringLiteral("Error Creating AVI file: ") + recorder.error());
    report.fps = cam.settings().video.fps;
    report.frames = recorder.frameCount();
    // 250 frames at 10 fps give 25000 ms.
    report.videoMs = report.frames * 1000 / qMax(1, report.fps);

    QString wavFile;
    if (sound) {
        // A positive audioFormat is used as a format number. Otherwise the stored 0-based index
        // plus 1 is used, so 2 gives 3, and an out-of-range value gives the default.
        int k = request.audioFormat;
        if (k <= 0) {
            IniFile ini(m_state.AppDir + QStringLiteral("Quorvel.ini"));
            const int stored = ReadVideoKeys(ini).FormatWav;
            k = stored >= 0 && stored < kPcmFormatCount ? stored + 1 : kDefaultPcmFormat;
        }
        report.format = PcmFormatByNumber(k);
        const QString speechDir = work.filePath(QStringLiteral("speech"));
        QDir().mkpath(speechDir);
        // Speech logged as text is spoken into files in speechDir by the server of its channel;
        // with no server, nothing is spoken.
        SoundMixer mixer(
            speechDir, [&](SoundChannel channel, const QString& text, const QString& path) {
                SpeechServer* s =
                    channel == SoundChannel::MeaningSpeech ? m_meaningSpeech : m_wordSpeech;
                if (s)
                    s->SpeakToFile(text, path);
            });
        // The track is as long as the camera ran.
        const qint64 length = cam.elapsedMs();
        const QByteArray pcm = mixer.mix(log.events(), report.format, length);
        wavFile = work.filePath(QStringLiteral("astream.wav"));
        if (!WriteWavFile(wavFile, report.format, pcm))
            return fail(QStringLiteral("the sound track could not be written"));
        report.audio = true;
        // Frames are counted first, then milliseconds: 441000 bytes at 2 bytes per frame and 22050
        // Hz give 220500 frames, which is 10000 ms.
        report.audioMs =
            pcm.size() / report.format.bytesPerFrame() * 1000 / report.format.sampleRate;
    }
    QString why;
    // With no sound, wavFile is empty and only the video goes into the output.
    if (!JoinVideoAndSound(videoFile, wavFile, request.out, &why))
        return fail(QStringLiteral("Error Creating AVI file: ") + why);
    return true;
}
