/*
 * Exercises MarkupLabel, the widget that draws a word line from its parts, root dots and stress
 * marks. The tests ask it for the font size that fits a width, for the Placement of its pieces and
 * accent marks, and for the pixels it renders. Each test builds a fresh label, sets its
 * properties, then reads placement() or fittedPointSize() back, so every setter must leave those
 * queries consistent without a paint in between. The painting checks match exact colours in an
 * image the label renders into, so the word, root and dot colours must differ from each other and
 * from black and blue.
 */
#include "common/WordParts.h"
#include "common/ui/FontConvert.h"
#include "common/ui/MarkupLabel.h"
#include "settings/FontValue.h"

#include <QFontMetricsF>
#include <QImage>
#include <QSignalSpy>
#include <QtTest>

class TestMarkupLabel : public QObject {
    Q_OBJECT

private slots:
    void fitting_data();
    void fitting();
    void dotsCountInTheFit();
    void neverBelowOnePoint();
    void accentsOverTheirLetters_data();
    void accentsOverTheirLetters();
    void accentsPainted();
    void upperCaseLiftsAccents();
    void placement_data();
    void placement();
    void painting();
    void propertiesRepaint_data();
    void propertiesRepaint();
    void clicked();
};

namespace {

// Exact colour of the text drawn with the word-line font; painting and accentsPainted count pixels
// that match it, so it must differ from the root red, the dot colour, black and blue.
const QColor kWordColour(0, 250, 0);

// The card's word line with its default font.
void makeWordLine(MarkupLabel& label, int width, int height = 117) {
    // The fitting tests treat 36 points as the size this font gives before any shrinking, and the
    // painting tests expect its text in kWordColour.
    const FontSpec spec = TextToFont(QStringLiteral("(0,Times New Roman,36,0,250,0,B)"));
    label.setFont(toQFont(spec));
    label.setFontColor(toQColor(spec.color));
    label.setBackColor(Qt::black);
    label.setRootTextColor(Qt::red);
    label.resize(width, height);
}

// Width left for the text once both side margins are taken off. With width 560 and margins of 100
// it is 360, and it becomes negative when the margins exceed the width.
qreal availableWidth(const MarkupLabel& label) {
    return label.width() - label.marginLeft() - label.marginRight();
}

// The horizontal span of character `at` of the text piece `piece`.
std::pair<qreal, qreal> letterSpan(const MarkupLabel& label, const MarkupLabel::Placement& p,
                                   const MarkupLabel::Piece& piece, int at) {
    // Measures the advance of the first at characters and of the first at+1 characters with the
    // placement's text font, then offsets both by the piece's x. Index 1 of a four-letter piece
    // gives the left and right edges of its second letter.
    const QFontMetricsF fm(p.fonts.text, &label);
    return {piece.x + fm.horizontalAdvance(piece.text.left(at)),
            piece.x + fm.horizontalAdvance(piece.text.left(at + 1))};
}

// Returns the first piece whose text matches exactly, or null. A word split into parts yields
// several pieces, so callers look up the part they expect a mark to sit on.
const MarkupLabel::Piece* pieceWith(const MarkupLabel::Placement& p, const QString& text) {
    for (const MarkupLabel::Piece& piece : p.pieces) {
        if (piece.text == text)
            return &piece;
    }
    return nullptr;
}

// Starts from an image filled with underneath, blue by default, so pixels the label does not paint
// keep that colour and a transparent label can be told apart from its black back colour.
QImage rendered(MarkupLabel& label, const QColor& underneath = Qt::blue) {
    QImage image(label.size(), QImage::Format_RGB32);
    image.fill(underneath);
    // Only the line itself, not a window background behind it.
    label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Counts exact matches only, so anti-aliased edge pixels in blended colours are left out; the
// painting checks therefore ask for more than 50 rather than a precise count.
int countPixels(const QImage& image, const QColor& colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == colour;
    }
    return n;
}

} // namespace

// Each row says whether the word must come out below 36 points; the last two rows share a word and
// a width, so only the margins differ between them.
void TestMarkupLabel::fitting_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("margin");
    QTest::addColumn<bool>("shrinks");

    QTest::newRow("short word keeps its size") << "дом" << 1024 << 0 << false;
    QTest::newRow("long word on the card")
        << "достопримечательность достопримечательности" << 1024 << 0 << true;
    QTest::newRow("word on a narrow card") << "достопримечательность" << 300 << 0 << true;
    // 560 pixels less 100 on each side leaves 360 for the word, too narrow at full size, while the
    // next row gives it all 560 and it keeps 36 points.
    QTest::newRow("margins narrow the line") << "достопримечательность" << 560 << 100 << true;
    QTest::newRow("same word without margins") << "достопримечательность" << 560 << 0 << false;
}

