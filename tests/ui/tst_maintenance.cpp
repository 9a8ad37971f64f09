/*
 * Tests the maintenance controls on a PlanWindow fixture, whose window, data module, state and
 * prompter each test reaches through its members. The tests cover the import dialog's linked
 * options, file loading, an import into a personal list and the renaming of that list on close;
 * stopping a large import midway and rolling it back; the list-names editor and what it writes to
 * the ini file; and the personal-list menu that marks the current word. Results are checked in the
 * Words table through listWordsOf, in the ini file through setting, and in the prompter's recorded
 * messages.
 */
#include "PlanWindowFixture.h"
#include "fakes/TestPaths.h"
#include "maintenance/ui/ImportDialog.h"
#include "maintenance/ui/ListNamesDialog.h"
#include "maintenance/ui/MaintenanceControls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The flag is pasted into the SQL as a column name, so it must be a boolean column of Words; rows
// come back in rowid order.
QStringList listWordsOf(Database& db, const QString& flag) {
    QStringList words;
    Statement st = db.prepare(QStringLiteral("select Word from Words where ") + flag +
                              QStringLiteral("=True order by rowid"));
    while (st.step())
        words << st.text(0);
    return words;
}

QString setting(const PlanWindow& t, const QString& section, const QString& key) {
    IniFile ini(t.state.AppDir + QStringLiteral("Quorvel.ini"));
    return ini.readString(section, key, QStringLiteral("<none>"));
}

} // namespace

class TestMaintenance : public QObject {
    Q_OBJECT
private slots:
    void importDialog();
    void importStopsAndRollsBack();
    void listNamesEditor();
    void personalListMenu();
};

// Opens the import dialog from its button and walks through its option couplings, file loading, an
// import into My List 2, the empty-text warning and the rename on close.
void TestMaintenance::importDialog() {
    PlanWindow t({{QStringLiteral("банк")}, {QStringLiteral("вода")}},
                 {{QStringLiteral("StyleType"), QStringLiteral("0")}});
    t.show();
    auto* button = t.find<QPushButton>("ImportList_Btn");
    QVERIFY(button && button->isEnabled());
    button->click();
    ImportDialog* d = t.w->maintenance().importDialog();
    QVERIFY(d && d->isModal());
    QCOMPARE(d->windowTitle(), QStringLiteral("导入我的单词列表"));
    // The current system list first, selected, its name not editable.
    QCOMPARE(d->m_targets->buttons().size(), 5);
    QCOMPARE(d->m_targets->checkedId(), 0);
    QCOMPARE(d->WordListName_Edt->text(), QStringLiteral("四级"));
    QVERIFY(!d->WordListName_Edt->isEnabled());
    // Couplings: 解释| with 覆盖原有单词定义, the meaning boxes, the modes.
    d->CheckBox4->setChecked(true);
    QVERIFY(d->Override_Chk->isChecked());
    d->Override_Chk->setChecked(false);
    QVERIFY(!d->CheckBox4->isChecked());
    // The English and native meaning boxes exclude each other.
    d->EnglishMeanings_Chk->setChecked(true);
    QVERIFY(!d->NativeMeanings_Chk->isChecked());
    d->ClearBeforeImport_Chk->setChecked(true);
    // Append mode clears and disables ClearBeforeImport_Chk and unchecks AllWordChk; clicking it
    // again keeps it checked, so one mode is always chosen.
    d->CurrListAppend->click();
    QVERIFY(!d->ClearBeforeImport_Chk->isChecked() && !d->ClearBeforeImport_Chk->isEnabled());
    QVERIFY(!d->AllWordChk->isChecked());
    d->CurrListAppend->click(); // one mode stays chosen
    QVERIFY(d->CurrListAppend->isChecked());
    // Switching back to AllWordChk enables ClearBeforeImport_Chk again.
    d->AllWordChk->click();
    QVERIFY(d->ClearBeforeImport_Chk->isEnabled());
    // The hidden extra column shows on a click of the label, with the fields.
    QVERIFY(d->CheckBox6->isHidden());
    // Each click on the label toggles the extra column; while it is shown, the field combo offers
    // MemoryHelp.
    QTest::mouseClick(d->TheyNewWord_Lab, Qt::LeftButton);
    QVERIFY(!d->CheckBox6->isHidden() && d->ComboBox1->findText(QStringLiteral("MemoryHelp")) >= 0);
    QTest::mouseClick(d->TheyNewWord_Lab, Qt::LeftButton);
    QVERIFY(d->CheckBox6->isHidden());

    // A file that is no text leaves the text area as it was.
    d->WordList_RichEdit->setPlainText(QStringLiteral("x"));
    QVERIFY(!d->loadFile(fixturePath(QStringLiteral("wordlists/binary.dat"))));
    QCOMPARE(t.prompter.messages.last().caption, QStringLiteral("错误"));
    QVERIFY(t.prompter.messages.last().text.startsWith(
        QStringLiteral(" 文件无法读取或不是文本文件！")));
    QCOMPARE(d->WordList_RichEdit->toPlainText(), QStringLiteral("x"));
    // A readable text file replaces the area's contents.
    QVERIFY(d->loadFile(fixturePath(QStringLiteral("wordlists/list_gbk.txt"))));
    QVERIFY(d->WordList_RichEdit->toPlainText().startsWith(QStringLiteral("автобус|")));

    // Into My List 2, renamed on closing.
    d->m_targets->button(2)->click();
    QVERIFY(d->WordListName_Edt->isEnabled());
    QCOMPARE(d->WordListName_Edt->text(), QStringLiteral("My List 2"));
    // Банк matches the existing банк regardless of case and counts as an update, while мир is
    // appended; both end up in list 2 in insertion order.
    d->WordList_RichEdit->setPlainText(QStringLiteral("Банк\n  \nмир\n"));
    d->Import_Btn->click();
    // The import is still running when the click returns, as importStopsAndRollsBack shows, so the
    // test has to wait for it to finish.
    QTRY_VERIFY(!d->importing());
    QCOMPARE(d->NewWords_RichEdit->toPlainText(),
             QStringLiteral("Update: Банк\nAppend: мир\n新增Append: 1\n更新Update: 1"));
    QCOMPARE(d->ImportedWords_Lab->text(), QStringLiteral("导入单词数：3  更新：1  增加：1"));
    QCOMPARE(listWordsOf(t.dm.database(), QStringLiteral("IsInUserList2")),
             (QStringList{"банк", "мир"}));
    // After importing, the state's current list field points at the target list.
    QCOMPARE(t.state.WordListField, QStringLiteral("IsInUserList2"));
    // An empty text area.
    d->WordList_RichEdit->clear();
    d->Import_Btn->click();
    QCOMPARE(t.prompter.messages.last().text,
             QStringLiteral(" 没有可导入的单词,请选择一个文本！    "));
    // The surrounding spaces are dropped when the name is saved on close, and the new name also
    // becomes the second caption in the personal-list menu.
    d->WordListName_Edt->setText(QStringLiteral(" 复习 "));
    d->Close_Btn->click();
    QTRY_VERIFY(!t.w->maintenance().importDialog());
    QCOMPARE(setting(t, QStringLiteral("UserWordList"), QStringLiteral("UserListName_2")),
             QStringLiteral("复习"));
    QCOMPARE(PlanWindow::captions(t.w->maintenance().notePopupMenu()).at(1),
             QStringLiteral("复习"));
}

