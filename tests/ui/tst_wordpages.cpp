/*
 * Tests the word edit page, the property page and the floating meaning memo against a CurrentList
 * over a small word database. The Words fixture creates three rows and an example table, then
 * opens the list in WordID order. Each page is bound with setContext and from then on follows the
 * list's moves and state. The cases pin down when edits are posted and when IsChanged is set,
 * Cancel, navigator enabling, the empty list, where example text comes from and which letters are
 * red, and how the memo is dragged, resized and kept inside its parent.
 */
#include "common/ui/FloatingMemo.h"
#include "learning/ui/EditPage.h"
#include "learning/ui/PropertyPage.h"
#include "settings/AppState.h"
#include "store/CurrentList.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

namespace {

// A small English word database: three words in WordID order, with examples
// for two of them.
struct Words {
    QTemporaryDir dir;
    // dir is declared first, so its path exists when the database file is created; list then wraps
    // db.
    Database db{dir.filePath(QStringLiteral("Quorvel.dll")), Database::OpenMode::Create, 1};
    CurrentList list{&db, QStringLiteral("TntWord_Q")};
    AppState state;

    Words() {
        // Row 1 fills every column. Row 2's word has an apostrophe (doubled in the SQL) and mostly
        // NULL columns. LearnLevel A, C and NULL give the three cases levelGroup checks.
        schema::create(db);
        db.exec(QStringLiteral(
            "INSERT INTO Words (WordID, Word, PhoneticSymbol, NativeMeanings, EnglishMeanings, "
            "LearnLevel, ShowCount, GREFrequency, WordFrequencyLevel, MemoryHelp, SynonymWords, "
            "ExampleItems, IsInCET_4) VALUES "
            "(1, 'apple', 'ˈæpl', '苹果', 'a round fruit', 'A', 3, 2, 5, 'red', 'fruit', "
            "'Apple pie. An APPLE.', 1), "
            "(2, 'don''t', 'dəʊnt', '不要', 'do not', 'C', 0, NULL, NULL, NULL, NULL, "
            "NULL, 0), "
            "(3, 'pear', 'peə', '梨', 'a sweet fruit', NULL, 7, 1, 1, 'green', NULL, "
            "'A pear.', 0)"));
        // Example rows are keyed by spelling; "pear" has none.
        db.exec(QStringLiteral("INSERT INTO example (spelling, examplespell, examplemean) VALUES "
                               "('apple', 'She ate an Apple.', '她吃了一个苹果。'), "
                               "('don''t', 'I don''t know.', '我不知道。')"));
        list.setStatement(QStringLiteral("select * from Words order by WordID"));
        list.open();
    }
    // Reads the table itself, bypassing the list, so edits not yet posted do not show here.
    QVariant stored(int wordId, const char* column) {
        return db.scalar(QStringLiteral("select %1 from Words where WordID = %2")
                             .arg(QLatin1String(column))
                             .arg(wordId));
    }
    // Counts rows whose IsChanged is set; zero means no word edit has been posted.
    int changedRows() {
        return db.scalar(QStringLiteral("select count(*) from Words where IsChanged")).toInt();
    }
    // What the window does when it shows the current word.
    void showWord() { state.JanWord.Word = list.text(QStringLiteral("Word")).trimmed(); }
};

// Returns null when the column's editor is not a QLineEdit.
QLineEdit* lineEdit(EditPage& page, const char* column) {
    return qobject_cast<QLineEdit*>(page.editorFor(QLatin1String(column)));
}

// The navigator's enabled buttons as letters: F first, P prior, N next, L
// last, S post, C cancel.
QString navigatorState(const EditPage& page) {
    // For example, "--NL--" on the first row means First and Prior are off, Next and Last are on,
    // and there is nothing to post or cancel.
    QString s;
    const std::pair<QToolButton*, char> buttons[] = {{page.nbFirst, 'F'}, {page.nbPrior, 'P'},
                                                     {page.nbNext, 'N'},  {page.nbLast, 'L'},
                                                     {page.nbPost, 'S'},  {page.nbCancel, 'C'}};
    for (const auto& [b, letter] : buttons)
        s += b->isEnabled() ? QLatin1Char(letter) : QLatin1Char('-');
    return s;
}

// One letter per character of the editor: r red, k black, | line break.
QString colourMap(QTextEdit* editor) {
    QString map;
    QTextDocument* doc = editor->document();
    // characterCount includes the final paragraph separator, hence the -1; separators between
    // lines become '|'.
    for (int pos = 0; pos < doc->characterCount() - 1; ++pos) {
        if (doc->characterAt(pos) == QChar::ParagraphSeparator) {
            map += QLatin1Char('|');
            continue;
        }
        // Each character is selected alone so charFormat gives that character's format; any colour
        // other than pure red or black maps to '?'.
        QTextCursor c(doc);
        c.setPosition(pos);
        c.setPosition(pos + 1, QTextCursor::KeepAnchor);
        const QColor colour = c.charFormat().foreground().color();
        map += colour == QColor(255, 0, 0) ? QLatin1Char('r')
               : colour == QColor(0, 0, 0) ? QLatin1Char('k')
                                           : QLatin1Char('?');
    }
    return map;
}

// The widget that receives a mouse event at pos of the memo (the frame is the
// memo's own, the inside its viewport's), and pos in that widget.
std::pair<QWidget*, QPoint> mouseTarget(FloatingMemo* memo, QPoint pos) {
    // childAt is null on the memo's frame, so there the event goes to the memo itself.
    QWidget* child = memo->childAt(pos);
    QWidget* target = child ? child : memo;
    return {target, target->mapFrom(memo, pos)};
}

// Presses the left button at pos of the memo (negative coordinates count
// from the right or bottom edge), drags it by delta and releases it.
void dragMemo(FloatingMemo* memo, QPoint pos, QPoint delta) {
    // For example, (-1, -1) on a 160 x 100 memo becomes (159, 99).
    if (pos.x() < 0)
        pos.rx() += memo->width();
    if (pos.y() < 0)
        pos.ry() += memo->height();
    const auto [target, local] = mouseTarget(memo, pos);
    QTest::mousePress(target, Qt::LeftButton, {}, local);
    QTest::mouseMove(target, local + delta);
    // The memo has moved under the pointer: the release is where it let go.
    const QPoint global = target->mapToGlobal(local) + delta;
    // mapFromGlobal turns that screen point into coordinates of the target as it now lies.
    QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFromGlobal(global));
}

