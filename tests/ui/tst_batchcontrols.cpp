/*
 * Tests the window's batch tools on a database of five words. They cover clearing learn levels and
 * show counts from the settings page, the replace and lesson forms of the export page, the
 * rejection of a malformed form, a stop during a run that rolls everything back, and the edit
 * page's aids and word deletion. Each test builds its own PlanWindow with StyleType 0, so no state
 * carries over, and the checks read the Words table directly through column() as well as the
 * window's list, caption and buttons.
 */
#include "PlanWindowFixture.h"
#include "learning/ui/EditPage.h"
#include "maintenance/BatchTools.h"
#include "maintenance/ui/BatchControls.h"
#include "maintenance/ui/ExportPage.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {

// Reads one column of Words as text in rowid order; the name is spliced into the SQL, so it must
// be an existing column.
QStringList column(Database& db, const QString& name) {
    QStringList values;
    Statement st = db.prepare(QStringLiteral("select [%1] from Words order by rowid").arg(name));
    while (st.step())
        values << st.text(0);
    return values;
}

// Five rows inserted as ids 1 to 5, each with level A, list 0, no lesson, show count 3 and the
// changed flag set.
QList<PlanWindow::Row> fiveWords() {
    QList<PlanWindow::Row> rows;
    for (const char* w : {"банк", "вода", "дом", "мир", "стол"})
        rows.append({QString::fromUtf8(w), QStringLiteral("A"), {0}, QString(), false, 3, true});
    return rows;
}

ExportPage* exportPage(PlanWindow& t) {
    // The export page is made current before its lookup by object name.
    t.w->pages()->setCurrentIndex(MainWindow::ExportPageIndex);
    return t.find<ExportPage>("Export_TS");
}

} // namespace

class TestBatchControls : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void clearLevelsFromTheSettingsPage();
    void replaceWritesTemplateThenReplaces();
    void refusedFormKeepsEverything();
    void stopRollsBack();
    void editPageAids();
};

void TestBatchControls::clearLevelsFromTheSettingsPage() {
    PlanWindow t(fiveWords(), {{QStringLiteral("StyleType"), QStringLiteral("0")}});
    t.show();
    CurrentList& list = t.dm.TntWord_Q;
    QCOMPARE(list.recordCount(), 5);
    // moveTo(3) lands on "дом", the third of the five rows, so the list counts records from 1.
    list.moveTo(3);
    QCOMPARE(t.state.JanWord.Word, QStringLiteral("дом"));
    const QString caption = t.w->windowTitle();
    auto* button = t.find<QPushButton>("ClearWordLevel_Btn");
    QVERIFY(button && button->isEnabled());
    // With no scripted answer the question is answered Yes, then a completion note follows: two
    // messages in all.
    button->click();
    // Every word of the list, although the list stood in its middle.
    QCOMPARE(column(t.dm.database(), QStringLiteral("LearnLevel")),
             QStringList(5, QStringLiteral("C")));
    QCOMPARE(t.prompter.messages.size(), 2);
    QCOMPARE(t.prompter.messages[0].text, QStringLiteral("真要清除单词的显示级别?  "));
    QCOMPARE(t.prompter.messages[1].caption, QStringLiteral("提示"));
    // The list read its rows again and stands on its first word, shown on
    // the card; caption and card refresh are back.
    QCOMPARE(list.recordNo(), 1);
    QCOMPARE(list.valueAt(2, list.fieldIndex(QStringLiteral("LearnLevel"))).toString(),
             QStringLiteral("C"));
    QCOMPARE(t.state.JanWord.Word, QStringLiteral("банк"));
    QVERIFY(t.state.ScrollDisplayEnabled);
    // An unchanged caption and an enabled button show that the window's state during the run was
    // restored afterwards.
    QCOMPARE(t.w->windowTitle(), caption);
    QVERIFY(button->isEnabled());

    // Answered No: nothing changes and the list stays where it is.
    list.moveTo(4);
    const QStringList counts = column(t.dm.database(), QStringLiteral("ShowCount"));
    // One scripted No for the next question only.
    t.prompter.answers = {false};
    t.find<QPushButton>("ClearShowTimes_Btn")->click();
    QCOMPARE(column(t.dm.database(), QStringLiteral("ShowCount")), counts);
    QCOMPARE(list.recordNo(), 4);

    // Cleared counts stay cleared: the first word, shown again, is not
    // counted.
    t.find<QPushButton>("ClearShowTimes_Btn")->click();
    QCOMPARE(column(t.dm.database(), QStringLiteral("ShowCount")),
             QStringList(5, QStringLiteral("0")));
    QCOMPARE(list.recordNo(), 1);
    QCOMPARE(t.state.JanWord.Word, QStringLiteral("банк"));
}

