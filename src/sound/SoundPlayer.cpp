/*
 * Looks the path up whatever its case and plays the file as spelled on disk, turning any exception
 * from the player into false.
 */
#include "sound/SoundPlayer.h"

#include "common/FileLookup.h"

#include <exception>

bool PlaySoundFile(SoundPlayer& player, const QString& path) {
    const QString file = findFileNoCase(path);
    if (file.isEmpty())
        return false;
    try {
        player.play(file);
    } catch (const std::exception&) {
        return false;
    } catch (...) {
        return false;
    }
    return true;
}
