/*
 * Builds the picture page and carries out its picture commands. Each change to the slots goes
 * through m_slots, which reports the slot or slots that changed. showSlot then redraws each one,
 * writeSlot writes it to m_store or removes its file, and placeMarker moves the "▶" beside the
 * target slot. For a screen clipping, CutImage may hide the main window. After a delay it grabs
 * the screen and runs CutImageWindow, or the runner set for tests, then hands the result to
 * finishClipping, which places it, brings the window back and emits clippingDone. m_clipping
 * blocks a second clipping while one is running.
 */
#include "enrichment/ui/ImagesPage.h"

#include "common/Prompter.h"
#include "enrichment/CheckedPicture.h"
#include "enrichment/ui/CutImageWindow.h"
#include "enrichment/ui/PicturePanel.h"
#include "sound/SoundPlayer.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace {

QToolButton* makeButton(QWidget* parent, const char* name, const char* text, const char* hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(QString::fromUtf8(text));
    b->setToolTip(QString::fromUtf8(hint));
    // fitSlots spaces the buttons 30 pixels apart, which assumes this fixed size.
    b->setFixedSize(26, 26);
    return b;
}

QAction* makeToggle(QMenu* menu, const char* name, const char* text, bool checked) {
    QAction* a = menu->addAction(QString::fromUtf8(text));
    a->setObjectName(QLatin1String(name));
    a->setCheckable(true);
    a->setChecked(checked);
    return a;
}

} // namespace

ImagesPage::ImagesPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Images_TS"));
    WordImages_Pnl = new PicturePanel(*this, this);
    // Slots are numbered 1 to 4 and sit in WordImg at slot − 1.
    for (int slot = 1; slot <= 4; ++slot)
        WordImg[slot - 1] = new PictureSlotLabel(*this, slot, WordImages_Pnl);
    Image4 = new QLabel(QStringLiteral("▶"), WordImages_Pnl);
    Image4->setObjectName(QStringLiteral("Image4"));
    Image4->setStyleSheet(QStringLiteral("color: blue;"));
    Image4->adjustSize();

    SpeedButton17 = makeButton(WordImages_Pnl, "SpeedButton17", "C", "屏幕截图 双击取图 ESC取消");
    SpeedButton15 = makeButton(WordImages_Pnl, "SpeedButton15", "G", "图片搜索");
    SpeedButton16 = makeButton(WordImages_Pnl, "SpeedButton16", "B", "图片搜索");
    SpeedButton18 = makeButton(WordImages_Pnl, "SpeedButton18", "W", "复制网页到属性页");
    Loading_Lab = new QLabel(QStringLiteral("Loading..."), WordImages_Pnl);
    Loading_Lab->setObjectName(QStringLiteral("Loading_Lab"));
    // The text given is cleared at once, so the label starts empty.
    Loading_Lab->clear();
    // The web buttons work once a web view is there.
    for (QToolButton* b : {SpeedButton15, SpeedButton16, SpeedButton18})
        b->setEnabled(false);

    WordImages_Pop = new QMenu(this);
    WordImages_Pop->setObjectName(QStringLiteral("WordImages_Pop"));
    ShowImages_Act = makeToggle(WordImages_Pop, "ShowImages_Act", "显示单词示例图片", true);
    AllowPick_Act = makeToggle(WordImages_Pop, "AllowPick_Act", "允许选择单词图片", true);
    WordImages_Pop->addSeparator();
    OpenLibrary_Act = WordImages_Pop->addAction(QStringLiteral("打开单词图片库"));
    OpenLibrary_Act->setObjectName(QStringLiteral("OpenLibrary_Act"));
    DeleteImage_Act = WordImages_Pop->addAction(QStringLiteral("删除这张图片"));
    DeleteImage_Act->setObjectName(QStringLiteral("DeleteImage_Act"));
    RestoreImage_Act = WordImages_Pop->addAction(QStringLiteral("重新调入这张图片从缓冲"));
    RestoreImage_Act->setObjectName(QStringLiteral("RestoreImage_Act"));
    WordImages_Pop->addSeparator();
    ShowBrowser_Act = makeToggle(WordImages_Pop, "ShowBrowser_Act", "显示网页浏览器", true);
    StopLoading_Act = makeToggle(WordImages_Pop, "StopLoading_Act", "停止下载网页", false);
    // Until a right press on a slot, removing and putting back are disabled.
    prepareMenuFor(0);

    Browser_Pnl = new QWidget(this);
    Browser_Pnl->setObjectName(QStringLiteral("Browser_Pnl"));
    auto* browserLayout = new QVBoxLayout(Browser_Pnl);
    browserLayout->setContentsMargins(0, 0, 0, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(WordImages_Pnl);
    // Stretch 1 gives the spare height to the web view, not the picture panel.
    layout->addWidget(Browser_Pnl, 1);

    connect(ShowImages_Act, &QAction::toggled, WordImages_Pnl, &QWidget::setVisible);
    connect(OpenLibrary_Act, &QAction::triggered, this, [this] {
        // For browsing only: what is chosen is not used.
        QFileDialog::getOpenFileName(this, QStringLiteral("打开单词图片库"), m_imageDirectory,
                                     QStringLiteral("JPEG (*.jpg *.JPG);;* (*)"));
    });
    connect(DeleteImage_Act, &QAction::triggered, this, &ImagesPage::deleteTargetPicture);
    connect(RestoreImage_Act, &QAction::triggered, this, &ImagesPage::restoreFromBuffer);
    connect(SpeedButton17, &QToolButton::clicked, this, &ImagesPage::CutImage);
    // The casts give the initializer list a single element type.
    for (QWidget* w : {static_cast<QWidget*>(WordImages_Pnl), static_cast<QWidget*>(WordImg[0]),
                       static_cast<QWidget*>(WordImg[1]), static_cast<QWidget*>(WordImg[2]),
                       static_cast<QWidget*>(WordImg[3])}) {
        // pos is relative to w, so the menu opens where the press happened.
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& pos) { WordImages_Pop->popup(w->mapToGlobal(pos)); });
    }
    // A picture on the clipboard goes into the target slot like a clipping.
    auto* paste = new QShortcut(QKeySequence::Paste, this);
    // Paste works only while the focus is in this page or one of its children.
    paste->setContext(Qt::WidgetWithChildrenShortcut);
    connect(paste, &QShortcut::activated, this, [this] {
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        // placeClipping returns false for data that is no picture or when no word is loaded, and
        // then nothing changes.
        if (mime && mime->hasImage())
            placeClipping(qvariant_cast<QImage>(mime->imageData()));
    });
    fitSlots();
}

