/*
 * Checks HighlightOccurrences on a QTextEdit. Each data row sets plain text and a word, calls the
 * function, and compares colourMap's string of per-character colours with the expected map. A
 * second test first gives the whole text a blue, bold, italic and underlined format, then calls
 * the function twice with different words. It checks that only the last word ends up red and that
 * the earlier styling is gone.
 */
#include "common/ui/UiHelpers.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

class TstHighlight : public QObject {
    Q_OBJECT

private slots:
    void colours_data();
    void colours();
    void earlierStylesAreCleared();
};

namespace {

// One letter per character: r for red, k for black.
QString colourMap(QTextEdit& editor) {
    QString map;
    QTextCursor cursor(editor.document());
    // characterCount includes the paragraph separator that ends every document, so one is taken
    // off; for "abc" the count is 4 and the loop reads positions 0 to 2.
    const int end = editor.document()->characterCount() - 1;
    for (int pos = 0; pos < end; ++pos) {
        cursor.setPosition(pos);
        // A separator between blocks becomes '|' instead of a colour letter, which is how the
        // multi-line row expects "rrr|kkkkrrr".
        if (editor.document()->characterAt(pos) == QChar::ParagraphSeparator) {
            map += QLatin1Char('|');
            continue;
        }
        // A one-character selection makes charFormat report that character's format; a collapsed
        // cursor would report the format before the position.
        cursor.setPosition(pos + 1, QTextCursor::KeepAnchor);
        const QColor colour = cursor.charFormat().foreground().color();
        // Colours are compared exactly, so any other foreground reads as '?'. Text with no
        // foreground set has a default brush whose colour is black, so it reads as k.
        if (colour == QColor(255, 0, 0))
            map += QLatin1Char('r');
        else if (colour == QColor(0, 0, 0))
            map += QLatin1Char('k');
        else
            map += QLatin1Char('?');
    }
    return map;
}

} // namespace

void TstHighlight::colours_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("map");
    QTest::newRow("any case") << "Cat cat CAT"
                              << "cat"
                              << "rrrkrrrkrrr";
    QTest::newRow("inside words") << "concatenate"
                                  << "cat"
                                  << "kkkrrrkkkkk";
    // Matches are taken left to right without overlap: in "aaaa" they start at 0 and 2, so all
    // four letters are red.
    QTest::newRow("no overlap") << "aaaa"
                                << "aa"
                                << "rrrr";
    // In "aaa" only the match at 0 fits, so the third letter stays black.
    QTest::newRow("no overlap, odd") << "aaa"
                                     << "aa"
                                     << "rrk";
    // Case is ignored for Cyrillic letters as well, so "Кот" matches "кот".
    QTest::newRow("Cyrillic any case") << "Кот и кот"
                                       << "кот"
                                       << "rrrkkkrrr";
    // The newline becomes a block boundary in the document, shown as '|' in the map.
    QTest::newRow("several lines") << "дом\nмой дом"
                                   << "дом"
                                   << "rrr|kkkkrrr";
    QTest::newRow("absent") << "abc"
                            << "x"
                            << "kkk";
    // An empty word highlights nothing instead of matching at every position.
    QTest::newRow("empty word") << "abc"
                                << ""
                                << "kkk";
}

void TstHighlight::colours() {
    QFETCH(QString, text);
    QFETCH(QString, word);
    QFETCH(QString, map);
    QTextEdit editor;
    editor.setPlainText(text);
    HighlightOccurrences(&editor, word);
    QCOMPARE(colourMap(editor), map);
    // After highlighting, the view's cursor is back at the start with no selection left over from
    // the search.
    QCOMPARE(editor.textCursor().position(), 0);
    QVERIFY(!editor.textCursor().hasSelection());
}

void TstHighlight::earlierStylesAreCleared() {
    QTextEdit editor;
    editor.setPlainText(QStringLiteral("one two one"));
    QTextCursor cursor(editor.document());
    cursor.select(QTextCursor::Document);
    QTextCharFormat styled;
    styled.setForeground(QColor(0, 0, 255));
    styled.setFontWeight(QFont::Bold);
    styled.setFontItalic(true);
    styled.setFontUnderline(true);
    cursor.mergeCharFormat(styled);

    HighlightOccurrences(&editor, QStringLiteral("one"));
    QCOMPARE(colourMap(editor), QStringLiteral("rrrkkkkkrrr"));
    // A second call with another word leaves no red of the first behind.
    HighlightOccurrences(&editor, QStringLiteral("two"));
    QCOMPARE(colourMap(editor), QStringLiteral("kkkkrrrkkkk"));

    // Position 5 is the 'w' of "two", one of the characters that was bold, italic and underlined
    // before the calls.
    cursor.setPosition(5);
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    const QTextCharFormat format = cursor.charFormat();
    // The calls cleared the weight, italic and underline as well as the colour.
    QCOMPARE(format.fontWeight(), int(QFont::Normal));
    QVERIFY(!format.fontItalic());
    QVERIFY(!format.fontUnderline());
}

QTEST_MAIN(TstHighlight)
#include "tst_highlight.moc"
