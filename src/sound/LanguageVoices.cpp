#include "sound/LanguageVoices.h"

#include "settings/Languages.h"

#include <array>

QString VoiceForLanguage(int languageId) {
    // In the order of the language table; Farsi is espeak-ng's Persian.
    static constexpr std::array<const char*, LanguageCount> kVoices = {
        "ru", "en", "es", "it", "pt", "fr", "de", "ja", "nl", "sv", "cs",
        "ko", "ar", "el", "uk", "be", "bg", "he", "da", "fi", "tr", "sq",
        "pl", "bs", "hr", "hu", "fa", "vi", "th", "id", "ms", "hi",
    };
    return QLatin1String(kVoices.at(size_t(IsKnownLanguage(languageId) ? languageId : 0)));
}