// Thirty thousand lines keep the import running past the 50 ms wait. Stop ends it at once with
// nothing reported, and although clear-before-import was on, the Words table still holds one row
// and list 1 still holds банк, so the partial work was rolled back.
void TestMaintenance::importStopsAndRollsBack() {
    PlanWindow t({{QStringLiteral("банк"), QString(), {17}}},
                 {{QStringLiteral("StyleType"), QStringLiteral("0")}});
    t.show();
    t.w->maintenance().ImportList_BtnClick();
    ImportDialog* d = t.w->maintenance().importDialog();
    QVERIFY(d);
    QStringList lines;
    for (int i = 0; i < 30000; ++i)
        lines << QStringLiteral("слово%1").arg(i);
    d->WordList_RichEdit->setPlainText(lines.join(QLatin1Char('\n')));
    d->m_targets->button(1)->click(); // My List 1
    d->ClearBeforeImport_Chk->setChecked(true);
    d->Import_Btn->click();
    // While the import runs, only Stop is usable; Close stays disabled.
    QVERIFY(d->importing() && d->Stop_Btn->isEnabled() && !d->Close_Btn->isEnabled());
    QTest::qWait(50);
    d->Stop_Btn->click();
    QVERIFY(!d->importing());
    QCOMPARE(d->NewWords_RichEdit->toPlainText(), QString());
    QCOMPARE(t.dm.database().scalar(QStringLiteral("select count(*) from Words")).toInt(), 1);
    QCOMPARE(listWordsOf(t.dm.database(), QStringLiteral("IsInUserList1")),
             QStringList{QStringLiteral("банк")});
    d->Close_Btn->click();
}

