/*
 * Lays out and paints one line of word parts. placement() is the one path: content() applies the
 * show switches and upper-casing, fittedPointSize() lowers the main size a point at a time until
 * contentWidth() fits between the margins, and fontsAt() derives the bracket and dot fonts from
 * that size. The pieces are then placed left to right on a shared baseline, and placeAccents()
 * maps the stress indexes onto them. paintEvent() draws the pieces and marks from that result, and
 * each call works everything out again from the current properties.
 */
#include "common/ui/MarkupLabel.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// The stress mark drawn over a letter.
const QChar kStressMark(0x00B4);
// A dot's bottom stands this far above the bottom of the full-size text.
constexpr qreal kDotLift = 4;
// The mark sits over lower-case letters by itself; over capitals it goes at
// least this much higher, more when the font's capitals stand taller than
// that above its small letters.
constexpr qreal kUpperStressLift = 8;

// A font sized in pixels has pointSize() -1, so the size Qt resolved for it is taken from
// QFontInfo instead.
int pointSizeOf(const QFont& font) {
    return font.pointSize() > 0 ? font.pointSize() : QFontInfo(font).pointSize();
}

QFont withPointSize(QFont font, int size) {
    // Sizes below one point are raised to one, so a large shrink never gives an invalid font size.
    font.setPointSize(std::max(1, size));
    return font;
}

} // namespace