// The cursor shown while hovering at pos of the memo.
Qt::CursorShape hoverCursor(FloatingMemo* memo, QPoint pos) {
    const auto [target, local] = mouseTarget(memo, pos);
    // A move with no buttons held, sent synchronously, so the memo sets its cursor for that spot
    // before it is read.
    QMouseEvent hover(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &hover);
    return target->cursor().shape();
}

} // namespace

class TestWordPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void editingAndMovingPostsWithIsChanged();
    void loadingRowsNeverMarks();
    void cancelRestores();
    void navigatorMovesAndEnabling();
    void emptyListDisablesEverything();
    void examples_data();
    void examples();
    void missingExampleTableKeepsText();
    void propertyEditsPostOnFocusOut();
    void levelGroup();
    void labelsToggleEditors();
    void meaningMemoFollowsTheWord();
    void meaningMemoDrags_data();
    void meaningMemoDrags();
    void meaningMemoStaysInside();
};

// Word, ExampleItems and the second list box are changed. The row stays in Edit and the table
// stays untouched until Next posts it; the second box writes IsInCET_6, and the word edit sets
// IsChanged on row 1.
void TestWordPages::editingAndMovingPostsWithIsChanged() {
    Words w;
    EditPage page;
    page.setContext(w.list);
    page.show();
    QCOMPARE(lineEdit(page, "Word")->text(), QStringLiteral("apple"));
    // Box 0 shows IsInCET_4, which is 1 for apple.
    QVERIFY(page.systemListBoxes.at(0)->isChecked());

    lineEdit(page, "Word")->selectAll();
    QTest::keyClicks(lineEdit(page, "Word"), QStringLiteral("apples"));
    auto* examples = qobject_cast<QPlainTextEdit*>(page.editorFor(QStringLiteral("ExampleItems")));
    QVERIFY(examples);
    examples->setPlainText(QStringLiteral("Two apples.\nThree apples."));
    page.systemListBoxes.at(1)->click();
    QCOMPARE(w.list.state(), CurrentList::State::Edit);
    QCOMPARE(w.changedRows(), 0); // pending until posted

    page.nbNext->click();
    QCOMPARE(w.list.recordNo(), 2);
    QCOMPARE(w.stored(1, "Word").toString(), QStringLiteral("apples"));
    QCOMPARE(w.stored(1, "ExampleItems").toString(), QStringLiteral("Two apples.\nThree apples."));
    QCOMPARE(w.stored(1, "IsInCET_6").toInt(), 1);
    QCOMPARE(w.stored(1, "IsChanged").toInt(), 1);
    QCOMPARE(w.changedRows(), 1);
    QCOMPARE(lineEdit(page, "Word")->text(), QStringLiteral("don't"));

    // A list box alone edits the row but is no edit of the word.
    page.systemListBoxes.at(0)->click();
    page.nbPost->click();
    // After the post, IsInCET_4 becomes 1 on row 2 while IsChanged stays 0.
    QCOMPARE(w.stored(2, "IsInCET_4").toInt(), 1);
    QCOMPARE(w.stored(2, "IsChanged").toInt(), 0);
}

