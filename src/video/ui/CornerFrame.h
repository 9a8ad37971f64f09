#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

// The corner frame around the filmed card: four 24-pixel brackets 4 pixels
// outside it, green, pale yellow while a frame is grabbed. An overlay on
// the card's window that lets the mouse through and is never in the grab.
class CornerFrame : public QWidget {
    Q_OBJECT
public:
    explicit CornerFrame(QWidget* target);
    // Follows the card and shows itself.
    void follow();
    void setGrabbing(bool grabbing);
    QColor color() const { return m_grabbing ? QColor(255, 255, 180) : QColor(0, 255, 80); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_target;
    bool m_grabbing = false;
};
