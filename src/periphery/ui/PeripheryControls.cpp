/*
 * Drives the skin controls, which are found by name on the window, and the tip-of-the-day dialog.
 * load() restores the saved skin and falls back to built-in skin 0 if it cannot be read.
 * chooseSkin and setSkinsOn apply a sheet through applySkin, and store() saves only the index and
 * path. The tip dialog is opened at most once, is freed when it closes, and is rejected when the
 * window receives a close event.
 */
#include "periphery/ui/PeripheryControls.h"

#include "common/Prompter.h"
#include "periphery/Skins.h"
#include "periphery/TipOfToday.h"
#include "periphery/ui/AboutPage.h"
#include "periphery/ui/TipOfTodayDialog.h"
#include "settings/AppState.h"
#include "settings/DataFolder.h"
#include "settings/MainSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QSignalBlocker>

#include <cstdio>

PeripheryControls::PeripheryControls(AppState& state, Prompter& prompter, QWidget* window)
    : QObject(window), m_state(state),
      m_prompter(prompter), m_controls{window->findChild<QCheckBox*>(QStringLiteral("Skin_Chk")),
                                       window->findChild<QComboBox*>(QStringLiteral("Skin_Cbo")),
                                       window->findChild<QCheckBox*>(
                                           QStringLiteral("ShowTitle_Chk"))},
      m_window(window) {
    // The three controls must exist on the window under these object names; only debug builds
    // check this.
    Q_ASSERT(m_controls.Skin_Chk && m_controls.Skin_Cbo && m_controls.ShowTitle_Chk);
    // Signals are blocked while the combo is refilled, so filling and resetting it never runs
    // chooseSkin.
    QSignalBlocker block(m_controls.Skin_Cbo);
    m_controls.Skin_Cbo->clear();
    m_controls.Skin_Cbo->addItems(skins::SkinItems());
    if (QWidget* group = m_controls.Skin_Chk->parentWidget())
        group->setEnabled(true);
    connect(m_controls.Skin_Chk, &QCheckBox::clicked, this, &PeripheryControls::setSkinsOn);
    connect(m_controls.Skin_Cbo, &QComboBox::activated, this, &PeripheryControls::chooseSkin);
    chooseSkinFile = [this] {
        return QFileDialog::getOpenFileName(m_window, QStringLiteral("自定义皮肤"), m_state.AppDir,
                                            QStringLiteral("Skin files (*.skn *.SKN)"));
    };
    // The window's events pass through eventFilter, which is how the tip dialog follows the
    // window's close.
    window->installEventFilter(this);
}

TipOfTodayDialog* PeripheryControls::tipDialog() const {
    return m_tip;
}

void PeripheryControls::load(const MainSettings& s) {
    // A stored index outside the range is clamped: 7 becomes 4, the custom entry, and -1 becomes
    // 0.
    m_index = qBound(0, s.SkinIndex, skins::kCustomIndex);
    m_path = s.SkinPath;
    {
        QSignalBlocker block(m_controls.Skin_Cbo);
        m_controls.Skin_Cbo->setCurrentIndex(m_index);
    }
    m_controls.Skin_Chk->setChecked(s.UseSkin);
    // If the saved skin cannot be read, built-in skin 0 is applied and the combo shows it. m_path
    // is kept for the next store.
    if (s.UseSkin && !applySkin(m_index, m_path)) {
        std::fprintf(stderr, "quorvel: the skin file %s cannot be used; built-in skin 0 is used\n",
                     m_path.toUtf8().constData());
        m_index = 0;
        QSignalBlocker block(m_controls.Skin_Cbo);
        m_controls.Skin_Cbo->setCurrentIndex(0);
        applySkin(0, {});
    }
    m_controls.Skin_Cbo->setEnabled(s.UseSkin);
    // The show-title box is usable only while skins are off, and the skin combo only while they
    // are on.
    m_controls.ShowTitle_Chk->setEnabled(!s.UseSkin);
}

void PeripheryControls::store(MainSettings& s) const {
    s.SkinIndex = m_index;
    s.SkinPath = m_path;
}

void PeripheryControls::setSkinsOn(bool on) {
    m_controls.Skin_Cbo->setEnabled(on);
    m_controls.ShowTitle_Chk->setEnabled(!on);
    if (!on)
        qApp->setStyleSheet(QString());
    else if (!applySkin(m_index, m_path))
        applySkin(0, {});
}

void PeripheryControls::chooseSkin(int index) {
    // For a built-in choice, m_path is kept unchanged, so the last custom file survives a switch
    // to a built-in skin; applySkin ignores it then.
    QString path = m_path;
    if (index == skins::kCustomIndex) {
        path = chooseSkinFile ? chooseSkinFile() : QString();
        if (path.isEmpty()) {
            // No file chosen: the skin stays.
            QSignalBlocker block(m_controls.Skin_Cbo);
            m_controls.Skin_Cbo->setCurrentIndex(m_index);
            return;
        }
    }
    // When a skin fails, the combo is put back and m_index and m_path stay as they were, leaving
    // the old sheet in force.
    if (!applySkin(index, path)) {
        m_prompter.error(QStringLiteral("错误"), QStringLiteral("皮肤文件无法使用：") + path);
        QSignalBlocker block(m_controls.Skin_Cbo);
        m_controls.Skin_Cbo->setCurrentIndex(m_index);
        return;
    }
    m_index = index;
    m_path = path;
}

bool PeripheryControls::applySkin(int index, const QString& path) {
    const std::optional<QString> sheet =
        skins::ReadSkinSheet(index == skins::kCustomIndex ? path : skins::BuiltInSkinPath(index));
    if (!sheet)
        return false;
    qApp->setStyleSheet(*sheet);
    return true;
}

void PeripheryControls::showTipAtStart() {
    if (m_state.JanWord.ShowTipAtStartUp)
        openTip();
}

void PeripheryControls::showTip() {
    // Opening the tip from the page turns the start-up flag on first, so the dialog is created
    // with it set.
    m_state.JanWord.ShowTipAtStartUp = true;
    openTip();
}

void PeripheryControls::openTip() {
    // An open dialog is only raised and activated, so there is never a second one.
    if (m_tip) {
        m_tip->raise();
        m_tip->activateWindow();
        return;
    }
    m_tip = new TipOfTodayDialog(tips::TipFilePath(m_state.AppDir, ShippedDataRoot()),
                                 m_state.JanWord.ShowTipAtStartUp, m_prompter, m_window);
    m_tip->setAttribute(Qt::WA_DeleteOnClose);
    // Opened, not run: the window goes on with its start-up meanwhile.
    m_tip->open();
}

void PeripheryControls::bindPage(QWidget* page) {
    if (auto* about = qobject_cast<AboutPage*>(page))
        connect(about, &AboutPage::tipWanted, this, &PeripheryControls::showTip);
}

bool PeripheryControls::eventFilter(QObject* watched, QEvent* event) {
    // The tip goes with the window.
    if (watched == m_window && event->type() == QEvent::Close && m_tip)
        m_tip->reject();
    return QObject::eventFilter(watched, event);
}
