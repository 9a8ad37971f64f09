#pragma once

#include <QString>

// The one audio player the windows share for recordings (MP3, WAV): playing
// a file stops the one before. Playing returns at once; nothing waits for
// the end of a sound.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts playing the file. Throws std::runtime_error when the player
    // itself fails; a file the platform cannot decode is no error here.
    virtual void play(const QString& path) = 0;
    virtual void stop() = 0;
};

// Plays path on player: false when the file does not exist or the player
// failed, true otherwise (also when the platform could not play the file).
bool PlaySoundFile(SoundPlayer& player, const QString& path);

// The interface's short effect sounds, by file name in the data folder's
// "Sound" folder ("SetLearnLevel.wav", "Click.wav"), found whatever the case
// of folder and name. Played at once, overlapping nothing of their own kind;
// a missing file or a machine without sound plays nothing.
class EffectPlayer {
public:
    virtual ~EffectPlayer() = default;
    virtual void playEffect(const QString& fileName) = 0;
};
