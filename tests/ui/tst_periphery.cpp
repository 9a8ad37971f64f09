/*
 * Tests the features around the learning window: the tip-of-the-day dialog that pages through tips
 * read from a key file, the about-page link that opens it, and the skin controls that apply style
 * sheets to the whole application. Skin tests build a SkinWindow, whose PeripheryControls load
 * settings, change qApp's style sheet as the check box and combo are used, and store the choice
 * back into MainSettings. Messages go to a FakePrompter so each error can be counted and read.
 * File choices go through a replaceable chooseSkinFile function instead of a dialog.
 */
#include "fakes/FakePrompter.h"
#include "periphery/Skins.h"
#include "periphery/TipOfToday.h"
#include "periphery/ui/AboutPage.h"
#include "periphery/ui/PeripheryControls.h"
#include "periphery/ui/TipOfTodayDialog.h"
#include "settings/AppState.h"
#include "settings/DataFolder.h"
#include "settings/MainSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Returns the written file's path, or an empty string if the file cannot be opened or fewer bytes
// are written than asked.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

// A window with the three skin controls, as the learning window has them.
struct SkinWindow {
    // Members are built in declaration order and destroyed in reverse, so the folder, state,
    // prompter and window exist before the controls that refer to them and outlive them.
    QTemporaryDir dir;
    AppState state;
    FakePrompter prompter;
    QWidget window;
    QCheckBox* skinBox = new QCheckBox(&window);
    QComboBox* skinItems = new QComboBox(&window);
    QCheckBox* title = new QCheckBox(&window);
    std::unique_ptr<PeripheryControls> controls;

    explicit SkinWindow(const MainSettings& s) {
        state.AppDir = dir.path() + QLatin1Char('/');
        skinBox->setObjectName(QStringLiteral("Skin_Chk"));
        skinItems->setObjectName(QStringLiteral("Skin_Cbo"));
        title->setObjectName(QStringLiteral("ShowTitle_Chk"));
        // Constructed only after the three widgets have their names. load then applies the
        // settings at once, which is when these tests expect the starting style sheet to be set.
        controls = std::make_unique<PeripheryControls>(state, prompter, &window);
        controls->load(s);
    }
    // The style sheet lives on the application, not the window, so it is cleared here or it would
    // carry into the next test.
    ~SkinWindow() { qApp->setStyleSheet(QString()); }
};

// An unreadable built-in file gives an empty string.
QString builtInSheet(int index) {
    QFile f(skins::BuiltInSkinPath(index));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class TestPeriphery : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tipsGoRound();
    void shippedTipsAreOurs();
    void unreadableTipFile();
    void okStoresTheSwitch();
    void aboutLabelSetsTheSwitchFirst();
    void skinFiles_data();
    void skinFiles();
    void skinsFollowTheControls();
    void badSkinFileChangesNothing();
    void unusableStoredSkinFallsBackAtStart();
};

void TestPeriphery::tipsGoRound() {
    QTemporaryDir dir;
    // CRLF line ends and spaces around the equals sign must both be read; tips 2 to 20 are left
    // out of the file.
    const QString file = writeFile(dir, QStringLiteral("TipOfToday.LNG"),
                                   "[TipOfToday]\r\nTip_0 = first\r\nTip_1=second\r\n"
                                   "Tip_21=last\r\n");
    bool show = true;
    FakePrompter prompter;
    TipOfTodayDialog dialog(file, show, prompter);
    QVERIFY(prompter.messages.isEmpty());
    QCOMPARE(dialog.TipLbl->text(), QStringLiteral("first"));
    // On the first tip there is nothing before it, so Prior is hidden.
    QVERIFY(!dialog.Prior_Btn->isVisibleTo(&dialog));
    dialog.Next_Btn->click();
    QCOMPARE(dialog.TipLbl->text(), QStringLiteral("second"));
    dialog.Next_Btn->click();
    QCOMPARE(dialog.TipLbl->text(), QStringLiteral("Tip_2")); // a missing tip: its key
    // Nineteen more clicks move from tip 2 to tip 21, the last key in the file.
    for (int i = 2; i < 21; ++i)
        dialog.Next_Btn->click();
    QCOMPARE(dialog.TipLbl->text(), QStringLiteral("last"));
    // Next past the last tip wraps to tip 0, and Prior from tip 0 wraps back to 21.
    dialog.Next_Btn->click();
    QCOMPARE(dialog.tipNumber(), 0);
    QCOMPARE(dialog.TipLbl->text(), QStringLiteral("first"));
    dialog.Prior_Btn->click();
    QCOMPARE(dialog.tipNumber(), 21);
}

