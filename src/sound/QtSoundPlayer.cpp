/*
 * Qt Multimedia implementations of the two players. QtSoundPlayer makes a single QMediaPlayer with
 * its QAudioOutput on the first play and reuses it, noting reported errors. QtEffectPlayer maps
 * effect names onto files in the data folder's Sound folder and keeps one QSoundEffect per file
 * found.
 */
#include "sound/QtSoundPlayer.h"

#include "common/FileLookup.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QUrl>

QtSoundPlayer::QtSoundPlayer() = default;

QtSoundPlayer::~QtSoundPlayer() {
    // The player goes before the audio output it was given.
    delete m_player;
    delete m_output;
}

void QtSoundPlayer::makePlayer() {
    m_output = new QAudioOutput;
    m_player = new QMediaPlayer;
    m_player->setAudioOutput(m_output);
    // Reported asynchronously from the media back end: noted, never thrown.
    QObject::connect(m_player, &QMediaPlayer::errorOccurred, m_player,
                     [this](QMediaPlayer::Error, const QString& text) { m_lastError = text; });
}

void QtSoundPlayer::play(const QString& path) {
    if (!m_player)
        makePlayer();
    // Cleared on each play, so lastError only speaks of the newest file.
    m_lastError.clear();
    // What was playing stops; the new file starts from its beginning.
    m_player->stop();
    m_player->setSource(QUrl::fromLocalFile(path));
    m_player->play();
}

void QtSoundPlayer::stop() {
    if (m_player)
        m_player->stop();
}

QtEffectPlayer::QtEffectPlayer(QString appDir) : m_appDir(std::move(appDir)) {
    if (!m_appDir.isEmpty() && !m_appDir.endsWith(QLatin1Char('/')))
        m_appDir += QLatin1Char('/');
}

QtEffectPlayer::~QtEffectPlayer() {
    qDeleteAll(m_effects);
}

QString QtEffectPlayer::effectFile(const QString& fileName) const {
    QString name = fileName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Only the part after the last slash is kept: "a/b/" becomes empty and is refused.
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    // An empty data folder is refused, so nothing is looked up in the working folder.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        m_appDir.isEmpty())
        return {};
    return findFileNoCase(m_appDir + QStringLiteral("Sound/") + name);
}

void QtEffectPlayer::playEffect(const QString& fileName) {
    const QString file = effectFile(fileName);
    if (file.isEmpty())
        return;
    // Keyed by the file as found, so names differing only in case share one effect. A new key
    // first yields a null entry, which is filled at once.
    QSoundEffect*& effect = m_effects[file];
    if (!effect) {
        effect = new QSoundEffect;
        effect->setSource(QUrl::fromLocalFile(file));
    }
    // Played at once; a sound still loading starts when it is loaded.
    effect->stop();
    effect->play();
}
