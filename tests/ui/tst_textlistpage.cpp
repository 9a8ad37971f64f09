// Page 2 of the list selection dialog: a text file chosen, checked and
// confirmed as the learner does it, the list with its empty and repeated
// rows on the card, its lessons, and the way back to a database list.
#include "PlanWindowFixture.h"
#include "plan/ui/SelectWordDialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QtTest>

class TestTextListPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void filePageOpensATextList();
    void startUpWithoutImportedLines();
};

namespace {

SelectWordDialog* openDialog(PlanWindow& t) {
    // The dialog closed last is gone first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    t.w->planControls().SelectWords_BtnClick();
    SelectWordDialog* dialog = t.w->planControls().selectWordDialog();
    if (dialog && !QTest::qWaitForWindowExposed(dialog))
        qWarning("dialog not shown");
    return dialog;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QString meaningOf(Database& db, const QString& word) {
    Statement st = db.prepare(QStringLiteral("select NativeMeanings from Words where Word = ?1"));
    st.bind(1, word);
    return st.step() ? st.text(0) : QString();
}

} // namespace

void TestTextListPage::filePageOpensATextList() {
    PlanWindow t({{QStringLiteral("вода")}, {QStringLiteral("город")}, {QStringLiteral("дом")}},
                 {{QStringLiteral("StyleType"), QStringLiteral("0")},
                  {QStringLiteral("WordListName"), QStringLiteral("四级")}});
    // The folder is spelled as a Windows user may have it.
    QDir(t.dir.path()).mkpath(QStringLiteral("wordlist"));
    const QString folder = t.dir.filePath(QStringLiteral("wordlist/"));
    writeFile(
        folder + QStringLiteral("课文.txt"),
        QStringLiteral("第1课\r\nВода|清水\r\n\r\nновый|新\r\nвода|水\r\n第2课\r\nгород|城\r\n")
            .toUtf8());
    writeFile(folder + QStringLiteral("words.TXT"), QByteArray("дом\r\nвода\r\n"));
    writeFile(folder + QStringLiteral("notes.doc"), QByteArray("x"));
    t.show();

    SelectWordDialog* d = openDialog(t);
    QVERIFY(d);
    QVERIFY(d->SelectWords_Rdo->isEnabled());
    d->SelectWords_Rdo->click();
    QCOMPARE(d->PageControl1->currentIndex(), 2);
    QVERIFY(!d->Filters_Grp->isVisible() && !d->Order_Grp->isVisible());
    QVERIFY(d->OK_Btn->isEnabled());
    QCOMPARE(d->WordMean_Grp->title(), QStringLiteral(" 单词解释使用  "));
    QStringList files;
    for (int i = 0; i < d->WordListFileName_Cbo->count(); ++i)
        files << d->WordListFileName_Cbo->itemText(i);
    QCOMPARE(files, (QStringList{QStringLiteral("words.TXT"), QStringLiteral("课文.txt")}));

    // Plain words: only the database's meanings.
    d->WordListFileName_Cbo->setCurrentIndex(0);
    QVERIFY(!d->FileMeanings_Rdo->isEnabled());
    QVERIFY(d->DatabaseMeanings_Rdo->isChecked());
    // Meanings in the file: they are offered and chosen.
    d->WordListFileName_Cbo->setCurrentIndex(1);
    QVERIFY(d->FileMeanings_Rdo->isEnabled());
    QVERIFY(d->FileMeanings_Rdo->isChecked());

    // The open-file dialog: an Excel file is not read yet.
    d->chooseFile = [](QString* filter) {
        *filter = SelectWordDialog::fileFilters().at(1);
        return QStringLiteral("/tmp/words.xls");
    };
    d->Load_Btn->click();
    QCOMPARE(t.prompter.messages.size(), 1);
    QCOMPARE(t.prompter.messages.first().kind, QStringLiteral("warning"));
    QCOMPARE(t.prompter.messages.first().text, QStringLiteral(" 下一版本加入此功能，请关注！    "));
    QCOMPARE(d->WordListFileName_Cbo->currentText(), QStringLiteral("课文.txt"));
    // The editor gets the full name of the file.
    QString edited;
    d->openFile = [&edited](const QString& path) {
        edited = path;
        return true;
    };
    d->Edit_Btn->click();
    QCOMPARE(edited, folder + QStringLiteral("课文.txt"));
    QVERIFY(!d->FileMeanings_Rdo->isEnabled());
    d->WordListFileName_Cbo->setCurrentIndex(0);
    d->WordListFileName_Cbo->setCurrentIndex(1);
    QVERIFY(d->FileMeanings_Rdo->isChecked());

    d->OK_Btn->click();
    QVERIFY(!d->isVisible());
    QCOMPARE(t.prompter.messages.size(), 1);
    QCOMPARE(t.state.StyleType, 2);
    QCOMPARE(t.state.WordListName, QStringLiteral("课文.txt"));
    // Every line a row; the file's meaning on the card.
    QCOMPARE(t.listWords(), (QStringList{"第1课", "вода", "", "новый", "вода", "第2课", "город"}));
    QCOMPARE(t.state.JanWord.Word, QStringLiteral("第1课"));
    CurrentList& list = t.dm.TntWord_Q;
    list.next();
    QCOMPARE(t.state.JanWord.Word, QStringLiteral("вода"));
    QCOMPARE(t.state.JanWord.NativeMeanings, QStringLiteral("清水"));
    // The blank line: an empty card, nothing written.
    list.next();
    QCOMPARE(t.state.JanWord.Word, QString());
    QCOMPARE(t.state.JanWord.NativeMeanings, QString());
    list.next();
    list.next();
    QCOMPARE(t.state.JanWord.Word, QStringLiteral("вода"));

    // Lessons from the headings.
    QMenu* lessons = t.w->findChild<QMenu*>(QStringLiteral("Lesson_PopMenu"));
    QCOMPARE(PlanWindow::captions(lessons),
             (QStringList{"   全部单词   ", "-", "   第1课", "   第2课"}));
    PlanWindow::item(lessons, QStringLiteral("   第2课"))->trigger();
    QCOMPARE(t.listWords(), (QStringList{"第2课", "город"}));

    // The dialog shows the file page again, with the file.
    d = openDialog(t);
    QVERIFY(d);
    QCOMPARE(d->PageControl1->currentIndex(), 2);
    QCOMPARE(d->WordListFileName_Cbo->currentText(), QStringLiteral("课文.txt"));
    // A database list: the meanings come back, the added words go.
    d->SelectWordList_Rdo->click();
    d->WordList_Cbo->setFocus();
    QTest::keyClick(d->WordList_Cbo, Qt::Key_Down);
    QCOMPARE(d->WordList_Cbo->currentIndex(), 0);
    d->OK_Btn->click();
    QCOMPARE(t.state.StyleType, 0);
    QCOMPARE(meaningOf(t.dm.database(), QStringLiteral("вода")), QStringLiteral("义"));
    QCOMPARE(t.dm.database().scalar(QStringLiteral("select count(*) from Words")).toInt(), 3);
    QCOMPARE(t.listWords(), (QStringList{"вода", "город", "дом"}));
}

void TestTextListPage::startUpWithoutImportedLines() {
    // The settings say a text list, but the database has no lines of one
    // (copied from elsewhere, or the file never imported): an empty list.
    PlanWindow t({{QStringLiteral("вода")}},
                 {{QStringLiteral("StyleType"), QStringLiteral("2")},
                  {QStringLiteral("WordListIndex"), QStringLiteral("22")},
                  {QStringLiteral("SortStyle"), QStringLiteral("4")},
                  {QStringLiteral("WordListName"), QStringLiteral("gone.txt")}});
    t.show();
    QCOMPARE(t.dm.TntWord_Q.recordCount(), 0);
    QVERIFY(t.prompter.messages.isEmpty());
    QMenu* lessons = t.w->findChild<QMenu*>(QStringLiteral("Lesson_PopMenu"));
    QCOMPARE(PlanWindow::captions(lessons), (QStringList{"   全部单词   ", "-"}));
    PlanWindow::item(lessons, QStringLiteral("   全部单词   "))->trigger();
    QCOMPARE(t.dm.TntWord_Q.recordCount(), 0);
    QVERIFY(t.prompter.messages.isEmpty());
}

QTEST_MAIN(TestTextListPage)
#include "tst_textlistpage.moc"
