#pragma once

#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <QRect>

// The clipping window Tfrm_CutImage: a borderless window on top of
// everything that shows a copy of the screen; the learner draws a
// rectangle, may drag it about, and takes it with a double-click, Space or
// Enter. Esc or the right button takes the rectangle back, and closes the
// window when there is none.
class CutImageWindow : public QDialog {
    Q_OBJECT
public:
    enum class State { None, Drawing, Drawn };

    // screen holds the screen's pixels (device pixels, its device pixel
    // ratio set); the window shows it at the screen's logical size.
    explicit CutImageWindow(const QPixmap& screen, QWidget* parent = nullptr);

    State state() const { return m_state; }
    // The rectangle drawn, in the window's coordinates (normalised).
    QRect selection() const { return m_rect.normalized(); }
    // The clipping taken, in device pixels; null when none was taken.
    const QImage& clipping() const { return m_clipping; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Right button and Esc: the rectangle goes, or the window closes.
    void cancelStep();
    void take();
    void updateCursor(const QPoint& pos);

    QPixmap m_screen;
    State m_state = State::None;
    QRect m_rect;
    bool m_moving = false;
    QPoint m_moveFrom;
    QImage m_clipping;
};
