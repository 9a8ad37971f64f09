/*
 * Tests the voice settings group of the learning window. Each case builds a Window fixture on a
 * temporary data folder and writes any TTS keys into the settings file before the window exists.
 * It then gives the window two fake speech servers, drives the combo boxes, sliders and tool
 * buttons, and checks what the fakes recorded or what the settings file holds after close. The
 * word controls (ComboBox2, janTracker1 to 3) feed WordSpeech and the meaning controls (ComboBox4,
 * janTracker4 to 6) feed MeaningSpeech. ComboBox1 sets the format of both.
 */
#include "app/ui/MainWindow.h"
#include "fakes/FakePrompter.h"
#include "fakes/FakeSound.h"
#include "fakes/FakeTimers.h"
#include "fakes/TestPaths.h"
#include "settings/AppState.h"
#include "settings/IniFile.h"
#include "sound/SpeechEngines.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/WordDataModule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// Every fake server lists these voices, so both voice combo boxes show exactly this list; index 1
// is "en" and index 2 is "ru".
const QStringList kVoices = {QStringLiteral("cmn"), QStringLiteral("en"), QStringLiteral("ru")};
// The formats every fake offers. Index 2 is the one the copied pause file is named after, so
// generating at index 2 asks nothing, while index 0 asks first.
const QStringList kFormats = {QStringLiteral("8kBPS, 8kHz, Mono"),
                              QStringLiteral("16kBPS, 11kHz, Mono"),
                              QStringLiteral("32kBPS, 16kHz, Mono")};

// The learning window on a data folder of a few words (list 0), with pause
// files in the default format and the speech instances made from its
// settings as the program makes them, on fakes. withSpeech false: the
// engine could not be made.
struct Window {
    // Declared first, so it is destroyed last: the folder outlives the data module and window that
    // use files in it.
    QTemporaryDir dir;
    AppState state;
    FakePrompter prompter;
    FakeTimerFactory timers;
    WordDataModule dm{state};
    SpeechEngines speech;
    // Declared last, so the window is destroyed first, before the speech servers and data module
    // it was handed raw pointers to.
    std::unique_ptr<MainWindow> w;

    // The tts pairs land in the TTS section before the window reads its settings. With withSpeech
    // false, speech stays empty and setSpeechServers gets two null pointers.
    explicit Window(const QList<QPair<QString, QString>>& tts = {}, bool withSpeech = true) {
        state.AppDir = dir.path() + QLatin1Char('/');
        const QString path = state.AppDir + QStringLiteral("Quorvel.dll");
        {
            // The block ends the Database object before connectDatabase opens the same file.
            Database db(path, Database::OpenMode::Create);
            schema::create(db);
            // All three rows are in list 0 through IsInCET_4. Word 2 holds a comma; generation
            // renders and names the file after only the part before it, "собака".
            db.exec(QStringLiteral("INSERT INTO Words (WordID, Word, IsInCET_4) VALUES "
                                   "(1, 'кот', 1), (2, 'собака, пёс', 1), (3, 'дом', 1)"));
        }
        // Blank0.mp3 is the pause file whose format generation compares with the chosen one.
        QDir().mkpath(state.AppDir + QStringLiteral("Sound/blank"));
        QFile::copy(fixturePath(QStringLiteral("mp3/cbr32_16k_mono.mp3")),
                    state.AppDir + QStringLiteral("Sound/blank/Blank0.mp3"));
        IniFile settings(state.AppDir + QStringLiteral("Quorvel.ini"));
        settings.writeString(QStringLiteral("Run"), QStringLiteral("StyleType"),
                             QStringLiteral("0"));
        settings.writeString(QStringLiteral("Run"), QStringLiteral("ShowTipAtStartUp"),
                             QStringLiteral("0"));
        for (const auto& [key, value] : tts)
            settings.writeString(QStringLiteral("TTS"), key, value);
        dm.connectDatabase(path, 0);
        w = std::make_unique<MainWindow>(state, prompter, &timers);
        w->setDataModule(&dm);
        if (withSpeech) {
            // The servers are made from the window's settings and LanguageId, so the TTS keys
            // written above set their starting voice, format, volume, rate and pitch; the lambda
            // supplies a fake over kVoices and kFormats.
            speech = CreateSpeechEngines(w->settings(), state.LanguageId, prompter, [] {
                return std::make_unique<FakeSpeechServer>(kVoices, kFormats);
            });
        }
        w->setSpeechServers(speech.WordSpeech.get(), speech.MeaningSpeech.get());
        w->show();
    }
    template <typename T> T* find(const char* name) const {
        return w->findChild<T*>(QLatin1String(name));
    }
    // These casts hold only for servers the factory above made; with withSpeech false there is
    // nothing to cast.
    FakeSpeechServer& word() const { return static_cast<FakeSpeechServer&>(*speech.WordSpeech); }
    FakeSpeechServer& meaning() const {
        return static_cast<FakeSpeechServer&>(*speech.MeaningSpeech);
    }
    // A fresh IniFile reads what is on disk, such as what close wrote; "(missing)" tells an absent
    // key from an empty value.
    QString saved(const QString& key) const {
        IniFile ini(state.AppDir + QStringLiteral("Quorvel.ini"));
        return ini.readString(QStringLiteral("TTS"), key, QStringLiteral("(missing)"));
    }
};

