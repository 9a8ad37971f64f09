/*
 * A read-only text box floating over its parent: dragging its inside moves it, and dragging near
 * its edges resizes it. Mouse events from the frame (event) and the viewport (viewportEvent) are
 * mapped to widget coordinates and handled in mouse(). On a press, mouse() stores the geometry and
 * the global cursor position; on each move it rebuilds the geometry from them, bounded by
 * keptInside. The filter the constructor installs on the parent keeps the box inside when the
 * parent shrinks.
 */
#include "common/ui/FloatingMemo.h"

#include <QEvent>
#include <QMouseEvent>

#include <algorithm>

FloatingMemo::FloatingMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    // Dragging the box must not move the keys (Space for auto-play, the
    // keypad's levels) away from the control that has them.
    setFocusPolicy(Qt::NoFocus);
    setTextInteractionFlags(Qt::NoTextInteraction);
    // The edges are for resizing; scroll bars there could not be reached.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setMouseTracking(true); // the cursor follows the zones while hovering
    viewport()->setCursor(Qt::SizeAllCursor);
    setCursor(Qt::SizeAllCursor);
    if (parent)
        parent->installEventFilter(this);
}

Qt::Edges FloatingMemo::edgesAt(const QPoint& pos) const {
    Qt::Edges edges;
    // Right and bottom are tested first, so in a box too small for both zones a point lying in
    // both counts as the far edge.
    if (pos.x() >= width() - kFarEdge)
        edges |= Qt::RightEdge;
    else if (pos.x() < kNearEdge)
        edges |= Qt::LeftEdge;
    if (pos.y() >= height() - kFarEdge)
        edges |= Qt::BottomEdge;
    else if (pos.y() < kNearEdge)
        edges |= Qt::TopEdge;
    return edges;
}

void FloatingMemo::updateCursor(const QPoint& pos) {
    const Qt::Edges e = edgesAt(pos);
    Qt::CursorShape shape = Qt::SizeAllCursor;
    const bool horizontal = e & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = e & (Qt::TopEdge | Qt::BottomEdge);
    if (horizontal && vertical) {
        // Top-left and bottom-right resize along the falling diagonal; the other two corners
        // resize along the rising one.
        const bool falling =
            (e == (Qt::LeftEdge | Qt::TopEdge)) || (e == (Qt::RightEdge | Qt::BottomEdge));
        shape = falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    } else if (horizontal) {
        shape = Qt::SizeHorCursor;
    } else if (vertical) {
        shape = Qt::SizeVerCursor;
    }
    // The frame belongs to this widget, the inside to the viewport.
    if (cursor().shape() != shape)
        setCursor(shape);
    if (viewport()->cursor().shape() != shape)
        viewport()->setCursor(shape);
}

QRect FloatingMemo::keptInside(QRect g, bool moving) const {
    const QWidget* p = parentWidget();
    if (!p)
        return g;
    const int pw = p->width();
    const int ph = p->height();
    if (moving) {
        // The box shrinks to the parent before the clamp, and max(0, ...) keeps the clamp's upper
        // bound from going below 0: a 120-wide box at left 250 in a 300-wide parent moves to left
        // 180.
        g.setWidth(std::min(g.width(), pw));
        g.setHeight(std::min(g.height(), ph));
        g.moveLeft(std::clamp(g.left(), 0, std::max(0, pw - g.width())));
        g.moveTop(std::clamp(g.top(), 0, std::max(0, ph - g.height())));
        return g;
    }
    // Resizing: each edge stays inside and leaves the box its smallest size.
    const int minW = std::min(kMinimumSide, pw);
    const int minH = std::min(kMinimumSide, ph);
    const QRect start = m_pressGeometry;
    QRect r = start;
    // Only the dragged edges move, measured from the press geometry, so the opposite edge stays
    // fixed. QRect's right is left + width - 1, so with a smallest side of 40 and a left of 100
    // the right edge stops at 139, a width of 40.
    if (m_dragEdges & Qt::RightEdge)
        r.setRight(std::clamp(g.right(), start.left() + minW - 1, pw - 1));
    if (m_dragEdges & Qt::BottomEdge)
        r.setBottom(std::clamp(g.bottom(), start.top() + minH - 1, ph - 1));
    if (m_dragEdges & Qt::LeftEdge)
        r.setLeft(std::clamp(g.left(), 0, start.right() - minW + 1));
    if (m_dragEdges & Qt::TopEdge)
        r.setTop(std::clamp(g.top(), 0, start.bottom() - minH + 1));
    return r;
}

bool FloatingMemo::mouse(QEvent* event, const QPoint& pos) {
    auto* e = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (e->button() != Qt::LeftButton)
            return false;
        m_dragging = true;
        m_dragEdges = edgesAt(pos);
        // The global position is stored because moving the box shifts its local coordinates under
        // the cursor.
        m_pressGlobal = e->globalPosition().toPoint();
        m_pressGeometry = geometry();
        raise();
        return true;
    case QEvent::MouseMove: {
        if (!m_dragging) {
            updateCursor(pos);
            return true;
        }
        // Each move starts again from the press geometry and the whole delta, so clamping never
        // accumulates: dragging back from past a wall restores the exact place.
        const QPoint delta = e->globalPosition().toPoint() - m_pressGlobal;
        QRect g = m_pressGeometry;
        if (!m_dragEdges) {
            g.translate(delta);
        } else {
            if (m_dragEdges & Qt::RightEdge)
                g.setRight(g.right() + delta.x());
            if (m_dragEdges & Qt::LeftEdge)
                g.setLeft(g.left() + delta.x());
            if (m_dragEdges & Qt::BottomEdge)
                g.setBottom(g.bottom() + delta.y());
            if (m_dragEdges & Qt::TopEdge)
                g.setTop(g.top() + delta.y());
        }
        g = keptInside(g, !m_dragEdges);
        // Only a real change sets the geometry and marks the box as placed by the user; a press
        // without movement leaves m_placedByUser as it was.
        if (g != geometry()) {
            setGeometry(g);
            m_placedByUser = true;
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (e->button() != Qt::LeftButton || !m_dragging)
            return false;
        m_dragging = false;
        // The cursor is refreshed at once, since the release may happen outside the zone where the
        // drag began.
        updateCursor(pos);
        return true;
    case QEvent::MouseButtonDblClick:
        // A quick second drag, not a word to select.
        return e->button() == Qt::LeftButton;
    default:
        return false;
    }
}

bool FloatingMemo::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        // The frame around the viewport: the near edges' resize zones.
        if (mouse(event, static_cast<QMouseEvent*>(event)->position().toPoint()))
            return true;
        break;
    default:
        break;
    }
    return QPlainTextEdit::event(event);
}

bool FloatingMemo::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        // Viewport positions are shifted by the viewport's offset so that edgesAt measures against
        // the whole widget, frame included.
        const QPoint pos =
            static_cast<QMouseEvent*>(event)->position().toPoint() + viewport()->pos();
        if (mouse(event, pos))
            return true;
        break;
    }
    default:
        break;
    }
    return QPlainTextEdit::viewportEvent(event);
}

bool FloatingMemo::eventFilter(QObject* watched, QEvent* event) {
    // A parent that shrinks pulls the box back in, smaller if need be.
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        // Treated as a move, so the box first shrinks to fit the parent and then shifts inside it;
        // the event still goes on to the base class.
        const QRect inside = keptInside(geometry(), true);
        if (inside != geometry())
            setGeometry(inside);
    }
    return QPlainTextEdit::eventFilter(watched, event);
}