void TestMarkupLabel::fitting() {
    QFETCH(QString, word);
    QFETCH(int, width);
    QFETCH(int, margin);
    QFETCH(bool, shrinks);

    MarkupLabel label;
    makeWordLine(label, width);
    label.setMarginLeft(margin);
    label.setMarginRight(margin);
    label.setWordParts(SplitWordParts(word, QString(), QString()));

    // The same content goes to fittedPointSize and contentWidth, so the size found and the width
    // checked refer to the same text.
    const MarkupLabel::Content content = label.content();
    const int size = label.fittedPointSize(content, availableWidth(label));
    QCOMPARE(size < 36, shrinks);
    // The chosen size must fit the available width on every row, including the unshrunk ones,
    // where it fits at 36.
    QVERIFY(label.contentWidth(content, label.fontsAt(size)) <= availableWidth(label));
    // One point larger was tried and did not fit.
    if (shrinks)
        QVERIFY(label.contentWidth(content, label.fontsAt(size + 1)) > availableWidth(label));

    // placement() must arrive at the same size on its own and keep the text rectangle inside the
    // margins on both sides.
    const MarkupLabel::Placement p = label.placement();
    QCOMPARE(p.fonts.text.pointSize(), size);
    QVERIFY(p.textRect.left() >= margin);
    QVERIFY(p.textRect.right() <= width - margin);
}

void TestMarkupLabel::dotsCountInTheFit() {
    // Finds the width at which the word without root dots just fits at 36 points, then shows that
    // turning the dots on pushes it over, so the dots count in the measured width.
    MarkupLabel label;
    makeWordLine(label, 1024);
    label.setWordParts(SplitWordParts(QStringLiteral("водопроводный"), QStringLiteral("вод"),
                                      QStringLiteral("провод")));
    label.setShowRootDot(false);
    const qreal bare = label.contentWidth(label.content(), label.fontsAt(36));
    // One pixel more than the bare content width, truncated to int, leaves room for the undotted
    // word but not for the dots.
    label.resize(int(bare) + 1, 117);
    QCOMPARE(label.fittedPointSize(label.content(), availableWidth(label)), 36);

    label.setShowRootDot(true);
    QVERIFY(label.fittedPointSize(label.content(), availableWidth(label)) < 36);
}

void TestMarkupLabel::neverBelowOnePoint() {
    MarkupLabel label;
    // A line two pixels wide cannot hold the word at any size, so the size must stop at 1 instead
    // of reaching 0; a negative width passed in directly is clamped the same way.
    makeWordLine(label, 2);
    label.setText3(QStringLiteral("молоко"));
    QCOMPARE(label.fittedPointSize(label.content(), availableWidth(label)), 1);
    QCOMPARE(label.fittedPointSize(label.content(), -50), 1);
    // Rendering at that smallest size must still produce an image.
    QVERIFY(!rendered(label).isNull());
}

void TestMarkupLabel::accentsOverTheirLetters_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("accent");
    // The pieces and the positions in them that carry the marks.
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<QList<int>>("positions");

    // Accent items count letters from 1, and negative items count from the end: in вода, 2 is
    // index 1 and -1 is index 3, with one mark per item in the order given. In приходить, -4 is д,
    // which is index 5 of the word and index 2 of the root piece ход; 2 is р, index 1 of при.
    QTest::newRow("2,-1") << "вода"
                          << ""
                          << "2,-1" << QStringList{"вода", "вода"} << QList<int>{1, 3};
    QTest::newRow("6 is the last of six") << "молоко"
                                          << ""
                                          << "6" << QStringList{"молоко"} << QList<int>{5};
    // Dots stand between the parts but are not counted.
    QTest::newRow("across parts and dots")
        << "приходить"
        << "ход"
        << "-4,2" << QStringList{"ход", "при"} << QList<int>{2, 1};
    // The item x, the item 0 and the item 9 (past the four letters) must produce no mark, which
    // leaves only -1 on the last letter.
    QTest::newRow("skipped items") << "вода"
                                   << ""
                                   << "x,0,9,-1" << QStringList{"вода"} << QList<int>{3};
}