MarkupLabel::MarkupLabel(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void MarkupLabel::setWordParts(const WordParts& parts) {
    setText1(parts.Text1);
    setText2(parts.Text2);
    setText3(parts.Text3);
    setText4(parts.Text4);
    setText5(parts.Text5);
    setRootDot1(parts.RootDot1);
    setRootDot2(parts.RootDot2);
    setRootDot3(parts.RootDot3);
    setRootDot4(parts.RootDot4);
}

void MarkupLabel::clearTexts() {
    // A default WordParts empties all five texts and four dots through the setters, each
    // repainting only when its value changes.
    setWordParts(WordParts{});
    setBracketText1(QString());
    setBracketText2(QString());
    setAccentText(QString());
}

MarkupLabel::Content MarkupLabel::content() const {
    Content c;
    if (m_showBracket) {
        c.bracket1 = m_bracketText1;
        c.bracket2 = m_bracketText2;
    }
    for (size_t i = 0; i < m_texts.size(); ++i)
        c.texts[i] = m_wordUpper ? m_texts[i].toUpper() : m_texts[i];
    if (m_showRootDot)
        c.dots = m_dots;
    return c;
}

MarkupLabel::Fonts MarkupLabel::fontsAt(int pointSize) const {
    // Example: main font 20 points, bracket font 24; at trial size 16 the shrink is 4, so the
    // brackets get 20 points and the dots 8.
    const int shrink = pointSizeOf(font()) - pointSize;
    Fonts fonts;
    fonts.text = withPointSize(font(), pointSize);
    fonts.bracket = withPointSize(m_bracketFont, pointSizeOf(m_bracketFont) - shrink);
    fonts.dot = withPointSize(font(), pointSize / 2);
    return fonts;
}

qreal MarkupLabel::contentWidth(const Content& c, const Fonts& fonts) const {
    const QFontMetricsF text(fonts.text, this);
    const QFontMetricsF bracket(fonts.bracket, this);
    const QFontMetricsF dot(fonts.dot, this);
    qreal width = bracket.horizontalAdvance(c.bracket1) + bracket.horizontalAdvance(c.bracket2);
    for (const QString& t : c.texts)
        width += text.horizontalAdvance(t);
    for (const QString& d : c.dots)
        width += dot.horizontalAdvance(d);
    return width;
}

int MarkupLabel::fittedPointSize(const Content& c, qreal available) const {
    int size = pointSizeOf(font());
    // Each step down measures the whole run again; when the available width is zero or less, the
    // search ends at one point.
    while (size > 1 && contentWidth(c, fontsAt(size)) > available)
        --size;
    return size;
}

MarkupLabel::Placement MarkupLabel::placement() const {
    const Content c = content();
    // Only the left and right margins narrow the space; the top margin affects vertical placement
    // alone.
    const qreal available = width() - m_marginLeft - m_marginRight;
    Placement p;
    p.fonts = fontsAt(fittedPointSize(c, available));
    const QFontMetricsF text(p.fonts.text, this);
    const QFontMetricsF bracket(p.fonts.bracket, this);
    const QFontMetricsF dot(p.fonts.dot, this);

    // Brackets in a bigger font than the text share its baseline.
    const bool brackets = !c.bracket1.isEmpty() || !c.bracket2.isEmpty();
    const qreal ascent = brackets ? std::max(text.ascent(), bracket.ascent()) : text.ascent();
    const qreal descent = brackets ? std::max(text.descent(), bracket.descent()) : text.descent();
    const qreal runWidth = contentWidth(c, p.fonts);
    const qreal runHeight = ascent + descent;

    qreal left = m_marginLeft;
    if (m_alignment == TextAlignment::Right)
        left = width() - m_marginRight - runWidth;
    else if (m_alignment == TextAlignment::Center)
        left = m_marginLeft + (available - runWidth) / 2;
    qreal top = m_marginTop;
    if (m_layout == TextLayout::Bottom)
        top = height() - runHeight;
    else if (m_layout == TextLayout::Center)
        top = m_marginTop + (height() - m_marginTop - runHeight) / 2;
    p.textRect = QRectF(left, top, runWidth, runHeight);

    const qreal baseline = top + ascent;
    // The dot font's descent line is set kDotLift above the text's descent line. Example: baseline
    // 50, text descent 5, dot descent 2 gives 50 + 5 - 4 - 2 = 49.
    const qreal dotBaseline = baseline + text.descent() - kDotLift - dot.descent();
    qreal x = left;
    // Empty strings add no piece, so only visible runs are kept; x advances by each run's width in
    // its own font.
    auto add = [&](Piece::Kind kind, const QString& s) {
        if (s.isEmpty())
            return;
        const QFontMetricsF& fm = kind == Piece::Bracket ? bracket
                                  : kind == Piece::Dot   ? dot
                                                         : text;
        p.pieces.append({kind, s, x, kind == Piece::Dot ? dotBaseline : baseline});
        x += fm.horizontalAdvance(s);
    };
    // The order on the line is bracket, text, dot, root, dot, text, dot, root, dot, text, bracket;
    // the second and fourth texts are the roots.
    add(Piece::Bracket, c.bracket1);
    add(Piece::Text, c.texts[0]);
    add(Piece::Dot, c.dots[0]);
    add(Piece::Root, c.texts[1]);
    add(Piece::Dot, c.dots[1]);
    add(Piece::Text, c.texts[2]);
    add(Piece::Dot, c.dots[2]);
    add(Piece::Root, c.texts[3]);
    add(Piece::Dot, c.dots[3]);
    add(Piece::Text, c.texts[4]);
    add(Piece::Bracket, c.bracket2);

    p.accents = placeAccents(c, p.pieces, p.fonts, baseline);
    return p;
}

// Stress positions count the characters of the five texts joined, whatever
// brackets and dots stand between them on the line.
QList<MarkupLabel::Accent> MarkupLabel::placeAccents(const Content& c, const QList<Piece>& pieces,
                                                     const Fonts& fonts, qreal baseline) const {
    QList<Accent> accents;
    // No marks are placed when accents are off or the accent text is blank.
    if (!m_showAccent || m_accentText.trimmed().isEmpty())
        return accents;
    qsizetype length = 0;
    for (const QString& t : c.texts)
        length += t.size();
    const QFontMetricsF fm(fonts.text, this);
    const QRectF ink = fm.boundingRect(kStressMark);
    // Only upper-cased text lifts the mark, by kUpperStressLift or by the cap height above the
    // x-height, whichever is larger.
    const qreal lift = m_wordUpper ? std::max(kUpperStressLift, fm.capHeight() - fm.xHeight()) : 0;
    const qreal markY = baseline - lift;

    // Each index is found by walking the text and root pieces and adding up their lengths; dots
    // and brackets are skipped so they do not shift the count. An index past the last piece gets
    // no mark.
    for (const int index : StressMarkIndexes(length, m_accentText)) {
        qsizetype start = 0;
        for (const Piece& piece : pieces) {
            if (piece.kind != Piece::Text && piece.kind != Piece::Root)
                continue;
            if (index >= start + piece.text.size()) {
                start += piece.text.size();
                continue;
            }
            const qsizetype at = index - start;
            // A surrogate pair is one letter, so the mark is centred over both of its code units.
            const qsizetype chars = piece.text.at(at).isHighSurrogate() ? 2 : 1;
            const qreal from = piece.x + fm.horizontalAdvance(piece.text.left(at));
            const qreal to = piece.x + fm.horizontalAdvance(piece.text.left(at + chars));
            const qreal centre = (from + to) / 2;
            // The mark's ink centre, not its text origin, goes over the letter. Example: the
            // letter spans 10 to 20, so centre is 15; with ink centre 3 the mark is drawn at 12.
            accents.append({index, centre, QPointF(centre - ink.center().x(), markY)});
            break;
        }
    }
    return accents;
}

QColor MarkupLabel::colourOf(Piece::Kind kind) const {
    switch (kind) {
    case Piece::Bracket:
        return m_bracketFontColor;
    case Piece::Root:
        return m_rootTextColor;
    case Piece::Dot:
        return m_rootDotColor;
    case Piece::Text:
        break;
    }
    // Text pieces use the main font colour.
    return m_fontColor;
}

void MarkupLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!m_transparent)
        painter.fillRect(rect(), m_backColor);
    if (!m_showWordText)
        return;
    const Placement p = placement();
    for (const Piece& piece : p.pieces) {
        painter.setFont(piece.kind == Piece::Bracket ? p.fonts.bracket
                        : piece.kind == Piece::Dot   ? p.fonts.dot
                                                     : p.fonts.text);
        painter.setPen(colourOf(piece.kind));
        painter.drawText(QPointF(piece.x, piece.baseline), piece.text);
    }
    // Stress marks are drawn in the fitted main font and the main colour.
    painter.setFont(p.fonts.text);
    painter.setPen(m_fontColor);
    for (const Accent& accent : p.accents)
        painter.drawText(accent.markOrigin, kStressMark);
}

void MarkupLabel::mousePressEvent(QMouseEvent* event) {
    // Only a left press arms a click.
    m_pressed = event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void MarkupLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A click needs a left press and a left release inside the widget; releasing outside cancels
    // it.
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    QWidget::mouseReleaseEvent(event);
    // clicked is emitted after the base handler has run and m_pressed has been cleared.
    if (click)
        emit clicked();
}
