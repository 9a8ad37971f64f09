/*
 * Qt Test cases for the MP3 export dialogs and their entry points in the learning window. Fixture
 * wraps a PlanWindow, points AppDir into its temporary folder, copies a sample recording for the
 * first few words plus a logo sound, and reopens the word query sorted by word. context() hands
 * the dialogs pointers into that fixture, so the fixture must outlive each dialog. The tests cover
 * default settings and the summary label, preset patterns, a full run that writes MP3 and LRC
 * files, stopping or closing during a run, and the lesson dialog reading its titles file.
 */
#include "PlanWindowFixture.h"
#include "export/ui/ExportLessonMp3Dialog.h"
#include "export/ui/ExportMp3Dialog.h"
#include "fakes/TestPaths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

// The export dialogs on a small word database with recordings, and their
// places in the learning window.
class TestExportDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaultsAndSummary();
    void presetPatterns();
    void runWritesFiles();
    void stopAndCloseWhileRunning();
    void lessonDialog_data();
    void lessonDialog();
    void learningWindowEntries();
};

namespace {

// The words w01 ... wNN with a recording for the first `recorded` of them.
struct Fixture {
    PlanWindow f;
    explicit Fixture(int words, int recorded) : f(PlanWindow::numbered(words)) {
        f.state.JanWord.AudioDirectory = f.state.AppDir + QStringLiteral("WordAudio/");
        f.state.AppDir = f.dir.path() + QLatin1Char('/');
        QDir().mkpath(f.state.AppDir + QStringLiteral("WordAudio/w"));
        QDir().mkpath(f.state.AppDir + QStringLiteral("Sound/blank"));
        // Every recorded word gets a copy of the same sample: Fixture(7, 4) records w01 to w04 and
        // leaves w05 to w07 without audio.
        for (int i = 1; i <= recorded; ++i)
            QFile::copy(fixturePath(QStringLiteral("mp3/cbr32_16k_mono.mp3")),
                        f.state.AppDir +
                            QStringLiteral("WordAudio/w/w%1.mp3").arg(i, 2, 10, QLatin1Char('0')));
        // The logo sound goes under Sound/blank.
        QFile::copy(fixturePath(QStringLiteral("mp3/id3v1_cbr32_16k_mono.mp3")),
                    f.state.AppDir + QStringLiteral("Sound/blank/Logo.mp3"));
        // Reopened sorted by Word so the dialogs see the words in a fixed order.
        f.dm.TntWord_Q.setStatement(QStringLiteral("select * from Words order by Word"));
        f.dm.TntWord_Q.open();
    }
    // The returned context holds raw pointers into this Fixture, so a dialog must not outlive it.
    ExportDialogContext context() {
        ExportDialogContext c;
        c.state = &f.state;
        c.list = &f.dm.TntWord_Q;
        c.prompter = &f.prompter;
        c.wordSpeech = &f.wordVoice;
        c.meaningSpeech = &f.meaningVoice;
        c.languageName = QStringLiteral("俄语");
        return c;
    }
};

} // namespace

void TestExportDialog::defaultsAndSummary() {
    Fixture x(7, 4);
    ExportMp3Dialog d(x.context());
    d.show();
    QCOMPARE(d.windowTitle(), QStringLiteral("澜舟 -- 导出MP3"));
    for (QCheckBox* on :
         {d.CheckBox1, d.CheckBox8, d.CheckBox3, d.CheckBox5, d.CheckBox6, d.CheckBox7})
        QVERIFY2(on->isChecked(), qPrintable(on->text()));
    QVERIFY(!d.CheckBox2->isChecked());
    // No spelling voice in this data folder.
    QVERIFY(!d.CheckBox4->isChecked());
    QVERIFY(!d.SpellM_Rb->isEnabled() && !d.SpellF_Rb->isEnabled());
    QVERIFY(d.Custom_Rb->isChecked());
    QCOMPARE(d.Edit1->text(), QStringLiteral("A1C1"));
    QCOMPARE(d.ComboBox1->currentText(), QStringLiteral("单词-解释"));
    QVERIFY(!d.ComboBox1->isEnabled());
    // Seven words in the list, four with a recording.
    QCOMPARE(d.SpinEdit1->value(), 7);
    // With a group size of 7, the four recorded words fit in one group; a size of 3 gives ceil(4 /
    // 3) = 2 groups.
    QCOMPARE(d.Label8->text(), QStringLiteral("共4个单词，分 1 组"));
    d.SpinEdit1->setValue(3);
    QCOMPARE(d.Label8->text(), QStringLiteral("共4个单词，分 2 组"));
    // Clearing CheckBox7 counts all seven words, recorded or not: ceil(7 / 3) = 3 groups.
    d.CheckBox7->click();
    QCOMPARE(d.exportList().size(), 7);
    QCOMPARE(d.Label8->text(), QStringLiteral("共7个单词，分 3 组"));
    // Clearing CheckBox5 disables the group size and puts every word into a single group.
    d.CheckBox5->click();
    QVERIFY(!d.SpinEdit1->isEnabled());
    QCOMPARE(d.Label8->text(), QStringLiteral("共7个单词，分 1 组"));
    QVERIFY(d.Label9->text().isEmpty());
}