// Collects a combo box's item texts in order, for comparing with kVoices or kFormats.
QStringList items(const QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

} // namespace

class TestVoicePage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void controlsShowTheInstances();
    void changesApplyAtOnce();
    void testButtonsSpeakTheirPhrases();
    void generateShowsStatusAndProgress();
    void stopClearsKeepRunningAndSilencesBoth();
    void choicesAreSavedAtExit();
    void withoutSpeechNothingLooksLive();
};

// WaveFormatIdx 1, EnVolume 70 and ChPitch -4, written before start, show as ComboBox1 at index 1,
// janTracker1 at 70 and janTracker6 at -4, each slider's label matching its value.
void TestVoicePage::controlsShowTheInstances() {
    Window t({{QStringLiteral("WaveFormatIdx"), QStringLiteral("1")},
              {QStringLiteral("EnVolume"), QStringLiteral("70")},
              {QStringLiteral("ChPitch"), QStringLiteral("-4")}});
    QCOMPARE(t.find<QGroupBox>("VoiceSettings_Grp")->title(),
             QStringLiteral("  TTS 俄语 语音引擎  "));
    auto* formats = t.find<QComboBox>("ComboBox1");
    QCOMPARE(items(formats), kFormats);
    QCOMPARE(formats->currentIndex(), 1);
    // A new learner's names are not installed: the language's voices.
    QCOMPARE(items(t.find<QComboBox>("ComboBox2")), kVoices);
    QCOMPARE(items(t.find<QComboBox>("ComboBox4")), kVoices);
    QCOMPARE(t.find<QComboBox>("ComboBox2")->currentText(), QStringLiteral("ru"));
    QCOMPARE(t.find<QComboBox>("ComboBox4")->currentText(), QStringLiteral("cmn"));
    QCOMPARE(t.find<QSlider>("janTracker1")->value(), 70);
    QCOMPARE(t.find<QLabel>("janTracker1_Lab")->text(), QStringLiteral("70"));
    QCOMPARE(t.find<QSlider>("janTracker6")->value(), -4);
    QCOMPARE(t.find<QLabel>("janTracker6_Lab")->text(), QStringLiteral("-4"));
    // Volume sliders (1 and 4) run from 0 to 100; rate and pitch sliders run from -10 to 10.
    for (const char* name : {"janTracker1", "janTracker4"}) {
        QCOMPARE(t.find<QSlider>(name)->minimum(), 0);
        QCOMPARE(t.find<QSlider>(name)->maximum(), 100);
    }
    for (const char* name : {"janTracker2", "janTracker3", "janTracker5", "janTracker6"}) {
        QCOMPARE(t.find<QSlider>(name)->minimum(), -10);
        QCOMPARE(t.find<QSlider>(name)->maximum(), 10);
    }
    QCOMPARE(t.find<QToolButton>("SpeedButton8")->toolTip(), QStringLiteral("预听俄语语音."));
    QCOMPARE(t.find<QToolButton>("SpeedButton4")->toolTip(),
             QStringLiteral("生成俄语单词语音文件!"));
    QCOMPARE(t.find<QToolButton>("SpeedButton6")->toolTip(),
             QStringLiteral("导出俄语MP3 随身听文件"));
    // With speech present, every listed control is enabled; QVERIFY2 names the one that fails.
    for (const char* name :
         {"ComboBox1", "ComboBox2", "ComboBox4", "janTracker3", "SpeedButton8", "SpeedButton9",
          "SpeedButton4", "SpeedButton5", "SpeedButton6", "CheckBox1"})
        QVERIFY2(t.find<QWidget>(name)->isEnabled(), name);
}

