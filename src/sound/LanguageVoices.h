#pragma once

#include <QString>
#include <QStringList>

// The espeak-ng voice that speaks a studied language (settings LanguageId,
// see Languages()): "ru" for Russian (0), "en" for English (1), "ja" for
// Japanese (7) ... An id outside the table gives Russian's voice. Whether
// the voice is installed is EspeakEngine's to say.
QString VoiceForLanguage(int languageId);

// The voices that read Chinese meanings, best first. espeak-ng's plain
// "cmn" voice turns characters into tone-numbered pinyin and then reads that
// as English ("da three" for 打); the pinyin voice reads the same pinyin as
// Mandarin. "cmn" stays as the fallback for an espeak-ng without it.
inline QStringList MandarinVoices() {
    return {QStringLiteral("cmn-latn-pinyin"), QStringLiteral("cmn")};
}