void ImagesPage::LoadWordImages(const PictureStore& store) {
    // From here on hasWord() is true and writeSlot has a store to write to.
    m_store = store;
    std::array<QByteArray, 4> pictures;
    for (int n = 1; n <= 4; ++n)
        pictures[n - 1] = store.read(n);
    m_slots.load(pictures);
    for (int slot = 1; slot <= 4; ++slot)
        showSlot(slot);
    placeMarker();
}

void ImagesPage::showSlot(int slot) {
    PictureSlotLabel* label = WordImg[slot - 1];
    // A picture that cannot be decoded shows as an empty slot.
    m_shown[slot - 1] = DecodeFittedPicture(m_slots.picture(slot));
    const QImage& image = m_shown[slot - 1];
    if (image.isNull())
        label->clear();
    else
        label->setPixmap(QPixmap::fromImage(image));
    // An empty slot keeps its control's size.
    const QSize size = image.isNull() ? label->size() : image.size();
    // SlotGeometry places the label from this size and the panel's current width.
    label->setGeometry(SlotGeometry(slot, size, WordImages_Pnl->width(), 6));
    WordImages_Pnl->update();
}

void ImagesPage::fitSlots() {
    for (int slot = 1; slot <= 4; ++slot) {
        PictureSlotLabel* label = WordImg[slot - 1];
        label->setGeometry(SlotGeometry(slot, label->size(), WordImages_Pnl->width(), 6));
    }
    // Buttons form one column at y 6, 36, 66 and 96, and the 90-pixel label ends 4 pixels from the
    // right edge.
    const int right = WordImages_Pnl->width() - 4;
    SpeedButton17->move(4, 6);
    SpeedButton15->move(4, 36);
    SpeedButton16->move(4, 66);
    SpeedButton18->move(4, 96);
    Loading_Lab->setGeometry(right - 90, 6, 90, 20);
    placeMarker();
}

void ImagesPage::placeMarker() {
    // A target outside 1..4 (for example 0) puts the marker beside the nearest slot.
    const int target = qBound(1, m_slots.target(), 4);
    const QRect frame = WordImg[target - 1]->geometry().adjusted(-1, -1, 1, 1);
    // Example: a frame at left 40 and a marker 10 wide put the marker at x 28, two pixels clear of
    // the frame.
    Image4->move(frame.left() - Image4->width() - 2, frame.center().y() - Image4->height() / 2);
    WordImages_Pnl->update();
}

void ImagesPage::play(const char* effect) {
    if (m_effects)
        m_effects->playEffect(QLatin1String(effect));
}

void ImagesPage::writeSlot(int slot) {
    // Without a loaded word or with a slot outside 1..4, nothing is written.
    if (!m_store || slot < 1 || slot > 4)
        return;
    const QByteArray& bytes = m_slots.picture(slot);
    // An empty slot has its file removed instead of being written.
    if (bytes.isEmpty()) {
        m_store->remove(slot);
        return;
    }
    QString path;
    // path is filled by the store, so the message names the file that failed.
    if (!m_store->write(slot, bytes, &path) && m_prompter)
        m_prompter->error(QStringLiteral("错误"), QStringLiteral("保存图片时发生错误：") + path);
}

bool ImagesPage::placePicked(const QByteArray& bytes) {
    const CheckedPicture picture = CheckPicture(bytes);
    // A rejected picture changes nothing and plays no sound.
    if (!picture.ok() || !m_store)
        return false;
    const int slot = m_slots.placePicked(picture.jpeg);
    play("SelectImage.wav");
    showSlot(slot);
    writeSlot(slot);
    placeMarker();
    return true;
}

