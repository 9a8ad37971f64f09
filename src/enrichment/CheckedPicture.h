#pragma once

#include <QByteArray>
#include <QSize>

// A picture that comes from outside (a web page, the clipboard, a file named
// on the command line, a screen clipping) is stored only once it has been
// decoded as a raster image of a sane size and encoded again as JPEG: the
// picture folder never holds an HTML page, a script or a decompression bomb
// under a ".JPG" name.

// The largest side a stored picture may have, in pixels.
inline constexpr int kMaxPictureSide = 10000;

struct CheckedPicture {
    QByteArray jpeg; // empty when the input was refused
    QSize size;
    bool ok() const { return !jpeg.isEmpty(); }
};

// Decodes bytes (the format taken from the content, never from a name) and
// encodes the image as JPEG of quality 90, transparent parts on white.
// Refused: anything that is not a raster image Qt can read, an empty image,
// a side above kMaxPictureSide and an image beyond Qt's allocation limit.
CheckedPicture CheckPicture(const QByteArray& bytes);

class QImage;
// The same for an image already in memory (a clipping, the clipboard's).
CheckedPicture CheckPicture(const QImage& image);
