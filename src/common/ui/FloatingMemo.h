#pragma once

#include <QPlainTextEdit>

// A small read-only text box that floats over its parent's layout: dragging
// inside it moves it, dragging near an edge resizes it (within 24 pixels of the
// right or bottom edge, within 2 pixels of the left or top edge, each edge
// showing its resize cursor). It never leaves its parent, also when the
// parent shrinks.
//
// The box takes no keyboard focus, so clicking or dragging it leaves the keys
// with the control that had them; its text scrolls with the mouse wheel.
class FloatingMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit FloatingMemo(QWidget* parent);

    // Widths of the resize zones along each edge, in pixels.
    static constexpr int kFarEdge = 24;     // right and bottom
    static constexpr int kNearEdge = 2;     // left and top
    static constexpr int kMinimumSide = 40; // the smallest width and height a drag leaves

    // True once the learner has moved or resized the box: its owner then
    // stops placing it.
    bool isPlacedByUser() const { return m_placedByUser; }

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The edges a press at pos (in this widget's coordinates) takes hold of.
    Qt::Edges edgesAt(const QPoint& pos) const;
    // Handles a mouse event at pos (this widget's coordinates); false for
    // events it does not take.
    bool mouse(QEvent* event, const QPoint& pos);
    void updateCursor(const QPoint& pos);
    // The geometry g moved or cut back so that it lies inside the parent.
    QRect keptInside(QRect g, bool moving) const;

    Qt::Edges m_dragEdges;
    bool m_dragging = false;
    bool m_placedByUser = false;
    QPoint m_pressGlobal;
    QRect m_pressGeometry;
};
