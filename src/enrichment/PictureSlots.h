#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QSize>

#include <array>

// The four picture slots of the picture panel and their rules: which slot
// takes the next picture (the target), the buffer that keeps the last
// picture removed, exchanging two slots, removing and putting back. A slot
// holds the bytes its picture was read from, so moving a picture writes the
// same bytes again and loses nothing. The slots know no files and no
// widgets: each operation tells which slots changed, and the caller writes
// and shows them.
class PictureSlots {
public:
    static constexpr int kCount = 4;
    // How a slot's frame is drawn.
    enum class Frame { Empty, Filled, Removed };

    // A word's pictures (empty bytes: no picture): the target becomes the
    // first empty slot (it stays when all four hold pictures).
    void load(const std::array<QByteArray, kCount>& pictures);

    int target() const { return m_target; }
    // A press on a slot or a drop onto it.
    void setTarget(int slot);
    // The first empty slot becomes the target; nothing changes when all are
    // filled.
    void targetFirstEmpty();

    const QByteArray& picture(int slot) const;
    bool hasPicture(int slot) const { return !picture(slot).isEmpty(); }
    Frame frame(int slot) const;
    const QByteArray& buffer() const { return m_buffer; }
    bool hasBuffer() const { return !m_buffer.isEmpty(); }

    // A picture picked from a web page or pasted: into the target (out of
    // 1 to 4 counts as 4); then the first empty slot is the target. Returns
    // the slot filled.
    int placePicked(const QByteArray& picture);
    // A screen clipping: into the target (out of 1 to 4 counts as 1); then
    // the next slot is the target (after 4 comes 1). Returns the slot filled.
    int placeClipping(const QByteArray& picture);
    // Slot from dropped onto slot to: to becomes the target; the two
    // pictures change places (the buffer is left alone). Returns the slots
    // changed: none when from and to are the same slot.
    QList<int> exchange(int from, int to);
    // Slot dragged onto the free panel: it becomes the target; its picture
    // goes into the buffer and the slot is emptied. Returns the slot (also
    // when it held nothing: its file goes either way).
    int dropOnPanel(int slot);
    // "删除这张图片": the target's picture into the buffer, the slot empty
    // with its frame marked. Returns the slot.
    int removeTarget();
    // "重新调入这张图片从缓冲": the buffer's picture into the target. Returns
    // the slot, or 0 when the buffer is empty.
    int putBack();

private:
    static int index(int slot) { return slot - 1; }
    bool valid(int slot) const { return slot >= 1 && slot <= kCount; }

    std::array<QByteArray, kCount> m_pictures;
    std::array<Frame, kCount> m_frames{Frame::Empty, Frame::Empty, Frame::Empty, Frame::Empty};
    QByteArray m_buffer;
    int m_target = 1;
};

// The side of the square each picture is shown in.
inline constexpr int kSlotSide = 140;

// The size a picture is shown at: its own when both sides are at most
// kSlotSide, otherwise scaled (rounded down) so that its longer side is
// kSlotSide.
QSize FittedPictureSize(const QSize& picture);
// Where slot (1 to 4) shows a picture of size shown on a panel panelWidth
// wide: the four kSlotSide columns stand centred on the panel, 20 pixels
// apart, the picture centred in its column's square whose top is at top.
QRect SlotGeometry(int slot, const QSize& shown, int panelWidth, int top);

class QImage;
// A picture's bytes decoded straight at the size its slot shows it (a JPEG
// is decoded at a fraction of its size); null when they hold no picture.
QImage DecodeFittedPicture(const QByteArray& bytes);