void TestWordPages::loadingRowsNeverMarks() {
    Words w;
    EditPage edit;
    PropertyPage property;
    edit.setContext(w.list);
    property.setContext(w.list, w.state, &w.db);
    edit.show();
    property.show();
    // Visits all three rows, refreshing the property page for each. It then jumps, reopens and
    // moves while the edit page is hidden; none of this may leave the list in Edit or set
    // IsChanged.
    for (int i = 0; i < 3; ++i) {
        w.showWord();
        property.refresh();
        edit.nbNext->click();
    }
    edit.nbFirst->click();
    w.list.last();
    w.list.open(); // the rows as a whole
    edit.hide();
    w.list.next(); // hidden: filled when shown again
    edit.show();
    // Reopening and the hidden move leave row 2, which the page shows once it is visible again.
    QCOMPARE(lineEdit(edit, "Word")->text(), QStringLiteral("don't"));
    QCOMPARE(w.list.state(), CurrentList::State::Browse);
    QCOMPARE(w.changedRows(), 0);
    QCOMPARE(navigatorState(edit), QStringLiteral("FPNL--"));
}

void TestWordPages::cancelRestores() {
    Words w;
    EditPage page;
    page.setContext(w.list);
    page.show();
    // On the last row, typing into Root and setting the native meaning make Post and Cancel
    // available, while Next and Last stay off.
    page.nbLast->click();
    QLineEdit* root = lineEdit(page, "Root");
    QTest::keyClicks(root, QStringLiteral("pe"));
    auto* meaning = qobject_cast<QPlainTextEdit*>(page.editorFor(QStringLiteral("NativeMeanings")));
    meaning->setPlainText(QStringLiteral("梨子"));
    QCOMPARE(navigatorState(page), QStringLiteral("FP--SC"));

    // Cancel drops both edits and puts the row's values back in the editors. The First click after
    // it finds nothing to post, so row 3 is unchanged in the table.
    page.nbCancel->click();
    QCOMPARE(w.list.state(), CurrentList::State::Browse);
    QCOMPARE(root->text(), QString());
    QCOMPARE(meaning->toPlainText(), QStringLiteral("梨"));
    QCOMPARE(navigatorState(page), QStringLiteral("FP----"));
    page.nbFirst->click(); // nothing left to post
    QCOMPARE(w.stored(3, "NativeMeanings").toString(), QStringLiteral("梨"));
    QVERIFY(w.stored(3, "Root").isNull());
    QCOMPARE(w.changedRows(), 0);
}

