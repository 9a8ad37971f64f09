/*
 * Builds the navigation bar as one row of controls and copies the sound and pacing choices between
 * the bar and MainSettings. load puts stored values into the boxes and store reads the learner's
 * choices back. Both pass the two combo-box values through helpers that guard their ranges, so a
 * value the box cannot show is never forced on either side. The stored speed and repeat settings
 * are row indexes into the boxes' lists, not the shown numbers.
 */
#include "learning/ui/NavigationBar.h"

#include "learning/Levels.h"
#include "settings/MainSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace {
// A negative index or one past the last row leaves the box as it is. For example, 14 given to
// Speed_Cbo, whose rows are 0 to 13, is ignored.
void setIndexKeeping(QComboBox* box, int index) {
    if (index >= 0 && index < box->count())
        box->setCurrentIndex(index);
}
// currentIndex() is -1 only when the box has no row chosen, and then the caller's stored value
// comes back unchanged.
int indexOr(const QComboBox* box, int stored) {
    // A stored index the box cannot show is kept as it was.
    return box->currentIndex() >= 0 ? box->currentIndex() : stored;
}
} // namespace

NavigationBar::NavigationBar(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("WordNav_Pnl"));
    setFrameShape(QFrame::StyledPanel);
    WordIndex_Lab = new QLabel(QStringLiteral("0 of 0 = 0.0%"), this);
    WordIndex_Lab->setObjectName(QStringLiteral("WordIndex_Lab"));
    WordIndex_Lab->setToolTip(QStringLiteral("单词位置/单词总数"));
    Filter_Cbo = new QComboBox(this);
    Filter_Cbo->setObjectName(QStringLiteral("Filter_Cbo"));
    Filter_Cbo->setToolTip(QStringLiteral("学习级别"));
    Filter_Cbo->setPlaceholderText(QStringLiteral("学习级别"));
    Filter_Cbo->addItems(LevelFilterItems());
    // addItems would select the first level, so the index is reset to show the placeholder until a
    // level is picked.
    Filter_Cbo->setCurrentIndex(-1);
    Filter_Chk = new QCheckBox(QStringLiteral("过虑"), this);
    Filter_Chk->setObjectName(QStringLiteral("Filter_Chk"));
    Filter_Chk->setToolTip(QStringLiteral("仅显示这一级别的单词...."));
    ShowTitle_Chk = new QCheckBox(QStringLiteral("标题"), this);
    ShowTitle_Chk->setObjectName(QStringLiteral("ShowTitle_Chk"));
    ShowTitle_Chk->setChecked(true);
    Extension_Chk = new QCheckBox(QStringLiteral("扩展"), this);
    Extension_Chk->setObjectName(QStringLiteral("Extension_Chk"));
    Sound_Chk = new QCheckBox(QStringLiteral("声音"), this);
    Sound_Chk->setObjectName(QStringLiteral("Sound_Chk"));
    Sound_Chk->setToolTip(QStringLiteral("单词朗读"));
    Speed_Cbo = new QComboBox(this);
    Speed_Cbo->setObjectName(QStringLiteral("Speed_Cbo"));
    // load and store use the setting as a row in this list, so a stored 10 shows 15.
    for (int s : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20, 30, 40})
        Speed_Cbo->addItem(QString::number(s));
    SoundTimes_Cbo = new QComboBox(this);
    SoundTimes_Cbo->setObjectName(QStringLiteral("SoundTimes_Cbo"));
    // Row 0 shows 1, so the stored value is one less than the count on screen.
    for (int t = 1; t <= 10; ++t)
        SoundTimes_Cbo->addItem(QString::number(t));
    // Their effects come with the card, auto-play and sound.
    for (QWidget* w : {static_cast<QWidget*>(ShowTitle_Chk), static_cast<QWidget*>(Extension_Chk),
                       static_cast<QWidget*>(Sound_Chk), static_cast<QWidget*>(Speed_Cbo),
                       static_cast<QWidget*>(SoundTimes_Cbo)})
        w->setEnabled(false);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(WordIndex_Lab);
    row->addSpacing(8);
    row->addWidget(Filter_Cbo);
    row->addWidget(Filter_Chk);
    row->addStretch(1);
    row->addWidget(new QLabel(QStringLiteral("速度:"), this));
    row->addWidget(Speed_Cbo);
    row->addWidget(new QLabel(QStringLiteral("朗读:"), this));
    row->addWidget(SoundTimes_Cbo);
    row->addWidget(new QLabel(QStringLiteral("次"), this));
    row->addWidget(Sound_Chk);
    row->addWidget(ShowTitle_Chk);
    row->addWidget(Extension_Chk);
}

// Only the extension and sound switches and the two box rows are taken from the settings; the
// title box keeps its checked default.
void NavigationBar::load(const MainSettings& s) {
    Extension_Chk->setChecked(s.Extension);
    Sound_Chk->setChecked(s.PlaySound);
    setIndexKeeping(Speed_Cbo, s.SpeedSecondsPerWord);
    setIndexKeeping(SoundTimes_Cbo, s.SoundTimesPerWord);
}

// Only the sound switch and the two box rows are written; a box with no row leaves its stored
// value as it was.
void NavigationBar::store(MainSettings& s) const {
    s.PlaySound = Sound_Chk->isChecked();
    s.SpeedSecondsPerWord = indexOr(Speed_Cbo, s.SpeedSecondsPerWord);
    s.SoundTimesPerWord = indexOr(SoundTimes_Cbo, s.SoundTimesPerWord);
}
