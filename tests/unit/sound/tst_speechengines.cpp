/*
 * Checks CreateSpeechEngines, which builds the word and meaning speech servers from MainSettings
 * through a factory and reports failures through a prompter. Each test fills a MainSettings,
 * passes a FakePrompter and a factory from fakes(), and then reads back the servers' voice,
 * format, volume, rate and pitch, or the messages shown. storedVoices is table-driven: each row of
 * storedVoices_data pairs stored voice names and an installed voice list with the voices the two
 * servers are expected to select. The failure tests expect a throwing factory, or a server with no
 * voices, to leave both servers null and show exactly one message.
 */
#include "settings/MainSettings.h"
#include "sound/SpeechEngines.h"

#include "fakes/FakePrompter.h"
#include "fakes/FakeSound.h"

#include <QtTest>

namespace {

// The voices a machine with espeak-ng has, in its order, plus one that
// differs from an installed name only in case.
const QStringList kVoices = {QStringLiteral("cmn"),   QStringLiteral("cmn-latn-pinyin"),
                             QStringLiteral("de"),    QStringLiteral("en"),
                             QStringLiteral("en-us"), QStringLiteral("ja"),
                             QStringLiteral("ru"),    QStringLiteral("Ru-old")};

// There are four formats, so valid indices run from 0 to 3. formatOutsideTheListIsTheDefault
// expects index 2 whenever the stored index falls outside that range.
const QStringList kFormats = {
    QStringLiteral("8kBPS, 8kHz, Mono"), QStringLiteral("16kBPS, 11kHz, Mono"),
    QStringLiteral("32kBPS, 16kHz, Mono"), QStringLiteral("32kBPS, 22kHz, Mono")};

// Returns a factory that makes a new FakeSpeechServer on every call. The voice list is captured by
// value, so every server made during one CreateSpeechEngines call sees the same voices.
SpeechServerFactory fakes(QStringList voices = kVoices) {
    return [voices] { return std::make_unique<FakeSpeechServer>(voices, kFormats); };
}

// Looks up the name of the server's selected voice from its index.
QString voiceOf(const std::unique_ptr<SpeechServer>& server) {
    return server->VoiceName(server->selectedVoice());
}

} // namespace

class TestSpeechEngines : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storedVoices_data();
    void storedVoices();
    void settingsReachBothInstances();
    void formatOutsideTheListIsTheDefault();
    void failedCreationGoesOnWithoutSpeech();
};

// The columns are the language index passed to CreateSpeechEngines, the two stored voice names,
// the installed voices, and the names the word and meaning servers are expected to select.
void TestSpeechEngines::storedVoices_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("storedWord");
    QTest::addColumn<QString>("storedMeaning");
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("meaning");

    // A new learner's settings hold names no espeak-ng voice has.
    QTest::newRow("defaults, Russian") << 0 << "VoiceRus"
                                       << "VoiceChn" << kVoices << "ru"
                                       << "cmn-latn-pinyin";
    QTest::newRow("defaults, German") << 6 << "VoiceRus"
                                      << "VoiceChn" << kVoices << "de"
                                      << "cmn-latn-pinyin";
    QTest::newRow("defaults, Japanese") << 7 << "VoiceRus"
                                        << "VoiceChn" << kVoices << "ja"
                                        << "cmn-latn-pinyin";
    // Installed names are used as stored, even when they are not the
    // language's own voice.
    QTest::newRow("installed, Russian") << 0 << "en-us"
                                        << "ru" << kVoices << "en-us"
                                        << "ru";
    QTest::newRow("installed, English") << 1 << "en-us"
                                        << "cmn" << kVoices << "en-us"
                                        << "cmn";
    // Names are matched exactly: case counts.
    QTest::newRow("case differs, Russian") << 0 << "RU"
                                           << "CMN" << kVoices << "ru"
                                           << "cmn-latn-pinyin";
    // "Ru-old" is installed under exactly that name, so the word server keeps it. "ru-old" is not
    // installed, so the meaning server falls back to the pinyin voice.
    QTest::newRow("case differs, English") << 1 << "Ru-old"
                                           << "ru-old" << kVoices << "Ru-old"
                                           << "cmn-latn-pinyin";
    // An empty stored name counts as not installed, just like "klingon", so both servers fall
    // back.
    QTest::newRow("not installed, English") << 1 << "klingon"
                                            << "" << kVoices << "en"
                                            << "cmn-latn-pinyin";
    // An espeak-ng without the pinyin voice: plain Mandarin.
    QTest::newRow("no pinyin voice") << 0 << "VoiceRus"
                                     << "VoiceChn" << QStringList{"cmn", "en", "ru"} << "ru"
                                     << "cmn";
    // Neither the stored nor the language's voice: the first of the list.
    QTest::newRow("no fallback voice") << 0 << "VoiceRus"
                                       << "VoiceChn" << QStringList{"de", "en"} << "de"
                                       << "de";
}