void TestWordPages::navigatorMovesAndEnabling() {
    Words w;
    EditPage page;
    page.setContext(w.list);
    page.show();
    QLineEdit* word = lineEdit(page, "Word");
    // Freshly opened: at the start.
    QCOMPARE(navigatorState(page), QStringLiteral("--NL--"));
    page.nbNext->click();
    QCOMPARE(word->text(), QStringLiteral("don't"));
    QCOMPARE(navigatorState(page), QStringLiteral("FPNL--"));
    page.nbLast->click();
    QCOMPARE(word->text(), QStringLiteral("pear"));
    // On the last row Next and Last turn off, the mirror of the first row.
    QCOMPARE(navigatorState(page), QStringLiteral("FP----"));
    page.nbPrior->click();
    QCOMPARE(word->text(), QStringLiteral("don't"));
    page.nbFirst->click();
    QCOMPARE(word->text(), QStringLiteral("apple"));
    QCOMPARE(navigatorState(page), QStringLiteral("--NL--"));
    // Moves made elsewhere show here too.
    w.list.moveTo(3);
    QCOMPARE(word->text(), QStringLiteral("pear"));
    QCOMPARE(lineEdit(page, "PhoneticSymbol")->text(), QStringLiteral("peə"));
}

void TestWordPages::emptyListDisablesEverything() {
    Words w;
    EditPage edit;
    PropertyPage property;
    edit.setContext(w.list);
    property.setContext(w.list, w.state, &w.db);
    edit.show();
    property.show();
    QVERIFY(lineEdit(edit, "Word")->isEnabled());
    // "where 0" selects no rows.
    w.list.setStatement(QStringLiteral("select * from Words where 0"));
    w.list.open();
    property.refresh();
    // All six navigator buttons are off, and the editors on both pages are disabled and emptied,
    // with nothing marked.
    QCOMPARE(navigatorState(edit), QStringLiteral("------"));
    QVERIFY(!lineEdit(edit, "Word")->isEnabled());
    QCOMPARE(lineEdit(edit, "Word")->text(), QString());
    QVERIFY(!edit.systemListBoxes.at(0)->isEnabled());
    QVERIFY(!property.MemoryHelp_Mmo->isEnabled());
    QVERIFY(!property.LearnLevel_Grp->isEnabled());
    QCOMPARE(property.ShowCount_Edt->text(), QString());
    QCOMPARE(property.ExampleItems_RichEdit->toPlainText(), QString());
    QCOMPARE(w.changedRows(), 0);
}

// languageId 1 reads examples from the example table by the current word and adds the Chinese
// line; languageId 0 uses the row's ExampleItems. Each occurrence of the word is red whatever its
// case: in "She ate an Apple." the 11 characters before "Apple" are black, its 5 letters red, and
// the full stop black.
void TestWordPages::examples_data() {
    QTest::addColumn<int>("languageId");
    QTest::addColumn<int>("recordNo");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("colours");
    QTest::newRow("English from the example table")
        << 1 << 1 << "She ate an Apple.\n她吃了一个苹果。"
        << "kkkkkkkkkkkrrrrrk|kkkkkkkk";
    // "don't" is matched with its apostrophe: "I " is black, "don't" red, " know." black.
    QTest::newRow("English word with a quote") << 1 << 2 << "I don't know.\n我不知道。"
                                               << "kkrrrrrkkkkkk|kkkkk";
    // pear has no example-table row, so English shows nothing even though its ExampleItems is set.
    QTest::newRow("English word without examples") << 1 << 3 << ""
                                                   << "";
    // Both "Apple" and "APPLE" are red in the row's own text: 5 red, 9 black, 5 red, 1 black.
    QTest::newRow("Russian from the row") << 0 << 1 << "Apple pie. An APPLE."
                                          << "rrrrrkkkkkkkkkrrrrrk";
    QTest::newRow("Russian, empty column") << 0 << 2 << ""
                                           << "";
}

