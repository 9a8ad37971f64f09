#include "fakes/TestPaths.h"
#include "learning/ui/ListPage.h"
#include "settings/AppState.h"
#include "settings/Languages.h"
#include "store/CurrentList.h"
#include "store/CurrentListModel.h"
#include "store/Database.h"
#include "store/DemoData.h"
#include "store/ListStatements.h"
#include "store/Schema.h"
#include "store/WordDataModule.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

class TestListPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void modelFollowsTheList();
    void titleClicksSortByTurns();
    void selectingARowMovesTheList();

private:
    QString wordAt(int row) const { return m_page->model()->index(row, 2).data().toString(); }
    QTemporaryDir* m_dir = nullptr;
    AppState* m_state = nullptr;
    WordDataModule* m_dm = nullptr;
    ListPage* m_page = nullptr;
};

void TestListPage::init() {
    m_dir = new QTemporaryDir;
    const QString path = m_dir->filePath(QStringLiteral("Quorvel.dll"));
    {
        Database db(path, Database::OpenMode::Create);
        schema::create(db);
        loadDemoData(db, demoSourceDir());
    }
    m_state = new AppState;
    m_state->JanWord.Alphabet = LanguageById(0).alphabet;
    m_state->WordListIndex = 16;
    m_state->SortStyle = 0;
    m_dm = new WordDataModule(*m_state);
    m_dm->connectDatabase(path, 0);
    m_page = new ListPage;
    m_page->setList(m_dm->TntWord_Q);
    new QAbstractItemModelTester(m_page->model(),
                                 QAbstractItemModelTester::FailureReportingMode::QtTest, m_page);
    m_page->resize(800, 400);
    m_page->show();
}

void TestListPage::cleanup() {
    delete m_page;
    delete m_dm;
    delete m_state;
    delete m_dir;
}

void TestListPage::modelFollowsTheList() {
    CurrentListModel* model = m_page->model();
    QCOMPARE(model->columnCount(), 9);
    QStringList titles;
    for (int c = 0; c < model->columnCount(); ++c)
        titles << model->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(titles, (QStringList{"序号", "单词级别", "单词", "音标", "词性", "中文解释",
                                  "英语解释", "学习次数", "课程"}));
    QCOMPARE(model->rowCount(), 0);
    OpenCurrentListStatement(*m_state, m_dm->TntWord_Q, QStringLiteral("Б"));
    QVERIFY(model->rowCount() > 5);
    QCOMPARE(model->index(0, 0).data().toInt(), 1); // running number
    QVERIFY(wordAt(0).startsWith(QStringLiteral("б"), Qt::CaseInsensitive));
    OpenCurrentListStatement(*m_state, m_dm->TntWord_Q, QStringLiteral("ALL"));
    QVERIFY(model->rowCount() > 300);
    m_state->WordListIndex = -1;
    OpenCurrentListStatement(*m_state, m_dm->TntWord_Q, QStringLiteral("ALL"));
    QCOMPARE(model->rowCount(), 0);
}

void TestListPage::titleClicksSortByTurns() {
    OpenCurrentListStatement(*m_state, m_dm->TntWord_Q, QStringLiteral("ALL"));
    QHeaderView* header = m_page->WordList_DBGrid->horizontalHeader();
    const QString firstWord = wordAt(0);
    Q_EMIT header->sectionClicked(0); // the running number: nothing happens
    QCOMPARE(wordAt(0), firstWord);
    QVERIFY(m_page->nextSortAscending());

    Q_EMIT header->sectionClicked(2); // ascending by word
    QCOMPARE(wordAt(0), firstWord);
    QVERIFY(m_page->model()->headerData(2, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    QVERIFY(!m_page->model()->headerData(3, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    Q_EMIT header->sectionClicked(2); // then descending
    QVERIFY(wordAt(0) != firstWord);
    QCOMPARE(wordAt(m_page->model()->rowCount() - 1), firstWord);
    // Reopening restores the statement's order and plain titles.
    m_dm->TntWord_Q.open();
    QCOMPARE(wordAt(0), firstWord);
    QVERIFY(!m_page->model()->headerData(2, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
}

void TestListPage::selectingARowMovesTheList() {
    OpenCurrentListStatement(*m_state, m_dm->TntWord_Q, QStringLiteral("ALL"));
    QTableView* grid = m_page->WordList_DBGrid;
    grid->selectRow(4);
    QCOMPARE(m_dm->TntWord_Q.recordNo(), 5);
    m_dm->TntWord_Q.moveTo(20);
    QCOMPARE(grid->currentIndex().row(), 19);
    // The wheel steps through the words: towards the learner is the next one.
    QWheelEvent down(QPointF(10, 10), grid->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                     QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(grid->viewport(), &down);
    QCOMPARE(m_dm->TntWord_Q.recordNo(), 21);
    QWheelEvent up(QPointF(10, 10), grid->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                   QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(grid->viewport(), &up);
    QCoreApplication::sendEvent(grid->viewport(), &up);
    QCOMPARE(m_dm->TntWord_Q.recordNo(), 19);
}

QTEST_MAIN(TestListPage)
#include "tst_listpage.moc"
