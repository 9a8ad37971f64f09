/*
 * Lets the learner mark a rectangle on a still copy of the screen and returns that part of the
 * copy as an image. A left press in State::None starts Drawing, each move with the button held
 * stretches the bottom-right corner, and the release normalises the rectangle and makes it Drawn.
 * A press inside a Drawn rectangle starts a move that works in steps from m_moveFrom. take() turns
 * the logical rectangle into device pixels, copies that part and accepts the dialog. cancelStep()
 * clears the rectangle, or rejects the dialog when there is none.
 */
#include "enrichment/ui/CutImageWindow.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

CutImageWindow::CutImageWindow(const QPixmap& screen, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      m_screen(screen) {
    setObjectName(QStringLiteral("frm_CutImage"));
    setModal(true);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    // The logical size is the pixel size divided by the ratio: 3840×2160 pixels at ratio 2 give a
    // 1920×1080 window.
    resize(m_screen.deviceIndependentSize().toSize());
}

void CutImageWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(rect(), m_screen);
    if (m_state != State::None) {
        painter.setPen(QPen(Qt::red, 2));
        painter.setBrush(Qt::NoBrush);
        // Normalised because while Drawing the moving corner can lie left of or above the press
        // point.
        painter.drawRect(m_rect.normalized());
    }
}

void CutImageWindow::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        cancelStep();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (m_state == State::None) {
        m_state = State::Drawing;
        // Both corners start at the press point, which stays the fixed corner because moves only
        // change the bottom-right.
        m_rect = QRect(pos, pos);
        update();
    } else if (m_state == State::Drawn && m_rect.normalized().contains(pos)) {
        m_moving = true;
        m_moveFrom = pos;
    }
}

void CutImageWindow::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (m_state == State::Drawing && (event->buttons() & Qt::LeftButton)) {
        m_rect.setBottomRight(pos);
        update();
    } else if (m_moving && (event->buttons() & Qt::LeftButton)) {
        // Each axis moves only while the rectangle stays on the screen.
        const QPoint delta = pos - m_moveFrom;
        QRect r = m_rect.normalized();
        const QRect area = rect();
        // Example: left 10 and delta.x −15 would give −5, so the horizontal step is dropped while
        // the vertical one may still apply. m_moveFrom is updated anyway, so a blocked step is
        // lost, not saved up.
        if (r.left() + delta.x() >= area.left() && r.right() + delta.x() <= area.right())
            r.translate(delta.x(), 0);
        if (r.top() + delta.y() >= area.top() && r.bottom() + delta.y() <= area.bottom())
            r.translate(0, delta.y());
        m_rect = r;
        m_moveFrom = pos;
        update();
    }
    updateCursor(pos);
}

void CutImageWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    if (m_state == State::Drawing) {
        m_rect.setBottomRight(event->position().toPoint());
        // Later hit tests and moves need a rectangle with positive width and height.
        m_rect = m_rect.normalized();
        m_state = State::Drawn;
        update();
    }
    m_moving = false;
}

void CutImageWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_state == State::Drawn)
        take();
}

void CutImageWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        cancelStep();
        return;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_state == State::Drawn)
            take();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void CutImageWindow::cancelStep() {
    // With nothing drawn the dialog closes and clipping() stays null.
    if (m_state == State::None) {
        reject();
        return;
    }
    m_state = State::None;
    m_moving = false;
    m_rect = QRect();
    setCursor(Qt::CrossCursor);
    update();
}

void CutImageWindow::take() {
    const QRect r = m_rect.normalized().intersected(rect());
    // The screen copy has the screen's device pixels: on a high-DPI screen
    // a logical pixel is several of them.
    const qreal ratio = m_screen.devicePixelRatio();
    // Example: r (10, 20, 100×50) at ratio 1.5 becomes (15, 30, 150×75) device pixels.
    const QRect device(qRound(r.x() * ratio), qRound(r.y() * ratio), qRound(r.width() * ratio),
                       qRound(r.height() * ratio));
    m_state = State::None;
    update();
    // An empty rectangle leaves the window open in State::None, ready for a new one.
    if (r.isEmpty())
        return;
    m_clipping = m_screen.copy(device).toImage();
    // Ratio 1 makes the image's size report its device pixels.
    m_clipping.setDevicePixelRatio(1.0);
    accept();
}

void CutImageWindow::updateCursor(const QPoint& pos) {
    if (m_state == State::Drawn)
        setCursor(m_rect.normalized().contains(pos) ? Qt::SizeAllCursor : Qt::ArrowCursor);
    else
        setCursor(Qt::CrossCursor);
}
