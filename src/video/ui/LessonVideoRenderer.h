#pragma once

#include "video/VideoFormulas.h"

#include <QSize>
#include <QString>

#include <atomic>
#include <functional>

class CurrentList;
class Prompter;
class SpeechServer;
class WordDataModule;
struct AppState;
struct MainSettings;

// What a rendering is asked for; zero or empty values take the stored
// settings or the defaults.
struct RenderRequest {
    QSize size{640, 240}; // the card's size
    int stepSeconds = 0;  // Speed_Cbo; 0 the stored one
    QString codec;        // empty: msvideo1, for MP4 libx264 else mpeg4
    int frameMs = 100;    // frame time
    int fps = 10;         // playback rate
    int audioFormat = 0;  // 1 ... 20; 0 the stored one, else 11
    bool noSound = false; // as Sound_Chk cleared
    QString out;          // .avi or .mp4
};

struct RenderReport {
    QString codec;
    QSize size;
    int fps = 0;
    qint64 frames = 0;
    qint64 videoMs = 0;
    bool audio = false;
    PcmFormat format;
    qint64 audioMs = 0;
    bool interrupted = false;
};

// A lesson video made without a screen: the real card widget, auto-play
// and pronunciation run on a virtual clock, a frame is grabbed every frame
// time and the sound track is mixed from what would have been heard. The
// current list must be open.
class LessonVideoRenderer {
public:
    LessonVideoRenderer(AppState& state, const MainSettings& settings, WordDataModule& dm,
                        Prompter& prompter);

    // WordSpeech and MeaningSpeech (either may be null: nothing spoken).
    void setSpeech(SpeechServer* wordSpeech, SpeechServer* meaningSpeech) {
        m_wordSpeech = wordSpeech;
        m_meaningSpeech = meaningSpeech;
    }
    // Each word as it appears: its time in the video, WordID and Word.
    std::function<void(qint64 ms, const QString& wordId, const QString& word)> onWord;
    // The recorded time now and then.
    std::function<void(qint64 ms)> onProgress;
    // Set (from any thread) to end the recording early, as the stop button.
    void setStopFlag(const std::atomic<bool>* stop) { m_stop = stop; }

    // False with the reason in error.
    bool render(const RenderRequest& request, RenderReport& report, QString* error);

private:
    AppState& m_state;
    const MainSettings& m_settings;
    WordDataModule& m_dm;
    Prompter& m_prompter;
    SpeechServer* m_wordSpeech = nullptr;
    SpeechServer* m_meaningSpeech = nullptr;
    const std::atomic<bool>* m_stop = nullptr;
};