void TestWordPages::examples() {
    QFETCH(int, languageId);
    QFETCH(int, recordNo);
    QFETCH(QString, text);
    QFETCH(QString, colours);
    Words w;
    w.state.LanguageId = languageId;
    PropertyPage page;
    page.setContext(w.list, w.state, &w.db);
    page.show();
    // Whatever was shown before is replaced.
    page.ExampleItems_RichEdit->setPlainText(QStringLiteral("old"));
    // Move, set the shown word, then refresh, in the same order the window follows.
    w.list.moveTo(recordNo);
    w.showWord();
    page.refresh();
    QCOMPARE(page.ExampleItems_RichEdit->toPlainText(), text);
    QCOMPARE(colourMap(page.ExampleItems_RichEdit), colours);
    // The definition mirrors the row's EnglishMeanings in every data row.
    QCOMPARE(page.Definition_Mmo->toPlainText(), w.list.text(QStringLiteral("EnglishMeanings")));
}

// Without the example table, the English lookup leaves the text as it was, while the definition is
// still filled.
void TestWordPages::missingExampleTableKeepsText() {
    Words w;
    w.state.LanguageId = 1;
    w.db.exec(QStringLiteral("DROP TABLE example"));
    PropertyPage page;
    page.setContext(w.list, w.state, &w.db);
    page.show();
    page.ExampleItems_RichEdit->setPlainText(QStringLiteral("From the web: apple"));
    w.showWord();
    page.refresh();
    QCOMPARE(page.ExampleItems_RichEdit->toPlainText(), QStringLiteral("From the web: apple"));
    QCOMPARE(page.Definition_Mmo->toPlainText(), QStringLiteral("a round fruit"));
}

void TestWordPages::propertyEditsPostOnFocusOut() {
    Words w;
    // A second focusable widget in the same window lets focus leave the page; the window must be
    // active for focus changes to arrive.
    QWidget window;
    auto* page = new PropertyPage(&window);
    auto* other = new QLineEdit(&window);
    page->setContext(w.list, w.state, &w.db);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // Row 1's counters and synonyms show from setContext alone, and ShowCount cannot be typed
    // into.
    QCOMPARE(page->ShowCount_Edt->text(), QStringLiteral("3"));
    QCOMPARE(page->GREFrequency_Edt->text(), QStringLiteral("2"));
    QCOMPARE(page->WordFrequencyLevel_Edt->text(), QStringLiteral("5"));
    QCOMPARE(page->SynonymWords_Mmo->toPlainText(), QStringLiteral("fruit"));
    QVERIFY(page->ShowCount_Edt->isReadOnly());

    page->MemoryHelp_Mmo->setFocus();
    page->MemoryHelp_Mmo->moveCursor(QTextCursor::End);
    // Typing puts the list in Edit, but the table keeps "red" until focus leaves.
    QTest::keyClicks(page->MemoryHelp_Mmo, QStringLiteral(" and round"));
    QCOMPARE(w.list.state(), CurrentList::State::Edit);
    QCOMPARE(w.stored(1, "MemoryHelp").toString(), QStringLiteral("red"));
    other->setFocus();
    QCOMPARE(w.list.state(), CurrentList::State::Browse);
    QCOMPARE(w.stored(1, "MemoryHelp").toString(), QStringLiteral("red and round"));
    QCOMPARE(w.stored(1, "IsChanged").toInt(), 1);

    // Typed, then the list moves on before the field is left.
    page->SynonymWords_Mmo->setFocus();
    QTest::keyClicks(page->SynonymWords_Mmo, QStringLiteral("x"));
    // Moving the list posts the pending text; the cursor was at the start, hence "xfruit". The
    // editors then show row 2, whose synonyms are NULL and whose ShowCount is 0.
    w.list.next();
    QCOMPARE(w.stored(1, "SynonymWords").toString(), QStringLiteral("xfruit"));
    QCOMPARE(page->SynonymWords_Mmo->toPlainText(), QString());
    QCOMPARE(page->ShowCount_Edt->text(), QStringLiteral("0"));
    // Only row 1 is marked: row 2 has not been edited through the page.
    QCOMPARE(w.changedRows(), 1);

    // Counters written elsewhere (the show count) appear at once.
    w.list.edit();
    w.list.setValue(QStringLiteral("ShowCount"), 1);
    w.list.post();
    QCOMPARE(page->ShowCount_Edt->text(), QStringLiteral("1"));
    // A ShowCount written through the list does not set IsChanged.
    QCOMPARE(w.changedRows(), 1);
}

