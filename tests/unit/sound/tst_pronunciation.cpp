/*
 * Unit tests for pronunciation: how speech and meaning check boxes combine into a mode, how native
 * meanings are shortened by find-and-replace rules read from an INI file, how sound and effect
 * files are looked up, and how words and meanings are timed in sequence. Most timing tests build a
 * Rig, which connects a Pronunciation to fake timers, a fake player and two fake voices, and logs
 * each play or speech with the fake clock's time. Pronunciation steps store how long they should
 * last in the sound timer's interval, so tests check that interval after a call. Advancing the
 * fake clock drives a whole sequence, and an AutoPlayController is hooked in to check that the
 * next word follows when a sequence ends.
 */
#include "common/Prompter.h"
#include "fakes/FakeSound.h"
#include "fakes/FakeTimers.h"
#include "fakes/TestPaths.h"
#include "learning/AutoPlay.h"
#include "settings/AppState.h"
#include "settings/IniFile.h"
#include "sound/MeaningRules.h"
#include "sound/Mp3Info.h"
#include "sound/Pronunciation.h"
#include "sound/QtSoundPlayer.h"
#include "sound/SoundKey.h"
#include "sound/TtsMode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

const QString kRecording = QStringLiteral("cbr32_16k_mono.mp3"); // 2088 ms
// Expected intervals for the recording are the step time plus this value, e.g. 3000 + 2088 = 5088.
constexpr int kRecordingMs = 2088;

// A data folder with recordings, the current-word record and a pronunciation
// on fake timers, player and voices. Events of the player and the voices are
// logged with the fake clock's time.
struct Rig {
    QTemporaryDir dir;
    QString audio;
    QString meanings;
    FakeTimerFactory timers;
    // The timer factory is declared before this timer, and this timer before p, so both exist when
    // p is built; reordering these members would hand p a dangling reference.
    std::unique_ptr<Timer> soundTimer = timers.createTimer(QStringLiteral("Sound_Timer"));
    TJanWord word;
    FakeSoundPlayer player;
    FakeSpeechServer wordVoice;
    FakeSpeechServer meaningVoice;
    StderrPrompter prompter;
    // Constructed after word and soundTimer because it is given references to both.
    Pronunciation p{word, *soundTimer};
    QStringList log;

    Rig() {
        audio = dir.path() + QStringLiteral("/WordAudio/");
        meanings = dir.path() + QStringLiteral("/WordMean/");
        QDir().mkpath(audio);
        QDir().mkpath(meanings);
        word.AudioDirectory = audio;
        word.MeanDirectory = meanings;
        p.setPlayer(&player);
        p.setSpeech(&wordVoice, &meaningVoice);
        // Durations are measured from the real MP3 file, so a recorded step lasts step time plus
        // the file's real length.
        p.setDurationFunction(
            [this](const QString& path) { return Mp3DurationMs(path, prompter); });
        player.onPlay = [this](const QString& path) {
            log << QStringLiteral("%1 play %2").arg(timers.now()).arg(QFileInfo(path).fileName());
        };
        wordVoice.onSpeak = [this](const QString& text) {
            log << QStringLiteral("%1 word %2").arg(timers.now()).arg(text);
        };
        meaningVoice.onSpeak = [this](const QString& text) {
            log << QStringLiteral("%1 meaning %2").arg(timers.now()).arg(text);
        };
    }
    // A recording under its folder key, as the shipped folders hold them.
    void record(const QString& w) {
        const QString key = WordSoundKey(w);
        // Recordings go into a subfolder named after the first character of the word's sound key,
        // e.g. "<audio>/к/кот.mp3".
        QDir().mkpath(audio + key.left(1));
        QFile::copy(fixturePath(QStringLiteral("mp3/") + kRecording),
                    audio + key.left(1) + QLatin1Char('/') + key + QStringLiteral(".mp3"));
    }
    void show(const QString& w, const QString& meaning = {}) {
        word.Word = w;
        word.WordSoundKey = WordSoundKey(w);
        word.SoundFolderKey = SoundFolderKey(0, w, QString());
        word.NativeMeanings = meaning;
        // Cleared so stored file names from the previously shown word do not carry over to this
        // one.
        word.WaveFileName.clear();
        word.MeanFileName.clear();
    }
    PronunciationOptions options(TtsBoxes tts, MeaningBoxes meaning = {}) const {
        PronunciationOptions o;
        o.tts = tts;
        o.meaning = meaning;
        // Every expected interval starts from this 3000 ms; spoken steps add pauseTime (10 ms) per
        // character on top of the voice's per-character time.
        o.stepTimeMs = 3000;
        o.pauseTime = 10;
        return o;
    }
    int interval() const { return soundTimer->interval(); }
};

