/*
 * Draws four corner brackets around a target widget from an overlay that is a child of the
 * target's window. An event filter on the target keeps the overlay on it through moves and
 * resizes, and setGrabbing switches the colour.
 */
#include "video/ui/CornerFrame.h"

#include <QEvent>
#include <QPainter>

namespace {
// kOutside is the gap to the card, kArm each bracket's arm length and kPen the line width.
constexpr int kOutside = 4;
constexpr int kArm = 24;
constexpr int kPen = 3;
} // namespace

CornerFrame::CornerFrame(QWidget* target) : QWidget(target->window()), m_target(target) {
    setObjectName(QStringLiteral("FlashingWnd"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    target->installEventFilter(this);
    hide();
}

void CornerFrame::follow() {
    if (!m_target)
        return;
    const QPoint topLeft = m_target->mapTo(parentWidget(), QPoint(0, 0));
    // The frame reaches kOutside + kPen = 7 pixels beyond each side: a 400 x 300 card gets a 414 x
    // 314 frame.
    setGeometry(
        QRect(topLeft, m_target->size())
            .adjusted(-kOutside - kPen, -kOutside - kPen, kOutside + kPen, kOutside + kPen));
    raise();
    show();
}

void CornerFrame::setGrabbing(bool grabbing) {
    if (m_grabbing == grabbing)
        return;
    m_grabbing = grabbing;
    update();
}

// Every event is passed on; the frame only follows while it is visible.
bool CornerFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_target && isVisible() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        follow();
    return QWidget::eventFilter(watched, event);
}

void CornerFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(color(), kPen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // Inset by half the pen so the lines lie inside the widget; their inner edge then sits 4
    // pixels outside the card.
    const QRectF r = QRectF(rect()).adjusted(kPen / 2.0, kPen / 2.0, -kPen / 2.0, -kPen / 2.0);
    const qreal a = kArm;
    auto corner = [&p](QPointF at, qreal dx, qreal dy) {
        p.drawLine(at, at + QPointF(dx, 0));
        p.drawLine(at, at + QPointF(0, dy));
    };
    corner(r.topLeft(), a, a);
    corner(r.topRight(), -a, a);
    corner(r.bottomLeft(), a, -a);
    corner(r.bottomRight(), -a, -a);
}
