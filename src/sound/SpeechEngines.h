#pragma once

#include "sound/SpeechServer.h"

#include <QString>

#include <functional>
#include <memory>

class Prompter;
struct MainSettings;

// The program's two speech instances: WordSpeech speaks the studied
// language, MeaningSpeech reads Chinese meanings. Both are null when the
// speech engine could not be made; the program then goes on without speech.
struct SpeechEngines {
    std::unique_ptr<SpeechServer> WordSpeech;
    std::unique_ptr<SpeechServer> MeaningSpeech;

    explicit operator bool() const { return WordSpeech && MeaningSpeech; }
};

// Makes one speech instance; throws SpeechError when there is no engine.
using SpeechServerFactory = std::function<std::unique_ptr<SpeechServer>()>;

// The voice an instance speaks with: the stored name when a voice of that
// exact name (case and all) is installed, else the fallback voice, else the
// first voice. A name listed twice counts at its last place.
int ChooseVoice(const SpeechServer& server, const QString& stored, const QStringList& fallbacks);

// The format index to select: the stored one when the instance has it,
// otherwise the default format (a hand-edited settings file must not cost
// the learner his speech).
int ChooseFormat(const SpeechServer& server, int stored);

// Gives both instances what the settings ask for ([TTS]): the shared format,
// each one's voice, volume, rate and pitch. A stored voice that is not
// installed falls back by language: the studied language's voice for
// WordSpeech and Mandarin for MeaningSpeech. Throws SpeechError.
void ConfigureSpeechEngines(SpeechServer& wordSpeech, SpeechServer& meaningSpeech,
                            const MainSettings& settings, int languageId);

// Makes and configures the two instances at start. When anything fails the
// learner is told "创建TTS语音引擎时发生错误！ 请重试! " and both instances
// are null.
SpeechEngines CreateSpeechEngines(const MainSettings& settings, int languageId, Prompter& prompter,
                                  const SpeechServerFactory& make);