void TestBatchControls::replaceWritesTemplateThenReplaces() {
    PlanWindow t(fiveWords(), {{QStringLiteral("StyleType"), QStringLiteral("0")}});
    t.show();
    ExportPage* page = exportPage(t);
    QVERIFY(page);
    QVERIFY(page->ReplWord_Btn->isEnabled());
    page->Export_RichEdit->setPlainText(QStringLiteral("NativeMeanings\n义"));
    page->ReplWord_Btn->click();
    // With only a field and an old value the click puts the replace template in the editor and
    // asks nothing.
    QCOMPARE(page->Export_RichEdit->toPlainText(), FormTemplate(BatchForm::Replace));
    QVERIFY(t.prompter.messages.isEmpty());

    // The form gives the field, the old value 义, the new value 意思 and the end line "-"; every row
    // held 义, so all five change and one line per changed row is appended.
    page->Export_RichEdit->setPlainText(QStringLiteral("NativeMeanings\n义\n意思\n-"));
    page->ReplWord_Btn->click();
    QCOMPARE(column(t.dm.database(), QStringLiteral("NativeMeanings")),
             QStringList(5, QStringLiteral("意思")));
    // The new values are logged under the form.
    QCOMPARE(page->Export_RichEdit->toPlainText(),
             QStringLiteral("NativeMeanings\n义\n意思\n-\n意思\n意思\n意思\n意思\n意思"));
    // The current record reads the new value, so the list was read again after the change.
    QCOMPARE(t.dm.TntWord_Q.text(QStringLiteral("NativeMeanings")), QStringLiteral("意思"));

    // The lesson form follows the sound box.
    t.find<QCheckBox>("Sound_Chk")->setChecked(false);
    page->LLesson_Btn->click();
    QCOMPARE(FormLines(page->Export_RichEdit->toPlainText()).first(),
             QStringLiteral("取消课程标志"));
}

void TestBatchControls::refusedFormKeepsEverything() {
    PlanWindow t(fiveWords(), {{QStringLiteral("StyleType"), QStringLiteral("0")}});
    t.show();
    ExportPage* page = exportPage(t);
    const QString caption = t.w->windowTitle();
    const QStringList before = column(t.dm.database(), QStringLiteral("NativeMeanings"));
    // A field line carrying extra SQL text; expected is one warning and no change to the table,
    // the caption or the button.
    page->Export_RichEdit->setPlainText(
        QStringLiteral("Word\nNativeMeanings; drop table Words\n-"));
    page->SpeedButton10->click();
    QCOMPARE(t.prompter.messages.size(), 1);
    QCOMPARE(t.prompter.messages[0].kind, QStringLiteral("warning"));
    QCOMPARE(t.prompter.messages[0].caption, QStringLiteral("提示"));
    QCOMPARE(column(t.dm.database(), QStringLiteral("NativeMeanings")), before);
    QCOMPARE(t.w->windowTitle(), caption);
    QVERIFY(t.state.ScrollDisplayEnabled);
    QVERIFY(page->SpeedButton10->isEnabled());
}

