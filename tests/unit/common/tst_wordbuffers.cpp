/*
 * Tests for ClearWordBuffers and DeleteWordBufferItem on a WordBuffers holding seven parallel
 * string lists. Each test builds a fresh three-word fixture with threeWords, calls one function on
 * it and compares every affected buffer against a list built by entries. The expectations fix two
 * rules: clearing empties every buffer except the first, and deleting an index removes it from
 * buffers 2, 3, 4, 6 and 7 only. Out-of-range indexes and a buffer shorter than the others must
 * leave the lists that cannot be cut unchanged.
 */
#include "common/WordBuffers.h"

#include <QTest>

class TstWordBuffers : public QObject {
    Q_OBJECT

private slots:
    void clearKeepsTheFirstBuffer();
    void deleteItem_data();
    void deleteItem();
    void deleteItemWhenABufferIsShorter();
};

namespace {

// Three words; buffer n holds "n:a", "n:b", "n:c".
WordBuffers threeWords() {
    WordBuffers b;
    // Pointers let one loop fill all seven lists; the n + 1 prefix tags each entry with its buffer
    // number, so an entry that ends up in the wrong buffer fails the comparison.
    QStringList* lists[] = {&b.WordBuffer1, &b.WordBuffer2, &b.WordBuffer3, &b.WordBuffer4,
                            &b.WordBuffer5, &b.WordBuffer6, &b.WordBuffer7};
    for (int n = 0; n < 7; ++n) {
        for (const char* w : {"a", "b", "c"})
            lists[n]->append(QStringLiteral("%1:%2").arg(n + 1).arg(QLatin1String(w)));
    }
    return b;
}

// Builds the expected contents in the fixture's format, e.g. entries(2, {"a", "b"}) gives {"2:a",
// "2:b"}.
QStringList entries(int buffer, const QStringList& words) {
    QStringList out;
    for (const QString& w : words)
        out.append(QStringLiteral("%1:%2").arg(buffer).arg(w));
    return out;
}

} // namespace

void TstWordBuffers::clearKeepsTheFirstBuffer() {
    WordBuffers b = threeWords();
    ClearWordBuffers(b);
    QCOMPARE(b.WordBuffer1, entries(1, {"a", "b", "c"}));
    for (const QStringList* list : {&b.WordBuffer2, &b.WordBuffer3, &b.WordBuffer4, &b.WordBuffer5,
                                    &b.WordBuffer6, &b.WordBuffer7})
        QVERIFY(list->isEmpty());
}

void TstWordBuffers::deleteItem_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("first") << 0 << QStringList{"b", "c"};
    QTest::newRow("last") << 2 << QStringList{"a", "b"};
    // Both out-of-range rows expect every buffer to keep all three words, so DeleteWordBufferItem
    // must ignore the index rather than fail.
    QTest::newRow("negative") << -1 << QStringList{"a", "b", "c"};
    QTest::newRow("past the end") << 3 << QStringList{"a", "b", "c"};
}

void TstWordBuffers::deleteItem() {
    QFETCH(int, index);
    QFETCH(QStringList, left);
    WordBuffers b = threeWords();
    DeleteWordBufferItem(b, index);
    QCOMPARE(b.WordBuffer2, entries(2, left));
    QCOMPARE(b.WordBuffer3, entries(3, left));
    QCOMPARE(b.WordBuffer4, entries(4, left));
    QCOMPARE(b.WordBuffer6, entries(6, left));
    QCOMPARE(b.WordBuffer7, entries(7, left));
    // The windows that delete do not keep 1 and 5 parallel; they stay as they are.
    QCOMPARE(b.WordBuffer1, entries(1, {"a", "b", "c"}));
    QCOMPARE(b.WordBuffer5, entries(5, {"a", "b", "c"}));
}

void TstWordBuffers::deleteItemWhenABufferIsShorter() {
    WordBuffers b = threeWords();
    // Buffer 7 now has only index 0; deleting index 2 must still cut the longer buffers while
    // leaving the short one as it was.
    b.WordBuffer7 = entries(7, {"a"});
    DeleteWordBufferItem(b, 2);
    QCOMPARE(b.WordBuffer2, entries(2, {"a", "b"}));
    QCOMPARE(b.WordBuffer7, entries(7, {"a"}));
}

QTEST_GUILESS_MAIN(TstWordBuffers)
#include "tst_wordbuffers.moc"