void TestWordPages::levelGroup() {
    Words w;
    PropertyPage page;
    page.setContext(w.list, w.state, &w.db);
    page.show();
    // Concatenates the text of every checked radio button; the result is empty when none is
    // checked.
    const auto checked = [&] {
        QString s;
        for (auto* b : page.LearnLevel_Grp->findChildren<QRadioButton*>())
            s += b->isChecked() ? b->text() : QString();
        return s;
    };
    QCOMPARE(page.LearnLevel_Grp->title(), QStringLiteral(" 单词级别  "));
    // LearnLevel A shows as 已掌握 and C as 新词, while row 3's NULL checks none.
    QCOMPARE(checked(), QStringLiteral("已掌握"));
    w.list.next();
    QCOMPARE(checked(), QStringLiteral("新词"));
    w.list.next();
    QCOMPARE(checked(), QString()); // never marked

    // levelChosen carries the level letter, so clicking B emits "B" once.
    QSignalSpy chosen(&page, &PropertyPage::levelChosen);
    page.LearnLevel_Grp->findChild<QRadioButton*>(QStringLiteral("LearnLevel_B"))->click();
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toString(), QStringLiteral("B"));
    // Showing levels never chooses one, nor edits the row.
    w.list.first();
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(w.list.state(), CurrentList::State::Browse);
}

void TestWordPages::labelsToggleEditors() {
    Words w;
    PropertyPage page;
    page.setContext(w.list, w.state, &w.db);
    // The language name goes before the definition label's fixed suffix.
    page.setLanguageName(QStringLiteral("英语"));
    page.show();
    QCOMPARE(page.EnglishDefinition_Lab->text(), QStringLiteral("英语解释:"));
    QVERIFY(page.Definition_Mmo->isVisible());
    // Each label toggles the visibility of its own editor and leaves the other one alone.
    QTest::mouseClick(page.Definition_Lab, Qt::LeftButton);
    QVERIFY(!page.Definition_Mmo->isVisible());
    QVERIFY(page.ExampleItems_RichEdit->isVisible());
    QTest::mouseClick(page.Example_Lab, Qt::LeftButton);
    QVERIFY(!page.ExampleItems_RichEdit->isVisible());
    QTest::mouseClick(page.Definition_Lab, Qt::LeftButton);
    QVERIFY(page.Definition_Mmo->isVisible());
}