// The editor shows the stored list names and refuses an empty entry with a warning, staying open
// without writing. Once the entries are filled, OK writes SysWordList and TextList to the ini file
// and closes the editor. The renamed entry belongs to the current list, so the edit page checkbox,
// the menu caption and the window title all take the new name.
void TestMaintenance::listNamesEditor() {
    PlanWindow t({{QStringLiteral("банк"), QString(), {17}}},
                 {{QStringLiteral("StyleType"), QStringLiteral("0")},
                  {QStringLiteral("WordListIndex"), QStringLiteral("18")},
                  {QStringLiteral("WordListName"), QStringLiteral("My List 2")},
                  {QStringLiteral("WordList/TextList"), QStringLiteral("1")}});
    t.show();
    // The edit page's boxes show the names.
    t.w->pages()->setCurrentIndex(MainWindow::EditPageIndex);
    auto* box = t.find<QCheckBox>("IsInUserList2_Chk");
    QVERIFY(box);
    t.find<QPushButton>("WordList_Btn")->click();
    ListNamesDialog* d = t.w->maintenance().listNamesDialog();
    QVERIFY(d && d->isVisible());
    QCOMPARE(d->TntEdit[0]->text(), QStringLiteral("四级"));
    // Index 2 is still empty, which makes the first OK fail.
    QCOMPARE(d->TntEdit[2]->text(), QString());
    QCOMPARE(d->TntEdit[17]->text(), QStringLiteral("My List 2"));
    QVERIFY(d->TntCheckBox[0]->isChecked() && !d->TntCheckBox[1]->isChecked());
    // An empty box keeps the editor open and writes nothing.
    d->Ok_Btn->click();
    QCOMPARE(t.prompter.messages.last().text, QStringLiteral("单词列表栏不能为空呀!"));
    QVERIFY(d->isVisible());
    QCOMPARE(setting(t, QStringLiteral("WordList"), QStringLiteral("TextList")),
             QStringLiteral("1"));
    for (int i = 2; i < 16; ++i)
        d->TntEdit[i]->setText(QStringLiteral("L%1").arg(i + 1));
    d->TntEdit[17]->setText(QStringLiteral("复习"));
    d->Ok_Btn->click();
    QTRY_VERIFY(!t.w->maintenance().listNamesDialog());
    QVERIFY(setting(t, QStringLiteral("WordList"), QStringLiteral("SysWordList"))
                .endsWith(QStringLiteral("L16,全部单词")));
    // After OK, TextList becomes the old "1" followed by twenty zeros.
    QCOMPARE(setting(t, QStringLiteral("WordList"), QStringLiteral("TextList")),
             QStringLiteral("1") + QString(20, QLatin1Char('0')));
    QCOMPARE(box->text(), QStringLiteral("复习"));
    QCOMPARE(PlanWindow::captions(t.w->maintenance().notePopupMenu()).at(1),
             QStringLiteral("复习"));
    QVERIFY(t.w->windowTitle().contains(QStringLiteral("《复习")));
}

// With two rows spelled the same, the menu marks the row that is current, not the first one with
// that spelling. Marking the same word again shows one notice and changes nothing.
void TestMaintenance::personalListMenu() {
    PlanWindow t({{QStringLiteral("банк")}, {QStringLiteral("банк")}},
                 {{QStringLiteral("StyleType"), QStringLiteral("0")}});
    t.show();
    auto* note = t.find<QToolButton>("MMyNote_Btn");
    QVERIFY(note && note->isEnabled());
    QMenu* menu = t.w->maintenance().notePopupMenu();
    QCOMPARE(PlanWindow::captions(menu),
             (QStringList{"My List 1", "My List 2", "My List 3", "My List 4"}));
    // The second row of the same spelling is on the card.
    t.dm.TntWord_Q.last();
    menu->actions().at(0)->trigger();
    QVERIFY(menu->actions().at(0)->isChecked());
    QCOMPARE(t.dm.database()
                 .scalar(QStringLiteral("select group_concat(WordID) from Words where "
                                        "IsInUserList1=True"))
                 .toString(),
             QStringLiteral("2"));
    // The open list's current row reflects the new flag right away, without reopening the list.
    QCOMPARE(t.dm.TntWord_Q.value(QStringLiteral("IsInUserList1")).toInt(), 1);
    const int before = int(t.prompter.messages.size());
    menu->actions().at(0)->trigger();
    QCOMPARE(t.prompter.messages.size(), before + 1);
    QCOMPARE(t.prompter.messages.last().caption, QStringLiteral("提示"));
    QCOMPARE(t.prompter.messages.last().text,
             QStringLiteral("单词:банк\n已经在《My List 1》中了！   "));
}

QTEST_MAIN(TestMaintenance)
#include "tst_maintenance.moc"
