/*
 * Runs the learning window's video page against fake timers, fake sound and fake speech players,
 * with real database and settings files kept in a temporary folder. Window builds the database and
 * settings, creates the main window, wires in the fakes and shows the video page, which each test
 * then drives through its buttons. Advancing the fake timers walks the recording through the word
 * list. Saved files are checked with ffprobe, and only the sound test waits in real time, for its
 * track.
 */
#include "app/ui/MainWindow.h"
#include "fakes/FakePrompter.h"
#include "fakes/FakeSound.h"
#include "fakes/FakeTimers.h"
#include "fakes/TestPaths.h"
#include "common/ui/MarkupLabel.h"
#include "learning/ui/WordCardPanel.h"
#include "settings/AppState.h"
#include "settings/IniFile.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/WordDataModule.h"
#include "video/VideoKeys.h"
#include "video/ui/VideoControls.h"
#include "video/ui/VideoPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// A data folder with words (all in list 0), a second per word, and the
// learning window on fake timers, its video page shown.
struct Window {
    // The folder is the application folder, so the settings, database and sound files all live in
    // it and are removed along with it.
    QTemporaryDir dir;
    AppState state;
    FakePrompter prompter;
    FakeTimerFactory timers;
    // The data module takes the state, and it is declared after it so that it is constructed after
    // the state it uses.
    WordDataModule dm{state};
    FakeSoundPlayer player;
    FakeEffectPlayer effects;
    FakeSpeechServer wordVoice;
    FakeSpeechServer meaningVoice;
    // Built last in the constructor, after the database is connected and the settings are written.
    std::unique_ptr<MainWindow> w;
    VideoControls* video = nullptr;
    VideoPage* page = nullptr;

    // Each word gets id i + 1, meaning 义i, a show count of 0 and IsInCET_4 = 1. Extra settings
    // keys may name a section as "Section/Key", and all others go to Run.
    explicit Window(const QStringList& words, const QList<QPair<QString, QString>>& ini = {}) {
        state.AppDir = dir.path() + QLatin1Char('/');
        const QString path = state.AppDir + QStringLiteral("Quorvel.dll");
        {
            // Kept in its own block so that the database and statement go out of scope before
            // dm.connectDatabase opens the same file.
            Database db(path, Database::OpenMode::Create);
            schema::create(db);
            Statement insert = db.prepare(QStringLiteral(
                "INSERT INTO Words (WordID, Word, NativeMeanings, ShowCount, IsInCET_4) "
                "VALUES (?1, ?2, ?3, 0, 1)"));
            for (int i = 0; i < words.size(); ++i) {
                insert.bind(1, i + 1).bind(2, words.at(i)).bind(3, QStringLiteral("义%1").arg(i));
                insert.run();
                // Resetting lets the same prepared insert be bound and run again for the next
                // word.
                insert.reset();
            }
        }
        // The logo the recording starts with.
        QDir().mkpath(state.AppDir + QStringLiteral("Sound/blank"));
        QFile::copy(fixturePath(QStringLiteral("mp3/cbr32_16k_mono.mp3")),
                    state.AppDir + QStringLiteral("Sound/blank/Logo.mp3"));
        // StyleType 0, no startup tip and SpeedSecondsPerWord 0 are written for every test, and
        // the test's own keys can overwrite them.
        IniFile settings(state.AppDir + QStringLiteral("Quorvel.ini"));
        settings.writeString(QStringLiteral("Run"), QStringLiteral("StyleType"),
                             QStringLiteral("0"));
        settings.writeString(QStringLiteral("Run"), QStringLiteral("ShowTipAtStartUp"),
                             QStringLiteral("0"));
        settings.writeString(QStringLiteral("Run"), QStringLiteral("SpeedSecondsPerWord"),
                             QStringLiteral("0"));
        for (const auto& [key, value] : ini) {
            // "Video/index" splits into section Video and key index. "PlaySound" has no slash, so
            // it is written to Run.
            const QStringList p = key.split(QLatin1Char('/'));
            settings.writeString(p.size() > 1 ? p.first() : QStringLiteral("Run"), p.last(), value);
        }
        dm.connectDatabase(path, 0);
        w = std::make_unique<MainWindow>(state, prompter, &timers);
        w->setDataModule(&dm);
        w->setSoundPlayers(&player, &effects);
        w->setSpeechServers(&wordVoice, &meaningVoice);
        w->show();
        w->activateWindow();
        // Only warns if the window never becomes active, since key tests need focus in the window.
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("window not active");
        w->pages()->setCurrentIndex(MainWindow::VideoPageIndex);
        video = w->findChild<VideoControls*>();
        page = w->findChild<VideoPage*>();
    }
    QString cardWord() const {
        const MarkupLabel* l = w->card()->RichWord_Lab;
        return l->text1() + l->text2() + l->text3() + l->text4() + l->text5();
    }
    // Recording is judged by whether STOP is enabled.
    bool recording() const { return page->STOP->isEnabled(); }
    // Sends a press and then a release to the focused widget, or to the main window when nothing
    // has focus.
    void key(int key) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : w.get();
        QTest::keyPress(target, Qt::Key(key));
        QTest::keyRelease(target, Qt::Key(key));
    }
};

