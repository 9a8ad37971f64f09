/*
 * Provides the picture panel and its four slot labels, which move pictures by drag and drop and
 * pass each result to ImagesPage. A press on a label makes its slot the target. Dragging past the
 * start distance starts a QDrag in the slot MIME format. A drop on another label calls
 * dropSlotOnSlot, and a drop on the free panel calls dropSlotOnPanel. Both accept only drags that
 * draggedSlot traces to a label on the same page's panel. The panel frames each slot in the colour
 * of its state and refits the slots when resized.
 */
#include "enrichment/ui/PicturePanel.h"

#include "enrichment/ui/ImagesPage.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The slot a drag carries; 0 when it is no slot of this page.
int draggedSlot(const QMimeData* mime, const ImagesPage& page, const QObject* source) {
    if (!mime || !mime->hasFormat(QLatin1String(PictureSlotLabel::mimeType())))
        return 0;
    auto* label = qobject_cast<const PictureSlotLabel*>(source);
    // A drag from another page or application yields 0 and is refused. The slot comes from the
    // source label, not from the MIME data.
    if (!label || label->parentWidget() != page.WordImages_Pnl)
        return 0;
    return label->slot();
}

} // namespace

PicturePanel::PicturePanel(ImagesPage& page, QWidget* parent) : QWidget(parent), m_page(page) {
    setObjectName(QStringLiteral("WordImages_Pnl"));
    setAcceptDrops(true);
    setMinimumHeight(kSlotSide + 12);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

QSize PicturePanel::sizeHint() const {
    return {4 * kSlotSide + 100, kSlotSide + 12};
}

void PicturePanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int slot = 1; slot <= 4; ++slot) {
        const PictureSlotLabel* label = m_page.WordImg[slot - 1];
        // Grey stays for Frame::Empty.
        QColor color(128, 128, 128);
        switch (m_page.m_slots.frame(slot)) {
        case PictureSlots::Frame::Filled:
            color = Qt::blue;
            break;
        case PictureSlots::Frame::Removed:
            color = Qt::red;
            break;
        case PictureSlots::Frame::Empty:
            break;
        }
        painter.setPen(color);
        // One pixel outside the picture.
        painter.drawRect(label->geometry().adjusted(-1, -1, 0, 0));
    }
}

void PicturePanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The base class handles the resize first, then the slots are placed for the new width.
    m_page.fitSlots();
}

void PicturePanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton)
        m_page.prepareMenuFor(0);
    QWidget::mousePressEvent(event);
}

void PicturePanel::dragEnterEvent(QDragEnterEvent* event) {
    if (draggedSlot(event->mimeData(), m_page, event->source()))
        event->acceptProposedAction();
}

void PicturePanel::dropEvent(QDropEvent* event) {
    if (const int slot = draggedSlot(event->mimeData(), m_page, event->source())) {
        event->acceptProposedAction();
        m_page.dropSlotOnPanel(slot);
    }
}

PictureSlotLabel::PictureSlotLabel(ImagesPage& page, int slot, QWidget* parent)
    : QLabel(parent), m_page(page), m_slot(slot) {
    setObjectName(QStringLiteral("WordImg_%1").arg(slot));
    setAlignment(Qt::AlignCenter);
    setAcceptDrops(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    resize(kSlotSide, kSlotSide);
}

void PictureSlotLabel::mousePressEvent(QMouseEvent* event) {
    // Any button, including the right one, makes this slot the target before the menu is prepared.
    m_page.m_slots.setTarget(m_slot);
    m_page.placeMarker();
    if (event->button() == Qt::RightButton)
        m_page.prepareMenuFor(m_slot);
    m_pressAt = event->position().toPoint();
    // Taken here: the free panel below would treat it as a press of its own.
    event->accept();
}

void PictureSlotLabel::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - m_pressAt).manhattanLength() <
            QApplication::startDragDistance())
        return;
    auto* mime = new QMimeData;
    // The number travels in the data, but the drop side reads the slot from the source label.
    mime->setData(QLatin1String(mimeType()), QByteArray::number(m_slot));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    if (!pixmap().isNull())
        drag->setPixmap(pixmap().scaled(64, 64, Qt::KeepAspectRatio));
    // exec() blocks until the drop ends. The drag is owned by this label.
    drag->exec(Qt::MoveAction);
}

void PictureSlotLabel::dragEnterEvent(QDragEnterEvent* event) {
    if (draggedSlot(event->mimeData(), m_page, event->source()))
        event->acceptProposedAction();
}

void PictureSlotLabel::dropEvent(QDropEvent* event) {
    if (const int from = draggedSlot(event->mimeData(), m_page, event->source())) {
        event->acceptProposedAction();
        // A drop onto its own slot passes from equal to to, and PictureSlots decides what that
        // changes.
        m_page.dropSlotOnSlot(from, m_slot);
    }
}