// A tiny mono 16-bit WAV of a few milliseconds.
QByteArray tinyWav() {
    // 400 samples at 8000 Hz make 50 ms of silence: 800 data bytes after a 44-byte header.
    const int samples = 400;
    const int rate = 8000;
    QByteArray data(samples * 2, '\0');
    QByteArray wav;
    auto u32 = [&wav](quint32 v) {
        v = qToLittleEndian(v);
        wav.append(reinterpret_cast<const char*>(&v), 4);
    };
    auto u16 = [&wav](quint16 v) {
        v = qToLittleEndian(v);
        wav.append(reinterpret_cast<const char*>(&v), 2);
    };
    wav.append("RIFF");
    // The RIFF size counts everything after this field: 36 header bytes plus the 800 data bytes,
    // 836 in all.
    u32(36 + data.size());
    wav.append("WAVEfmt ");
    u32(16);
    // Format 1 (PCM) and one channel; the byte rate below is 8000 × 2 and the block align is 2
    // bytes for 16-bit mono.
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    wav.append("data");
    u32(data.size());
    return wav + data;
}

} // namespace

// QtTest calls each private slot as a test, and each slot ending in _data supplies the rows for
// the slot of the same name without that ending.
class TstPronunciation : public QObject {
    Q_OBJECT

private slots:
    void ttsMode_data();
    void ttsMode();
    void ttsBoxClicks_data();
    void ttsBoxClicks();
    void meaningBoxClicks_data();
    void meaningBoxClicks();
    void soundNeedsAMode_data();
    void soundNeedsAMode();

    void shortMeaning_data();
    void shortMeaning();
    void loadMeaningRules();

    void playSoundFile();
    void effectFilesComeFromTheSoundFolder();
    void qtPlayersFailQuietly();

    void wordAndShortMeaningTwiceThenAutoPlayGoesOn();
    void startWordSound_data();
    void startWordSound();
    void playWord_data();
    void playWord();
    void recordingGivesStepTimePlusItsDuration();
    void recordedMeaning();
    void fullMeaningWinsAndEmptyMeaningIsSilent();
    void speechFailuresAreSwallowed();
    void foundWordIsPronouncedOnceWithoutTimer();
};

void TstPronunciation::ttsMode_data() {
    QTest::addColumn<bool>("never");
    QTest::addColumn<bool>("fallback");
    QTest::addColumn<bool>("only");
    QTest::addColumn<int>("mode");
    QTest::newRow("none") << false << false << false << int(TtsOff);
    QTest::newRow("never") << true << false << false << int(TtsNever);
    QTest::newRow("fallback") << false << true << false << int(TtsFallback);
    QTest::newRow("only") << false << false << true << int(TtsOnly);
    // With several boxes ticked the mode follows the last one in the order never, fallback, only.
    QTest::newRow("never and fallback: the later wins")
        << true << true << false << int(TtsFallback);
    QTest::newRow("all three: the last wins") << true << true << true << int(TtsOnly);
}

void TstPronunciation::ttsMode() {
    QFETCH(bool, never);
    QFETCH(bool, fallback);
    QFETCH(bool, only);
    QFETCH(int, mode);
    QCOMPARE(int(WorkOutTtsMode({never, fallback, only})), mode);
}

void TstPronunciation::ttsBoxClicks_data() {
    QTest::addColumn<QString>("before"); // never, fallback, only as 0/1
    QTest::addColumn<int>("clicked");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("mode");
    // The before and after strings hold never, fallback and only as '0' or '1'; clicked is the
    // box's index, 0 to 2.
    QTest::newRow("ticking only clears the others") << "110" << 2 << true << "001" << int(TtsOnly);
    QTest::newRow("clearing only leaves all clear") << "001" << 2 << false << "000" << int(TtsOff);
    QTest::newRow("ticking never clears fallback") << "010" << 0 << true << "100" << int(TtsNever);
    QTest::newRow("clearing one leaves the others")
        << "110" << 0 << false << "010" << int(TtsFallback);
}

void TstPronunciation::ttsBoxClicks() {
    QFETCH(QString, before);
    QFETCH(int, clicked);
    QFETCH(bool, ticked);
    QFETCH(QString, after);
    QFETCH(int, mode);
    auto boxes = [](const QString& s) {
        return TtsBoxes{s.at(0) == u'1', s.at(1) == u'1', s.at(2) == u'1'};
    };
    const TtsBoxes result = AfterTtsBoxClick(boxes(before), clicked, ticked);
    QCOMPARE(result, boxes(after));
    QCOMPARE(int(WorkOutTtsMode(result)), mode);
}

