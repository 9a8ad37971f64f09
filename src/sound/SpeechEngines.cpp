/*
 * Chooses voices and a format for the two speech instances and makes them at start.
 * CreateSpeechEngines calls the factory twice, then ConfigureSpeechEngines. That uses ChooseFormat
 * and ChooseVoice, through lastVoiceNamed, before applying each instance's volume, rate and pitch
 * from the settings. On a std::exception both instances are dropped and the learner is told.
 */
#include "sound/SpeechEngines.h"

#include "common/Prompter.h"
#include "settings/MainSettings.h"
#include "sound/LanguageVoices.h"
#include "sound/Mp3Encoder.h"

namespace {

int lastVoiceNamed(const SpeechServer& server, const QString& name) {
    // Searching from the end makes a name installed twice resolve to its last index.
    for (int i = server.VoiceCount() - 1; i >= 0; --i) {
        if (server.VoiceName(i) == name)
            return i;
    }
    return -1;
}

} // namespace

int ChooseVoice(const SpeechServer& server, const QString& stored, const QStringList& fallbacks) {
    // An exact, case-sensitive match on the stored name comes before any fallback.
    if (const int index = lastVoiceNamed(server, stored); index >= 0)
        return index;
    // The first voice of the list would read Chinese with whatever voice
    // sorts first: the language's own voice is what the learner wants.
    for (const QString& fallback : fallbacks) {
        if (const int index = lastVoiceNamed(server, fallback); index >= 0)
            return index;
    }
    // Index 0, the first voice, when neither the stored name nor any fallback is installed.
    return 0;
}

int ChooseFormat(const SpeechServer& server, int stored) {
    if (stored >= 0 && stored < server.FormatCount())
        return stored;
    // The default format is used only when the instance has that many formats; otherwise format 0.
    return DefaultMp3Format < server.FormatCount() ? DefaultMp3Format : 0;
}

void ConfigureSpeechEngines(SpeechServer& wordSpeech, SpeechServer& meaningSpeech,
                            const MainSettings& settings, int languageId) {
    // One format, checked against the word instance's formats, is selected on both.
    const int format = ChooseFormat(wordSpeech, settings.WaveFormatIdx);
    wordSpeech.SelectFormat(format);
    meaningSpeech.SelectFormat(format);
    wordSpeech.SelectVoice(
        ChooseVoice(wordSpeech, settings.RusTtsVoiceName, {VoiceForLanguage(languageId)}));
    meaningSpeech.SelectVoice(
        ChooseVoice(meaningSpeech, settings.ChnTtsVoiceName, MandarinVoices()));
    wordSpeech.setVolume(settings.EnVolume);
    wordSpeech.setRate(settings.EnRate);
    wordSpeech.setPitch(settings.EnPitch);
    meaningSpeech.setVolume(settings.ChVolume);
    meaningSpeech.setRate(settings.ChRate);
    meaningSpeech.setPitch(settings.ChPitch);
}

SpeechEngines CreateSpeechEngines(const MainSettings& settings, int languageId, Prompter& prompter,
                                  const SpeechServerFactory& make) {
    SpeechEngines engines;
    try {
        engines.WordSpeech = make();
        engines.MeaningSpeech = make();
        if (!engines.WordSpeech || !engines.MeaningSpeech)
            throw SpeechError(QStringLiteral("no speech engine"));
        ConfigureSpeechEngines(*engines.WordSpeech, *engines.MeaningSpeech, settings, languageId);
    } catch (const std::exception&) {
        // Both are reset, so a partial success leaves no half-made pair and the struct tests
        // false.
        engines = {};
        prompter.error(QStringLiteral("错误"),
                       QStringLiteral("创建TTS语音引擎时发生错误！ 请重试! "));
    }
    return engines;
}