void TestPeriphery::shippedTipsAreOurs() {
    // The shipped file holds all 22 tips; none falls back to its key.
    const QString shipped = tips::TipFilePath(QStringLiteral("/nonexistent/"), ShippedDataRoot());
    QVERIFY(!shipped.isEmpty());
    for (int n = 0; n < tips::kCount; ++n) {
        const QString tip = tips::ReadTip(shipped, n);
        QVERIFY2(tip != tips::TipKey(n) && tip != QStringLiteral("---1111") && tip.size() > 10,
                 qPrintable(tip));
    }
}

void TestPeriphery::unreadableTipFile() {
    QTemporaryDir dir;
    bool show = true;
    FakePrompter prompter;
    // For a missing file, exactly one error is shown and the label holds the placeholder that
    // shippedTipsAreOurs rules out for real tips.
    TipOfTodayDialog dialog(dir.filePath(QStringLiteral("none.LNG")), show, prompter);
    QCOMPARE(prompter.messages.size(), 1);
    QCOMPARE(prompter.messages.first().caption, QStringLiteral("错误"));
    QCOMPARE(prompter.messages.first().text, QStringLiteral("保存参数时时发生错误！    "));
    QCOMPARE(dialog.TipLbl->text(), QStringLiteral("---1111"));
}

void TestPeriphery::okStoresTheSwitch() {
    QTemporaryDir dir;
    bool show = true;
    FakePrompter prompter;
    // show is held by reference; reject must leave it alone, and only OK copies the check box into
    // it.
    TipOfTodayDialog dialog(QString(), show, prompter);
    QVERIFY(dialog.ShowChk->isChecked());
    dialog.ShowChk->setChecked(false);
    dialog.reject(); // closing without OK keeps the switch
    QVERIFY(show);
    dialog.OK_Btn->click();
    QVERIFY(!show);
}

void TestPeriphery::aboutLabelSetsTheSwitchFirst() {
    MainSettings s;
    s.UseSkin = false;
    SkinWindow w(s);
    // Switched off after the window has loaded, so only showTipAtStart sees it.
    w.state.JanWord.ShowTipAtStartUp = false;
    // At start the switch decides; nothing opens while it is off.
    w.controls->showTipAtStart();
    QVERIFY(!w.controls->tipDialog());
    AboutPage about;
    w.controls->bindPage(&about);
    // Emitting the link signal directly stands in for a click on the tip link. The switch must be
    // on before the dialog opens, so the dialog's check box starts checked.
    Q_EMIT about.TipOfToday_Lab->linkActivated(QStringLiteral("tip"));
    QVERIFY(w.state.JanWord.ShowTipAtStartUp);
    QVERIFY(w.controls->tipDialog());
    QVERIFY(w.controls->tipDialog()->isVisible());
    QVERIFY(w.controls->tipDialog()->ShowChk->isChecked());
    // It goes with the window.
    w.window.show();
    // Closing the window must leave no visible tip dialog, whether the dialog is hidden or gone.
    w.window.close();
    QVERIFY(!w.controls->tipDialog() || !w.controls->tipDialog()->isVisible());
}

void TestPeriphery::skinFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("usable");
    // Only non-empty UTF-8 text counts as a sheet. A leading UTF-8 mark is accepted, while binary
    // data, text in another encoding and whitespace alone are refused.
    QTest::newRow("style sheet") << QByteArray("QPushButton { color: red; }\n") << true;
    QTest::newRow("with a UTF-8 mark")
        << QByteArray("\xEF\xBB\xBFQLabel { color: #123456; } /* 皮肤 */") << true;
    // The length is given because the bytes hold a NUL that would otherwise end the literal.
    QTest::newRow("binary skin") << QByteArray("SKN\x00\x01\x02\xff\xfe", 9) << false;
    QTest::newRow("GBK text") << QByteArray("QLabel { /* \xC6\xA4\xB7\xF4 */ }") << false;
    QTest::newRow("empty") << QByteArray("  \n") << false;
}

void TestPeriphery::skinFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, usable);
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("my.skn"), bytes);
    QCOMPARE(skins::ReadSkinSheet(path).has_value(), usable);
    // A missing file gives no value rather than an empty sheet.
    QVERIFY(!skins::ReadSkinSheet(dir.filePath(QStringLiteral("missing.skn"))));
}