bool ImagesPage::placeClipping(const QImage& image) {
    const CheckedPicture picture = CheckPicture(image);
    if (!picture.ok() || !m_store)
        return false;
    // Unlike a picked picture, a clipping plays no sound.
    const int slot = m_slots.placeClipping(picture.jpeg);
    showSlot(slot);
    writeSlot(slot);
    placeMarker();
    return true;
}

void ImagesPage::dropSlotOnSlot(int from, int to) {
    // An empty list means the drop changed nothing: no sound and no writes, but the marker is
    // still placed.
    const QList<int> changed = m_slots.exchange(from, to);
    if (!changed.isEmpty()) {
        play("SelectImage.wav");
        for (int slot : changed) {
            writeSlot(slot);
            showSlot(slot);
        }
    }
    placeMarker();
}

void ImagesPage::dropSlotOnPanel(int slot) {
    play("RemoveImage.wav");
    // dropOnPanel returns 0 when nothing changed. The sound plays either way.
    if (const int changed = m_slots.dropOnPanel(slot)) {
        showSlot(changed);
        writeSlot(changed);
    }
    placeMarker();
}

void ImagesPage::deleteTargetPicture() {
    play("RemoveImage.wav");
    if (const int slot = m_slots.removeTarget()) {
        showSlot(slot);
        writeSlot(slot);
    }
    placeMarker();
}

void ImagesPage::restoreFromBuffer() {
    play("RemoveImage.wav");
    if (const int slot = m_slots.putBack()) {
        showSlot(slot);
        writeSlot(slot);
    }
    placeMarker();
}

void ImagesPage::prepareMenuFor(int slot) {
    // Slot 0 is the free panel, where neither command applies.
    if (slot == 0) {
        DeleteImage_Act->setEnabled(false);
        RestoreImage_Act->setEnabled(false);
        return;
    }
    const bool filled = m_slots.hasPicture(slot);
    DeleteImage_Act->setEnabled(filled);
    // Putting back is offered only on an empty slot while the buffer holds a picture.
    RestoreImage_Act->setEnabled(!filled && m_slots.hasBuffer());
}

void ImagesPage::CutImage() {
    // A second press of "C" while a clipping is pending or the window is open does nothing.
    if (m_clipping)
        return;
    m_clipping = true;
    QWidget* main = window();
    // The window is hidden only when the setting says so and the page sits inside another window.
    const bool hide = m_hideWhileClipping && m_hideWhileClipping() && main != this;
    // The screen is taken before hiding, while the window still stands on it. The primary screen
    // is used when the window has none.
    QScreen* screen = main->screen() ? main->screen() : QGuiApplication::primaryScreen();
    // Recorded before minimising, because minimising changes it. showWindowAgain restores it.
    m_wasMaximized = main->isMaximized();
    if (hide) {
        main->showMinimized();
        main->hide();
    }
    // The screen is copied once the window has gone from it.
    QPointer<ImagesPage> self(this);
    QPointer<QScreen> where(screen);
    // The 400 ms wait applies only when the window was hidden; otherwise the copy is taken on the
    // next pass of the event loop.
    QTimer::singleShot(hide ? 400 : 0, this, [self, where, hide] {
        if (!self)
            return;
        QPixmap shot;
        // A grabber that is set takes precedence. With no grabber and the screen gone, shot stays
        // null and the error path runs.
        if (self->m_grab)
            shot = self->m_grab();
        else if (where)
            shot = where->grabWindow(0);
        // On failure the window comes back and the flag is cleared, but clippingDone is not
        // emitted.
        if (shot.isNull()) {
            if (hide)
                self->showWindowAgain();
            self->m_clipping = false;
            if (self->m_prompter)
                self->m_prompter->error(QStringLiteral("错误"),
                                        QStringLiteral("无法截取屏幕图像！    "));
            return;
        }
        QImage clipping;
        if (self->m_runClipping) {
            clipping = self->m_runClipping(shot);
        } else {
            CutImageWindow cut(shot);
            // Placing it on the screen the copy came from makes the full-screen window cover that
            // screen.
            if (where)
                cut.setGeometry(where->geometry());
            cut.showFullScreen();
            // exec() runs a nested event loop, during which the page can be destroyed.
            if (cut.exec() == QDialog::Accepted)
                clipping = cut.clipping();
        }
        // Checked again because the page may have gone during exec().
        if (self)
            self->finishClipping(clipping, hide);
    });
}

void ImagesPage::finishClipping(const QImage& clipping, bool hidden) {
    m_clipping = false;
    // A cancelled clipping is null and places nothing.
    if (!clipping.isNull())
        placeClipping(clipping);
    // Back with or without a picture.
    if (hidden) {
        showWindowAgain();
        // The beep sounds only when the window was hidden and a picture was actually taken.
        if (!clipping.isNull())
            QApplication::beep();
    }
    // Emitted whether the clipping was taken or cancelled.
    Q_EMIT clippingDone();
}

void ImagesPage::showWindowAgain() {
    QWidget* main = window();
    if (m_wasMaximized)
        main->showMaximized();
    else
        main->showNormal();
    main->raise();
    main->activateWindow();
}
