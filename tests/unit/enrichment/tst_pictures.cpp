/*
 * Tests the picture pipeline. CheckPicture must accept only raster images within a size limit and
 * re-encode them as JPEG. PictureStore reads, writes and removes numbered picture files in a
 * first-letter folder, whatever the case of folder, name or extension. PictureSlots models four
 * slots with a target slot, a buffer and a frame state per slot. FittedPictureSize and
 * SlotGeometry place pictures on the panel. The helpers make images in memory and write raw files,
 * creating folders, so the store can be tested against files it did not create itself.
 */
#include "enrichment/CheckedPicture.h"
#include "enrichment/PictureSlots.h"
#include "enrichment/PictureStore.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

// QImage::save writes into the byte array through QBuffer; if the format cannot be written the
// bytes stay empty.
QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage filled(int w, int h, QColor color, QImage::Format format = QImage::Format_RGB32) {
    QImage image(w, h, format);
    image.fill(color);
    return image;
}

// A 1 x 1 GIF as browsers cache them (Qt reads GIF but does not write it).
const QByteArray kGif = QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000"
                                            "002c00000000010001000002024401003b");

void writeFile(const QString& path, const QByteArray& bytes) {
    // Parent folders are made first so a test can place files in spellings the store has not
    // created.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // On a failed open, QVERIFY returns from this helper only; the calling test still records the
    // failure.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TstPictures : public QObject {
    Q_OBJECT

private slots:
    // Only raster pictures of a sane size get in, re-encoded as JPEG.
    void checkedPictures_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QTest::newRow("png") << encoded(filled(300, 100, Qt::red), "png") << QSize(300, 100);
        QTest::newRow("gif") << kGif << QSize(1, 1);
        QTest::newRow("bmp") << encoded(filled(20, 30, Qt::blue), "bmp") << QSize(20, 30);
        QTest::newRow("text") << QByteArray("just some text\n") << QSize();
        QTest::newRow("html") << QByteArray("<html><body><img src=x.jpg></body></html>") << QSize();
        QTest::newRow("empty") << QByteArray() << QSize();
        QTest::newRow("svg") << QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='10' "
                                           "height='10'><rect width='10' height='10'/></svg>")
                             << QSize();
        QTest::newRow("truncated png")
            << encoded(filled(64, 64, Qt::red), "png").left(40) << QSize();
        // A header claiming 20 000 x 20 000 pixels is refused before decoding.
        QByteArray huge = encoded(filled(2, 2, Qt::red), "bmp");
        // Offsets 18 and 22 of a BMP file hold the little-endian width and height, so only the
        // declared size changes while the pixel data stays that of a 2 x 2 image.
        qToLittleEndian<qint32>(20000, huge.data() + 18);
        qToLittleEndian<qint32>(20000, huge.data() + 22);
        QTest::newRow("too large") << huge << QSize();
    }
    void checkedPictures() {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        const CheckedPicture checked = CheckPicture(bytes);
        // An invalid QSize marks rows that must be refused, so ok() has to match size.isValid().
        QCOMPARE(checked.ok(), size.isValid());
        if (!checked.ok())
            return;
        QCOMPARE(checked.size, size);
        // FF D8 is the start marker of every JPEG stream.
        QVERIFY(checked.jpeg.startsWith("\xFF\xD8"));
        // Decoding the output again proves the dimensions survived re-encoding.
        QCOMPARE(QImage::fromData(checked.jpeg).size(), size);
    }

    void transparencyOnWhite() {
        const CheckedPicture checked =
            CheckPicture(filled(8, 8, Qt::transparent, QImage::Format_ARGB32));
        QVERIFY(checked.ok());
        QCOMPARE(QImage::fromData(checked.jpeg).pixelColor(4, 4), QColor(Qt::white));
    }

    // Files are found whatever the case of folder and name, written as
    // ".JPG", and a write or delete leaves no other spelling behind.
    void storeSpellings() {
        QTemporaryDir dir;
        const QString images = dir.filePath(u"WordImage/"_qs);
        // Both name arguments are the same word here; the folder "С" comes from its first letter
        // upper-cased.
        const PictureStore store(images, u"собака"_qs, u"собака"_qs);
        QCOMPARE(store.existingPath(1), QString());
        const QByteArray old = encoded(filled(10, 10, Qt::red), "jpg");
        // Upper-case name with lower-case extension, expected to be found as slot 1.
        writeFile(images + u"С/СОБАКА_1.jpg"_qs, old);
        writeFile(images + u"С/собака_3.jpg"_qs, kGif);
        QCOMPARE(store.existingPath(1), images + u"С/СОБАКА_1.jpg"_qs);
        QCOMPARE(store.read(1), old);
        // A GIF under a ".jpg" name reads as the GIF it is.
        QCOMPARE(QImage::fromData(store.read(3)).size(), QSize(1, 1));
        // No file exists for slot 2, so read returns an empty array.
        QCOMPARE(store.read(2), QByteArray());

        const CheckedPicture fresh = CheckPicture(encoded(filled(30, 20, Qt::green), "png"));
        QString path;
        QVERIFY(store.write(1, fresh.jpeg, &path));
        // The write uses the store's own spelling and removes "СОБАКА_1.jpg", which the listing
        // below confirms.
        QCOMPARE(path, images + u"С/собака_1.JPG"_qs);
        QCOMPARE(QDir(images + u"С"_qs).entryList(QDir::Files),
                 (QStringList{u"собака_1.JPG"_qs, u"собака_3.jpg"_qs}));
        QCOMPARE(store.read(1), fresh.jpeg);

        // A second spelling of slot 3 is added so remove must delete every spelling, not just one.
        writeFile(images + u"С/СОБАКА_3.JPG"_qs, old);
        QVERIFY(store.remove(3));
        QCOMPARE(QDir(images + u"С"_qs).entryList(QDir::Files), QStringList{u"собака_1.JPG"_qs});
    }

    void storeCreatesFolderAndReportsFailure() {
        QTemporaryDir dir;
        // No trailing slash here, unlike above; both forms must produce the same layout.
        const PictureStore store(dir.filePath(u"WordImage"_qs), u"кот"_qs, u"кот"_qs);
        QVERIFY(store.write(2, kGif));
        QVERIFY(QFile::exists(dir.filePath(u"WordImage/к/кот_2.JPG"_qs)));
        // A file where the folder should be: nothing can be written.
        writeFile(dir.filePath(u"Blocked/д"_qs), "x");
        const PictureStore blocked(dir.filePath(u"Blocked/"_qs), u"дом"_qs, u"дом"_qs);
        QString path;
        QVERIFY(!blocked.write(1, kGif, &path));
        // Even on failure the intended path is reported back.
        QCOMPARE(path, dir.filePath(u"Blocked/д/дом_1.JPG"_qs));
    }

    // A word with pictures 1 and 3: the target is slot 2; picking fills the
    // first empty slots, the fourth pick replaces the target.
    void fillAndTarget() {
        PictureSlots pics;
        // An empty QByteArray stands for an empty slot; the target starts at the lowest empty
        // slot, 2.
        pics.load({QByteArray("1"), {}, QByteArray("3"), {}});
        QCOMPARE(pics.target(), 2);
        QCOMPARE(pics.frame(1), PictureSlots::Frame::Filled);
        QCOMPARE(pics.frame(2), PictureSlots::Frame::Empty);
        QCOMPARE(pics.placePicked("a"), 2);
        QCOMPARE(pics.target(), 4);
        QCOMPARE(pics.placePicked("b"), 4);
        QCOMPARE(pics.target(), 4); // all filled: it stays
        QCOMPARE(pics.placePicked("c"), 4);
        QCOMPARE(pics.picture(4), QByteArray("c"));
        // Slot 7 does not exist, so the target must stay at 4.
        pics.setTarget(7);
        QCOMPARE(pics.target(), 4);
        pics.load({QByteArray("1"), QByteArray("2"), QByteArray("3"), QByteArray("4")});
        QCOMPARE(pics.target(), 4);
    }

    // Three clippings with slot 4 the target fill slots 4, 1 and 2.
    void clippingsWrapAround() {
        PictureSlots pics;
        // Loading an empty list gives four empty slots.
        pics.load({});
        pics.setTarget(4);
        QCOMPARE(pics.placeClipping("x"), 4);
        // Placing a clipping in slot 4 moves the target on, wrapping round to slot 1.
        QCOMPARE(pics.placeClipping("y"), 1);
        QCOMPARE(pics.placeClipping("z"), 2);
        QCOMPARE(pics.target(), 3);
    }

    // Exchanging keeps the buffer; removing fills it and putting back moves
    // the picture to another slot.
    void exchangeRemoveAndPutBack() {
        PictureSlots pics;
        pics.load({QByteArray("1"), {}, QByteArray("3"), {}});
        // exchange returns the slots it changed; afterwards the target is expected to be 3.
        QCOMPARE(pics.exchange(1, 3), (QList<int>{1, 3}));
        QCOMPARE(pics.picture(1), QByteArray("3"));
        QCOMPARE(pics.picture(3), QByteArray("1"));
        QCOMPARE(pics.target(), 3);
        QVERIFY(!pics.hasBuffer());
        // Slot 2 was empty, so this exchange moves the picture and leaves 3 Empty.
        QCOMPARE(pics.exchange(3, 2), (QList<int>{3, 2}));
        QCOMPARE(pics.frame(3), PictureSlots::Frame::Empty);
        QCOMPARE(pics.frame(2), PictureSlots::Frame::Filled);
        // Exchanging a slot with itself changes nothing and returns an empty list.
        QCOMPARE(pics.exchange(2, 2), QList<int>());

        pics.setTarget(1);
        QCOMPARE(pics.removeTarget(), 1);
        QCOMPARE(pics.frame(1), PictureSlots::Frame::Removed);
        // Slot 1 held "3" after the first exchange, so that picture goes to the buffer.
        QCOMPARE(pics.buffer(), QByteArray("3"));
        pics.setTarget(4);
        QCOMPARE(pics.putBack(), 4);
        QCOMPARE(pics.picture(4), QByteArray("3"));

        // Slot 2 held "1" since the second exchange; dropping it empties the slot, makes 2 the
        // target and puts "1" in the buffer.
        QCOMPARE(pics.dropOnPanel(2), 2);
        QCOMPARE(pics.target(), 2);
        QCOMPARE(pics.buffer(), QByteArray("1"));
        QVERIFY(!pics.hasPicture(2));
        // An empty slot dropped on the panel leaves the buffer alone.
        QCOMPARE(pics.dropOnPanel(3), 3);
        QCOMPARE(pics.buffer(), QByteArray("1"));
    }

    void putBackNeedsBuffer() {
        PictureSlots pics;
        pics.load({});
        // With no buffer, putBack returns 0 and leaves the slots untouched.
        QCOMPARE(pics.putBack(), 0);
        QVERIFY(!pics.hasPicture(1));
    }

    void fitting_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("shown");
        // Width 300 scales to 140, so the height is 100 * 140 / 300 = 46.67, expected as 46, i.e.
        // truncated.
        QTest::newRow("clipping 300 x 100") << QSize(300, 100) << QSize(140, 46);
        QTest::newRow("small stays") << QSize(140, 30) << QSize(140, 30);
        // Height is the limit here: 1600 scales to 140, and 1200 * 140 / 1600 = 105.
        QTest::newRow("tall") << QSize(1200, 1600) << QSize(105, 140);
        QTest::newRow("square") << QSize(1000, 1000) << QSize(140, 140);
        QTest::newRow("none") << QSize() << QSize();
    }
    void fitting() {
        QFETCH(QSize, picture);
        QFETCH(QSize, shown);
        QCOMPARE(FittedPictureSize(picture), shown);
    }

    void slotColumns() {
        // Panel 800 wide: columns at 90, 250, 410, 570; pictures centred.
        QCOMPARE(SlotGeometry(1, {140, 140}, 800, 5), QRect(90, 5, 140, 140));
        QCOMPARE(SlotGeometry(2, {140, 46}, 800, 5), QRect(250, 52, 140, 46));
        QCOMPARE(SlotGeometry(3, {100, 140}, 800, 5), QRect(430, 5, 100, 140));
        QCOMPARE(SlotGeometry(4, {140, 140}, 800, 5), QRect(570, 5, 140, 140));
    }
};

QTEST_GUILESS_MAIN(TstPictures)
#include "tst_pictures.moc"
