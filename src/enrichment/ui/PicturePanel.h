#pragma once

#include <QLabel>
#include <QPoint>
#include <QWidget>

class ImagesPage;

// The free panel the slots stand on: it draws their frames, fits them when
// its size changes, and takes a slot dropped onto it.
class PicturePanel : public QWidget {
    Q_OBJECT
public:
    PicturePanel(ImagesPage& page, QWidget* parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    ImagesPage& m_page;
};

// One picture slot WordImg_N: a press makes it the target, dragging moves
// its picture, a drop of another slot exchanges the two.
class PictureSlotLabel : public QLabel {
    Q_OBJECT
public:
    PictureSlotLabel(ImagesPage& page, int slot, QWidget* parent);
    int slot() const { return m_slot; }

    static const char* mimeType() { return "application/x-quorvel-picture-slot"; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    ImagesPage& m_page;
    int m_slot;
    QPoint m_pressAt;
};
