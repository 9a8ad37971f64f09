/*
 * Plays the current word's recording or speaks it, then reads its meaning, on a repeating timer.
 * StartWordSound arms Sound_Timer with a step counter and limit, and each tick calls PlayWord or
 * PlayMeaning. Each step sets the interval to the next tick from how long its sound is expected to
 * last. PronounceFoundWord is a one-off path that leaves the timer alone. The TTS mode, worked out
 * from the options, makes PlayOrSpeak choose between playFile and SpeakWordText, and every engine
 * call goes through quietly.
 */
#include "sound/Pronunciation.h"

#include "common/FileLookup.h"
#include "common/TextHelpers.h"
#include "common/Timer.h"
#include "settings/JanWord.h"
#include "sound/SoundKey.h"
#include "sound/SoundPlayer.h"
#include "sound/SpeechServer.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {

// Speaking never stops the program: whatever the engine throws is dropped.
template <typename F> void quietly(F&& speak) {
    // The catch-all also swallows exceptions that are not std::exception.
    try {
        speak();
    } catch (...) {
    }
}

// 0 both for a null instance and for a rate() that throws, so the estimates then take nothing off
// for speed.
int rateOf(const SpeechServer* speech) {
    if (!speech)
        return 0;
    int rate = 0;
    quietly([&] { rate = speech->rate(); });
    return rate;
}

// A recorded meaning's stored file name, inside the meaning folder: a name
// from an imported word list must not lead elsewhere.
QString meaningFile(const QString& folder, const QString& stored) {
    // Backslashes become slashes before the tests, so "..\x" is caught as a ".." part. An empty
    // result is read by PlayMeaning as no recorded meaning.
    QString name = TrimBlanks(stored);
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) ||
        (name.size() >= 2 && name.at(1) == QLatin1Char(':')) ||
        name.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return {};
    // Only the last part is tested for an extension: "v1.0/word" still gets ".mp3".
    if (!name.mid(name.lastIndexOf(QLatin1Char('/')) + 1).contains(QLatin1Char('.')))
        name += QStringLiteral(".mp3");
    // An empty folder adds no slash, so a bare name is looked up as it stands.
    QString dir = folder;
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return findFileNoCase(dir + name);
}

} // namespace

Pronunciation::Pronunciation(const TJanWord& word, Timer& soundTimer, QObject* parent)
    : QObject(parent), m_word(word), m_soundTimer(soundTimer) {
    // Every timeout of the shared timer is one step of the sequence.
    connect(&m_soundTimer, &Timer::timeout, this, &Pronunciation::Sound_TimerTimer);
}

Pronunciation::~Pronunciation() = default;

void Pronunciation::setSpeech(SpeechServer* wordSpeech, SpeechServer* meaningSpeech) {
    m_wordSpeech = wordSpeech;
    m_meaningSpeech = meaningSpeech;
}

void Pronunciation::setDurationFunction(std::function<int(const QString&)> durationMs) {
    m_durationMs = std::move(durationMs);
}

int Pronunciation::durationMs(const QString& path) const {
    return m_durationMs ? m_durationMs(path) : 0;
}

void Pronunciation::setStepInterval(qint64 ms) {
    // A fast voice can make the estimate negative; the step then follows at
    // once instead of never.
    m_soundTimer.setInterval(int(std::clamp<qint64>(ms, 0, std::numeric_limits<int>::max())));
}

bool Pronunciation::playFile(const QString& path) {
    // Words are handed here too (TtsNever, TtsFallback): only a full path is
    // a file, so nothing is ever looked for in the working folder.
    if (!m_player || !QDir::isAbsolutePath(path))
        return false;
    // False when the file is not found or the player throws, which is what lets TtsFallback speak
    // instead.
    return PlaySoundFile(*m_player, path);
}

void Pronunciation::SpeakWordText(const QString& text) {
    if (text.isEmpty() || !m_wordSpeech)
        return;
    quietly([&] {
        // Stopping first makes the new text cut off whatever the word voice was still saying.
        m_wordSpeech->Stop();
        m_wordSpeech->Speak(text);
    });
}

void Pronunciation::PlayOrSpeak(const QString& text, const QString& spoken) {
    const QString& speech = spoken.isEmpty() ? text : spoken;
    switch (ttsMode()) {
    case TtsNever:
        playFile(text);
        break;
    // The spoken text is the key, so a recording that fails is replaced by its word, not its path.
    case TtsFallback:
        if (!playFile(text))
            SpeakWordText(speech);
        break;
    case TtsOnly:
        SpeakWordText(speech);
        break;
    case TtsOff:
        break;
    }
}

QString Pronunciation::resolveRecording(bool& exists) {
    // The path is remembered even when no file exists (the key path as built); only a file that
    // exists is reported.
    m_lastSoundPath = ResolveRecording(m_word.AudioDirectory, m_word.WaveFileName,
                                       m_word.SoundFolderKey, m_word.WordSoundKey);
    exists = QFileInfo(m_lastSoundPath).isFile();
    if (exists)
        Q_EMIT recordingFound(true);
    return m_lastSoundPath;
}