// There is no confirmation step. The format reaches both servers at once, while each voice combo
// and each slider trio reaches only its own server.
void TestVoicePage::changesApplyAtOnce() {
    Window t;
    t.find<QComboBox>("ComboBox1")->setCurrentIndex(0);
    QCOMPARE(t.word().selectedFormat(), 0);
    QCOMPARE(t.meaning().selectedFormat(), 0);
    t.find<QComboBox>("ComboBox2")->setCurrentIndex(1);
    QCOMPARE(t.word().selectedVoice(), 1);
    QCOMPARE(t.meaning().selectedVoice(), 0);
    t.find<QComboBox>("ComboBox4")->setCurrentIndex(2);
    QCOMPARE(t.meaning().selectedVoice(), 2);
    QCOMPARE(t.word().selectedVoice(), 1);
    t.find<QSlider>("janTracker1")->setValue(55);
    t.find<QSlider>("janTracker2")->setValue(-7);
    t.find<QSlider>("janTracker3")->setValue(3);
    t.find<QSlider>("janTracker4")->setValue(20);
    t.find<QSlider>("janTracker5")->setValue(9);
    t.find<QSlider>("janTracker6")->setValue(-2);
    QCOMPARE((QList<int>{t.word().volume(), t.word().rate(), t.word().pitch()}),
             (QList<int>{55, -7, 3}));
    QCOMPARE((QList<int>{t.meaning().volume(), t.meaning().rate(), t.meaning().pitch()}),
             (QList<int>{20, 9, -2}));
}

void TestVoicePage::testButtonsSpeakTheirPhrases() {
    Window t;
    // Each test button first stops its own server, then speaks a fixed phrase: English for the
    // word server, Chinese for the meaning server. The other server hears nothing.
    t.find<QToolButton>("SpeedButton8")->click();
    QCOMPARE(t.word().stops, 1);
    QCOMPARE(t.word().spoken, QStringList{QStringLiteral("The Quorvel TTS Test!")});
    QVERIFY(t.meaning().spoken.isEmpty());
    t.find<QToolButton>("SpeedButton9")->click();
    QCOMPARE(t.meaning().stops, 1);
    QCOMPARE(t.meaning().spoken, QStringList{QStringLiteral("测试中文语音!")});
}

