/*
 * Holds four picture slots as raw bytes, each with a frame state, plus a target slot and a
 * one-picture buffer. It also provides free helpers that size, place and decode pictures for
 * display. Callers number slots 1 to 4, and each one maps to array index slot - 1. Accessors check
 * the slot with valid and return kNone or Frame::Empty when it is out of range. Placing a picture
 * writes into the target and then moves the target on. Removing a picture copies it into m_buffer,
 * so putBack can restore it into whatever slot is the target at that time.
 */
#include "enrichment/PictureSlots.h"

#include "enrichment/CheckedPicture.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace {
// Returned by reference from picture() for an out-of-range slot, so the reference it hands back
// outlives the call.
const QByteArray kNone;
}

void PictureSlots::load(const std::array<QByteArray, kCount>& pictures) {
    m_pictures = pictures;
    for (int i = 0; i < kCount; ++i)
        m_frames[i] = m_pictures[i].isEmpty() ? Frame::Empty : Frame::Filled;
    // When all four slots hold bytes, targetFirstEmpty changes nothing, so the target from before
    // the load is kept.
    targetFirstEmpty();
}

void PictureSlots::setTarget(int slot) {
    if (valid(slot))
        m_target = slot;
}

void PictureSlots::targetFirstEmpty() {
    for (int slot = 1; slot <= kCount; ++slot) {
        if (!hasPicture(slot)) {
            m_target = slot;
            return;
        }
    }
}

const QByteArray& PictureSlots::picture(int slot) const {
    return valid(slot) ? m_pictures[index(slot)] : kNone;
}

PictureSlots::Frame PictureSlots::frame(int slot) const {
    return valid(slot) ? m_frames[index(slot)] : Frame::Empty;
}

int PictureSlots::placePicked(const QByteArray& picture) {
    // An out-of-range target falls back to the last slot, so a target of 0 fills slot 4.
    const int slot = valid(m_target) ? m_target : kCount;
    m_pictures[index(slot)] = picture;
    m_frames[index(slot)] = Frame::Filled;
    targetFirstEmpty();
    return slot;
}

int PictureSlots::placeClipping(const QByteArray& picture) {
    const int slot = valid(m_target) ? m_target : 1;
    m_pictures[index(slot)] = picture;
    m_frames[index(slot)] = Frame::Filled;
    // Cycles the target: slot 2 gives 2 % 4 + 1 = 3, and slot 4 gives 4 % 4 + 1 = 1.
    m_target = slot % kCount + 1;
    return slot;
}

QList<int> PictureSlots::exchange(int from, int to) {
    if (!valid(from) || !valid(to))
        return {};
    // The target moves to `to` before the same-slot check, so dropping a slot onto itself still
    // selects it.
    m_target = to;
    if (from == to)
        return {};
    std::swap(m_pictures[index(from)], m_pictures[index(to)]);
    // Frames are recomputed from the swapped contents, so a Removed frame on either slot becomes
    // Empty or Filled.
    for (int slot : {from, to})
        m_frames[index(slot)] = hasPicture(slot) ? Frame::Filled : Frame::Empty;
    return {from, to};
}

int PictureSlots::dropOnPanel(int slot) {
    if (!valid(slot))
        return 0;
    m_target = slot;
    if (hasPicture(slot)) {
        m_buffer = m_pictures[index(slot)];
        m_pictures[index(slot)].clear();
    }
    // The buffer is overwritten only when the slot held bytes, so dropping an empty slot keeps the
    // previous buffer.
    m_frames[index(slot)] = Frame::Empty;
    return slot;
}

int PictureSlots::removeTarget() {
    const int slot = m_target;
    if (!valid(slot))
        return 0;
    if (hasPicture(slot))
        m_buffer = m_pictures[index(slot)];
    m_pictures[index(slot)].clear();
    // The frame is marked Removed even when the slot was already empty; in that case the buffer is
    // left as it was.
    m_frames[index(slot)] = Frame::Removed;
    return slot;
}

int PictureSlots::putBack() {
    if (!hasBuffer() || !valid(m_target))
        return 0;
    // The buffer is copied, not cleared, so the same picture can be put back more than once.
    m_pictures[index(m_target)] = m_buffer;
    m_frames[index(m_target)] = Frame::Filled;
    return m_target;
}

QSize FittedPictureSize(const QSize& picture) {
    const int w = picture.width();
    const int h = picture.height();
    if (w <= 0 || h <= 0)
        return {};
    if (w <= kSlotSide && h <= kSlotSide)
        return picture;
    if (w >= h)
        return {kSlotSide, static_cast<int>(qint64(h) * kSlotSide / w)};
    return {static_cast<int>(qint64(w) * kSlotSide / h), kSlotSide};
}

QRect SlotGeometry(int slot, const QSize& shown, int panelWidth, int top) {
    const int s = kSlotSide;
    // Left edges of the four squares: with panelWidth 800 they are 90, 250, 410 and 570, each
    // square 140 wide with 20-pixel gaps, spanning 90 to 710 around the centre at 400.
    const int columns[] = {panelWidth / 2 - 2 * s - 30, panelWidth / 2 - s - 10,
                           panelWidth / 2 + 10, panelWidth / 2 + s + 30};
    // Clamps the slot, so 0 uses the first column and 7 uses the fourth.
    const int column = columns[qBound(1, slot, 4) - 1];
    // Centres within the square: a 140x35 picture at top 10 gets y = 10 + (140-35)/2 = 62.
    return {column + (s - shown.width()) / 2, top + (s - shown.height()) / 2, shown.width(),
            shown.height()};
}

QImage DecodeFittedPicture(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // The size comes from the reader before any pixels are decoded; it is invalid when the format
    // cannot report it in advance.
    const QSize size = reader.size();
    // A file written elsewhere may claim any size: such a picture is not shown.
    if (size.isValid() && (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide))
        return {};
    if (size.isValid())
        reader.setScaledSize(FittedPictureSize(size));
    QImage image;
    if (!reader.read(&image))
        return {};
    // With no size known in advance, the picture is decoded at full size and scaled down
    // afterwards.
    if (!size.isValid() && !image.isNull())
        image = image.scaled(FittedPictureSize(image.size()), Qt::KeepAspectRatio,
                             Qt::SmoothTransformation);
    return image;
}
