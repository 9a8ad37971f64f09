/*
 * Reads and writes the video page's four sound choices as integers in the Video section of the
 * settings file.
 */
#include "video/VideoKeys.h"

#include "settings/IniFile.h"

namespace {
const QString kSection = QStringLiteral("Video");
}

// A missing key keeps the VideoKeys default, passed in as the fallback.
VideoKeys ReadVideoKeys(const IniFile& ini) {
    VideoKeys k;
    k.index = ini.readInteger(kSection, QStringLiteral("index"), k.index);
    k.FormatWav = ini.readInteger(kSection, QStringLiteral("FormatWav"), k.FormatWav);
    k.AudioInput = ini.readInteger(kSection, QStringLiteral("AudioInput"), k.AudioInput);
    k.AudioVolume = ini.readInteger(kSection, QStringLiteral("AudioVolume"), k.AudioVolume);
    return k;
}

bool WriteVideoKeys(IniFile& ini, const VideoKeys& k) {
    IniBurst burst(ini);
    bool ok = ini.writeInteger(kSection, QStringLiteral("index"), k.index);
    // The write comes before && ok, so one failed key does not stop the later ones from being
    // written; the burst's finish result also decides the return value.
    ok = ini.writeInteger(kSection, QStringLiteral("FormatWav"), k.FormatWav) && ok;
    ok = ini.writeInteger(kSection, QStringLiteral("AudioInput"), k.AudioInput) && ok;
    ok = ini.writeInteger(kSection, QStringLiteral("AudioVolume"), k.AudioVolume) && ok;
    return burst.finish() && ok;
}
