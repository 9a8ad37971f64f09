/*
 * Tests SplitWordParts, which cuts a word into five texts around up to two roots and sets four dot
 * markers, and StressMarkIndexes, which turns a comma-separated accent string into indexes into a
 * text. split compares the five texts joined with "|" and the dot pattern from dotMap against each
 * row, and also checks that the texts put back together give the word. The split rows pin down
 * where the second root may start relative to the first root's length and position. The stress
 * rows cover positions counted from the start (from 1) and from the end (from -1), and input that
 * must be skipped.
 */
#include "common/WordParts.h"

#include <QtTest>

class TestWordParts : public QObject {
    Q_OBJECT

private slots:
    void split_data();
    void split();
    void stressIndexes_data();
    void stressIndexes();
};

namespace {

// One character per dot: "." when it is ".", "-" when empty, "?" otherwise.
QString dotMap(const WordParts& p) {
    // Reduces the four RootDot fields to a short pattern so each data row can state the expected
    // dots as one string such as "..--".
    QString map;
    for (const QString* dot : {&p.RootDot1, &p.RootDot2, &p.RootDot3, &p.RootDot4})
        map += dot->isEmpty() ? u'-' : *dot == QStringLiteral(".") ? u'.' : u'?';
    return map;
}

} // namespace

void TestWordParts::split_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("root1");
    QTest::addColumn<QString>("root2");
    // Text1 to Text5 joined with "|".
    QTest::addColumn<QString>("texts");
    QTest::addColumn<QString>("dots");

    // "ход" starts at the fourth letter, so "при" goes before it, the rest "ить" lands in Text5
    // and Text3 and Text4 stay empty.
    QTest::newRow("root in the middle, no second root") << "приходить"
                                                        << "ход"
                                                        << ""
                                                        << "при|ход|||ить"
                                                        << "..--";
    QTest::newRow("root at the end") << "переход"
                                     << "ход"
                                     << ""
                                     << "пере|ход|||"
                                     << ".---";
    // With the root at the very end there is nothing after it, and only the first dot is expected.
    QTest::newRow("root is the whole word") << "дом"
                                            << "дом"
                                            << ""
                                            << "|дом|||"
                                            << "----";
    // Text1 is empty here and its dot is expected empty too, while the three later dots are set.
    QTest::newRow("both roots, text between and after") << "водопроводный"
                                                        << "вод"
                                                        << "провод"
                                                        << "|вод|о|провод|ный"
                                                        << "-...";
    QTest::newRow("both roots, text between only") << "водопровод"
                                                   << "вод"
                                                   << "провод"
                                                   << "|вод|о|провод|"
                                                   << "-..-";
    // The roots touch, so Text3 is an empty string between them, and Text5 is empty as well.
    QTest::newRow("both roots side by side") << "understanding"
                                             << "stand"
                                             << "ing"
                                             << "under|stand||ing|"
                                             << "..--";
    // When the first root is not in the word, the whole word is expected in Text5 with no dots.
    QTest::newRow("first root missing from the word") << "книга"
                                                      << "ход"
                                                      << ""
                                                      << "||||книга"
                                                      << "----";
    // The second root is still cut out of the word even though the first root was not found, but
    // no dots are set.
    QTest::newRow("only a second root: no dots") << "книга"
                                                 << "xyz"
                                                 << "ниг"
                                                 << "||к|ниг|а"
                                                 << "----";
    QTest::newRow("no roots") << "книга"
                              << ""
                              << ""
                              << "||||книга"
                              << "----";
    // A lower-case root does not match the capital letter, so nothing is split.
    QTest::newRow("roots are matched exactly, case included") << "Москва"
                                                              << "москв"
                                                              << ""
                                                              << "||||Москва"
                                                              << "----";
    // The second root's first occurrence has to start after position
    // length(Root), counted from 1.
    QTest::newRow("second root starting inside that length") << "пароход"
                                                             << "ход"
                                                             << "па"
                                                             << "паро|ход|||"
                                                             << ".---";
    // The first occurrence of the second root is at position 1, which is not after length(Root) =
    // 3, so it is not taken even though a later "ход" exists; that copy stays in Text5.
    QTest::newRow("second root first found as the first root") << "ходход"
                                                               << "ход"
                                                               << "ход"
                                                               << "|ход|||ход"
                                                               << "-.--";
    // "од" first occurs at position 6, after 3, but inside the first root "ход" at 5 to 7, so it
    // is not taken.
    QTest::newRow("second root only within the first root's span") << "пароход"
                                                                   << "ход"
                                                                   << "од"
                                                                   << "паро|ход|||"
                                                                   << ".---";
    // "мов" starts at 3, after length("ар") = 2, but lies before the first root, and the row
    // expects it not to be split out.
    QTest::newRow("second root before the first root") << "самовар"
                                                       << "ар"
                                                       << "мов"
                                                       << "самов|ар|||"
                                                       << ".---";
    // "ab" has length 2 and "ca" starts at position 3, exactly length + 1, the earliest start
    // accepted; Text3 is empty between the roots.
    QTest::newRow("second root after the first, starting right at length(Root)+1") << "abcab"
                                                                                   << "ab"
                                                                                   << "ca"
                                                                                   << "|ab||ca|b"
                                                                                   << "-.-.";
    // An empty word yields five empty texts and no dots, whatever the roots are.
    QTest::newRow("empty word") << ""
                                << "ход"
                                << "од"
                                << "||||"
                                << "----";
}

