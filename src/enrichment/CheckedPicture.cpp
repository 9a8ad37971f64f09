/*
 * Turns picture bytes, or an image in memory, into JPEG bytes, or into an empty result when
 * refused. The byte overload takes the format from the content, refuses vector formats and
 * oversized headers before decoding, then hands the decoded image to the image overload. That
 * overload paints the image onto white and encodes it again.
 */
#include "enrichment/CheckedPicture.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

namespace {

bool sizeAllowed(const QSize& size) {
    // Both sides must be between 1 and kMaxPictureSide: 10000 × 10000 passes, 10001 × 1 fails.
    return size.width() > 0 && size.height() > 0 && size.width() <= kMaxPictureSide &&
           size.height() <= kMaxPictureSide;
}

} // namespace

CheckedPicture CheckPicture(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format().toLower();
    // Vector formats draw whatever their text says; only pixels are taken.
    if (format.isEmpty() || format.startsWith("svg") || format == "pdf")
        return {};
    // The header's size is checked before any pixel is decoded.
    if (reader.supportsOption(QImageIOHandler::Size) && !sizeAllowed(reader.size()))
        return {};
    QImage image;
    if (!reader.read(&image))
        return {};
    return CheckPicture(image);
}

CheckedPicture CheckPicture(const QImage& image) {
    if (image.isNull() || !sizeAllowed(image.size()))
        return {};
    QImage opaque(image.size(), QImage::Format_RGB32);
    // Format_RGB32 has no alpha, so transparent pixels come out white once drawn over the fill.
    opaque.fill(Qt::white);
    {
        QPainter painter(&opaque);
        // The painter ends with its scope, before the image is encoded.
        painter.drawImage(0, 0, image);
    }
    QByteArray jpeg;
    QBuffer out(&jpeg);
    out.open(QIODevice::WriteOnly);
    QImageWriter writer(&out, "jpeg");
    writer.setQuality(90);
    // A failed encode returns an empty result, which ok() reads as refused.
    if (!writer.write(opaque))
        return {};
    return {jpeg, opaque.size()};
}
