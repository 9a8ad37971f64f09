#include "enrichment/CheckedPicture.h"
#include "enrichment/PictureStore.h"
#include "enrichment/ui/CutImageWindow.h"
#include "enrichment/ui/ImagesPage.h"
#include "enrichment/ui/PicturePanel.h"
#include "enrichment/ui/WebBrowser.h"
#include "fakes/FakePrompter.h"
#include "fakes/FakeSound.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLibrary>
#include <QPainter>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A screen of four coloured quarters, so that a clipping shows where it
// was taken.
QPixmap fixedScreen(const QSize& size, qreal ratio = 1.0) {
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    const int w = size.width() / 2;
    const int h = size.height() / 2;
    p.fillRect(0, 0, w, h, Qt::red);
    p.fillRect(w, 0, w, h, Qt::green);
    p.fillRect(0, h, w, h, Qt::blue);
    p.fillRect(w, h, w, h, Qt::yellow);
    p.end();
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QByteArray jpegOf(int w, int h, QColor color) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return CheckPicture(image).jpeg;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void drag(QWidget* w, QPoint from, QPoint to) {
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, w->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    QTest::mouseRelease(w, Qt::LeftButton, {}, to);
}

// The picture page in a window of its own, on a temporary picture folder.
struct Page {
    QTemporaryDir dir;
    QWidget window;
    ImagesPage* page;
    FakePrompter prompter;
    FakeEffectPlayer effects;
    QString images;

    Page() {
        images = dir.filePath(QStringLiteral("WordImage/"));
        page = new ImagesPage(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(page);
        window.resize(800, 500);
        page->setPrompter(&prompter);
        page->setEffectPlayer(&effects);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    PictureStore store() const {
        return PictureStore(images, QStringLiteral("собака"), QStringLiteral("собака"));
    }
    QString file(int n) const { return images + QStringLiteral("с/собака_%1.JPG").arg(n); }
    QLabel* slot(int n) const { return page->WordImg[n - 1]; }
    QSize shown(int n) const {
        const QPixmap p = slot(n)->pixmap();
        return p.isNull() ? QSize() : p.size();
    }
};

} // namespace

class TstImagesPage : public QObject {
    Q_OBJECT

private slots:
    // Drawing, dragging about, taking back and taking the rectangle, by
    // synthetic events on a fixed screen copy.
    void clippingWindowStates() {
        CutImageWindow cut(fixedScreen({400, 300}));
        cut.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cut));
        QCOMPARE(cut.size(), QSize(400, 300));
        drag(&cut, {10, 10}, {309, 109});
        QCOMPARE(cut.state(), CutImageWindow::State::Drawn);
        QCOMPARE(cut.selection(), QRect(10, 10, 300, 100));
        // Moved only along the axis on which it stays on the screen.
        drag(&cut, {100, 50}, {150, 450});
        QCOMPARE(cut.selection(), QRect(60, 10, 300, 100));
        // Right button: the rectangle goes, the window stays.
        QTest::mouseClick(&cut, Qt::RightButton, {}, {5, 5});
        QCOMPARE(cut.state(), CutImageWindow::State::None);
        QVERIFY(cut.isVisible());
        // Esc while drawing takes the rectangle back too.
        QTest::mousePress(&cut, Qt::LeftButton, {}, {5, 5});
        QCOMPARE(cut.state(), CutImageWindow::State::Drawing);
        QTest::keyClick(&cut, Qt::Key_Escape);
        QCOMPARE(cut.state(), CutImageWindow::State::None);
        QTest::mouseRelease(&cut, Qt::LeftButton, {}, {5, 5});
        // Space takes nothing while no rectangle is drawn.
        QTest::keyClick(&cut, Qt::Key_Space);
        QVERIFY(cut.isVisible());

        drag(&cut, {150, 100}, {249, 199});
        QTest::keyClick(&cut, Qt::Key_Return);
        QVERIFY(!cut.isVisible());
        QCOMPARE(cut.result(), int(QDialog::Accepted));
        const QImage clip = cut.clipping();
        QCOMPARE(clip.size(), QSize(100, 100));
        QCOMPARE(clip.pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(clip.pixelColor(99, 0), QColor(Qt::green));
        QCOMPARE(clip.pixelColor(0, 99), QColor(Qt::blue));
        QCOMPARE(clip.pixelColor(99, 99), QColor(Qt::yellow));
    }

    void clippingWindowClosesWithoutRectangle_data() {
        QTest::addColumn<bool>("rightButton");
        QTest::newRow("Esc") << false;
        QTest::newRow("right button") << true;
    }
    void clippingWindowClosesWithoutRectangle() {
        QFETCH(bool, rightButton);
        CutImageWindow cut(fixedScreen({200, 100}));
        cut.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cut));
        if (rightButton)
            QTest::mouseClick(&cut, Qt::RightButton, {}, {5, 5});
        else
            QTest::keyClick(&cut, Qt::Key_Escape);
        QVERIFY(!cut.isVisible());
        QCOMPARE(cut.result(), int(QDialog::Rejected));
        QVERIFY(cut.clipping().isNull());
    }

    // On a screen of two device pixels per logical pixel the clipping has
    // the device pixels of the rectangle; a double-click takes it.
    void clippingInDevicePixels() {
        CutImageWindow cut(fixedScreen({800, 600}, 2.0));
        cut.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cut));
        QCOMPARE(cut.size(), QSize(400, 300));
        drag(&cut, {150, 100}, {249, 199});
        QTest::mouseDClick(&cut, Qt::LeftButton, {}, {200, 150});
        const QImage clip = cut.clipping();
        QCOMPARE(clip.size(), QSize(200, 200));
        QCOMPARE(clip.pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(clip.pixelColor(199, 199), QColor(Qt::yellow));
    }

    // Pictures 1 and 3: slots 2 and 4 empty with grey frames, target 2;
    // dragging, removing and putting back change the files at once.
    void slotsFollowTheFiles() {
        Page t;
        QVERIFY(t.store().write(1, jpegOf(300, 100, Qt::red)));
        QVERIFY(t.store().write(3, jpegOf(50, 60, Qt::blue)));
        const QByteArray one = fileBytes(t.file(1));
        const QByteArray three = fileBytes(t.file(3));
        t.page->LoadWordImages(t.store());
        QCOMPARE(t.shown(1), QSize(140, 46));
        QCOMPARE(t.shown(2), QSize());
        QCOMPARE(t.shown(3), QSize(50, 60));
        QCOMPARE(t.page->pictureSlots().frame(2), PictureSlots::Frame::Empty);
        QCOMPARE(t.page->pictureSlots().frame(3), PictureSlots::Frame::Filled);
        QCOMPARE(t.page->pictureSlots().target(), 2);
        // The marker stands left of the target's frame.
        QVERIFY(t.page->Image4->geometry().right() < t.slot(2)->geometry().left());
        QVERIFY(t.page->Image4->geometry().right() > t.slot(1)->geometry().right());

        t.page->dropSlotOnSlot(1, 3);
        QCOMPARE(fileBytes(t.file(1)), three);
        QCOMPARE(fileBytes(t.file(3)), one);
        QCOMPARE(t.page->pictureSlots().target(), 3);
        QCOMPARE(t.effects.played, QStringList{QStringLiteral("SelectImage.wav")});

        // Onto the free panel: the file goes, the picture into the buffer;
        // a press on slot 4 makes it the target and the menu puts it back.
        t.page->dropSlotOnPanel(3);
        QVERIFY(!QFile::exists(t.file(3)));
        QTest::mousePress(t.slot(4), Qt::RightButton, {}, {5, 5});
        QCOMPARE(t.page->pictureSlots().target(), 4);
        QVERIFY(!t.page->DeleteImage_Act->isEnabled());
        QVERIFY(t.page->RestoreImage_Act->isEnabled());
        t.page->RestoreImage_Act->trigger();
        QCOMPARE(fileBytes(t.file(4)), one);
        QTest::mousePress(t.slot(4), Qt::RightButton, {}, {5, 5});
        QVERIFY(t.page->DeleteImage_Act->isEnabled());
        t.page->DeleteImage_Act->trigger();
        QVERIFY(!QFile::exists(t.file(4)));
        QCOMPARE(t.page->pictureSlots().frame(4), PictureSlots::Frame::Removed);
        QCOMPARE(t.effects.played.mid(1), QStringList(3, QStringLiteral("RemoveImage.wav")));
        // Loading again shows what the files hold.
        t.page->LoadWordImages(t.store());
        QCOMPARE(t.shown(1), QSize(50, 60));
        QCOMPARE(t.shown(3), QSize());
        QCOMPARE(t.page->pictureSlots().target(), 2);

        // Refitted when the panel changes size: the columns stay centred.
        t.window.resize(1000, 500);
        QTRY_COMPARE(t.slot(2)->geometry().left(), t.page->WordImages_Pnl->width() / 2 - 150);
    }

    // Three clippings with slot 4 the target fill slots 4, 1 and 2; the
    // page asks to be shown after each.
    void clippingsFillSlots() {
        Page t;
        t.page->LoadWordImages(t.store());
        t.page->setScreenGrabber([] { return fixedScreen({400, 300}); });
        t.page->setClippingRunner(
            [](const QPixmap& screen) { return screen.copy(0, 0, 300, 100).toImage(); });
        QSignalSpy done(t.page, &ImagesPage::clippingDone);
        t.page->pictureSlots().setTarget(4);
        for (int i = 1; i <= 3; ++i) {
            QTest::mouseClick(t.page->SpeedButton17, Qt::LeftButton);
            QTRY_COMPARE(done.size(), i);
        }
        for (int n : {4, 1, 2}) {
            QCOMPARE(t.shown(n), QSize(140, 46));
            QCOMPARE(QImage(t.file(n)).size(), QSize(300, 100));
        }
        QVERIFY(!QFile::exists(t.file(3)));
        QCOMPARE(t.page->pictureSlots().target(), 3);
    }

    // The learning window hides while clipping; it comes back when the
    // platform gives no screen (with the message) and when the clipping is
    // closed without a picture.
    void hiddenWindowComesBack_data() {
        QTest::addColumn<bool>("nullGrab");
        QTest::newRow("screen refused") << true;
        QTest::newRow("closed without picture") << false;
    }
    void hiddenWindowComesBack() {
        QFETCH(bool, nullGrab);
        Page t;
        t.page->LoadWordImages(t.store());
        t.page->setHideWhileClipping([] { return true; });
        t.page->setScreenGrabber([&] {
            // The copy is taken once the window has gone.
            return t.window.isVisible() || nullGrab ? QPixmap() : fixedScreen({100, 100});
        });
        bool ran = false;
        t.page->setClippingRunner([&](const QPixmap&) {
            ran = true;
            return QImage();
        });
        t.page->CutImage();
        QVERIFY(!t.window.isVisible());
        QTRY_VERIFY(t.window.isVisible());
        QCOMPARE(ran, !nullGrab);
        if (nullGrab) {
            QCOMPARE(t.prompter.messages.size(), 1);
            QCOMPARE(t.prompter.messages.first().caption, QStringLiteral("错误"));
            QCOMPARE(t.prompter.messages.first().text, QStringLiteral("无法截取屏幕图像！    "));
        } else {
            QVERIFY(t.prompter.messages.isEmpty());
        }
        QVERIFY(!QDir(t.images).exists());
    }

    // A picture that cannot be written is reported with its path.
    void writeFailureReported() {
        Page t;
        QDir().mkpath(t.images);
        QFile blocker(t.images + QStringLiteral("с"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        t.page->LoadWordImages(t.store());
        QVERIFY(t.page->placePicked(jpegOf(20, 20, Qt::red)));
        QCOMPARE(t.prompter.messages.size(), 1);
        QCOMPARE(t.prompter.messages.first().caption, QStringLiteral("错误"));
        QCOMPARE(t.prompter.messages.first().text,
                 QStringLiteral("保存图片时发生错误：") + t.file(1));
    }

    // Bytes that are no picture change nothing; a GIF is stored as JPEG.
    void pickedBytesAreChecked() {
        Page t;
        t.page->LoadWordImages(t.store());
        QVERIFY(!t.page->placePicked("<html><body>not a picture</body></html>"));
        QVERIFY(!QFile::exists(t.file(1)));
        QVERIFY(t.effects.played.isEmpty());
        const QByteArray gif = QByteArray::fromHex("47494638396101000100800000ffffff00000021f904010"
                                                   "00000002c00000000010001000002024401003b");
        QVERIFY(t.page->placePicked(gif));
        QVERIFY(fileBytes(t.file(1)).startsWith("\xFF\xD8"));
        QCOMPARE(t.effects.played, QStringList{QStringLiteral("SelectImage.wav")});
    }

    // Ctrl+V puts the clipboard's picture into the target slot.
    void pastePicture() {
        Page t;
        t.page->LoadWordImages(t.store());
        t.page->pictureSlots().setTarget(3);
        QImage image(64, 32, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QApplication::clipboard()->setImage(image);
        t.page->WordImg[0]->setFocusPolicy(Qt::StrongFocus);
        t.page->WordImg[0]->setFocus();
        QTest::keyClick(t.page->WordImg[0], Qt::Key_V, Qt::ControlModifier);
        QTRY_VERIFY(QFile::exists(t.file(3)));
        const QImage stored(t.file(3));
        QCOMPARE(stored.size(), QSize(64, 32));
        QCOMPARE(stored.pixelColor(10, 10), QColor(Qt::white));
    }

    // The web view: a linked image clicked while picking is allowed stays
    // on its page and fills the target slot from the engine's cache.
    void webViewPicksLinkedImage() {
        QLibrary module(QCoreApplication::applicationDirPath() + QStringLiteral("/quorvelweb"));
        auto create = reinterpret_cast<CreateWebBrowserFn>(module.resolve(kCreateWebBrowserSymbol));
        if (!create)
            QSKIP("built without Qt WebEngine: the picture page shows no web view");
        Page t;
        t.page->LoadWordImages(t.store());
        QTemporaryDir site;
        QImage picture(120, 90, QImage::Format_RGB32);
        picture.fill(Qt::magenta);
        QVERIFY(picture.save(site.filePath(QStringLiteral("pic.png"))));
        auto write = [&](const char* name, const char* html) {
            QFile f(site.filePath(QLatin1String(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(html);
        };
        write(
            "index.html",
            "<html><head><meta charset='utf-8'></head><body style='margin:0'><a href='other.html'>"
            "<img src='pic.png' style='position:absolute;left:0;top:0'></a>"
            "<p style='margin-top:200px'>index page</p></body></html>");
        write("other.html", "<html><body>other page</body></html>");

        bool loaded = false;
        WebBrowser::Hooks hooks;
        WebBrowser* browser = nullptr;
        hooks.loadFinished = [&](bool) { loaded = true; };
        hooks.imagePicked = [&](const QString& src) {
            browser->fetch(src, [&](const QByteArray& bytes) { t.page->placePicked(bytes); });
        };
        QString error;
        browser = create(t.page->Browser_Pnl, hooks, &error);
        QVERIFY2(browser, qPrintable(error));
        t.page->Browser_Pnl->layout()->addWidget(browser->widget());
        browser->setPickingAllowed(true);
        browser->open(QUrl::fromLocalFile(site.filePath(QStringLiteral("index.html"))).toString());
        QTRY_VERIFY_WITH_TIMEOUT(loaded, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(browser->charset(), QStringLiteral("utf-8"), 10000);
        // Events go to the view's render widget, its focus proxy.
        QWidget* target = nullptr;
        for (QWidget* w : browser->widget()->findChildren<QWidget*>()) {
            if (w->inherits("QWebEngineView"))
                target = w->focusProxy();
        }
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton, {}, {40, 30});
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(t.file(1)), 20000);
        QCOMPARE(QImage(t.file(1)).size(), QSize(120, 90));
        QVERIFY(browser->pickFlag());
        QString text;
        browser->pageText([&](const QString& body, const QString&) { text = body; });
        QTRY_VERIFY_WITH_TIMEOUT(!text.isEmpty(), 10000);
        QVERIFY2(text.contains(QStringLiteral("index page")), qPrintable(text));

        // With picking switched off the link is followed.
        browser->setPickingAllowed(false);
        browser->setPickFlag(false);
        loaded = false;
        QTest::mouseClick(target, Qt::LeftButton, {}, {40, 30});
        QTRY_VERIFY_WITH_TIMEOUT(loaded, 20000);
        text.clear();
        browser->pageText([&](const QString& body, const QString&) { text = body; });
        QTRY_VERIFY_WITH_TIMEOUT(!text.isEmpty(), 10000);
        QVERIFY2(text.contains(QStringLiteral("other page")), qPrintable(text));
    }
};

int main(int argc, char** argv) {
    // CI runs as root, where Chromium's sandbox cannot start.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TstImagesPage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_imagespage.moc"