void TestWordParts::split() {
    QFETCH(QString, word);
    QFETCH(QString, root1);
    QFETCH(QString, root2);
    QFETCH(QString, texts);
    QFETCH(QString, dots);

    const WordParts p = SplitWordParts(word, root1, root2);
    QCOMPARE(QStringList({p.Text1, p.Text2, p.Text3, p.Text4, p.Text5}).join(u'|'), texts);
    QCOMPARE(dotMap(p), dots);
    // Nothing of the word is lost or repeated.
    QCOMPARE(p.Text1 + p.Text2 + p.Text3 + p.Text4 + p.Text5, word);
}

void TestWordParts::stressIndexes_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("accent");
    QTest::addColumn<QList<int>>("indexes");

    // With length 4, "2" maps to index 1 and "-1" to the last index, 3.
    QTest::newRow("from the start and from the end") << 4 << "2,-1" << QList<int>{1, 3};
    QTest::newRow("-1 is the last letter") << 6 << "-1" << QList<int>{5};
    QTest::newRow("last letter counted from the start") << 6 << "6" << QList<int>{5};
    QTest::newRow("-length is the first letter") << 6 << "-6" << QList<int>{0};
    QTest::newRow("blanks around items") << 4 << " 2 , -1 " << QList<int>{1, 3};
    // "a", "2.5", the empty item and "x1" are not integers, leaving only 3, which becomes index 2.
    QTest::newRow("not integers are skipped") << 6 << "a,2.5,,3,x1" << QList<int>{2};
    QTest::newRow("order kept") << 6 << "5,1" << QList<int>{4, 0};
    QTest::newRow("zero") << 6 << "0" << QList<int>{};
    QTest::newRow("past the end") << 6 << "7" << QList<int>{};
    QTest::newRow("before the start") << 6 << "-7" << QList<int>{};
    // Values at the int limits fall outside 1..6 and -6..-1, so neither may yield an index, even
    // if negating or adjusting them would overflow.
    QTest::newRow("huge numbers") << 6 << "2147483647,-2147483648" << QList<int>{};
    // A zero-length text has no valid positions, so even 1 and -1 give nothing.
    QTest::newRow("empty text") << 0 << "1,-1" << QList<int>{};
    QTest::newRow("nothing") << 6 << "" << QList<int>{};
}

void TestWordParts::stressIndexes() {
    QFETCH(int, length);
    QFETCH(QString, accent);
    QFETCH(QList<int>, indexes);
    QCOMPARE(StressMarkIndexes(length, accent), indexes);
}

QTEST_GUILESS_MAIN(TestWordParts)
#include "tst_wordparts.moc"
