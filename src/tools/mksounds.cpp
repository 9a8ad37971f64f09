// Makes the sounds every new data folder gets, under OUT/Sound:
//
//   blank/Blank0.mp3 ... Blank5.mp3  silence of 0.5, 1, 2, 3, 4 and 5 s, untagged
//                                    (the exports join them whole)
//   blank/Logo.mp3                   "Quorvel 澜舟", ending in its ID3v1 tag (the
//                                    exports open with the logo without its tag and
//                                    close each finished file with the tag)
//   *.wav                            the interface's effect sounds
//   SpellM/*.mp3, SpellF/*.mp3       the spelling letters of the table given,
//                                    male and female voice, untagged
//
// Speech comes from espeak-ng and LAME through the program's own speech code;
// the effects are synthesised here. Every MP3 is in the default speech format,
// so that the exports can join them with speech files frame to frame. A file
// whose bytes would not change is not written again, so that a rebuild of the
// tool does not make everything that embeds the sounds rebuild too.
#include "sound/EspeakEngine.h"
#include "sound/Mp3Encoder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Effect synthesis: mono samples in -1 ... 1 at one rate, built from small pure
// functions and mixed; each effect is faded in and out so that it starts and
// stops without a click, and brought to a common peak well below full scale.

constexpr int kEffectRate = 22050;
constexpr double kTwoPi = 2 * std::numbers::pi;
using Samples = std::vector<double>;

int sampleCount(double seconds) {
    return int(std::lround(seconds * kEffectRate));
}

// Raised-cosine fades at both ends.
Samples faded(Samples s, double inSeconds, double outSeconds) {
    const size_t in = std::min(s.size(), size_t(sampleCount(inSeconds)));
    const size_t out = std::min(s.size(), size_t(sampleCount(outSeconds)));
    for (size_t i = 0; i < in; ++i)
        s[i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * double(i) / double(in));
    for (size_t i = 0; i < out; ++i)
        s[s.size() - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * double(i) / double(out));
    return s;
}

// One partial of a tone: a multiple of the fundamental, its loudness, and how
// much faster than the fundamental it dies away (high partials of a bell or a
// plucked string fade first).
struct Partial {
    double ratio;
    double gain;
    double extraDecay = 0; // per second
};

// A struck tone (bell, chime, wood): sharp attack, exponential decay of
// `decay` per second, lasting `seconds`.
Samples struck(double frequency, double seconds, double decay,
               const std::vector<Partial>& partials) {
    Samples out(size_t(sampleCount(seconds)), 0.0);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kEffectRate;
        double v = 0;
        for (const Partial& p : partials) {
            if (frequency * p.ratio >= kEffectRate / 2.0)
                continue; // above what the rate can carry: it would fold back as noise
            v += p.gain * std::exp(-(decay + p.extraDecay) * t) *
                 std::sin(kTwoPi * frequency * p.ratio * t);
        }
        out[i] = v;
    }
    // A real strike is not a step: a couple of milliseconds up, and a short
    // fade where the tone is cut off.
    return faded(std::move(out), 0.002, 0.012);
}

// A held tone (brass, reed): the partials at constant strength under an
// attack-sustain-release envelope, with a slow, shallow vibrato.
Samples held(double frequency, double seconds, double attack, double release,
             const std::vector<Partial>& partials, double vibratoDepth = 0) {
    Samples out(size_t(sampleCount(seconds)), 0.0);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kEffectRate;
        const double f = frequency * (1 + vibratoDepth * std::sin(kTwoPi * 5.5 * t));
        phase += kTwoPi * f / kEffectRate;
        double v = 0;
        for (const Partial& p : partials) {
            if (frequency * p.ratio < kEffectRate / 2.0)
                v += p.gain * std::sin(phase * p.ratio);
        }
        const double rise = std::min(1.0, t / attack);
        const double fall = std::min(1.0, (seconds - t) / release);
        out[i] = v * std::max(0.0, std::min(rise, fall));
    }
    return out;
}

// A sine whose pitch glides from `from` to `to` Hz along an exponential
// curve (a glide that sounds even to the ear), dying away at `decay` per
// second after a short attack.
Samples glide(double from, double to, double seconds, double decay, double attack = 0.004) {
    Samples out(size_t(sampleCount(seconds)), 0.0);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kEffectRate;
        const double f = from * std::pow(to / from, t / seconds);
        phase += kTwoPi * f / kEffectRate;
        out[i] = std::exp(-decay * t) * std::sin(phase);
    }
    return faded(std::move(out), attack, 0.012);
}