void TstPronunciation::meaningBoxClicks_data() {
    QTest::addColumn<bool>("full");
    QTest::addColumn<bool>("shortened");
    QTest::addColumn<bool>("fullClicked");
    QTest::addColumn<bool>("fullAfter");
    QTest::addColumn<bool>("shortAfter");
    QTest::newRow("full ticked clears short") << true << true << true << true << false;
    // fullClicked false means the short-meaning box was the one clicked; ticking either box clears
    // the other.
    QTest::newRow("short ticked clears full") << true << true << false << false << true;
    QTest::newRow("full cleared leaves short") << false << true << true << false << true;
    // CheckBox7 shares CheckBox6's rule: with 6 clear nothing changes.
    QTest::newRow("real-voice click, short clear") << true << false << false << true << false;
}

void TstPronunciation::meaningBoxClicks() {
    QFETCH(bool, full);
    QFETCH(bool, shortened);
    QFETCH(bool, fullClicked);
    QFETCH(bool, fullAfter);
    QFETCH(bool, shortAfter);
    QCOMPARE(AfterMeaningBoxClick({full, shortened}, fullClicked),
             (MeaningBoxes{fullAfter, shortAfter}));
}

void TstPronunciation::soundNeedsAMode_data() {
    QTest::addColumn<bool>("sound");
    QTest::addColumn<bool>("never");
    QTest::addColumn<bool>("shortened");
    QTest::addColumn<bool>("needs");
    // A mode is needed only when sound is on and neither a speech box nor a meaning box is ticked.
    QTest::newRow("sound on, no box") << true << false << false << true;
    QTest::newRow("sound off") << false << false << false << false;
    QTest::newRow("a speech box") << true << true << false << false;
    QTest::newRow("a meaning box") << true << false << true << false;
}

void TstPronunciation::soundNeedsAMode() {
    QFETCH(bool, sound);
    QFETCH(bool, never);
    QFETCH(bool, shortened);
    QFETCH(bool, needs);
    QCOMPARE(SoundNeedsAMode(sound, {never, false, false}, {false, shortened}), needs);
}

void TstPronunciation::shortMeaning_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rules"); // "find|replace" each
    QTest::addColumn<QString>("expected");
    // Text after the ‖ mark is dropped, so only the first set of alternatives is kept.
    QTest::newRow("alternatives cut") << "打，击‖敲打" << QStringList() << "打，击";
    QTest::newRow("cut before the rules, trimmed")
        << " 打 ‖ 敲打" << QStringList{QStringLiteral("敲|拍")} << "打";
    // A ‖ at the very start does not cut the text, which would otherwise leave it empty.
    QTest::newRow("mark in first place kept") << "‖敲打" << QStringList() << "‖敲打";
    QTest::newRow("bracket rule") << "走(路)" << QStringList{QStringLiteral("(*)|")} << "走";
    QTest::newRow("full-width bracket rule, every part")
        << "【口】走【书】路" << QStringList{QStringLiteral("【*】")} << "走路";
    QTest::newRow("switched-off rule")
        << "走(路)" << QStringList{QStringLiteral("/(*)|")} << "走(路)";
    // The leading caret is removed from the find text, so every 的 becomes 地.
    QTest::newRow("caret dropped") << "的确的" << QStringList{QStringLiteral("^的|地")} << "地确地";
    QTest::newRow("caret alone is no rule") << "a^b" << QStringList{QStringLiteral("^|x")} << "a^b";
    QTest::newRow("replace ignores case")
        << "Sth. and STH." << QStringList{"sth.|某事"} << "某事 and 某事";
    // A star in first place is matched as a plain character: "*注" is removed from "*注*", leaving
    // "*".
    QTest::newRow("star in first place replaces") << "*注*" << QStringList{"*注|"} << "*";
    QTest::newRow("star rule too short")
        << "走(路)" << QStringList{QStringLiteral("(*|")} << "走(路)";
    QTest::newRow("rules in order") << "走" << QStringList{"走|跑", "跑|飞"} << "飞";
    QTest::newRow("bars removed last") << "a|b" << QStringList() << "ab";
}

void TstPronunciation::shortMeaning() {
    QFETCH(QString, text);
    QFETCH(QStringList, rules);
    QFETCH(QString, expected);
    MeaningRules list;
    for (const QString& r : std::as_const(rules)) {
        // A rule with no bar becomes a rule whose find and replace texts are both the whole
        // string, the same form LoadMeaningRules produces for such an entry.
        const qsizetype bar = r.indexOf(QLatin1Char('|'));
        list.append(bar < 0 ? MeaningRule{r, r} : MeaningRule{r.left(bar), r.mid(bar + 1)});
    }
    QCOMPARE(ShortMeaning(text, list), expected);
}