void TestBatchControls::stopRollsBack() {
    PlanWindow t(fiveWords(), {{QStringLiteral("StyleType"), QStringLiteral("0")}});
    t.show();
    CurrentList& list = t.dm.TntWord_Q;
    list.moveTo(3);
    const QString caption = t.w->windowTitle();
    const QStringList before = column(t.dm.database(), QStringLiteral("LearnLevel"));
    // The stop arrives while the tool lets the window's events run.
    BatchControls& controls = t.w->batchControls();
    // A zero-delay single shot fires only when events run, which happens inside the tool's run
    // after the click starts it; the stop then makes the run roll back.
    QTimer::singleShot(0, &controls, [&controls] { controls.stop(); });
    t.find<QPushButton>("ClearWordLevel_Btn")->click();
    QVERIFY(!controls.running());
    QCOMPARE(column(t.dm.database(), QStringLiteral("LearnLevel")), before);
    // Asked, but no completion note; everything restored.
    QCOMPARE(t.prompter.messages.size(), 1);
    QCOMPARE(t.w->windowTitle(), caption);
    QVERIFY(t.state.ScrollDisplayEnabled);
    // Even a rolled-back run leaves the list on its first record.
    QCOMPARE(list.recordNo(), 1);
    QVERIFY(t.find<QPushButton>("ClearWordLevel_Btn")->isEnabled());
}

void TestBatchControls::editPageAids() {
    PlanWindow t(fiveWords(), {{QStringLiteral("StyleType"), QStringLiteral("0")}});
    t.show();
    t.w->pages()->setCurrentIndex(MainWindow::EditPageIndex);
    auto* page = t.find<EditPage>("Edit_TS");
    QVERIFY(page);
    // nbDelete stays hidden until the Prefix editor is double-clicked; a double click on the
    // Prefix_ editor hides it again.
    QVERIFY(page->nbDelete->isHidden());
    QTest::mouseDClick(page->editorFor(QStringLiteral("Prefix")), Qt::LeftButton);
    QVERIFY(!page->nbDelete->isHidden());
    QTest::mouseDClick(page->editorFor(QStringLiteral("Prefix_")), Qt::LeftButton);
    QVERIFY(page->nbDelete->isHidden());

    // The phonetic symbols come and go with a click on any of the labels.
    QWidget* phonetic = page->editorFor(QStringLiteral("PhoneticSymbol"));
    QVERIFY(!phonetic->isHidden());
    // Each click toggles the phonetic editor; starting shown, three clicks leave it hidden.
    for (QLabel* label : {page->Word_Lab, page->WordSex_Lab, page->Morpheme_Lab}) {
        const bool hidden = phonetic->isHidden();
        QTest::mouseClick(label, Qt::LeftButton);
        QCOMPARE(phonetic->isHidden(), !hidden);
    }
    QCOMPARE(page->Word_Lab->text(), QStringLiteral("单词:"));

    // Deleting asks first; No keeps the word, Yes deletes it and the list
    // stands on the word that followed.
    CurrentList& list = t.dm.TntWord_Q;
    list.moveTo(2);
    // The first deletion is refused and the second accepted, so only one word goes.
    t.prompter.answers = {false, true};
    page->deleteCurrentWord();
    QCOMPARE(list.recordCount(), 5);
    page->deleteCurrentWord();
    QCOMPARE(t.prompter.messages.size(), 2);
    QCOMPARE(t.prompter.messages[1].kind, QStringLiteral("question"));
    QCOMPARE(column(t.dm.database(), QStringLiteral("Word")),
             (QStringList{"банк", "дом", "мир", "стол"}));
    QCOMPARE(list.recordCount(), 4);
    // moveTo(2) stood on "вода"; after it is deleted the list stands on "дом", the word that
    // followed.
    QCOMPARE(list.text(QStringLiteral("Word")), QStringLiteral("дом"));
}

QTEST_MAIN(TestBatchControls)
#include "tst_batchcontrols.moc"