// Soft noise: white noise from a fixed seed (the same file every build)
// through a two-pole low-pass at `cutoff` Hz, swelling and fading.
Samples swish(double seconds, double cutoff) {
    Samples out(size_t(sampleCount(seconds)), 0.0);
    std::uint32_t state = 0x51A7E5u;
    const double a = std::exp(-kTwoPi * cutoff / kEffectRate);
    double low1 = 0;
    double low = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        const double white = double(state >> 8) / double(1u << 23) - 1.0;
        // Two poles: one lets too much hiss through.
        low1 = (1 - a) * white + a * low1;
        low = (1 - a) * low1 + a * low;
        const double x = double(i) / double(out.size());
        out[i] = low * std::sin(std::numbers::pi * x); // swell and fade
    }
    return out;
}

// Adds `part` into `into` at `at` seconds, scaled by gain; `into` grows as needed.
void mixAt(Samples& into, const Samples& part, double at, double gain = 1.0) {
    const size_t start = size_t(sampleCount(at));
    if (into.size() < start + part.size())
        into.resize(start + part.size(), 0.0);
    for (size_t i = 0; i < part.size(); ++i)
        into[start + i] += gain * part[i];
}

// Scaled so that the loudest sample is `peak` (of full scale).
Samples normalized(Samples s, double peak) {
    double top = 0;
    for (double v : s)
        top = std::max(top, std::abs(v));
    if (top > 0) {
        for (double& v : s)
            v *= peak / top;
    }
    return s;
}

// Every effect ends the same way: faded, at about -4 dBFS.
Samples finished(Samples s, double peak = 0.63) {
    return normalized(faded(std::move(s), 0.003, 0.02), peak);
}

double note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

const std::vector<Partial> kBell = {{1, 1.0}, {2.0, 0.35, 4}, {3.0, 0.12, 8}, {4.2, 0.05, 14}};
const std::vector<Partial> kGlass = {{1, 1.0}, {2.76, 0.18, 10}, {5.4, 0.06, 20}};
const std::vector<Partial> kBrass = {{1, 1.0}, {2, 0.55}, {3, 0.35}, {4, 0.2}, {5, 0.1}, {6, 0.05}};
const std::vector<Partial> kHollow = {{1, 1.0}, {3, 0.25}, {5, 0.08}};
const std::vector<Partial> kBuzz = {{1, 1.0},  {2, 0.5},  {3, 0.45}, {4, 0.3},
                                    {5, 0.25}, {6, 0.15}, {7, 0.12}, {9, 0.07}};

// A learning level was saved: two quick rising glass notes, a small "done".
Samples setLearnLevelEffect() {
    Samples s;
    mixAt(s, struck(note(19), 0.30, 9, kGlass), 0.0);        // E6
    mixAt(s, struck(note(26), 0.38, 8, kGlass), 0.085, 0.9); // B6
    return finished(std::move(s), 0.55);
}

// Saving a level failed: a dull, low bump that falls.
Samples bSoundEffect() {
    Samples s;
    mixAt(s, glide(210, 120, 0.30, 9, 0.006), 0.0);
    mixAt(s, glide(420, 240, 0.30, 18, 0.006), 0.0, 0.25);
    return finished(std::move(s));
}

// A picture was chosen: a bright rising "bloop".
Samples selectImageEffect() {
    Samples s;
    mixAt(s, glide(520, 1560, 0.16, 6), 0.0);
    mixAt(s, glide(1040, 3120, 0.16, 14), 0.0, 0.15);
    mixAt(s, struck(1568, 0.12, 30, kGlass), 0.14, 0.5);
    return finished(std::move(s), 0.55);
}

// A picture was removed: a falling glide over a soft swish, as if blown away.
Samples removeImageEffect() {
    Samples s;
    mixAt(s, glide(1300, 360, 0.24, 6), 0.0);
    mixAt(s, swish(0.26, 1800), 0.0, 0.6);
    return finished(std::move(s), 0.55);
}

// An export finished: a bell arpeggio up the major chord, the last note ringing.
Samples completeEffect() {
    Samples s;
    const int steps[] = {3, 7, 10, 15}; // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        const double length = i == 3 ? 0.85 : 0.5;
        mixAt(s, struck(note(steps[i]), length, i == 3 ? 4.5 : 7, kBell), 0.11 * i,
              i == 3 ? 1.0 : 0.8);
    }
    return finished(std::move(s));
}

