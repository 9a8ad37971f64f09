#include "sound/EspeakEngine.h"

#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QSysInfo>
#include <QtEndian>

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>

namespace {

// espeak-ng is loaded when speech is first needed, not when a program
// starts: the library brings some thirty others (sound servers, codecs) whose
// loading would slow every start of the program and of every command-line
// job, most of which never speak.
#define QUORVEL_ESPEAK_FUNCTIONS(F)                                                                \
    F(espeak_ng_GetStatusCodeMessage)                                                              \
    F(espeak_ng_InitializePath)                                                                    \
    F(espeak_ng_Initialize)                                                                        \
    F(espeak_ng_ClearErrorContext)                                                                 \
    F(espeak_ng_InitializeOutput)                                                                  \
    F(espeak_SetSynthCallback)                                                                     \
    F(espeak_ng_GetSampleRate)                                                                     \
    F(espeak_Info)                                                                                 \
    F(espeak_ListVoices)                                                                           \
    F(espeak_ng_SetVoiceByName)                                                                    \
    F(espeak_ng_SetParameter)                                                                      \
    F(espeak_ng_Synthesize)

struct EspeakApi {
#define QUORVEL_ESPEAK_POINTER(name) decltype(&::name) name = nullptr;
    QUORVEL_ESPEAK_FUNCTIONS(QUORVEL_ESPEAK_POINTER)
#undef QUORVEL_ESPEAK_POINTER
    QString error; // why the library could not be used; empty when it can
};

const EspeakApi& api() {
    static const EspeakApi loaded = [] {
        EspeakApi a;
        QLibrary library(QStringLiteral("espeak-ng"), 1);
        if (!library.load()) {
            library.setFileNameAndVersion(QStringLiteral("espeak-ng"), QString());
            if (!library.load()) {
                a.error =
                    QStringLiteral("espeak-ng is not installed: %1").arg(library.errorString());
                return a;
            }
        }
        // The library stays loaded for the life of the process.
#define QUORVEL_ESPEAK_RESOLVE(name)                                                               \
    a.name = reinterpret_cast<decltype(a.name)>(library.resolve(#name));                           \
    if (a.name == nullptr && a.error.isEmpty())                                                    \
        a.error = QStringLiteral("espeak-ng lacks %1").arg(QLatin1String(#name));
        QUORVEL_ESPEAK_FUNCTIONS(QUORVEL_ESPEAK_RESOLVE)
#undef QUORVEL_ESPEAK_RESOLVE
        return a;
    }();
    return loaded;
}

constexpr int kNormalRate = espeakRATE_NORMAL; // words a minute
// Samples come back in blocks of this many milliseconds: a cancelled
// synthesis stops within one block.
constexpr int kBlockMs = 100;

QString statusText(espeak_ng_STATUS status) {
    char buffer[256] = {};
    api().espeak_ng_GetStatusCodeMessage(status, buffer, sizeof buffer);
    return QString::fromLocal8Bit(buffer);
}

// Where the running synthesis puts its samples. Only one synthesis runs at a
// time (under the engine's lock), so one pointer does.
struct SynthesisSink {
    QByteArray samples;
    const SpeechCancel* cancel = nullptr;
};
SynthesisSink* g_sink = nullptr;

int onSamples(short* wav, int count, espeak_EVENT*) {
    if (g_sink == nullptr)
        return 0;
    if (wav != nullptr && count > 0)
        g_sink->samples.append(reinterpret_cast<const char*>(wav), qsizetype(count) * 2);
    // A non-zero answer makes espeak-ng abandon the rest of the text.
    return g_sink->cancel != nullptr && g_sink->cancel->cancelled() ? 1 : 0;
}

// espeak-ng reads a few control characters in the text as commands (0x01
// starts an embedded command that changes pitch, speed or volume): a word
// from the database must never change the settings.
QByteArray speakableText(const QString& text) {
    QString clean = text;
    for (QChar& c : clean) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
    }
    return clean.trimmed().toUtf8();
}

// espeak-ng starts and ends every text with silence whose length depends on
// what it said before; the caller's pauses come from elsewhere.
void trimSilence(QByteArray& samples) {
    const auto* s = reinterpret_cast<const qint16*>(samples.constData());
    qsizetype count = samples.size() / 2;
    qsizetype first = 0;
    while (first < count && s[first] == 0)
        ++first;
    while (count > first && s[count - 1] == 0)
        --count;
    samples = samples.mid(first * 2, (count - first) * 2);
}

} // namespace

int EspeakRate(int rate) {
    rate = std::clamp(rate, -10, 10);
    const double factor = rate < 0 ? std::pow(2.0, rate / 10.0) : std::pow(2.5, rate / 10.0);
    return std::clamp(int(std::lround(kNormalRate * factor)), int(espeakRATE_MINIMUM),
                      int(espeakRATE_MAXIMUM));
}

int EspeakPitch(int pitch) {
    return 50 + 5 * std::clamp(pitch, -10, 10);
}

int EspeakVolume(int volume) {
    return std::clamp(volume, 0, 100);
}

EspeakEngine& EspeakEngine::instance() {
    static EspeakEngine engine;
    if (!engine.m_error.isEmpty())
        throw SpeechError(engine.m_error);
    return engine;
}

EspeakEngine::EspeakEngine() {
    if (!api().error.isEmpty()) {
        m_error = api().error;
        return;
    }
    // espeak-ng sets LC_CTYPE to a UTF-8 locale here: its letter tests
    // need one, and the rest of the program does not depend on it.
    api().espeak_ng_InitializePath(nullptr);
    espeak_ng_ERROR_CONTEXT context = nullptr;
    espeak_ng_STATUS status = api().espeak_ng_Initialize(&context);
    if (status != ENS_OK) {
        m_error = QStringLiteral("espeak-ng cannot start: %1").arg(statusText(status));
        api().espeak_ng_ClearErrorContext(&context);
        return;
    }
    status = api().espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, kBlockMs, nullptr);
    if (status != ENS_OK) {
        m_error = QStringLiteral("espeak-ng cannot start: %1").arg(statusText(status));
        return;
    }
    api().espeak_SetSynthCallback(onSamples);
    m_sampleRate = api().espeak_ng_GetSampleRate();

    const char* dataPath = nullptr;
    api().espeak_Info(&dataPath);
    m_dataPath = dataPath != nullptr ? QFile::decodeName(dataPath) : QString();

    // A voice is known by its file name ("gmw/en-US" is "en-us"), which is
    // also what espeak-ng selects it by. MBROLA voices need a second
    // program that Quorvel does not install.
    const espeak_VOICE** list = api().espeak_ListVoices(nullptr);
    for (int i = 0; list != nullptr && list[i] != nullptr; ++i) {
        const QString identifier = QString::fromUtf8(list[i]->identifier);
        if (identifier.startsWith(QLatin1String("mb/")))
            continue;
        m_voices << identifier.mid(identifier.lastIndexOf(QLatin1Char('/')) + 1).toLower();
    }
    m_voices.sort();
    m_voices.removeDuplicates();
    if (m_voices.isEmpty())
        m_error = QStringLiteral("espeak-ng has no voices installed");
}

bool EspeakEngine::hasVoice(const QString& name) const {
    return std::binary_search(m_voices.cbegin(), m_voices.cend(), name);
}

void EspeakEngine::selectVoice(const SpeechSettings& settings) {
    if (!hasVoice(settings.voice))
        throw SpeechError(QStringLiteral("voice %1 is not installed").arg(settings.voice));
    QString name = settings.voice;
    if (!settings.variant.isEmpty()) {
        // espeak-ng ignores a variant it cannot find; we would rather say so.
        const bool plain = std::all_of(settings.variant.cbegin(), settings.variant.cend(),
                                       [](QChar c) { return c.isLetterOrNumber() || c == u'_'; });
        if (!plain ||
            !QFileInfo(m_dataPath + QStringLiteral("/voices/!v/") + settings.variant).isFile()) {
            throw SpeechError(
                QStringLiteral("voice variant %1 is not installed").arg(settings.variant));
        }
        name += QLatin1Char('+') + settings.variant;
    }
    // Loaded afresh every time, even when it is the voice of the synthesis
    // before (half a millisecond): loading resets the echo and the state the
    // generator keeps, so a word sounds the same after any other.
    const espeak_ng_STATUS status = api().espeak_ng_SetVoiceByName(name.toUtf8().constData());
    if (status != ENS_OK)
        throw SpeechError(QStringLiteral("voice %1: %2").arg(name, statusText(status)));
    // Every parameter, every time: the other speech server may have set its
    // own since our last synthesis.
    api().espeak_ng_SetParameter(espeakRATE, EspeakRate(settings.rate), 0);
    api().espeak_ng_SetParameter(espeakPITCH, EspeakPitch(settings.pitch), 0);
    api().espeak_ng_SetParameter(espeakVOLUME, EspeakVolume(settings.volume), 0);
    api().espeak_ng_SetParameter(espeakRANGE, 50, 0);
    api().espeak_ng_SetParameter(espeakWORDGAP, 0, 0);
}

PcmAudio EspeakEngine::synthesize(const QString& text, const SpeechSettings& settings,
                                  const SpeechCancel* cancel) {
    PcmAudio audio;
    audio.sampleRate = m_sampleRate;
    const QByteArray utf8 = speakableText(text);

    std::lock_guard lock(m_mutex);
    selectVoice(settings);
    if (utf8.isEmpty() || (cancel != nullptr && cancel->cancelled()))
        return audio;

    SynthesisSink sink;
    sink.cancel = cancel;
    g_sink = &sink;
    const espeak_ng_STATUS status =
        api().espeak_ng_Synthesize(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                                   espeakCHARS_UTF8, nullptr, nullptr);
    g_sink = nullptr;
    if (status == ENS_SPEECH_STOPPED || (cancel != nullptr && cancel->cancelled()))
        return audio;
    if (status != ENS_OK)
        throw SpeechError(QStringLiteral("speech synthesis failed: %1").arg(statusText(status)));

    trimSilence(sink.samples);
    if constexpr (QSysInfo::ByteOrder == QSysInfo::BigEndian) {
        auto* s = reinterpret_cast<qint16*>(sink.samples.data());
        for (qsizetype i = 0; i < sink.samples.size() / 2; ++i)
            s[i] = qToLittleEndian(s[i]);
    }
    audio.samples = std::move(sink.samples);
    return audio;
}
