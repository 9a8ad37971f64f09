/*
 * Helpers for filming the word card. ShowTitleCard fills the card's three lines, and EndTitleCard
 * re-applies the card's stored look. GrabCard renders the card widget to an RGB32 image in device
 * pixels and can draw the mouse arrow on it with DrawArrowPointer.
 */
#include "video/ui/CardCamera.h"

#include "common/ui/FontConvert.h"
#include "common/ui/MarkupLabel.h"
#include "learning/ui/WordCardPanel.h"

#include <QCursor>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QWidget>

void ShowTitleCard(WordCardPanel& card, const QString& languageName, const QString& listName,
                   const QDateTime& when) {
    card.clearLines();
    card.RichWord_Lab->setShowAccent(false);
    card.RichWord_Lab->setText1(QStringLiteral("　") + languageName + QStringLiteral("澜舟　"));
    card.Meanings_Lab->setShowWordText(true);
    card.Meanings_Lab->setText3(listName);
    card.Root1ShortMeanings_Lab->setShowWordText(true);
    // The root line's own colour may be the background's while no word has
    // roots; the date takes the meaning line's colour.
    card.Root1ShortMeanings_Lab->setFontColor(toQColor(card.appearance().wordMeanings.color));
    card.Root1ShortMeanings_Lab->setText3(QStringLiteral("录制日期：") +
                                          when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void EndTitleCard(WordCardPanel& card) {
    card.clearLines();
    // Re-applying the card's own appearance and options resets the colours and line settings the
    // title card changed.
    card.setAppearance(card.appearance());
    card.setOptions(card.options());
}

void DrawArrowPointer(QImage& image, QPoint tip) {
    // The standard arrow, 12 x 19 pixels, black with a white rim.
    static const QPointF shape[] = {{0, 0},    {0, 16},     {4, 12},     {7, 18.5},
                                    {9, 17.5}, {6.5, 11.5}, {11.5, 11.5}};
    QPainterPath path;
    // The shape points are offsets from the tip, which is their origin.
    path.moveTo(shape[0] + tip);
    for (const QPointF& p : shape)
        path.lineTo(p + tip);
    path.closeSubpath();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::black);
    painter.drawPath(path);
}

QImage GrabCard(QWidget* card, bool drawPointer) {
    if (!card)
        return {};
    const QPixmap pixmap = card->grab();
    if (pixmap.isNull())
        return {};
    // RGB32 has no alpha, so every frame comes out in the same opaque format.
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    if (drawPointer) {
        // The cursor is mapped into the card's logical coordinates, and the arrow is drawn only
        // while it is over the card.
        const QPoint at = card->mapFromGlobal(QCursor::pos());
        if (card->rect().contains(at)) {
            // The position is scaled to device pixels: at ratio 2, a cursor at (10, 20) is drawn
            // at (20, 40). The image's ratio is set to 1 first so the painter works in pixels.
            const qreal ratio = pixmap.devicePixelRatio();
            image.setDevicePixelRatio(1);
            DrawArrowPointer(image, QPoint(int(at.x() * ratio), int(at.y() * ratio)));
        }
    }
    // With ratio 1, size() reports the image's pixel size.
    image.setDevicePixelRatio(1);
    return image;
}