// Returns the codec name of each stream in the file, joined by commas, for example
// "msvideo1,pcm_s16le". It waits up to 60 seconds, and the result is empty if ffprobe prints
// nothing.
QString probeStreams(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("ffprobe"),
            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
             QStringLiteral("stream=codec_name"), QStringLiteral("-of"), QStringLiteral("csv=p=0"),
             path});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput())
        .trimmed()
        .replace(QLatin1Char('\n'), QLatin1Char(','));
}

} // namespace

class TestVideoPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void controlsAndStoredKeys();
    void recordingTheWholeList();
    void userStopActsAtOnce_data();
    void userStopActsAtOnce();
    void refusals();
    void programSoundIsMixedIntoTheFile();
    void nudgesShowTheArea();
};

void TestVideoPage::controlsAndStoredKeys() {
    // The stored keys give index 1, format 10 of 20, input 0 and volume 50, and these must show in
    // the controls.
    Window win({QStringLiteral("а")},
               {{QStringLiteral("Video/index"), QStringLiteral("1")},
                {QStringLiteral("Video/FormatWav"), QStringLiteral("10")},
                {QStringLiteral("Video/AudioInput"), QStringLiteral("0")},
                {QStringLiteral("Video/AudioVolume"), QStringLiteral("50")}});
    VideoPage* p = win.page;
    QVERIFY(p);
    QCOMPARE(p->RecordMP4->text(), QStringLiteral("录制视频"));
    QVERIFY(p->RecordMP4->isEnabled());
    QVERIFY(!p->STOP->isEnabled());
    QVERIFY(!p->MP4Save->isEnabled());
    QCOMPARE(p->Position->text(), QStringLiteral("0.00"));
    QVERIFY(p->VolumeLine_Rb->isChecked());
    QCOMPARE(p->AudioInput->currentText(), QStringLiteral("程序声音"));
    QCOMPARE(p->FormatWav->count(), 20);
    QCOMPARE(p->FormatWav->currentText(), QStringLiteral("22050 Hz, 16 位, 单声道"));
    QCOMPARE(p->AudioVolume->value(), 50);
    // Changed choices are written by BBtn_VideoSave only.
    p->FormatWav->setCurrentIndex(19);
    p->AudioVolume->setValue(70);
    IniFile ini(win.state.AppDir + QStringLiteral("Quorvel.ini"));
    // Changing the controls has not touched the file yet, so format 10 is still stored.
    QCOMPARE(ReadVideoKeys(ini).FormatWav, 10);
    p->BBtn_VideoSave->click();
    // The values are compared in the order index, format, input, volume.
    QCOMPARE(ReadVideoKeys(ini), (VideoKeys{1, 19, 0, 70}));
}