void TestMarkupLabel::accentsOverTheirLetters() {
    QFETCH(QString, word);
    QFETCH(QString, root);
    QFETCH(QString, accent);
    QFETCH(QStringList, pieces);
    QFETCH(QList<int>, positions);

    MarkupLabel label;
    makeWordLine(label, 1024);
    label.setAlignment(MarkupLabel::TextAlignment::Center);
    label.setWordParts(SplitWordParts(word, root, QString()));
    label.setAccentText(accent);
    label.setShowAccent(true);

    const MarkupLabel::Placement p = label.placement();
    QCOMPARE(p.accents.size(), positions.size());
    const QFontMetricsF fm(p.fonts.text, &label);
    // Horizontal centre of the mark glyph's ink relative to its origin; adding it to markOrigin.x
    // gives where the mark visibly centres.
    const qreal markInkCentre = fm.boundingRect(QChar(0x00B4)).center().x();
    for (int i = 0; i < positions.size(); ++i) {
        const MarkupLabel::Piece* piece = pieceWith(p, pieces[i]);
        QVERIFY(piece);
        // positions[i] indexes into pieces[i], so each expected mark is checked against the part
        // that holds its letter.
        const auto [from, to] = letterSpan(label, p, *piece, positions[i]);
        const MarkupLabel::Accent& a = p.accents[i];
        QVERIFY2(
            qAbs(a.centre - (from + to) / 2) < 0.5,
            qPrintable(QStringLiteral("%1 not centred on %2..%3").arg(a.centre).arg(from).arg(to)));
        // markOrigin must be centre less this same ink offset, measured with the same font.
        QCOMPARE(a.markOrigin.x() + markInkCentre, a.centre);
    }

    // Turning the accent off must empty the placed marks even though the accent text is still set.
    label.setShowAccent(false);
    QVERIFY(label.placement().accents.isEmpty());
}

// The marks are the only pixels in the font colour when the whole word is
// drawn as a root; they stand above the letters they belong to.
void TestMarkupLabel::accentsPainted() {
    MarkupLabel label;
    makeWordLine(label, 600);
    label.setAlignment(MarkupLabel::TextAlignment::Center);
    label.setLayout(MarkupLabel::TextLayout::Center);
    label.setText2(QStringLiteral("вода"));
    label.setAccentText(QStringLiteral("2,-1"));
    label.setShowAccent(true);

    const MarkupLabel::Placement p = label.placement();
    const MarkupLabel::Piece* piece = pieceWith(p, QStringLiteral("вода"));
    QVERIFY(piece);
    // Indices 1 and 3 are the о and the а that the item 2 and the item -1 select.
    const auto [oFrom, oTo] = letterSpan(label, p, *piece, 1);
    const auto [aFrom, aTo] = letterSpan(label, p, *piece, 3);
    // Baseline less the x-height is the top of the lower-case letters; every mark pixel must lie
    // above it.
    const qreal letterTop = piece->baseline - QFontMetricsF(p.fonts.text, &label).xHeight();

    const QImage image = rendered(label);
    int overO = 0;
    int overA = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != kWordColour)
                continue;
            QVERIFY2(y < letterTop, "a mark touches the letters");
            // A pixel inside the о span counts for that letter first, then the а span is checked;
            // a pixel in neither span fails the test at once.
            if (x >= oFrom && x <= oTo)
                ++overO;
            else if (x >= aFrom && x <= aTo)
                ++overA;
            else
                QFAIL(qPrintable(
                    QStringLiteral("mark pixel at x=%1 over no stressed letter").arg(x)));
        }
    }
    // Both stressed letters must receive mark pixels, so a single mark drawn over one letter does
    // not pass.
    QVERIFY(overO > 0);
    QVERIFY(overA > 0);
}

