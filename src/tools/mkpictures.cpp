// Makes the games' pictures every new data folder gets, under OUT/Pic1:
//
//   *.JPG   backgrounds the practice boards are tiled with
//   *.bmp   small pictures the matching game's cards carry above the text
//
// Everything is drawn here from a few shapes and gradients; nothing binary is
// kept in the sources. A file whose bytes would not change is not written
// again, so that a rebuild of the tool does not make the programs relink.
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSaveFile>

#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>

namespace {

// Encodes in memory, compares with the file on disk, and writes through QSaveFile only when the
// bytes differ. Returns false on an encode or write failure; main still tries the other files.
bool writeIfChanged(const QString& path, const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Formats starting with 'J' (JPEG) get quality 85; the others (BMP) get the format default,
    // -1.
    if (!image.save(&buffer, format, format[0] == 'J' ? 85 : -1)) {
        std::fprintf(stderr, "mkpictures: cannot encode %s\n", qPrintable(path));
        return false;
    }
    QFile old(path);
    // A missing file fails to open and falls through to the write.
    if (old.open(QIODevice::ReadOnly) && old.readAll() == bytes)
        return true;
    // Released before QSaveFile replaces the file.
    old.close();
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        std::fprintf(stderr, "mkpictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// A soft tile: a gradient between two colours with a pattern of light
// shapes over it, drawn so that its edges meet when tiled.
QImage background(QColor from, QColor to, const std::function<void(QPainter&, int, int)>& pattern) {
    const int w = 320;
    const int h = 240;
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Runs from → to → from down the tile, so the top and bottom rows match and vertical tiling
    // shows no seam.
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, from);
    g.setColorAt(0.5, to);
    g.setColorAt(1, from);
    p.fillRect(image.rect(), g);
    pattern(p, w, h);
    return image;
}

void circles(QPainter& p, int w, int h) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 40));
    // Rows 60 px apart, with odd rows shifted 40 px. E.g. y=60 gives x=40,120,... The 240 px
    // height holds 4 rows, so the next tile's first row is unshifted, like row 0.
    for (int y = 0; y < h; y += 60)
        for (int x = (y / 60) % 2 * 40; x < w; x += 80)
            p.drawEllipse(QPointF(x, y), 18, 18);
}

void waves(QPainter& p, int w, int h) {
    p.setPen(QPen(QColor(255, 255, 255, 60), 3));
    for (int y = 20; y < h; y += 40) {
        QPainterPath path(QPointF(0, y));
        for (int x = 0; x <= w; x += 4)
            path.lineTo(x, y + 8 * std::sin(x * 2 * std::numbers::pi / 80.0));
        p.drawPath(path);
    }
}

void diamonds(QPainter& p, int w, int h) {
    p.setPen(QPen(QColor(255, 255, 255, 50), 2));
    p.setBrush(Qt::NoBrush);
    // "<=" draws diamonds on both edges; the halves cut off at opposite edges meet when tiled.
    for (int y = 0; y <= h; y += 40)
        for (int x = 0; x <= w; x += 40)
            p.drawPolygon(QPolygonF(
                {QPointF(x, y - 12), QPointF(x + 12, y), QPointF(x, y + 12), QPointF(x - 12, y)}));
}

void stripes(QPainter& p, int w, int h) {
    p.setPen(QPen(QColor(255, 255, 255, 45), 6));
    // Each line rises from (x, h) to (x + h, 0), at 45 degrees. Starting at -h covers the left
    // corner, and the 32 px step divides 320.
    for (int x = -h; x < w; x += 32)
        p.drawLine(x, h, x + h, 0);
}

void dots(QPainter& p, int w, int h) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 70));
    // A 20 px grid starting at 10 leaves 20 px between dots across every edge.
    for (int y = 10; y < h; y += 20)
        for (int x = 10; x < w; x += 20)
            p.drawEllipse(QPointF(x, y), 3, 3);
}

// A card picture: one shape in a colour on white, 32 x 32.
QImage cardPicture(const std::function<void(QPainter&)>& draw) {
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return image;
}