void TestVideoPage::recordingTheWholeList() {
    Window win({QStringLiteral("а"), QStringLiteral("б"), QStringLiteral("в")},
               {{QStringLiteral("PlaySound"), QStringLiteral("0")}});
    VideoPage* p = win.page;
    // Starting disables the record button, the option group and the Option button for the length
    // of the recording.
    p->RecordMP4->click();
    QVERIFY(win.recording());
    QVERIFY(!p->RecordMP4->isEnabled());
    QVERIFY(!p->GroupBox2->isEnabled());
    QVERIFY(!p->Option->isEnabled());
    // The recording opens with the logo card and a dated line, and the logo is the only sound
    // played.
    QCOMPARE(win.cardWord(), QStringLiteral("　俄语澜舟　"));
    QVERIFY(
        win.w->card()->Root1ShortMeanings_Lab->text3().startsWith(QStringLiteral("录制日期：")));
    QVERIFY(QFile::exists(win.video->videoFile()));
    QCOMPARE(win.player.played.size(), 1); // the logo
    // 2500 ms in, the first word is on the card, and 2000 ms later the third.
    win.timers.advance(2500);
    QCOMPARE(win.cardWord(), QStringLiteral("а"));
    win.timers.advance(2000);
    QCOMPARE(win.cardWord(), QStringLiteral("в"));
    // The last word is filmed for one step time more.
    QVERIFY(win.recording());
    win.timers.advance(1000);
    QVERIFY(!win.recording());
    QVERIFY(p->MP4Save->isEnabled());
    QVERIFY(p->Label14->text().startsWith(QStringLiteral("ms/Frame: ")));

    win.video->chooseSaveFile = [&](const QString&) {
        return win.dir.filePath(QStringLiteral("x.mp4"));
    };
    // A name not ending in .avi is refused with a message, and no file is made.
    p->MP4Save->click();
    QCOMPARE(win.prompter.messages.size(), 1);
    QCOMPARE(win.prompter.messages.last().text, QStringLiteral("Extension must be AVI"));
    QCOMPARE(win.prompter.messages.last().caption, QStringLiteral("Error"));
    QVERIFY(!QFile::exists(win.dir.filePath(QStringLiteral("x.mp4"))));
    const QString saved = win.dir.filePath(QStringLiteral("课 1.avi"));
    win.video->chooseSaveFile = [&](const QString&) { return saved; };
    p->MP4Save->click();
    // The message count is still 1, so the .avi save added no message.
    QCOMPARE(win.prompter.messages.size(), 1);
    // Sound_Chk cleared: the film has no sound.
    QCOMPARE(probeStreams(saved), QStringLiteral("msvideo1"));
    // It can be saved again.
    p->MP4Save->click();
    QVERIFY(QFile::exists(saved));
}

void TestVideoPage::userStopActsAtOnce_data() {
    QTest::addColumn<int>("how"); // 0 F6, 1 Space, 2 Pause_Btn, 3 STOP
    QTest::newRow("F6") << 0;
    QTest::newRow("Space") << 1;
    QTest::newRow("Pause_Btn") << 2;
    QTest::newRow("STOP") << 3;
}

void TestVideoPage::userStopActsAtOnce() {
    QFETCH(int, how);
    Window win({QStringLiteral("а"), QStringLiteral("б"), QStringLiteral("в")},
               {{QStringLiteral("PlaySound"), QStringLiteral("0")}});
    win.page->RecordMP4->click();
    // 2600 ms in, the first word is showing. Each of the four stops must take effect at once, so
    // 5000 ms more leaves the card unchanged.
    win.timers.advance(2600);
    QCOMPARE(win.cardWord(), QStringLiteral("а"));
    switch (how) {
    case 0:
        win.key(Qt::Key_F6);
        break;
    case 1:
        win.key(Qt::Key_Space);
        break;
    case 2:
        win.w->findChild<QAbstractButton*>(QStringLiteral("Pause_Btn"))->click();
        break;
    default:
        win.page->STOP->click();
    }
    QVERIFY(!win.recording());
    win.timers.advance(5000);
    QCOMPARE(win.cardWord(), QStringLiteral("а"));
    QVERIFY(win.page->MP4Save->isEnabled());
}