void TestExportDialog::presetPatterns() {
    Fixture x(3, 3);
    ExportMp3Dialog d(x.context());
    d.show();
    d.Preset_Rb->click();
    QVERIFY(d.ComboBox1->isEnabled());
    QVERIFY(!d.Edit1->isEnabled());
    d.ComboBox1->setCurrentIndex(0);
    // Preset 0 repeats each part as many times as SpinEdit2 says: a count of 1 gives A1B1A1C1, and
    // a count of 3 gives A3B3A3C3.
    QCOMPARE(d.Edit1->text(), QStringLiteral("A1B1A1C1"));
    d.SpinEdit2->setValue(3);
    QCOMPARE(d.Edit1->text(), QStringLiteral("A3B3A3C3"));
    d.CheckBox6->click(); // cleared: the pattern stays until the list is chosen again
    d.ComboBox1->setCurrentIndex(4);
    QCOMPARE(d.Edit1->text(), QStringLiteral("CBA"));
    d.Custom_Rb->click();
    QVERIFY(d.Edit1->isEnabled());
}

void TestExportDialog::runWritesFiles() {
    Fixture x(12, 12);
    ExportMp3Dialog d(x.context());
    d.show();
    const QString out = x.f.dir.filePath(QStringLiteral("out/walk"));
    QDir().mkpath(x.f.dir.filePath(QStringLiteral("out")));
    // Stands in for the file dialog; an empty answer acts as a cancel, as checked at the end of
    // this test.
    d.askOutputName = [&] { return out; };
    d.SpinEdit1->setValue(5);
    d.Edit1->setText(QStringLiteral("A1"));
    // Twelve words in groups of five make three groups (5, 5 and 2), each written as out1.mp3 and
    // out1.lrc through out3.mp3 and out3.lrc.
    d.SpeedButton3Click();
    QCOMPARE(d.outcome().status, WalkmanOutcome::Completed);
    QCOMPARE(d.Label9->text(), QStringLiteral(" MP3 随身听文件已经生成! "));
    QCOMPARE(d.ProgressBar1->value(), 11);
    for (int n = 1; n <= 3; ++n) {
        QVERIFY(QFile::exists(out + QStringLiteral("%1.mp3").arg(n)));
        QVERIFY(QFile::exists(out + QStringLiteral("%1.lrc").arg(n)));
    }
    // After the run, the start button is enabled again and the stop button disabled.
    QVERIFY(d.SpeedButton3->isEnabled());
    QVERIFY(!d.SpeedButton2->isEnabled());
    // A cancelled file dialog does nothing.
    d.askOutputName = [] { return QString(); };
    d.SpeedButton3Click();
    QCOMPARE(x.f.prompter.messages.size(), 0);
}

void TestExportDialog::stopAndCloseWhileRunning() {
    Fixture x(12, 12);
    {
        ExportMp3Dialog d(x.context());
        d.show();
        d.askOutputName = [&] { return x.f.dir.filePath(QStringLiteral("s.mp3")); };
        // The fake speech writes no MP3 audio; meanings are not wanted here.
        d.CheckBox3->setChecked(false);
        // The stop button is pressed while the first word is being done.
        QTimer::singleShot(0, &d, [&] {
            QVERIFY(d.isRunning());
            QVERIFY(d.SpeedButton2->isEnabled());
            d.SpeedButton2->click();
        });
        // The zero-delay timer fires only once the run lets events through, so the stop lands
        // while the first word is being done, which leaves one group holding one word.
        d.SpeedButton3Click();
        QCOMPARE(d.outcome().status, WalkmanOutcome::Stopped);
        QCOMPARE(d.Label9->text(), QStringLiteral(" 生成 MP3 随身听文件 时被用户中止."));
        QCOMPARE(d.outcome().groups.size(), 1);
        QCOMPARE(d.outcome().groups.first().words, 1);
        QVERIFY(d.isVisible());
    }
    ExportMp3Dialog d(x.context());
    d.show();
    d.askOutputName = [&] { return x.f.dir.filePath(QStringLiteral("c.mp3")); };
    // Closing the dialog mid-run also ends it as Stopped and hides the dialog, but the LRC file
    // for c is still written.
    QTimer::singleShot(0, &d, [&] { d.close(); });
    d.SpeedButton3Click();
    QCOMPARE(d.outcome().status, WalkmanOutcome::Stopped);
    QVERIFY(!d.isVisible());
    QVERIFY(QFile::exists(x.f.dir.filePath(QStringLiteral("c.lrc"))));
}

