#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class Prompter;
class QCheckBox;
class QComboBox;
class QWidget;
class TipOfTodayDialog;
struct AppState;
struct MainSettings;

// The tip of the day and the window skins in the learning window.
//
// Skins are style sheets applied to the whole application: Skin_Chk
// switches them on and off (ShowTitle_Chk is enabled only without them),
// Skin_Cbo picks one of the four built-in skins or "自定义皮肤...", a ".skn"
// file of the learner's. A file that cannot be used changes nothing.
class PeripheryControls : public QObject {
    Q_OBJECT
public:
    struct SkinControls {
        QCheckBox* Skin_Chk;
        QComboBox* Skin_Cbo;
        QCheckBox* ShowTitle_Chk;
    };

    // The skin controls are window's children Skin_Chk, Skin_Cbo and
    // ShowTitle_Chk.
    PeripheryControls(AppState& state, Prompter& prompter, QWidget* window);

    // Start-up: the stored skin, or built-in skin 0 when the stored skin
    // file cannot be used (one line on standard error).
    void load(const MainSettings& s);
    // SkinIndex and SkinPath (UseSkin is the settings page's box).
    void store(MainSettings& s) const;

    // At start: the tip dialog when ShowTipAtStartUp is set, opened without
    // a loop of its own.
    void showTipAtStart();
    // The about page's "每日一贴": sets ShowTipAtStartUp, then the dialog.
    void showTip();
    // The about page, once built, gets its tip label wired.
    void bindPage(QWidget* page);

    TipOfTodayDialog* tipDialog() const;
    int skinIndex() const { return m_index; }
    QString skinPath() const { return m_path; }
    // The file dialog of "自定义皮肤..."; tests hand in their own.
    std::function<QString()> chooseSkinFile;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setSkinsOn(bool on);
    void chooseSkin(int index);
    // Applies the chosen skin; false (and nothing changed) when the custom
    // file cannot be used.
    bool applySkin(int index, const QString& path);
    void openTip();

    AppState& m_state;
    Prompter& m_prompter;
    SkinControls m_controls;
    QWidget* m_window;
    QPointer<TipOfTodayDialog> m_tip;
    int m_index = 0;
    QString m_path;
};