void TestVideoPage::refusals() {
    {
        // An empty word list refuses to record and leaves a message.
        Window win({});
        win.page->RecordMP4->click();
        QVERIFY(!win.recording());
        QCOMPARE(win.prompter.messages.last().text,
                 QStringLiteral(" 单词列表中没有单词, 不能导出视频文件！  "));
    }
    {
        // A sound input that is not chosen: nothing starts.
        Window win({QStringLiteral("а")}, {{QStringLiteral("PlaySound"), QStringLiteral("1")}});
        // An index of -1 leaves no input chosen. With PlaySound set to 1 this is refused before
        // the logo is played.
        win.page->AudioInput->setCurrentIndex(-1);
        win.page->RecordMP4->click();
        QVERIFY(!win.recording());
        QCOMPARE(win.prompter.messages.last().text,
                 QStringLiteral(" 音频格式或音频输入选择错误, 请重新选择！  "));
        QCOMPARE(win.prompter.messages.last().caption, QStringLiteral("提示"));
        QVERIFY(win.player.played.isEmpty());
    }
}

void TestVideoPage::programSoundIsMixedIntoTheFile() {
    Window win({QStringLiteral("а"), QStringLiteral("б")},
               {{QStringLiteral("PlaySound"), QStringLiteral("1")},
                {QStringLiteral("Video/index"), QStringLiteral("1")},
                {QStringLiteral("Video/FormatWav"), QStringLiteral("10")},
                {QStringLiteral("Video/AudioInput"), QStringLiteral("0")}});
    // The spy catches soundTrackReady, which is emitted only after recording stops, and the test
    // waits up to 20 seconds for it.
    QSignalSpy ready(win.video, &VideoControls::soundTrackReady);
    win.page->RecordMP4->click();
    QVERIFY(win.recording());
    // The learner hears the logo while it is noted for the track.
    QCOMPARE(win.player.played.size(), 1);
    // Real time passes here so that the logo's sound can be noted for the track. The fake timers
    // move only the card.
    QTest::qWait(300);
    win.timers.advance(2600);
    win.page->STOP->click();
    QVERIFY(!win.recording());
    QVERIFY(ready.wait(20000));
    QVERIFY(win.page->MP4Save->isEnabled());
    const QString saved = win.dir.filePath(QStringLiteral("with sound.avi"));
    win.video->chooseSaveFile = [&](const QString&) { return saved; };
    win.page->MP4Save->click();
    // Mixing program sound gives a second stream of 16-bit PCM.
    QCOMPARE(probeStreams(saved), QStringLiteral("msvideo1,pcm_s16le"));
}

void TestVideoPage::nudgesShowTheArea() {
    Window win({QStringLiteral("а")});
    WordCardPanel* card = win.w->card();
    // The label shows height first, then width.
    QCOMPARE(win.page->Label19->text(),
             QStringLiteral("录像区域: %1×%2").arg(card->height()).arg(card->width()));
    const int before = card->height();
    win.page->SpeedButton11->click();
    // Each click rounds the height down to a multiple of 4 and then adds 4: a height of 301
    // becomes 304 and then 308.
    QCOMPARE(card->height(), before / 4 * 4 + 4);
    win.page->SpeedButton11->click();
    QCOMPARE(card->height(), before / 4 * 4 + 8);
    win.page->SpeedButtonUP->click();
    // SpeedButtonUP takes 4 off again, and the label follows the new height.
    QCOMPARE(card->height(), before / 4 * 4 + 4);
    QCOMPARE(win.page->Label19->text(),
             QStringLiteral("录像区域: %1×%2").arg(card->height()).arg(card->width()));
}

QTEST_MAIN(TestVideoPage)
#include "tst_videopage.moc"