void TestMarkupLabel::upperCaseLiftsAccents() {
    MarkupLabel label;
    makeWordLine(label, 1024);
    label.setText3(QStringLiteral("вода"));
    label.setAccentText(QStringLiteral("2"));
    label.setShowAccent(true);
    // Placement before upper-casing, kept to compare the mark height against.
    const MarkupLabel::Placement lower = label.placement();

    // Upper-casing must change the piece text but keep the fitted size, so any rise of the mark
    // comes from the taller letters alone.
    label.setWordUpper(true);
    const MarkupLabel::Placement upper = label.placement();
    QCOMPARE(upper.pieces.value(0).text, QStringLiteral("ВОДА"));
    QCOMPARE(upper.fonts.text.pointSize(), lower.fonts.text.pointSize());
    // The mark's origin must rise by at least 8 pixels over capitals; y grows downward, so a
    // higher mark has a smaller value.
    QVERIFY(upper.accents.value(0).markOrigin.y() <= lower.accents.value(0).markOrigin.y() - 8);

    // Clear of the capital it stands over.
    const QFontMetricsF fm(upper.fonts.text, &label);
    const QRectF mark =
        fm.boundingRect(QChar(0x00B4)).translated(upper.accents.value(0).markOrigin);
    // The bounding rectangle's top is negative for ink above the baseline, so adding it to the
    // baseline gives the capital's top in widget coordinates.
    const qreal capitalTop = upper.pieces.value(0).baseline + fm.boundingRect(u'О').top();
    QVERIFY2(mark.bottom() < capitalTop,
             qPrintable(QStringLiteral("%1 >= %2").arg(mark.bottom()).arg(capitalTop)));
}

void TestMarkupLabel::placement_data() {
    QTest::addColumn<MarkupLabel::TextAlignment>("alignment");
    QTest::addColumn<MarkupLabel::TextLayout>("layout");
    // The line is 400 × 100 with margins 10 (left), 30 (right) and 6 (top).
    // For a run w wide and h high: left = x0 + xw·w, top = y0 + yh·h.
    QTest::addColumn<qreal>("x0");
    QTest::addColumn<qreal>("xw");
    QTest::addColumn<qreal>("y0");
    QTest::addColumn<qreal>("yh");

    using A = MarkupLabel::TextAlignment;
    using L = MarkupLabel::TextLayout;
    // Left and top: the run starts at the left margin 10 and the top margin 6, whatever its size.
    QTest::newRow("left, top") << A::Left << L::Top << 10.0 << 0.0 << 6.0 << 0.0;
    // Right and bottom: 400 less the right margin 30 is 370, so left = 370 − w puts the right edge
    // on that margin, and top = 100 − h puts the bottom on the lower edge, which has no margin.
    QTest::newRow("right, bottom") << A::Right << L::Bottom << 370.0 << -1.0 << 100.0 << -1.0;
    // Centre: the text area spans 10 to 370, with midpoint 190, and 6 to 100, with midpoint 53;
    // subtracting half the run's size centres the run on those points.
    QTest::newRow("centre, centre") << A::Center << L::Center << 190.0 << -0.5 << 53.0 << -0.5;
}

void TestMarkupLabel::placement() {
    QFETCH(MarkupLabel::TextAlignment, alignment);
    QFETCH(MarkupLabel::TextLayout, layout);
    QFETCH(qreal, x0);
    QFETCH(qreal, xw);
    QFETCH(qreal, y0);
    QFETCH(qreal, yh);

    MarkupLabel label;
    label.setFont(toQFont(TextToFont(QStringLiteral("(0,Times New Roman,11,255,255,255,-)"))));
    label.resize(400, 100);
    label.setMarginLeft(10);
    label.setMarginRight(30);
    label.setMarginTop(6);
    label.setAlignment(alignment);
    label.setLayout(layout);
    label.setBracketText1(QStringLiteral("阴"));
    label.setText3(QStringLiteral("水；（复）水域"));

    // The run's own width and height feed the expected position, so the check holds at whatever
    // size the text is measured.
    const QRectF r = label.placement().textRect;
    QVERIFY(r.width() > 0 && r.height() > 0);
    QCOMPARE(r.left(), x0 + xw * r.width());
    QCOMPARE(r.top(), y0 + yh * r.height());
}