void TestVoicePage::generateShowsStatusAndProgress() {
    Window t;
    // Index 2 matches the pause file, so generation starts without a question. QTRY_COMPARE polls
    // until the finished status appears.
    t.find<QComboBox>("ComboBox1")->setCurrentIndex(2);
    auto* generate = t.find<QToolButton>("SpeedButton4");
    auto* status = t.find<QLabel>("TntLabel3");
    generate->click();
    QTRY_COMPARE(status->text(), QStringLiteral("俄语单词语音文件已经生成!"));
    QVERIFY(generate->isEnabled());
    auto* bar = t.find<QProgressBar>("ProgressBar1");
    // Three words are rendered, and the bar ends with maximum and value both 2.
    QCOMPARE(bar->maximum(), 2);
    QCOMPARE(bar->value(), 2);
    // Sorted because the test does not fix the order words are rendered in.
    QStringList rendered = t.word().rendered;
    rendered.sort();
    QCOMPARE(rendered,
             (QStringList{QStringLiteral("дом"), QStringLiteral("кот"), QStringLiteral("собака")}));
    QVERIFY(QFileInfo::exists(t.state.AppDir + QStringLiteral("ttsAudio/собака.mp3")));
    QVERIFY(t.prompter.messages.isEmpty());

    // Overwriting asks first; No leaves everything as it was.
    t.find<QCheckBox>("CheckBox1")->setChecked(true);
    // One queued No answers the prompter's single question.
    t.prompter.answers = {false};
    generate->click();
    QCOMPARE(t.prompter.messages.size(), 1);
    QCOMPARE(t.prompter.messages.first().text, QStringLiteral("   真要覆盖原有单词的语音吗?    "));
    QCOMPARE(status->text(), QStringLiteral("俄语单词语音文件已经生成!"));
    QCOMPARE(t.word().rendered.size(), 3);

    // Another format than the pause files': asked, and No renders nothing.
    t.find<QCheckBox>("CheckBox1")->setChecked(false);
    t.find<QComboBox>("ComboBox1")->setCurrentIndex(0);
    t.prompter.messages.clear();
    t.prompter.answers = {false};
    generate->click();
    QCOMPARE(t.prompter.messages.size(), 1);
    QVERIFY(
        t.prompter.messages.first().text.contains(QStringLiteral("您的设置为: 8kBPS, 8kHz, Mono")));
    QCOMPARE(t.word().rendered.size(), 3);
}

// Stop clears the shared KeepRunning flag and stops each server once.
void TestVoicePage::stopClearsKeepRunningAndSilencesBoth() {
    Window t;
    t.state.KeepRunning = true;
    t.find<QToolButton>("SpeedButton5")->click();
    QVERIFY(!t.state.KeepRunning.load());
    QCOMPARE(t.word().stops, 1);
    QCOMPARE(t.meaning().stops, 1);
}

// ComboBox2 at index 1 saves "en". ComboBox4, untouched, saves its default "cmn", and janTracker2
// saves as EnRate. ChVolume 80 is read at start, never touched and written back unchanged.
void TestVoicePage::choicesAreSavedAtExit() {
    Window t({{QStringLiteral("ChVolume"), QStringLiteral("80")}});
    t.find<QComboBox>("ComboBox2")->setCurrentIndex(1);
    t.find<QComboBox>("ComboBox1")->setCurrentIndex(0);
    t.find<QSlider>("janTracker2")->setValue(4);
    t.w->close();
    QCOMPARE(t.saved(QStringLiteral("RusTtsVoiceName")), QStringLiteral("en"));
    QCOMPARE(t.saved(QStringLiteral("ChnTtsVoiceName")), QStringLiteral("cmn"));
    QCOMPARE(t.saved(QStringLiteral("WaveFormatIdx")), QStringLiteral("0"));
    QCOMPARE(t.saved(QStringLiteral("EnRate")), QStringLiteral("4"));
    QCOMPARE(t.saved(QStringLiteral("ChVolume")), QStringLiteral("80"));
}

// Without a speech server every widget in the group is disabled. The voice "en-us" (absent from
// kVoices) and format index 4 (past the three formats) are both written back unchanged at close,
// and the unset meaning voice is saved as "VoiceChn".
void TestVoicePage::withoutSpeechNothingLooksLive() {
    Window t({{QStringLiteral("RusTtsVoiceName"), QStringLiteral("en-us")},
              {QStringLiteral("WaveFormatIdx"), QStringLiteral("4")}},
             false);
    for (QWidget* w : t.find<QGroupBox>("VoiceSettings_Grp")->findChildren<QWidget*>())
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    // The choice stays for a start that has speech again.
    t.w->close();
    QCOMPARE(t.saved(QStringLiteral("RusTtsVoiceName")), QStringLiteral("en-us"));
    QCOMPARE(t.saved(QStringLiteral("ChnTtsVoiceName")), QStringLiteral("VoiceChn"));
    QCOMPARE(t.saved(QStringLiteral("WaveFormatIdx")), QStringLiteral("4"));
}

// QTEST_MAIN makes the application and runs each private slot in order.
QTEST_MAIN(TestVoicePage)
#include "tst_voicepage.moc"
