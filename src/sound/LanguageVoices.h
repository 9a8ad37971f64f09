#pragma once

#include <QString>

// The espeak-ng voice that speaks a studied language (settings LanguageId,
// see Languages()): "ru" for Russian (0), "en" for English (1), "ja" for
// Japanese (7) ... An id outside the table gives Russian's voice. Whether
// the voice is installed is EspeakEngine's to say.
QString VoiceForLanguage(int languageId);

// The voice that reads Chinese meanings.
inline QString MandarinVoice() {
    return QStringLiteral("cmn");
}
