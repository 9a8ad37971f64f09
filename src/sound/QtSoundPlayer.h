#pragma once

#include "sound/SoundPlayer.h"

#include <QHash>
#include <QString>

class QAudioOutput;
class QMediaPlayer;
class QSoundEffect;

// The shared player on Qt Multimedia. The media player is made on the first
// play, so a run that plays nothing never loads the media back end. What the
// platform reports (no sound device, a file it cannot decode) is kept as the
// last error and otherwise ignored: playing never fails the program.
class QtSoundPlayer final : public SoundPlayer {
public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;
    QtSoundPlayer(const QtSoundPlayer&) = delete;
    QtSoundPlayer& operator=(const QtSoundPlayer&) = delete;

    void play(const QString& path) override;
    void stop() override;

    // The platform's last complaint, for diagnosis; empty when none.
    QString lastError() const { return m_lastError; }

private:
    void makePlayer();

    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_output = nullptr;
    QString m_lastError;
};

// The interface's effect sounds on QSoundEffect, from the data folder's
// "Sound" folder only (never the working folder), whatever the case of the
// folder's and the file's names. Each effect is loaded once and kept; playing
// an effect again restarts it.
class QtEffectPlayer final : public EffectPlayer {
public:
    // appDir is the data folder, ending in "/".
    explicit QtEffectPlayer(QString appDir);
    ~QtEffectPlayer() override;
    QtEffectPlayer(const QtEffectPlayer&) = delete;
    QtEffectPlayer& operator=(const QtEffectPlayer&) = delete;

    void playEffect(const QString& fileName) override;

    // The file an effect name plays, as spelled on disk; empty when there is
    // none. Only the name's last part counts ("sound\\Click.wav" is
    // "Click.wav"), so no name reaches outside the folder.
    QString effectFile(const QString& fileName) const;

private:
    QString m_appDir;
    QHash<QString, QSoundEffect*> m_effects;
};
