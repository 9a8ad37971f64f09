#pragma once

#include "sound/MeaningRules.h"
#include "sound/TtsMode.h"

#include <QObject>
#include <QString>

#include <functional>

class SoundPlayer;
class SpeechServer;
class Timer;
struct TJanWord;

// What the learner chose for pronunciation: the sound box of the navigation
// bar, the six boxes of the voice page, the repeats and pace of the word bar
// and the pause per character of the speech estimates.
struct PronunciationOptions {
    bool sound = true;        // Sound_Chk
    TtsBoxes tts;             // CheckBox2, CheckBox3, CheckBox4
    MeaningBoxes meaning;     // CheckBox5, CheckBox6
    bool realMeaning = false; // CheckBox7: a recorded meaning first
    int repeats = 2;          // SoundTimes_Cbo
    int stepTimeMs = 4000;    // Speed_Cbo seconds x 1000
    int pauseTime = 10;       // janTracker7, extra ms per character spoken

    // One of the meaning boxes (CheckBox5, CheckBox6, CheckBox7).
    bool readsMeaning() const { return meaning.full || meaning.shortened || realMeaning; }
};

// Makes the current word heard: from its recording or by the word voice, as
// the TTS mode says, and its Chinese meaning after it, recorded or by the
// Chinese voice. While a word is shown the pronunciation is repeated on
// Sound_Timer, each step waiting as long as what it started is expected to
// last (nothing here learns when a sound really ends), and when the repeats
// are done sequenceEnded() hands back to auto-play.
//
// Sound and speech are asynchronous and fail quietly: a missing player or
// speech instance, a player or engine error, a machine without a sound device
// all leave the word silent while the timer still paces the steps.
class Pronunciation : public QObject {
    Q_OBJECT
public:
    // word is the shared record of the current word and the data folders
    // (AudioDirectory, MeanDirectory); soundTimer is auto-play's Sound_Timer.
    Pronunciation(const TJanWord& word, Timer& soundTimer, QObject* parent = nullptr);
    ~Pronunciation() override;

    void setOptions(const PronunciationOptions& options) { m_options = options; }
    const PronunciationOptions& options() const { return m_options; }
    // The shared player; null plays nothing.
    void setPlayer(SoundPlayer* player) { m_player = player; }
    // WordSpeech (the studied language) and MeaningSpeech (Chinese); either
    // may be null, which speaks nothing. Their rates enter the estimates.
    void setSpeech(SpeechServer* wordSpeech, SpeechServer* meaningSpeech);
    // Playing time of an MP3 file in ms, 0 when unknown.
    void setDurationFunction(std::function<int(const QString&)> durationMs);
    MeaningRules& meaningRules() { return m_rules; }

    // The recording of the current word resolved last; empty before any.
    QString lastSoundPath() const { return m_lastSoundPath; }

    // Starts the repeat sequence after a word was shown: only with sound on
    // and one of the six boxes ticked. True when the sequence runs (auto-play
    // then waits for sequenceEnded()).
    bool StartWordSound();
    // Pronounces the current word once and sets Sound_Timer's interval for
    // the step after it.
    void PlayWord();
    // Reads the current meaning once (a recorded meaning first when chosen)
    // and sets the interval.
    void PlayMeaning();
    // Speaks the full or shortened meaning with MeaningSpeech and sets the
    // interval; nothing when neither meaning box is ticked.
    void SpeakMeaning();
    // Speaks text with WordSpeech, cutting off what it was saying.
    void SpeakWordText(const QString& text);
    // A file path or a word by TTS mode: TtsNever plays the file, TtsFallback
    // plays it or else speaks, TtsOnly speaks, TtsOff does nothing. What is
    // spoken is spoken, or text itself when spoken is empty: a recording
    // that fails to play is replaced by its word, not by its path read aloud.
    void PlayOrSpeak(const QString& text, const QString& spoken = {});
    // A word of the search results or the same-root list was shown (and put
    // into the current-word record): pronounced once, no timer touched, no
    // meaning read.
    void PronounceFoundWord();
    // One tick of Sound_Timer.
    void Sound_TimerTimer();

Q_SIGNALS:
    // MP3INFO_Btn: whether the recording resolved last exists.
    void recordingFound(bool found);
    // The last step of the sequence has had its time.
    void sequenceEnded();

private:
    TtsMode ttsMode() const { return WorkOutTtsMode(m_options.tts); }
    bool playFile(const QString& path);
    void setStepInterval(qint64 ms);
    int durationMs(const QString& path) const;
    // The recording of the current word: resolved, remembered, reported.
    QString resolveRecording(bool& exists);

    const TJanWord& m_word;
    Timer& m_soundTimer;
    PronunciationOptions m_options;
    SoundPlayer* m_player = nullptr;
    SpeechServer* m_wordSpeech = nullptr;
    SpeechServer* m_meaningSpeech = nullptr;
    std::function<int(const QString&)> m_durationMs;
    MeaningRules m_rules;
    QString m_lastSoundPath;
    int m_counter = 0;
    int m_limit = 0;
};