void Pronunciation::PlayWord() {
    const TtsMode mode = ttsMode();
    // Cleared first, so a word without a recording resets the indicator left by the one before.
    Q_EMIT recordingFound(false);
    if (mode == TtsOff)
        return;
    const QString& key = m_word.WordSoundKey;
    const int step = m_options.stepTimeMs;
    // No recording is looked up here. With sound off or an empty key the interval stays as the
    // last step left it.
    if (mode == TtsOnly) {
        if (m_options.sound && !key.isEmpty()) {
            setStepInterval(step);
            SpeakWordText(key);
        }
        return;
    }
    bool exists = false;
    const QString path = resolveRecording(exists);
    if (exists) {
        if (m_options.sound) {
            // Example: step 4000 and a 2500 ms recording give 6500 ms; an unknown length adds 0.
            setStepInterval(qint64(step) + durationMs(path));
            PlayOrSpeak(path, key);
        }
        return;
    }
    // No recording: the word is spoken (TtsFallback) or left silent
    // (TtsNever), and either way the step lasts as long as speaking it would.
    // This holds with Sound_Chk cleared too, as the sound box only governs
    // recordings here.
    setStepInterval(qint64(step) + qint64(key.size()) * (m_options.pauseTime + 240) -
                    qint64(rateOf(m_wordSpeech)) * 200);
    // With step 4000, a 5-character key, pauseTime 10 and rate 2, the interval just set is 4000 +
    // 5×250 − 400 = 4850 ms. The key goes on with no spoken text, so TtsNever's playFile refuses
    // it as not an absolute path.
    if (!key.isEmpty())
        PlayOrSpeak(key);
}

void Pronunciation::PlayMeaning() {
    // Falls through to SpeakMeaning only when no recorded meaning is found. A found file with
    // sound off returns without setting the interval.
    if (m_options.realMeaning) {
        const QString path = meaningFile(m_word.MeanDirectory, m_word.MeanFileName);
        if (!path.isEmpty()) {
            if (m_options.sound) {
                setStepInterval(qint64(m_options.stepTimeMs) + durationMs(path));
                // With no player the interval is still set, so the pace holds in silence.
                if (m_player)
                    PlaySoundFile(*m_player, path);
            }
            return;
        }
    }
    SpeakMeaning();
}

void Pronunciation::SpeakMeaning() {
    const MeaningBoxes& boxes = m_options.meaning;
    // Neither box: the interval is left as it was.
    if (!boxes.full && !boxes.shortened)
        return;
    QString text;
    if (boxes.shortened)
        text = ShortMeaning(m_word.NativeMeanings, m_rules);
    // With both boxes ticked the full meaning wins, being assigned last.
    if (boxes.full)
        text = m_word.NativeMeanings;
    // Set before the empty and null tests, so pacing holds without speech. Example: step 4000, 10
    // characters, pauseTime 10, rate 0 gives 4000 + 4300 = 8300 ms.
    setStepInterval(qint64(m_options.stepTimeMs) +
                    qint64(text.size()) * (m_options.pauseTime + 420) -
                    qint64(rateOf(m_meaningSpeech)) * 200);
    if (text.isEmpty() || !m_meaningSpeech)
        return;
    quietly([&] {
        m_meaningSpeech->Stop();
        m_meaningSpeech->Speak(text);
    });
}

void Pronunciation::PronounceFoundWord() {
    const TtsMode mode = ttsMode();
    Q_EMIT recordingFound(false);
    if (mode == TtsOff)
        return;
    const QString& key = m_word.WordSoundKey;
    if (mode == TtsOnly) {
        if (m_options.sound && !key.isEmpty())
            SpeakWordText(key);
        return;
    }
    bool exists = false;
    const QString path = resolveRecording(exists);
    if (exists) {
        // A recording that exists plays only with the sound box on, while a missing one still
        // sends the key on regardless of it.
        if (m_options.sound)
            PlayOrSpeak(path, key);
    } else if (!key.isEmpty()) {
        PlayOrSpeak(key);
    }
}

bool Pronunciation::StartWordSound() {
    const PronunciationOptions& o = m_options;
    // The three TTS boxes and the three meaning boxes.
    const bool anyBox = o.tts.never || o.tts.fallback || o.tts.only || o.readsMeaning();
    if (!o.sound || !anyBox)
        return false;
    // Doubled when a meaning is read, so each repeat is a word step and a meaning step: repeats 2
    // gives 4 ticks.
    m_limit = o.readsMeaning() ? 2 * o.repeats : o.repeats;
    // m_limit is already set when this refuses.
    if (o.repeats <= 0)
        return false;
    m_counter = 1;
    // The first step comes after 100 ms; each step then sets the wait for the next.
    m_soundTimer.setInterval(100);
    m_soundTimer.start();
    return true;
}

void Pronunciation::Sound_TimerTimer() {
    // The tick after the last step, so the last step's estimated time has passed before
    // sequenceEnded. The interval goes back to 1000 before stopping.
    if (m_counter > m_limit) {
        m_soundTimer.setInterval(1000);
        m_soundTimer.stop();
        Q_EMIT sequenceEnded();
        return;
    }
    // Word, meaning, word, meaning ... when a meaning is read; else the
    // word each time.
    if (!m_options.readsMeaning() || m_counter % 2 == 1)
        PlayWord();
    else
        PlayMeaning();
    ++m_counter;
}