void TestPeriphery::skinsFollowTheControls() {
    MainSettings s;
    s.UseSkin = true;
    s.SkinIndex = 2;
    SkinWindow w(s);
    // Five entries: the built-in skins and, last at index 4, the entry that asks for the learner's
    // own file.
    QCOMPARE(w.skinItems->count(), 5);
    QCOMPARE(w.skinItems->itemText(4), QStringLiteral("自定义皮肤..."));
    QCOMPARE(w.skinItems->currentIndex(), 2);
    QCOMPARE(qApp->styleSheet(), builtInSheet(2));
    // While a skin is on, the title check box is disabled; it is enabled again when skins are
    // turned off.
    QVERIFY(!w.title->isEnabled());
    // Every built-in skin is a sheet of its own.
    for (int i = 0; i < skins::kBuiltInCount; ++i)
        QVERIFY(!builtInSheet(i).isEmpty());
    QVERIFY(builtInSheet(0) != builtInSheet(3));

    w.skinItems->setCurrentIndex(3);
    // setCurrentIndex does not emit activated, which is the signal the controls react to, so the
    // test emits it as a user's choice would.
    Q_EMIT w.skinItems->activated(3);
    QCOMPARE(qApp->styleSheet(), builtInSheet(3));
    w.skinBox->click(); // off
    QCOMPARE(qApp->styleSheet(), QString());
    QVERIFY(w.title->isEnabled());
    QVERIFY(!w.skinItems->isEnabled());
    // Turning skins back on restores the built-in skin last chosen, not the one loaded at start.
    w.skinBox->click(); // on again: the chosen skin
    QCOMPARE(qApp->styleSheet(), builtInSheet(3));

    // The learner's own file.
    const QString mine = writeFile(w.dir, QStringLiteral("mine.skn"), "QLabel { color: blue; }");
    // Replaces the file dialog with a function returning the written file, so choosing the last
    // entry reads that file straight away.
    w.controls->chooseSkinFile = [mine] { return mine; };
    w.skinItems->setCurrentIndex(4);
    Q_EMIT w.skinItems->activated(4);
    QCOMPARE(qApp->styleSheet(), QStringLiteral("QLabel { color: blue; }"));
    MainSettings out;
    w.controls->store(out);
    QCOMPARE(out.SkinIndex, 4);
    QCOMPARE(out.SkinPath, mine);
}

void TestPeriphery::badSkinFileChangesNothing() {
    MainSettings s;
    s.SkinIndex = 1;
    SkinWindow w(s);
    // Binary bytes, given with their length because of the leading NUL.
    const QString bad = writeFile(w.dir, QStringLiteral("old.skn"), QByteArray("\x00\x01SKIN", 6));
    w.controls->chooseSkinFile = [bad] { return bad; };
    w.skinItems->setCurrentIndex(4);
    Q_EMIT w.skinItems->activated(4);
    QCOMPARE(w.prompter.messages.size(), 1);
    QCOMPARE(w.prompter.messages.first().caption, QStringLiteral("错误"));
    QCOMPARE(w.prompter.messages.first().text, QStringLiteral("皮肤文件无法使用：") + bad);
    // After the refused file, the sheet, the combo index and the stored index all stay on built-in
    // 1, and the one error names the file.
    QCOMPARE(qApp->styleSheet(), builtInSheet(1));
    QCOMPARE(w.skinItems->currentIndex(), 1);
    MainSettings out;
    w.controls->store(out);
    QCOMPARE(out.SkinIndex, 1);
    // No file chosen: nothing changes either, without a message.
    w.controls->chooseSkinFile = [] { return QString(); };
    Q_EMIT w.skinItems->activated(4);
    QCOMPARE(w.skinItems->currentIndex(), 1);
    QCOMPARE(w.prompter.messages.size(), 1);
}

void TestPeriphery::unusableStoredSkinFallsBackAtStart() {
    QTemporaryDir dir;
    MainSettings s;
    s.SkinIndex = 4;
    // At load, a stored custom skin whose file cannot be used falls back to built-in 0 without any
    // message, unlike a bad choice made by hand.
    s.SkinPath = writeFile(dir, QStringLiteral("gone.skn"), QByteArray("\xff\xfe\x00", 3));
    SkinWindow w(s);
    QCOMPARE(qApp->styleSheet(), builtInSheet(0));
    QCOMPARE(w.skinItems->currentIndex(), 0);
    QVERIFY(w.prompter.messages.isEmpty());
}

QTEST_MAIN(TestPeriphery)
#include "tst_periphery.moc"