void TestWordPages::meaningMemoFollowsTheWord() {
    Words w;
    PropertyPage page;
    page.setContext(w.list, w.state, &w.db);
    // Sized so the memo has free space among the controls.
    page.resize(800, 420);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Read-only and never focused, the memo shows the current row's NativeMeanings and is cleared
    // when the list is empty.
    FloatingMemo* memo = page.NativeMeanings_Mmo;
    w.showWord();
    page.refresh();
    QCOMPARE(memo->toPlainText(), QStringLiteral("苹果"));
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->focusPolicy(), Qt::NoFocus);
    w.list.next();
    w.showWord();
    page.refresh();
    QCOMPARE(memo->toPlainText(), QStringLiteral("不要"));
    w.list.setStatement(QStringLiteral("select * from Words where 0"));
    w.list.open();
    page.refresh();
    QCOMPARE(memo->toPlainText(), QString());

    // It starts in free space: inside the page, over none of its controls.
    QVERIFY(memo->isVisible());
    QVERIFY(page.rect().contains(memo->geometry()));
    // At least three lines tall in its own font.
    QVERIFY(memo->height() >= 3 * memo->fontMetrics().lineSpacing());
    for (QWidget* control : std::initializer_list<QWidget*>{
             page.Definition_Mmo, page.ExampleItems_RichEdit, page.ShowCount_Edt,
             page.GREFrequency_Edt, page.WordFrequencyLevel_Edt, page.LearnLevel_Grp,
             page.SynonymWords_Mmo, page.MemoryHelp_Mmo})
        QVERIFY2(!memo->geometry().intersects(control->geometry()),
                 qPrintable(control->objectName()));
    // And follows the layout until the learner places it.
    page.resize(900, 480);
    QVERIFY(!memo->geometry().intersects(page.MemoryHelp_Mmo->geometry()));
    // Until placed, the memo keeps its right edge on MemoryHelp_Mmo's right edge.
    QCOMPARE(memo->geometry().right(), page.MemoryHelp_Mmo->geometry().right());
    // A drag from inside marks the memo placed; later resizes leave its geometry alone.
    dragMemo(memo, QPoint(30, 20), QPoint(-200, 0));
    QVERIFY(memo->isPlacedByUser());
    const QRect placed = memo->geometry();
    page.resize(920, 500);
    QCOMPARE(memo->geometry(), placed);
}

void TestWordPages::meaningMemoDrags_data() {
    // For example, "right edge" presses 20 from the right edge and drags 35 right, so only the
    // right side moves 35. The zones differ by side: on the left x 0 resizes and x 2 moves, on the
    // top y 1 resizes, and on the right 20 from the edge resizes while 25 moves.
    QTest::addColumn<QPoint>("press"); // negative: from the right or bottom edge
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QMargins>("moved"); // how far left, top, right, bottom went
    QTest::addColumn<int>("cursor");
    QTest::newRow("inside moves") << QPoint(30, 20) << QPoint(-40, 25) << QMargins(-40, 25, -40, 25)
                                  << int(Qt::SizeAllCursor);
    QTest::newRow("right edge") << QPoint(-20, 30) << QPoint(35, 10) << QMargins(0, 0, 35, 0)
                                << int(Qt::SizeHorCursor);
    QTest::newRow("bottom edge") << QPoint(40, -3) << QPoint(-5, 22) << QMargins(0, 0, 0, 22)
                                 << int(Qt::SizeVerCursor);
    QTest::newRow("bottom right corner")
        << QPoint(-1, -1) << QPoint(12, 14) << QMargins(0, 0, 12, 14) << int(Qt::SizeFDiagCursor);
    QTest::newRow("left edge") << QPoint(0, 30) << QPoint(-15, 0) << QMargins(-15, 0, 0, 0)
                               << int(Qt::SizeHorCursor);
    QTest::newRow("top edge") << QPoint(50, 1) << QPoint(0, -10) << QMargins(0, -10, 0, 0)
                              << int(Qt::SizeVerCursor);
    QTest::newRow("top right corner")
        << QPoint(-2, 0) << QPoint(10, -10) << QMargins(0, -10, 10, 0) << int(Qt::SizeBDiagCursor);
    // Just past the zones the box moves.
    QTest::newRow("25 from the right")
        << QPoint(-25, 30) << QPoint(10, 0) << QMargins(10, 0, 10, 0) << int(Qt::SizeAllCursor);
    QTest::newRow("2 from the left")
        << QPoint(2, 30) << QPoint(-10, 0) << QMargins(-10, 0, -10, 0) << int(Qt::SizeAllCursor);
    // From 160 x 100 down to the smallest box, 40 x 40.
    QTest::newRow("shrunk to its smallest")
        << QPoint(-1, -1) << QPoint(-500, -500) << QMargins(0, 0, -120, -60)
        << int(Qt::SizeFDiagCursor);
}

