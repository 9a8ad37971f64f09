/*
 * Draws a picture tiled across the widget and reports mouse input as signals. A double click is
 * reported only for the left button, a press for any button with its position in widget
 * coordinates, and every move event that reaches the widget is reported.
 */
#include "practice/ui/PictureBoard.h"

#include <QMouseEvent>
#include <QPainter>

PictureBoard::PictureBoard(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
}

void PictureBoard::setPicture(const QString& path) {
    m_path = path;
    // The old picture is cleared before loading, so an empty path or a failed load leaves a null
    // pixmap and the board plain.
    m_picture = QPixmap();
    if (!path.isEmpty())
        m_picture.load(path);
    update();
}

void PictureBoard::paintEvent(QPaintEvent*) {
    // With no picture nothing is drawn, and the auto-filled background set in the constructor
    // shows instead.
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawTiledPixmap(rect(), m_picture);
}

void PictureBoard::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
}

void PictureBoard::mousePressEvent(QMouseEvent* event) {
    Q_EMIT pressed(event->position().toPoint(), event->button());
}

void PictureBoard::mouseMoveEvent(QMouseEvent*) {
    Q_EMIT hovered();
}
