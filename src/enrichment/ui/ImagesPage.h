#pragma once

#include "enrichment/PictureSlots.h"
#include "enrichment/PictureStore.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class EffectPlayer;
class PicturePanel;
class PictureSlotLabel;
class Prompter;
class QAction;
class QLabel;
class QMenu;
class QPixmap;
class QToolButton;
class QVBoxLayout;

// The picture page: the picture panel WordImages_Pnl with the word's four
// pictures above the web view. Pictures come from a web page, a screen
// clipping or the clipboard, move between the slots by dragging, and go
// into the buffer when dragged onto the free panel; every change is written
// to the picture files at once.
class ImagesPage : public QWidget {
    Q_OBJECT
public:
    explicit ImagesPage(QWidget* parent = nullptr);

    void setEffectPlayer(EffectPlayer* effects) { m_effects = effects; }
    void setPrompter(Prompter* prompter) { m_prompter = prompter; }
    // Whether the learning window hides while the screen is clipped
    // (CutImg_Chk of the settings page).
    void setHideWhileClipping(std::function<bool()> hide) { m_hideWhileClipping = std::move(hide); }
    // The picture folder (ImageDirectory) the dialog "打开单词图片库" opens.
    void setImageDirectory(const QString& dir) { m_imageDirectory = dir; }

    // Shows the pictures of a word (LoadWordImages); the target becomes the
    // first empty slot.
    void LoadWordImages(const PictureStore& store);
    bool hasWord() const { return m_store.has_value(); }
    PictureSlots& pictureSlots() { return m_slots; }
    // A picture from a web page: checked, put into the target slot and
    // written. False when the bytes hold no picture (nothing changes).
    bool placePicked(const QByteArray& bytes);
    // A clipping or a pasted image into the target slot, as a clipping goes.
    bool placeClipping(const QImage& image);
    // Dragging slot from onto slot to, or onto the free panel.
    void dropSlotOnSlot(int from, int to);
    void dropSlotOnPanel(int slot);
    // The two menu commands on the target slot.
    void deleteTargetPicture();
    void restoreFromBuffer();
    // The screen clipping of button "C". grab gives the screen's pixels
    // (null when the platform refuses); left to the screen when not set.
    void CutImage();
    void setScreenGrabber(std::function<QPixmap()> grab) { m_grab = std::move(grab); }
    // The clipping window for a screen copy; tests replace its exec().
    void setClippingRunner(std::function<QImage(const QPixmap&)> run) {
        m_runClipping = std::move(run);
    }

    // Fits every slot to the panel (again after the panel changed size).
    void fitSlots();
    // Right press on a slot (0 for the free panel): the menu's remove and
    // put-back items as they apply there.
    void prepareMenuFor(int slot);

    PicturePanel* WordImages_Pnl;
    std::array<PictureSlotLabel*, 4> WordImg{};
    QLabel* Image4;             // the marker left of the target slot
    QToolButton* SpeedButton15; // G
    QToolButton* SpeedButton16; // B
    QToolButton* SpeedButton17; // C
    QToolButton* SpeedButton18; // W
    QLabel* Loading_Lab;
    QMenu* WordImages_Pop;
    QAction* ShowImages_Act;
    QAction* AllowPick_Act;
    QAction* OpenLibrary_Act;
    QAction* DeleteImage_Act;
    QAction* RestoreImage_Act;
    QAction* ShowBrowser_Act;
    QAction* StopLoading_Act;
    // Where the web view goes.
    QWidget* Browser_Pnl;

Q_SIGNALS:
    // The clipping window closed: the picture page should be the one shown.
    void clippingDone();

private:
    void showSlot(int slot);
    void writeSlot(int slot);
    void placeMarker();
    void play(const char* effect);
    void finishClipping(const QImage& clipping, bool hidden);
    void showWindowAgain();

    PictureSlots m_slots;
    std::optional<PictureStore> m_store;
    std::array<QImage, 4> m_shown;
    EffectPlayer* m_effects = nullptr;
    Prompter* m_prompter = nullptr;
    std::function<bool()> m_hideWhileClipping;
    std::function<QPixmap()> m_grab;
    std::function<QImage(const QPixmap&)> m_runClipping;
    QString m_imageDirectory;
    bool m_clipping = false;
    bool m_wasMaximized = false;

    friend class PicturePanel;
    friend class PictureSlotLabel;
};