void TstPronunciation::loadMeaningRules() {
    QTemporaryDir dir;
    const QString appDir = dir.path() + QLatin1Char('/');
    MeaningRules rules{{QStringLiteral("kept"), QStringLiteral("as it was")}};
    // No file: the rules stay.
    QVERIFY(!LoadMeaningRules(appDir, QStringLiteral("Russian"), rules));
    QCOMPARE(rules.size(), 1);

    // The file's name in another case is found; key names do not matter,
    // file order does.
    QFile file(appDir + QStringLiteral("wordsetup.INI"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // In the Russian section the keys z, a, b, c are out of alphabetical order; the result follows
    // their order in the file. Values are trimmed on both sides of the bar, and only the first bar
    // splits, so "及物动词|a|b" keeps "a|b" as its replacement.
    file.write(QStringLiteral("[English]\r\n1=sb.|某人\r\n"
                              "[Russian]\r\nz= (*) \r\na=что-л. | 某物 \r\nb=~|\r\n"
                              "c=及物动词|a|b\r\n")
                   .toUtf8());
    file.close();
    QVERIFY(LoadMeaningRules(appDir, QStringLiteral("Russian"), rules));
    const MeaningRules expected{{QStringLiteral("(*)"), QStringLiteral("(*)")},
                                {QStringLiteral("что-л."), QStringLiteral("某物")},
                                {QStringLiteral("~"), QString()},
                                {QStringLiteral("及物动词"), QStringLiteral("a|b")}};
    QCOMPARE(rules, expected);
    // Traced: cut at ‖ gives "做(某事)что-л.~"; "(*)" removes "(某事)"; "что-л." becomes "某物"; "~" is
    // replaced with nothing, giving "做某物".
    QCOMPARE(ShortMeaning(QStringLiteral("做(某事)что-л.~‖别的"), rules), QStringLiteral("做某物"));

    // A section the file lacks leaves the rules as they were.
    QVERIFY(!LoadMeaningRules(appDir, QStringLiteral("German"), rules));
    QCOMPARE(rules, expected);
}

void TstPronunciation::playSoundFile() {
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/Word.MP3");
    QVERIFY(QFile::copy(fixturePath(QStringLiteral("mp3/") + kRecording), file));
    FakeSoundPlayer player;
    // A missing file gives false without the player being asked to play anything.
    QVERIFY(!PlaySoundFile(player, dir.path() + QStringLiteral("/missing.mp3")));
    QVERIFY(player.played.isEmpty());
    // Found whatever the case, and played as spelled on disk.
    QVERIFY(PlaySoundFile(player, dir.path() + QStringLiteral("/word.mp3")));
    QCOMPARE(player.played, QStringList{file});
    // The fake player reports failure on its next play; PlaySoundFile returns false, and the
    // played list keeps its single entry.
    player.failNext = true;
    QVERIFY(!PlaySoundFile(player, file));
    QCOMPARE(player.played.size(), 1);
}

void TstPronunciation::effectFilesComeFromTheSoundFolder() {
    QTemporaryDir dir;
    const QString appDir = dir.path() + QLatin1Char('/');
    QVERIFY(QDir().mkpath(appDir + QStringLiteral("sound")));
    QFile wav(appDir + QStringLiteral("sound/SetLearnLevel.wav"));
    QVERIFY(wav.open(QIODevice::WriteOnly));
    wav.write(tinyWav());
    wav.close();
    QtEffectPlayer effects(appDir);
    // Names are matched without regard to case, and a leading "Sound\" with a backslash is
    // accepted.
    QCOMPARE(effects.effectFile(QStringLiteral("setlearnlevel.WAV")), wav.fileName());
    QCOMPARE(effects.effectFile(QStringLiteral("Sound\\SetLearnLevel.wav")), wav.fileName());
    QVERIFY(effects.effectFile(QStringLiteral("Click.wav")).isEmpty());
    // A name with ".." that still ends inside the sound folder resolves to the file there; ".."
    // alone gives an empty path.
    QVERIFY(effects.effectFile(QStringLiteral("../sound/SetLearnLevel.wav")) == wav.fileName());
    QVERIFY(effects.effectFile(QStringLiteral("..")).isEmpty());

    // Never from the working folder, even when it holds the file.
    QTemporaryDir elsewhere;
    QFile::copy(wav.fileName(), elsewhere.path() + QStringLiteral("/Click.wav"));
    const QString before = QDir::currentPath();
    QDir::setCurrent(elsewhere.path());
    QVERIFY(effects.effectFile(QStringLiteral("Click.wav")).isEmpty());
    // With no application folder, no effect file is ever found.
    QtEffectPlayer noFolder(QString{});
    QVERIFY(noFolder.effectFile(QStringLiteral("Click.wav")).isEmpty());
    // The working folder is put back so later tests see the same current path.
    QDir::setCurrent(before);
}

void TstPronunciation::qtPlayersFailQuietly() {
    // Whatever this machine has for sound (often nothing), playing neither
    // throws nor blocks.
    QTemporaryDir dir;
    const QString appDir = dir.path() + QLatin1Char('/');
    QDir().mkpath(appDir + QStringLiteral("Sound"));
    QFile wav(appDir + QStringLiteral("Sound/Click.wav"));
    QVERIFY(wav.open(QIODevice::WriteOnly));
    wav.write(tinyWav());
    wav.close();
    QtEffectPlayer effects(appDir);
    effects.playEffect(QStringLiteral("Click.wav"));
    effects.playEffect(QStringLiteral("Click.wav"));
    effects.playEffect(QStringLiteral("Missing.wav"));

    QtSoundPlayer player;
    QVERIFY(PlaySoundFile(player, fixturePath(QStringLiteral("mp3/") + kRecording)));
    // An existing file that is not audio still gives true here; of these three calls only the
    // missing file gives false.
    QVERIFY(PlaySoundFile(player, fixturePath(QStringLiteral("mp3/notaudio.mp3"))));
    QVERIFY(!PlaySoundFile(player, appDir + QStringLiteral("missing.mp3")));
    // Lets the event loop run so any queued playback events are delivered before the player is
    // stopped.
    QTest::qWait(200);
    player.stop();
}

// Two repeats with the shortened meaning: word, meaning, word, meaning, each
// step lasting as long as the timing table says, then the next word one
// second after the last step; at the last word auto-play stops.
void TstPronunciation::wordAndShortMeaningTwiceThenAutoPlayGoesOn() {
    Rig r;
    r.record(QStringLiteral("кот"));
    const QList<QPair<QString, QString>> words{
        {QStringLiteral("а"), QStringLiteral("义")},
        {QStringLiteral("кот"), QStringLiteral("猫(动物)‖家猫")},
        {QStringLiteral("дом"), QStringLiteral("房子")}};
    // Index into words of the word on show; stepToNext advances it and shows the word, and
    // atLastWord reports true at index 2.
    int position = 0;
    AppState state;
    AutoPlayController::Hooks hooks;
    std::unique_ptr<AutoPlayController> play;
    hooks.stepToNext = [&] {
        if (position + 1 >= words.size())
            return false;
        ++position;
        r.show(words.at(position).first, words.at(position).second);
        play->wordShown();
        return true;
    };
    hooks.atLastWord = [&] { return position + 1 == words.size(); };
    hooks.rootPageShown = [] { return false; };
    std::unique_ptr<Pronunciation> p;
    hooks.startWordSound = [&] { return p->StartWordSound(); };
    play = std::make_unique<AutoPlayController>(r.timers, state, hooks);
    // The sequence runs on auto-play's own Sound_Timer.
    p = std::make_unique<Pronunciation>(r.word, play->Sound_Timer());
    p->setPlayer(&r.player);
    p->setSpeech(&r.wordVoice, &r.meaningVoice);
    p->setDurationFunction([&r](const QString& path) { return Mp3DurationMs(path, r.prompter); });
    // The short meaning of "猫(动物)‖家猫" becomes "猫": cut at ‖, then the bracketed part is removed.
    p->meaningRules() = {{QStringLiteral("(*)"), QString()}};
    connect(p.get(), &Pronunciation::sequenceEnded, play.get(),
            &AutoPlayController::soundSequenceEnded);

    PronunciationOptions o = r.options({false, true, false}, {false, true});
    o.repeats = 2;
    p->setOptions(o);
    r.meaningVoice.setRate(2); // 400 ms quicker per spoken meaning
    r.wordVoice.setRate(-1);   // 200 ms slower per spoken word
    play->setSecondsPerWord(3);
    r.show(words.at(0).first, words.at(0).second);
    // No entry for "а" appears in the log; the first word pronounced is "кот", the word auto-play
    // steps to.
    play->StartAutoPlay();
    r.timers.advance(40000);

    // Word: 3000 + 2088; meaning "猫": 3000 + 1 x (10 + 420) - 2 x 200 = 3030;
    // spoken word "дом": 3000 + 3 x (10 + 240) + 1 x 200 = 3950; meaning
    // "房子": 3000 + 2 x 430 - 400 = 3460.
    const QStringList expected{
        QStringLiteral("1100 play кот.mp3"),
        QStringLiteral("6188 meaning 猫"),
        QStringLiteral("9218 play кот.mp3"),
        QStringLiteral("14306 meaning 猫"),
        // 17336: the sequence ends; the next word a second later.
        QStringLiteral("18436 word дом"),
        QStringLiteral("22386 meaning 房子"),
        QStringLiteral("25846 word дом"),
        QStringLiteral("29796 meaning 房子"),
    };
    QCOMPARE(r.log, expected);
    // The last word's sequence ended at 33256 and stopped auto-play.
    QVERIFY(!play->isRunning());
    QVERIFY(!play->Sound_Timer().isActive());
    // When a sequence ends the timer is left at 1000 ms and stopped.
    QCOMPARE(play->Sound_Timer().interval(), 1000);
    QCOMPARE(position, 2);
}

void TstPronunciation::startWordSound_data() {
    QTest::addColumn<bool>("sound");
    QTest::addColumn<bool>("fallback");
    QTest::addColumn<bool>("full");
    QTest::addColumn<bool>("realMeaning");
    QTest::addColumn<int>("repeats");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<int>("steps");
    QTest::newRow("sound off") << false << true << false << false << 2 << false << 0;
    QTest::newRow("no box") << true << false << false << false << 2 << false << 0;
    // Each repeat is one step per part: 3 word steps alone, or 3 × 2 with the meaning.
    QTest::newRow("word only, three times") << true << true << false << false << 3 << true << 3;
    QTest::newRow("with meaning, doubled") << true << true << true << false << 3 << true << 6;
    // With recorded meaning on, the sequence starts even with no speech box ticked: a word step
    // and a meaning step for a single repeat.
    QTest::newRow("recorded meaning alone") << true << false << false << true << 1 << true << 2;
}

void TstPronunciation::startWordSound() {
    QFETCH(bool, sound);
    QFETCH(bool, fallback);
    QFETCH(bool, full);
    QFETCH(bool, realMeaning);
    QFETCH(int, repeats);
    QFETCH(bool, starts);
    QFETCH(int, steps);
    Rig r;
    r.show(QStringLiteral("кот"), QStringLiteral("猫"));
    PronunciationOptions o = r.options({false, fallback, false}, {full, false});
    o.sound = sound;
    o.realMeaning = realMeaning;
    o.repeats = repeats;
    r.p.setOptions(o);
    QSignalSpy ended(&r.p, &Pronunciation::sequenceEnded);
    QSignalSpy ticks(r.soundTimer.get(), &Timer::timeout);
    QCOMPARE(r.p.StartWordSound(), starts);
    QCOMPARE(r.soundTimer->isActive(), starts);
    if (!starts)
        return;
    // The first step follows 100 ms after the start.
    QCOMPARE(r.interval(), 100);
    r.timers.advance(100000);
    // The last tick only ends the sequence, so there is one tick more than the number of steps.
    QCOMPARE(ticks.size(), steps + 1); // the last tick only ends the sequence
    QCOMPARE(ended.size(), 1);
    QVERIFY(!r.soundTimer->isActive());
    // After the sequence ends the interval is reset to 1000 ms.
    QCOMPARE(r.interval(), 1000);
}

void TstPronunciation::playWord_data() {
    QTest::addColumn<bool>("sound");
    QTest::addColumn<QString>("boxes"); // never, fallback, only
    QTest::addColumn<bool>("recorded");
    QTest::addColumn<QString>("played");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<int>("interval"); // 0: left as it was
    QTest::addColumn<bool>("infoButton");
    // 3000 + 5 x (10 + 240) - 3 x 200 (word voice rate 3)
    const int estimate = 3000 + 5 * 250 - 600;
    QTest::newRow("never, no recording: silent but timed") << true << "100" << false << ""
                                                           << "" << estimate << false;
    QTest::newRow("fallback, no recording: spoken") << true << "010" << false << ""
                                                    << "кошка" << estimate << false;
    QTest::newRow("sound off, fallback, no recording: still spoken")
        << false << "010" << false << ""
        << "кошка" << estimate << false;
    QTest::newRow("sound off, fallback, recording: not played") << false << "010" << true << ""
                                                                << "" << 0 << true;
    QTest::newRow("never, recording") << true << "100" << true << "кошка.mp3"
                                      << "" << 3000 + kRecordingMs << true;
    // Only speech wins over an existing recording, and the step lasts just the step time, not an
    // estimate.
    QTest::newRow("only: spoken, step time") << true << "001" << true << ""
                                             << "кошка" << 3000 << false;
    QTest::newRow("only, sound off: nothing") << false << "001" << false << ""
                                              << "" << 0 << false;
    QTest::newRow("no box (only cleared): nothing") << true << "000" << true << ""
                                                    << "" << 0 << false;
}

void TstPronunciation::playWord() {
    QFETCH(bool, sound);
    QFETCH(QString, boxes);
    QFETCH(bool, recorded);
    QFETCH(QString, played);
    QFETCH(QString, spoken);
    QFETCH(int, interval);
    QFETCH(bool, infoButton);
    Rig r;
    r.show(QStringLiteral("кошка"));
    if (recorded)
        r.record(QStringLiteral("кошка"));
    PronunciationOptions o =
        r.options({boxes.at(0) == u'1', boxes.at(1) == u'1', boxes.at(2) == u'1'}, {true, false});
    o.sound = sound;
    r.p.setOptions(o);
    r.wordVoice.setRate(3);
    // A sentinel: a row expecting 0 checks that PlayWord left the interval at 7.
    r.soundTimer->setInterval(7);
    QSignalSpy info(&r.p, &Pronunciation::recordingFound);
    r.p.PlayWord();
    QStringList names;
    for (const QString& path : std::as_const(r.player.played))
        names << QFileInfo(path).fileName();
    QCOMPARE(names.join(u','), played);
    QCOMPARE(r.wordVoice.spoken.join(u','), spoken);
    QVERIFY(r.meaningVoice.spoken.isEmpty());
    QCOMPARE(r.interval(), interval ? interval : 7);
    QVERIFY(!info.isEmpty());
    // recordingFound is first emitted with false, then with whether a recording was found.
    QCOMPARE(info.first().first().toBool(), false); // disabled first
    QCOMPARE(info.last().first().toBool(), infoButton);
    if (infoButton)
        QCOMPARE(QFileInfo(r.p.lastSoundPath()).fileName(), QStringLiteral("кошка.mp3"));
}

void TstPronunciation::recordingGivesStepTimePlusItsDuration() {
    Rig r;
    // A stored file name without extension gets ".mp3", in the audio folder.
    QVERIFY(QFile::copy(fixturePath(QStringLiteral("mp3/vbr_44k_joint.mp3")),
                        r.audio + QStringLiteral("stored.mp3")));
    r.show(QStringLiteral("кот"));
    r.word.WaveFileName = QStringLiteral("stored");
    PronunciationOptions o = r.options({false, true, false});
    o.stepTimeMs = 5000;
    r.p.setOptions(o);
    r.p.PlayWord();
    QCOMPARE(r.player.played, QStringList{r.audio + QStringLiteral("stored.mp3")});
    StderrPrompter quiet;
    // The real duration of this variable-bitrate file is measured here, so the expected interval
    // does not rely on a hard-coded length.
    const int duration = Mp3DurationMs(r.audio + QStringLiteral("stored.mp3"), quiet);
    QVERIFY(duration > 1000);
    QCOMPARE(r.interval(), 5000 + duration);
    // A recording that plays stands in for speech; nothing is spoken.
    QVERIFY(r.wordVoice.spoken.isEmpty());
}

void TstPronunciation::recordedMeaning() {
    Rig r;
    r.show(QStringLiteral("кот"), QStringLiteral("猫"));
    PronunciationOptions o = r.options({true, false, false}, {false, true});
    o.realMeaning = true;
    r.p.setOptions(o);
    // Stored without extension: ".mp3" is added; the name's case does not matter.
    QVERIFY(QFile::copy(fixturePath(QStringLiteral("mp3/") + kRecording),
                        r.meanings + QStringLiteral("Mean1.mp3")));
    r.word.MeanFileName = QStringLiteral("mean1");
    // Real meaning is on, so the recorded file is used rather than the shortened meaning being
    // spoken.
    r.p.PlayMeaning();
    QCOMPARE(r.player.played, QStringList{r.meanings + QStringLiteral("Mean1.mp3")});
    QCOMPARE(r.interval(), 3000 + kRecordingMs);
    QVERIFY(r.meaningVoice.spoken.isEmpty());

    // Sound off: the recording exists, so nothing is played or spoken.
    o.sound = false;
    r.p.setOptions(o);
    r.p.PlayMeaning();
    QCOMPARE(r.player.played.size(), 1);
    QVERIFY(r.meaningVoice.spoken.isEmpty());

    // No such file, or a name leading out of the folder: the meaning is spoken.
    o.sound = true;
    r.p.setOptions(o);
    for (const char* name : {"missing", "../WordMean/Mean1"}) {
        r.word.MeanFileName = QLatin1String(name);
        r.p.PlayMeaning();
    }
    QCOMPARE(r.player.played.size(), 1);
    QCOMPARE(r.meaningVoice.spoken, (QStringList{QStringLiteral("猫"), QStringLiteral("猫")}));
    // The spoken meaning "猫" is one character: 3000 + 10 + 420 = 3430.
    QCOMPARE(r.interval(), 3000 + 430);
}

void TstPronunciation::fullMeaningWinsAndEmptyMeaningIsSilent() {
    Rig r;
    r.p.meaningRules() = {{QStringLiteral("(*)"), QString()}};
    r.show(QStringLiteral("кот"), QStringLiteral("猫(动物)"));
    // With both meaning boxes ticked the full meaning wins, so the rule that would remove "(动物)"
    // is not applied.
    r.p.setOptions(r.options({}, {true, true}));
    r.p.SpeakMeaning();
    QCOMPARE(r.meaningVoice.spoken, QStringList{QStringLiteral("猫(动物)")});
    QCOMPARE(r.meaningVoice.stops, 1); // what it was saying is cut off first
    // "猫(动物)" has five characters: 3000 + 5 × 430 = 5150.
    QCOMPARE(r.interval(), 3000 + 5 * 430);

    // An empty meaning is not spoken, but its step still takes the step time.
    r.show(QStringLiteral("кот"), QString());
    r.p.SpeakMeaning();
    QCOMPARE(r.meaningVoice.spoken.size(), 1);
    QCOMPARE(r.interval(), 3000);

    // Neither box: the interval stays as the last step left it.
    r.soundTimer->setInterval(9);
    r.p.setOptions(r.options({}, {false, false}));
    r.p.SpeakMeaning();
    QCOMPARE(r.interval(), 9);
    QCOMPARE(r.meaningVoice.spoken.size(), 1);
}

void TstPronunciation::speechFailuresAreSwallowed() {
    Rig r;
    r.show(QStringLiteral("кот"), QStringLiteral("猫"));
    r.record(QStringLiteral("кот"));
    r.p.setOptions(r.options({false, true, false}, {true, false}));
    r.wordVoice.failSpeak = true;
    r.meaningVoice.failSpeak = true;
    // Voices that fail must not stop PlayWord or SpeakMeaning; the test only needs them to return.
    r.p.PlayWord();
    r.p.SpeakMeaning();
    // A recording the player fails on is replaced by the spoken word (here
    // failing too), never by its path read aloud.
    r.player.failNext = true;
    r.wordVoice.failSpeak = false;
    r.p.PlayWord();
    // The failed attempts leave nothing in spoken; only the retry after the player's failure does.
    QCOMPARE(r.wordVoice.spoken, QStringList{QStringLiteral("кот")});

    // Without speech instances and without a player nothing is heard, and
    // the steps are still timed.
    r.p.setSpeech(nullptr, nullptr);
    r.p.setPlayer(nullptr);
    r.show(QStringLiteral("дом"), QStringLiteral("房子"));
    r.p.PlayWord();
    // "дом" has three characters at the default rate: 3000 + 3 × 250 = 3750.
    QCOMPARE(r.interval(), 3000 + 3 * 250);
    r.p.SpeakMeaning();
    // "房子" has two characters: 3000 + 2 × 430 = 3860.
    QCOMPARE(r.interval(), 3000 + 2 * 430);
    QVERIFY(r.p.StartWordSound());
    // Even with no player and no voices, the sequence runs to its end and stops the timer well
    // within 60 s.
    r.timers.advance(60000);
    QVERIFY(!r.soundTimer->isActive());
}

void TstPronunciation::foundWordIsPronouncedOnceWithoutTimer() {
    Rig r;
    r.record(QStringLiteral("кот"));
    r.show(QStringLiteral("кот"), QStringLiteral("猫"));
    r.p.setOptions(r.options({false, true, false}, {true, false}));
    r.soundTimer->setInterval(7);
    QSignalSpy info(&r.p, &Pronunciation::recordingFound);
    // The found word is played once, with no meaning step; the timer is neither started nor given
    // a new interval.
    r.p.PronounceFoundWord();
    QCOMPARE(r.player.played.size(), 1);
    QVERIFY(r.meaningVoice.spoken.isEmpty());
    QCOMPARE(r.interval(), 7);
    QVERIFY(!r.soundTimer->isActive());
    QCOMPARE(info.last().first().toBool(), true);

    r.show(QStringLiteral("дом"));
    r.p.PronounceFoundWord();
    QCOMPARE(r.wordVoice.spoken, QStringList{QStringLiteral("дом")});
    // Without a recording the word is spoken through the fallback and the info button is disabled.
    QCOMPARE(info.last().first().toBool(), false);

    // A word with nothing to key on is not spoken.
    r.show(QStringLiteral("（кот）"));
    QVERIFY(r.word.WordSoundKey.isEmpty());
    r.p.PronounceFoundWord();
    QCOMPARE(r.wordVoice.spoken.size(), 1);
    QCOMPARE(r.player.played.size(), 1);

    // With no speech box ticked the found word stays silent and the interval keeps its sentinel.
    r.p.setOptions(r.options({}));
    r.show(QStringLiteral("дом"));
    r.p.PronounceFoundWord();
    QCOMPARE(r.wordVoice.spoken.size(), 1);
    QCOMPARE(r.interval(), 7);
}

// Runs the tests without a GUI application object; the moc include below is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstPronunciation)
#include "tst_pronunciation.moc"
