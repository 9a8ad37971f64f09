/*
 * Test doubles for sound: a player and an effect player that record the paths they get, and a
 * speech server that keeps voice, format, volume, rate and pitch as plain public fields, records
 * spoken and rendered texts, and can be told to throw. The onPlay and onSpeak hooks run only after
 * a call has been recorded, so a test can act at that moment of its own time line.
 */
#pragma once

#include "sound/SoundPlayer.h"
#include "sound/SpeechServer.h"

#include <QFile>
#include <QStringList>

#include <functional>
#include <stdexcept>

// Records what was played; fails on request.
class FakeSoundPlayer final : public SoundPlayer {
public:
    void play(const QString& path) override {
        // failNext fails exactly one play: it is cleared before the throw, and the failed path is
        // not added to played.
        if (failNext) {
            failNext = false;
            throw std::runtime_error("player failed");
        }
        played << path;
        if (onPlay)
            onPlay(path);
    }
    // Only counts the stop; played keeps its paths.
    void stop() override { ++stops; }

    QStringList played;
    // Called after each recorded play (a test's time line).
    std::function<void(const QString&)> onPlay;
    int stops = 0;
    bool failNext = false;
};

class FakeEffectPlayer final : public EffectPlayer {
public:
    void playEffect(const QString& fileName) override { played << fileName; }
    QStringList played;
};

// A speech server that records what it is asked: spoken texts, stops and
// rendered files (written as a few bytes so that their existence shows).
class FakeSpeechServer final : public SpeechServer {
public:
    // By default two voices and three formats, with index 0 of each selected.
    explicit FakeSpeechServer(QStringList voiceNames = {QStringLiteral("ru"),
                                                        QStringLiteral("cmn")},
                              QStringList formatNames = {QStringLiteral("8kBPS, 8kHz, Mono"),
                                                         QStringLiteral("16kBPS, 11kHz, Mono"),
                                                         QStringLiteral("32kBPS, 16kHz, Mono")})
        : voices(std::move(voiceNames)), formats(std::move(formatNames)) {}

    int VoiceCount() const override { return int(voices.size()); }
    QString VoiceName(int index) const override { return voices.value(index); }
    void SelectVoice(int index) override {
        // An index outside the list throws and leaves the current selection as it was.
        if (index < 0 || index >= voices.size())
            throw SpeechError(QStringLiteral("no voice %1").arg(index));
        voice = index;
    }
    int selectedVoice() const override { return voice; }
    int FormatCount() const override { return int(formats.size()); }
    void SelectFormat(int index) override {
        if (index < 0 || index >= formats.size())
            throw SpeechError(QStringLiteral("no format %1").arg(index));
        format = index;
    }
    int selectedFormat() const override { return format; }
    // QStringList::value gives an empty string past the end, so a format field set directly out of
    // range yields an empty name.
    QString FormatName() const override { return formats.value(format); }
    // Values are clamped: volume to 0..100, rate and pitch to -10..10; setRate(15) stores 10 and
    // setVolume(-5) stores 0.
    void setVolume(int v) override { vol = qBound(0, v, 100); }
    void setRate(int r) override { rt = qBound(-10, r, 10); }
    void setPitch(int p) override { pt = qBound(-10, p, 10); }
    int volume() const override { return vol; }
    int rate() const override { return rt; }
    int pitch() const override { return pt; }
    void Speak(const QString& text) override {
        if (failSpeak)
            throw SpeechError(QStringLiteral("engine failed"));
        spoken << text;
        if (onSpeak)
            onSpeak(text);
    }
    void Stop() override { ++stops; }
    void SpeakToFile(const QString& text, const QString& path) override {
        // failFiles throws before the text is recorded; otherwise the text is recorded first, so a
        // path that cannot be opened still leaves its text in rendered.
        if (failFiles)
            throw SpeechError(QStringLiteral("cannot write %1").arg(path));
        rendered << text;
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            throw SpeechError(QStringLiteral("cannot write %1").arg(path));
        // The bytes written only matter in that the file exists and is not empty.
        f.write("fake mp3");
    }

    QStringList voices;
    QStringList formats;
    int voice = 0;
    int format = 0;
    int vol = 100;
    int rt = 0;
    int pt = 0;
    QStringList spoken;
    // Called after each recorded Speak (a test's time line).
    std::function<void(const QString&)> onSpeak;
    QStringList rendered;
    int stops = 0;
    bool failSpeak = false;
    bool failFiles = false;
};