// The matching game was won: a short brass fanfare, ta-ta-ta-taaa, closing on
// the major chord.
Samples victoryEffect() {
    Samples s;
    const double g4 = note(-2), c5 = note(3), e5 = note(7), g5 = note(10);
    for (int i = 0; i < 3; ++i)
        mixAt(s, held(g4, 0.11, 0.012, 0.03, kBrass), 0.13 * i, 0.8);
    mixAt(s, held(c5, 0.95, 0.02, 0.35, kBrass, 0.004), 0.39);
    mixAt(s, held(e5, 0.85, 0.03, 0.35, kBrass, 0.004), 0.49, 0.55);
    mixAt(s, held(g5, 0.75, 0.03, 0.35, kBrass, 0.004), 0.59, 0.45);
    mixAt(s, struck(note(15), 0.7, 5, kBell), 0.39, 0.35); // a bell on top of the chord
    return finished(std::move(s), 0.6);
}

// A card was clicked: a short, dry wood tick.
Samples clickEffect() {
    Samples s;
    mixAt(s, struck(1750, 0.1, 55, {{1, 1.0}, {1.58, 0.5, 20}, {2.9, 0.2, 40}}), 0.0);
    return finished(std::move(s), 0.5);
}

// A wrong match: two soft hollow notes falling a minor third, "uh-oh".
Samples wrongEffect() {
    Samples s;
    mixAt(s, held(note(-5), 0.17, 0.01, 0.05, kHollow), 0.0);        // E4
    mixAt(s, held(note(-8), 0.26, 0.01, 0.14, kHollow), 0.19, 0.95); // C#4
    // Held tones sound louder than struck ones of the same peak.
    return finished(std::move(s), 0.32);
}

// An error: two short buzzes, low and rough, plainly not a tune.
Samples errorEffect() {
    Samples s;
    mixAt(s, held(150, 0.13, 0.008, 0.03, kBuzz), 0.0);
    mixAt(s, held(150, 0.13, 0.008, 0.03, kBuzz), 0.18);
    return finished(std::move(s), 0.5);
}

// A water drop: a resonance whose pitch shoots up as the bubble closes, and a
// smaller, higher one after it.
Samples waterEffect() {
    Samples s;
    mixAt(s, glide(380, 1350, 0.11, 26, 0.002), 0.0);
    mixAt(s, glide(650, 1900, 0.09, 34, 0.002), 0.14, 0.45);
    return finished(std::move(s), 0.6);
}

