#pragma once

#include "video/LessonRecording.h"
#include "video/ScreenCam.h"
#include "video/SoundLog.h"
#include "video/VideoKeys.h"

#include <QAudioDevice>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <thread>

class AudioRecorder;
class AutoPlayController;
class CornerFrame;
class FrameRecorder;
class Prompter;
class Pronunciation;
class QCheckBox;
class QTemporaryDir;
class QTimer;
class SoundPlayer;
class SpeechServer;
class SystemClock;
class TimerFactory;
class VideoPage;
class WordCardPanel;
struct AppState;

// The lesson video of the learning window: the video page's buttons and
// choices, the camera on the card, the sound recorder (a sound input, or
// what the program itself plays) and saving the joined file. The window
// creates it with what it needs and hands it the page once that is built.
class VideoControls : public QObject {
    Q_OBJECT
public:
    struct Context {
        AppState* state = nullptr;
        Prompter* prompter = nullptr;
        WordCardPanel* card = nullptr;
        AutoPlayController* autoPlay = nullptr;
        Pronunciation* pronunciation = nullptr;
        QCheckBox* Sound_Chk = nullptr;
        std::function<bool()> listEmpty;
        std::function<void()> showCurrentWord;
        std::function<SoundPlayer*()> player;
        std::function<SpeechServer*()> wordSpeech;
        std::function<SpeechServer*()> meaningSpeech;
        std::function<QString()> languageName;
    };

    VideoControls(Context context, TimerFactory& timers, QObject* parent = nullptr);
    ~VideoControls() override;

    // Wires the page and reads the [Video] keys into it.
    void attachPage(VideoPage* page);
    VideoPage* page() const { return m_page; }

    // The file the save dialog gives (empty: cancelled); the sound inputs.
    std::function<QString(const QString& folder)> chooseSaveFile;
    std::function<QList<QAudioDevice>()> audioInputs;

    void RecordMP4Click();
    void STOPClick();
    void MP4SaveClick();
    void OptionClick();
    void BBtn_VideoSaveClick();
    void Video_GrpClick(int line);
    void FormatWavChange();
    void AudioInputChange();
    void AudioVolumeChangedValue();
    void nudge(int button); // 0 SpeedButtonUP, 1 SpeedButton11, 2 SpeedButton12, 3 SpeedButton13

    LessonRecording& recording() const { return *m_recording; }
    ScreenCam& camera() const { return *m_cam; }
    QString videoFile() const;
    QString soundFile() const;
    // The sound track of the last recording is ready (mixing runs on a
    // worker when the program's own sound was recorded).
    bool soundReady() const { return !m_mixing; }

Q_SIGNALS:
    // The program's own sound of the last recording was mixed.
    void soundTrackReady();

private:
    bool startCamera();
    void stopCamera();
    void startSound();
    void stopSound();
    void playLogo();
    void updateArea();
    void fillInputs();
    void setButtons(bool recording);
    bool soundSourceReady() const;
    QAudioDevice chosenInput() const;
    int chosenFormat() const;

    Context m_c;
    std::unique_ptr<SystemClock> m_clock;
    std::unique_ptr<ScreenCam> m_cam;
    std::unique_ptr<LessonRecording> m_recording;
    std::unique_ptr<FrameRecorder> m_frames;
    std::unique_ptr<AudioRecorder> m_audio;
    std::unique_ptr<QTemporaryDir> m_temp;
    std::unique_ptr<SoundLog> m_log;
    std::unique_ptr<LoggingSoundPlayer> m_logPlayer;
    std::unique_ptr<LoggingSpeechServer> m_logWord;
    std::unique_ptr<LoggingSpeechServer> m_logMeaning;
    QTimer* m_positionTimer = nullptr;
    QPointer<VideoPage> m_page;
    CornerFrame* m_frame = nullptr;
    QList<QAudioDevice> m_inputs;
    int m_line = 0;
    bool m_savedLevelFrame = true;
    bool m_captureErrorShown = false;
    bool m_mixing = false;
    bool m_hasRecording = false;
    qint64 m_soundLength = 0;
    std::thread m_mixThread;
};