// Builds 2 × points vertices alternating between the outer and inner radius, starting straight up
// with a step of π/points. For points=5 the step is 36°: vertex 0 is outer at the top and vertex 1
// inner at -54°.
QPolygonF star(QPointF c, double outer, double inner, int points) {
    QPolygonF poly;
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 ? inner : outer;
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / points;
        poly << QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    }
    return poly;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--out"));
    // "--out" must be followed by a value.
    if (at < 0 || at + 1 >= args.size()) {
        std::fprintf(stderr, "usage: quorvel-mkpictures --out DIR\n");
        return 2;
    }
    const QString folder = args.at(at + 1) + QStringLiteral("/Pic1/");
    // mkpath creates missing parents and also succeeds when the folder exists.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "mkpictures: cannot make %s\n", qPrintable(folder));
        return 1;
    }
    // "&=" keeps going after a failure, so every file is tried.
    bool ok = true;
    ok &= writeIfChanged(folder + QStringLiteral("Sky.JPG"),
                         background(QColor(120, 170, 220), QColor(190, 220, 245), circles), "JPG");
    ok &= writeIfChanged(folder + QStringLiteral("Sea.JPG"),
                         background(QColor(40, 110, 150), QColor(90, 170, 190), waves), "JPG");
    ok &= writeIfChanged(folder + QStringLiteral("Meadow.JPG"),
                         background(QColor(110, 160, 90), QColor(180, 210, 140), diamonds), "JPG");
    ok &= writeIfChanged(folder + QStringLiteral("Sand.JPG"),
                         background(QColor(200, 170, 120), QColor(240, 220, 180), stripes), "JPG");
    ok &= writeIfChanged(folder + QStringLiteral("Dusk.JPG"),
                         background(QColor(150, 100, 150), QColor(230, 170, 140), dots), "JPG");

    ok &= writeIfChanged(folder + QStringLiteral("Star.bmp"), cardPicture([](QPainter& p) {
                             p.setPen(Qt::NoPen);
                             p.setBrush(QColor(240, 180, 0));
                             p.drawPolygon(star(QPointF(16, 17), 14, 6, 5));
                         }),
                         "BMP");
    ok &= writeIfChanged(folder + QStringLiteral("Sun.bmp"), cardPicture([](QPainter& p) {
                             p.setPen(QPen(QColor(240, 120, 0), 2));
                             // Eight rays 45° apart, from radius 9 to 14, around a disc of radius
                             // 7.
                             for (int i = 0; i < 8; ++i) {
                                 const double a = i * std::numbers::pi / 4;
                                 p.drawLine(QPointF(16 + 9 * std::cos(a), 16 + 9 * std::sin(a)),
                                            QPointF(16 + 14 * std::cos(a), 16 + 14 * std::sin(a)));
                             }
                             p.setBrush(QColor(250, 160, 30));
                             p.drawEllipse(QPointF(16, 16), 7, 7);
                         }),
                         "BMP");
    ok &= writeIfChanged(folder + QStringLiteral("Leaf.bmp"), cardPicture([](QPainter& p) {
                             // Two cubics run from the base (5,27) to the tip (28,4) and back; the
                             // line drawn after them is the midrib.
                             QPainterPath leaf(QPointF(5, 27));
                             leaf.cubicTo(5, 8, 20, 3, 28, 4);
                             leaf.cubicTo(28, 18, 20, 28, 5, 27);
                             p.setPen(QPen(QColor(30, 110, 40), 1.5));
                             p.setBrush(QColor(70, 170, 70));
                             p.drawPath(leaf);
                             p.drawLine(QPointF(5, 27), QPointF(22, 10));
                         }),
                         "BMP");
    ok &= writeIfChanged(folder + QStringLiteral("Heart.bmp"), cardPicture([](QPainter& p) {
                             // Four cubics mirrored about x=16, from the bottom point (16,28) up
                             // to the notch (16,12) and back.
                             QPainterPath heart(QPointF(16, 28));
                             heart.cubicTo(2, 18, 2, 6, 10, 6);
                             heart.cubicTo(14, 6, 16, 10, 16, 12);
                             heart.cubicTo(16, 10, 18, 6, 22, 6);
                             heart.cubicTo(30, 6, 30, 18, 16, 28);
                             p.setPen(Qt::NoPen);
                             p.setBrush(QColor(220, 50, 70));
                             p.drawPath(heart);
                         }),
                         "BMP");
    ok &= writeIfChanged(folder + QStringLiteral("Drop.bmp"), cardPicture([](QPainter& p) {
                             // Four cubics mirrored about x=16, from the tip (16,3) round to the
                             // bottom at y=30.
                             QPainterPath drop(QPointF(16, 3));
                             drop.cubicTo(22, 12, 26, 17, 26, 21);
                             drop.cubicTo(26, 27, 21, 30, 16, 30);
                             drop.cubicTo(11, 30, 6, 27, 6, 21);
                             drop.cubicTo(6, 17, 10, 12, 16, 3);
                             p.setPen(Qt::NoPen);
                             p.setBrush(QColor(50, 130, 220));
                             p.drawPath(drop);
                         }),
                         "BMP");
    // Exits with 1 if any file could not be encoded or written.
    return ok ? 0 : 1;
}