// The effect's file as QSoundEffect and the platforms' wave players read it:
// RIFF/WAVE, PCM, 16 bits, mono.
QByteArray wavFile(const Samples& s) {
    const auto dataBytes = quint32(s.size() * 2);
    QByteArray out;
    out.reserve(44 + qsizetype(dataBytes));
    auto u32 = [&](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    auto u16 = [&](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    out.append("RIFF", 4);
    u32(36 + dataBytes);
    out.append("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(kEffectRate);
    u32(kEffectRate * 2); // bytes a second
    u16(2);               // bytes a sample
    u16(16);
    out.append("data", 4);
    u32(dataBytes);
    for (double v : s)
        u16(quint16(qint16(std::lround(std::clamp(v, -1.0, 1.0) * 32767))));
    return out;
}

struct Effect {
    const char* fileName;
    Samples (*make)();
};

const Effect kEffects[] = {
    {"SetLearnLevel.wav", setLearnLevelEffect},
    {"BSound.wav", bSoundEffect},
    {"SelectImage.wav", selectImageEffect},
    {"RemoveImage.wav", removeImageEffect},
    {"Complete.wav", completeEffect},
    {"Victory.wav", victoryEffect},
    {"Click.wav", clickEffect},
    {"wrong.wav", wrongEffect},
    {"error.wav", errorEffect},
    {"Water.wav", waterEffect},
};

// ---------------------------------------------------------------------------
// Speech.

PcmAudio silence(int sampleRate, int ms) {
    PcmAudio audio;
    audio.sampleRate = sampleRate;
    audio.samples = QByteArray(qsizetype(sampleRate) * ms / 1000 * 2, '\0');
    return audio;
}

PcmAudio joined(const std::vector<PcmAudio>& parts) {
    PcmAudio audio;
    for (const PcmAudio& part : parts) {
        audio.sampleRate = part.sampleRate;
        audio.samples += part.samples;
    }
    return audio;
}

PcmAudio say(const QString& text, const QString& voice, const QString& variant = {}) {
    PcmAudio audio = EspeakEngine::instance().synthesize(text, SpeechSettings{voice, variant});
    if (audio.samples.isEmpty())
        throw SpeechError(QStringLiteral("%1 said nothing for \"%2\"").arg(voice, text));
    return audio;
}

struct Letter {
    QString fileName; // without ".mp3"
    QString voice;
    QString text;
};

// The spelling table: name, voice and text separated by tabs; blank lines and
// lines starting with "#" do not count.
std::vector<Letter> readLetters(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SpeechError(QStringLiteral("cannot read %1").arg(path));
    QStringDecoder decoder(QStringConverter::Utf8);
    const QString text = decoder.decode(file.readAll());
    if (decoder.hasError())
        throw SpeechError(QStringLiteral("%1 is not UTF-8").arg(path));
    std::vector<Letter> letters;
    int lineNumber = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        ++lineNumber;
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = trimmed.split(QLatin1Char('\t'));
        if (fields.size() != 3 || fields.at(0).isEmpty() || fields.at(2).isEmpty() ||
            fields.at(0) != fields.at(0).toLower())
            throw SpeechError(QStringLiteral("%1:%2: expected lower-case name, voice and text")
                                  .arg(path)
                                  .arg(lineNumber));
        letters.push_back({fields.at(0), fields.at(1), fields.at(2)});
    }
    return letters;
}

// The two spelling voices: the folder and the espeak-ng variant.
struct SpellingVoice {
    const char* folder;
    const char* variant;
};
const SpellingVoice kSpellingVoices[] = {{"SpellM", "m3"}, {"SpellF", "f3"}};

// The letters are joined one after the other, whole: a short pause after
// each keeps a spelled word from running together.
constexpr int kLetterPauseMs = 120;

// ---------------------------------------------------------------------------

int g_written = 0;
int g_unchanged = 0;

void writeIfChanged(const QString& path, const QByteArray& data) {
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.size() == data.size() &&
        existing.readAll() == data) {
        ++g_unchanged;
        return;
    }
    existing.close();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        throw SpeechError(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    ++g_written;
}

void makeFolder(const QString& path) {
    if (!QDir().mkpath(path))
        throw SpeechError(QStringLiteral("cannot make the folder %1").arg(path));
}

void makeSounds(const QString& outDir, const QString& lettersPath) {
    const QString sound = outDir + QStringLiteral("/Sound/");
    const QString blank = sound + QStringLiteral("blank/");
    makeFolder(blank);

    // The pause files: "Blank0" is half a second, "BlankN" N seconds.
    const int pauses[] = {500, 1000, 2000, 3000, 4000, 5000};
    for (int i = 0; i < 6; ++i) {
        writeIfChanged(blank + QStringLiteral("Blank%1.mp3").arg(i),
                       EncodeSilenceMp3(pauses[i], DefaultMp3Format, false));
    }

    for (const Effect& effect : kEffects)
        writeIfChanged(sound + QLatin1String(effect.fileName), wavFile(effect.make()));

    // The logo: the name in English, then the Chinese name in Mandarin. The
    // plain "cmn" voice reads Chinese characters as pinyin spelled out in
    // English ("lan two"); the pinyin voice says them in Mandarin.
    EspeakEngine& engine = EspeakEngine::instance();
    const int rate = engine.sampleRate();
    const PcmAudio logo =
        joined({silence(rate, 80), say(QStringLiteral("Quorvel"), QStringLiteral("en-us")),
                silence(rate, 160), say(QStringLiteral("澜舟"), QStringLiteral("cmn-latn-pinyin")),
                silence(rate, 300)});
    writeIfChanged(blank + QStringLiteral("Logo.mp3"),
                   EncodeMp3(logo, DefaultMp3Format, QStringLiteral("Quorvel 澜舟")));

    const std::vector<Letter> letters = readLetters(lettersPath);
    const PcmAudio pause = silence(rate, kLetterPauseMs);
    for (const SpellingVoice& voice : kSpellingVoices) {
        const QString folder = sound + QLatin1String(voice.folder) + QLatin1Char('/');
        makeFolder(folder);
        for (const Letter& letter : letters) {
            const PcmAudio audio =
                joined({say(letter.text, letter.voice, QLatin1String(voice.variant)), pause});
            // Letters are joined whole: the tag EncodeMp3 ends with is cut off.
            writeIfChanged(folder + letter.fileName + QStringLiteral(".mp3"),
                           EncodeMp3(audio, DefaultMp3Format, letter.text).chopped(128));
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int o = int(args.indexOf(QStringLiteral("--out")));
    const int l = int(args.indexOf(QStringLiteral("--letters")));
    if (o < 0 || l < 0 || o + 1 >= args.size() || l + 1 >= args.size()) {
        std::fprintf(stderr, "usage: quorvel-mksounds --letters FILE --out DIR\n");
        return 2;
    }
    try {
        makeSounds(args.at(o + 1), args.at(l + 1));
    } catch (const SpeechError& e) {
        std::fprintf(stderr, "quorvel-mksounds: %s\n", e.what());
        return 1;
    }
    std::printf("quorvel-mksounds: %d files written, %d unchanged\n", g_written, g_unchanged);
    return 0;
}