void TestWordPages::meaningMemoDrags() {
    QFETCH(QPoint, press);
    QFETCH(QPoint, delta);
    QFETCH(QMargins, moved);
    QFETCH(int, cursor);
    QWidget parent;
    parent.resize(500, 400);
    auto* focused = new QLineEdit(&parent);
    // Starts at (150, 120), 160 x 100, inside a 500 x 400 parent.
    auto* memo = new FloatingMemo(&parent);
    memo->setGeometry(150, 120, 160, 100);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    focused->setFocus();
    // Same wrapping as dragMemo, so the hover is tested where the press will land.
    QPoint at = press;
    if (at.x() < 0)
        at.rx() += memo->width();
    if (at.y() < 0)
        at.ry() += memo->height();
    QCOMPARE(int(hoverCursor(memo, at)), cursor);

    const QRect before = memo->geometry();
    dragMemo(memo, press, delta);
    // Each side moves by its margin; for example, the inside drag by (-40, 25) shifts all four
    // sides alike.
    QCOMPARE(memo->geometry(),
             before.adjusted(moved.left(), moved.top(), moved.right(), moved.bottom()));
    QVERIFY(focused->hasFocus()); // the keys stay where they were
}

void TestWordPages::meaningMemoStaysInside() {
    QWidget parent;
    parent.resize(500, 400);
    auto* memo = new FloatingMemo(&parent);
    memo->setGeometry(150, 120, 160, 100);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    // Moving is clamped to the parent: 340 is 500 - 160, and then 300 is 400 - 100.
    dragMemo(memo, QPoint(30, 30), QPoint(900, -700));
    QCOMPARE(memo->geometry(), QRect(340, 0, 160, 100));
    dragMemo(memo, QPoint(30, 30), QPoint(-900, 900));
    QCOMPARE(memo->geometry(), QRect(0, 300, 160, 100));
    // Grown past the parent's edges, it stops at them.
    dragMemo(memo, QPoint(-5, -5), QPoint(900, 900));
    // The right side stops at 500; the bottom was already at the parent's edge, so the height
    // stays 100.
    QCOMPARE(memo->geometry(), QRect(0, 300, 500, 100));
    // The left side is already at 0, so dragging it further left changes nothing.
    dragMemo(memo, QPoint(0, 50), QPoint(-50, 0));
    QCOMPARE(memo->geometry(), QRect(0, 300, 500, 100));
    // Dragging the top up stops at 0, making the box 400 tall.
    dragMemo(memo, QPoint(80, 0), QPoint(0, -900));
    QCOMPARE(memo->geometry(), QRect(0, 0, 500, 400));
    // A parent that shrinks takes the box along.
    parent.resize(300, 200);
    QCOMPARE(memo->geometry(), QRect(0, 0, 300, 200));
    // A box that still fits is moved, not shrunk: 250 - 80 = 170 and 150 - 60 = 90.
    memo->setGeometry(200, 120, 80, 60);
    parent.resize(250, 150);
    QCOMPARE(memo->geometry(), QRect(170, 90, 80, 60));
}

// QTEST_MAIN makes the application and runs each private slot, running each data-driven test once
// per row of its _data slot.
QTEST_MAIN(TestWordPages)
#include "tst_wordpages.moc"