void TestMarkupLabel::painting() {
    MarkupLabel label;
    makeWordLine(label, 600);
    label.setWordParts(SplitWordParts(QStringLiteral("переход"), QStringLiteral("ход"), QString()));
    label.setRootDotColor(QColor(125, 100, 50));

    // The corner pixel is expected in the black back colour, the plain part and the root ход in
    // the word colour and red, and the dot colour at least once.
    QImage image = rendered(label);
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::black));
    QVERIFY(countPixels(image, kWordColour) > 50);
    QVERIFY(countPixels(image, Qt::red) > 50);
    QVERIFY(countPixels(image, QColor(125, 100, 50)) > 0);

    // Hiding the dots must remove every pixel of their colour, so nothing else in the line may use
    // it.
    label.setShowRootDot(false);
    QCOMPARE(countPixels(rendered(label), QColor(125, 100, 50)), 0);

    // A transparent line leaves what is underneath.
    label.setTransparent(true);
    // Transparent drops the back fill: the corner shows the blue the image was filled with, while
    // the root text is still drawn.
    image = rendered(label);
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::blue));
    QVERIFY(countPixels(image, Qt::red) > 50);

    // Without its text only the background is painted.
    label.setTransparent(false);
    label.setShowWordText(false);
    image = rendered(label);
    // Every pixel must be the back colour once the text is hidden; the dots were already turned
    // off earlier in this test.
    QCOMPARE(countPixels(image, Qt::black), image.width() * image.height());
}

void TestMarkupLabel::propertiesRepaint_data() {
    // Each row names a declared property and a value to set through the meta-object system.
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QVariant>("value");

    const QFont big(QStringLiteral("Liberation Sans"), 20);
    QTest::newRow("Font") << QByteArray("Font") << QVariant(big);
    QTest::newRow("BracketFont") << QByteArray("BracketFont") << QVariant(big);
    for (const char* name :
         {"FontColor", "BracketFontColor", "BackColor", "RootTextColor", "RootDotColor"})
        QTest::newRow(name) << QByteArray(name) << QVariant(QColor(1, 2, 3));
    for (const char* name :
         {"BracketText1", "BracketText2", "AccentText", "Text1", "Text2", "Text3", "Text4", "Text5",
          "RootDot1", "RootDot2", "RootDot3", "RootDot4"})
        QTest::newRow(name) << QByteArray(name) << QVariant(QStringLiteral("1"));
    QTest::newRow("Alignment") << QByteArray("Alignment")
                               << QVariant::fromValue(MarkupLabel::TextAlignment::Right);
    QTest::newRow("Layout") << QByteArray("Layout")
                            << QVariant::fromValue(MarkupLabel::TextLayout::Bottom);
    QTest::newRow("Transparent") << QByteArray("Transparent") << QVariant(true);
    QTest::newRow("ShowAccent") << QByteArray("ShowAccent") << QVariant(true);
    QTest::newRow("WordUpper") << QByteArray("WordUpper") << QVariant(true);
    for (const char* name : {"ShowRootDot", "ShowBracket", "ShowWordText"})
        QTest::newRow(name) << QByteArray(name) << QVariant(false);
    for (const char* name : {"MarginLeft", "MarginRight", "MarginTop"})
        QTest::newRow(name) << QByteArray(name) << QVariant(7);
}

namespace {

// Counts paint events reaching the label without consuming them.
class PaintCounter : public QObject {
public:
    int paints = 0;
    // Returning false passes the event on, so the label still paints.
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

void TestMarkupLabel::propertiesRepaint() {
    QFETCH(QByteArray, name);
    QFETCH(QVariant, value);

    MarkupLabel label;
    label.resize(200, 40);
    // The label must be shown and exposed, or a property change would have no paint to schedule.
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    PaintCounter counter;
    label.installEventFilter(&counter);
    // Paints queued by showing the label are delivered here and then zeroed, so only paints caused
    // by the property change are counted.
    QCoreApplication::processEvents();
    counter.paints = 0;

    // setProperty returns true only for a property declared on the class; a misspelt name would
    // create a dynamic property and return false.
    QVERIFY2(label.setProperty(name.constData(), value), "not a declared property");
    QCOMPARE(label.property(name.constData()), value);
    // Repaints arrive through the event loop, so the check waits and retries instead of testing at
    // once.
    QTRY_VERIFY(counter.paints > 0);
}

void TestMarkupLabel::clicked() {
    MarkupLabel label;
    label.resize(200, 40);
    QSignalSpy spy(&label, &MarkupLabel::clicked);
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(spy.size(), 1);
    // A right click must leave the count at one, so only the left button emits clicked.
    QTest::mouseClick(&label, Qt::RightButton, {}, QPoint(20, 20));
    QCOMPARE(spy.size(), 1);
}

QTEST_MAIN(TestMarkupLabel)
#include "tst_markuplabel.moc"