void TestExportDialog::lessonDialog_data() {
    QTest::addColumn<bool>("soundTicked");
    QTest::newRow("Sound_Chk ticked: closes") << true;
    QTest::newRow("Sound_Chk cleared: stays") << false;
}

void TestExportDialog::lessonDialog() {
    QFETCH(bool, soundTicked);
    Fixture x(3, 3);
    QFile titles(x.f.dir.filePath(QStringLiteral("titles.txt")));
    QVERIFY(titles.open(QIODevice::WriteOnly));
    // The titles file starts with a UTF-8 byte order mark and uses CRLF line ends; the dialog
    // shows it with the mark dropped and plain newlines.
    titles.write(QStringLiteral("\r\n001.人称\r\n002.家庭\r\n").toUtf8().prepend("\xEF\xBB\xBF"));
    titles.close();
    ExportLessonMp3Dialog::Lesson lesson;
    // Lesson 2 selects the title "002.家庭", which becomes the base name of the MP3 and LRC files.
    lesson.lessonIndex = 2;
    lesson.folder = x.f.dir.filePath(QStringLiteral("Lessons")); // made when missing
    lesson.titlesFile = titles.fileName();
    lesson.pattern = QStringLiteral("A2");
    // Asked after the run: true hides the dialog, false leaves it open.
    lesson.closeAfterRun = [soundTicked] { return soundTicked; };
    ExportLessonMp3Dialog d(x.context(), lesson);
    d.show();
    QCOMPARE(d.Edit1->text(), QStringLiteral("A2"));
    QCOMPARE(d.Memo1->toPlainText(), QStringLiteral("\n001.人称\n002.家庭"));
    d.SpeedButton3Click();
    QCOMPARE(d.outcome().status, WalkmanOutcome::Completed);
    QVERIFY(QFile::exists(x.f.dir.filePath(QStringLiteral("Lessons/002.家庭.mp3"))));
    QVERIFY(QFile::exists(x.f.dir.filePath(QStringLiteral("Lessons/002.家庭.lrc"))));
    QCOMPARE(d.isVisible(), !soundTicked);
}

void TestExportDialog::learningWindowEntries() {
    PlanWindow f(PlanWindow::numbered(3));
    f.show();
    f.w->pages()->setCurrentIndex(MainWindow::ExportPageIndex);
    auto* button = f.find<QPushButton>("ExportMp3_Btn");
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    QCOMPARE(button->toolTip(), QStringLiteral("导出当前单词为mp3"));
    QVERIFY(f.find<QToolButton>("SpeedButton21"));
    QCOMPARE(f.find<QToolButton>("SpeedButton21")->toolTip(), QStringLiteral("按课导出MP3+LRC"));
    QCOMPARE(f.find<QWidget>("Menu_Panel")->findChild<QLineEdit*>("Edit1")->text(),
             QStringLiteral("1"));
    QCOMPARE(f.find<QWidget>("Menu_Panel")->findChild<QLineEdit*>("Edit2")->text(),
             f.state.AppDir + QStringLiteral("LessonMp3/"));
    QVERIFY(f.find<QToolButton>("SpeedButton6")->isEnabled());
    // The button opens the dialog on the current list.
    QString title;
    // The dialog opens modally, so click() does not return while it is open; the timer reads its
    // title and closes it from inside that modal loop.
    QTimer::singleShot(0, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            title = dialog->windowTitle();
            dialog->close();
        }
    });
    button->click();
    QCOMPARE(title, QStringLiteral("澜舟 -- 导出MP3"));
    // The pause files are missing here: the learner is warned first.
    QCOMPARE(f.prompter.messages.last().caption, QStringLiteral("警告"));
    // The grid's item follows the list.
    f.w->pages()->setCurrentIndex(MainWindow::ListPageIndex);
    auto* item = f.w->findChild<QAction*>(QStringLiteral("ExportMp3_Item"));
    QVERIFY(item);
    QVERIFY(item->isEnabled());
    // A query that returns no rows disables the grid item; the page button then only shows a
    // message and opens no dialog.
    f.dm.TntWord_Q.setStatement(QStringLiteral("select * from Words where 1=0"));
    f.dm.TntWord_Q.open();
    QVERIFY(!item->isEnabled());
    f.prompter.messages.clear();
    f.w->pages()->setCurrentIndex(MainWindow::ExportPageIndex);
    button->click();
    QCOMPARE(f.prompter.messages.size(), 1);
    QCOMPARE(f.prompter.messages.first().text,
             QStringLiteral(" 单词列表中没有单词, 不能导出MP3随身听文件！  "));
}

QTEST_MAIN(TestExportDialog)
#include "tst_exportdialog.moc"