// Only the two stored names are set, and every other setting keeps its MainSettings default. A
// successful creation must not show any message.
void TestSpeechEngines::storedVoices() {
    QFETCH(int, language);
    QFETCH(QString, storedWord);
    QFETCH(QString, storedMeaning);
    QFETCH(QStringList, voices);
    QFETCH(QString, word);
    QFETCH(QString, meaning);
    MainSettings settings;
    settings.RusTtsVoiceName = storedWord;
    settings.ChnTtsVoiceName = storedMeaning;
    FakePrompter prompter;
    const SpeechEngines engines = CreateSpeechEngines(settings, language, prompter, fakes(voices));
    QVERIFY(engines);
    QCOMPARE(voiceOf(engines.WordSpeech), word);
    QCOMPARE(voiceOf(engines.MeaningSpeech), meaning);
    QVERIFY(prompter.messages.isEmpty());
}

// Every field gets a non-default value, and the two servers get different values, so a value that
// is dropped or copied to the wrong server shows up as a mismatch.
void TestSpeechEngines::settingsReachBothInstances() {
    MainSettings settings;
    settings.WaveFormatIdx = 3;
    settings.EnVolume = 40;
    settings.EnRate = -3;
    settings.EnPitch = 7;
    settings.ChVolume = 90;
    settings.ChRate = 10;
    settings.ChPitch = -10;
    FakePrompter prompter;
    const SpeechEngines engines = CreateSpeechEngines(settings, 0, prompter, fakes());
    QVERIFY(engines);
    const SpeechServer& word = *engines.WordSpeech;
    const SpeechServer& meaning = *engines.MeaningSpeech;
    QCOMPARE(word.selectedFormat(), 3);
    QCOMPARE(meaning.selectedFormat(), 3);
    QCOMPARE((QList<int>{word.volume(), word.rate(), word.pitch()}), (QList<int>{40, -3, 7}));
    QCOMPARE((QList<int>{meaning.volume(), meaning.rate(), meaning.pitch()}),
             (QList<int>{90, 10, -10}));
}

// -1 is below the range and 4 is one past the last index of kFormats. Both, like 99, must give
// format 2, which is checked once by name on one server and once by index on the other.
void TestSpeechEngines::formatOutsideTheListIsTheDefault() {
    for (int stored : {-1, 4, 99}) {
        MainSettings settings;
        settings.WaveFormatIdx = stored;
        FakePrompter prompter;
        const SpeechEngines engines = CreateSpeechEngines(settings, 0, prompter, fakes());
        QVERIFY(engines);
        QCOMPARE(engines.WordSpeech->FormatName(), QStringLiteral("32kBPS, 16kHz, Mono"));
        QCOMPARE(engines.MeaningSpeech->selectedFormat(), 2);
    }
}

void TestSpeechEngines::failedCreationGoesOnWithoutSpeech() {
    // The first instance is made, the second fails: neither is kept.
    int made = 0;
    FakePrompter prompter;
    // The factory counts its calls in made. The first call returns a server, so creation gets
    // partway before the second call throws.
    const SpeechEngines engines = CreateSpeechEngines(
        MainSettings{}, 0, prompter, [&made]() -> std::unique_ptr<SpeechServer> {
            // made++ > 0 is false only on the first call, so every later call throws.
            if (made++ > 0)
                throw SpeechError(QStringLiteral("espeak-ng cannot start"));
            return std::make_unique<FakeSpeechServer>();
        });
    // The result converts to false, and both pointers must be empty, so the server made by the
    // first call is not kept either.
    QVERIFY(!engines);
    QVERIFY(!engines.WordSpeech);
    QVERIFY(!engines.MeaningSpeech);
    QCOMPARE(prompter.messages.size(), 1);
    QCOMPARE(prompter.messages.first().kind, QStringLiteral("error"));
    QCOMPARE(prompter.messages.first().caption, QStringLiteral("错误"));
    QCOMPARE(prompter.messages.first().text,
             QStringLiteral("创建TTS语音引擎时发生错误！ 请重试! "));

    // A server without voices fails at configuration the same way.
    FakePrompter second;
    // An empty voice list gives fake servers with no voices. Creation still returns a false result
    // and shows exactly one message.
    QVERIFY(!CreateSpeechEngines(MainSettings{}, 0, second, fakes(QStringList{})));
    QCOMPARE(second.messages.size(), 1);
}

QTEST_GUILESS_MAIN(TestSpeechEngines)
#include "tst_speechengines.moc"
