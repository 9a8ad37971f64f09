/*
 * Builds a dialog of twenty check boxes in three framed columns (two of eight system lists, one of
 * four personal lists) with bulk-select buttons, fills their captions and ticks from the settings
 * file each time it shows, and on OK writes the ticks back as a twenty-character "0"/"1" string.
 * Showing runs load, which reads the list names and the flags. OK runs confirm, which takes
 * flags() in box order, writes it, emits flagsChosen and closes. A box's place in boxes is also
 * its character's place in the string.
 */
#include "enrichment/ui/RootListDialog.h"

#include "settings/IniFile.h"
#include "settings/MainSettings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kWordList = QStringLiteral("WordList");
// Ticks the first four system lists and all four personal lists when RootWordList is missing.
const QString kDefaultFlags = QStringLiteral("11110000000000001111");
// ⑴ ... ⒃ and ① ... ④.
QString numberMark(int box) {
    // Boxes 0 to 15 take consecutive code points from 0x2474, so box 15 gets 0x2483; boxes 16 to
    // 19 restart at 0x2460, so box 16 gets 0x2460 and box 19 gets 0x2463.
    return box < 16 ? QString(QChar(0x2474 + box)) : QString(QChar(0x2460 + box - 16));
}
} // namespace

RootListDialog::RootListDialog(const QString& settingsFile, QWidget* parent)
    : QDialog(parent), m_settingsFile(settingsFile) {
    setObjectName(QStringLiteral("frmSeleWorLib"));
    setWindowTitle(QStringLiteral("单词列表选择"));
    auto* heading = new QLabel(
        QStringLiteral("单词选择 （在<显示同根词>或用<词根背单词>时，单词显示范围）"), this);
    heading->setTextFormat(Qt::PlainText);

    auto* lists = new QHBoxLayout;
    QGroupBox* frames[2] = {new QGroupBox(this), new QGroupBox(this)};
    auto* user = new QGroupBox(QStringLiteral("   自定义词库   "), this);
    // Index i is the box's place in boxes and in the flags string: 0 to 7 go to the first frame, 8
    // to 15 to the second, 16 to 19 to the personal frame. Object names count from 1, so box 0 is
    // TntCheckBox1.
    for (int i = 0; i < 20; ++i) {
        QGroupBox* frame = i < 8 ? frames[0] : (i < 16 ? frames[1] : user);
        auto* box = new QCheckBox(numberMark(i), frame);
        box->setObjectName(QStringLiteral("TntCheckBox%1").arg(i + 1));
        boxes << box;
    }
    for (int f = 0; f < 2; ++f) {
        auto* column = new QVBoxLayout(frames[f]);
        for (int i = 0; i < 8; ++i)
            column->addWidget(boxes.at(f * 8 + i));
        lists->addWidget(frames[f], 1);
    }
    auto* userColumn = new QVBoxLayout(user);
    for (int i = 16; i < 20; ++i)
        userColumn->addWidget(boxes.at(i));
    // The stretch keeps the four personal boxes at the top, level with the first rows of the
    // eight-box columns.
    userColumn->addStretch(1);
    lists->addWidget(user, 1);

    auto makeButton = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QLatin1String(name));
        // No button becomes default just by taking focus, so Enter reaches only OK, made default
        // below.
        b->setAutoDefault(false);
        return b;
    };
    SelectAll_Btn = makeButton("SelectAll_Btn", "全选");
    SelectNone_Btn = makeButton("SelectNone_Btn", "全不选");
    Invert_Btn = makeButton("Invert_Btn", "反选");
    OK_Btn = makeButton("OK_Btn", "确认(&O)");
    OK_Btn->setDefault(true);
    Cancel_Btn = makeButton("Cancel_Btn", "取消(&C)");
    connect(SelectAll_Btn, &QPushButton::clicked, this, [this] {
        for (QCheckBox* b : std::as_const(boxes))
            b->setChecked(true);
    });
    connect(SelectNone_Btn, &QPushButton::clicked, this, [this] {
        for (QCheckBox* b : std::as_const(boxes))
            b->setChecked(false);
    });
    connect(Invert_Btn, &QPushButton::clicked, this, [this] {
        for (QCheckBox* b : std::as_const(boxes))
            b->setChecked(!b->isChecked());
    });
    connect(OK_Btn, &QPushButton::clicked, this, &RootListDialog::confirm);
    connect(Cancel_Btn, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {SelectAll_Btn, SelectNone_Btn, Invert_Btn})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(OK_Btn);
    buttons->addWidget(Cancel_Btn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(lists);
    layout->addLayout(buttons);
}

void RootListDialog::showEvent(QShowEvent* event) {
    // Reading on every show replaces ticks left from an earlier cancelled showing and picks up
    // changes made to the file in between.
    load();
    QDialog::showEvent(event);
}

void RootListDialog::load() {
    IniFile ini(m_settingsFile);
    IniBurst burst(ini);
    // Fewer names than lists (a short SysWordList) leave the other boxes
    // with their number alone.
    const QStringList names = ReadSysWordList(ini);
    for (int i = 0; i < 16; ++i) {
        const QString name = i < names.size() ? names.at(i) : QString();
        // The name follows the mark with no blank, so a name "A" on box 2 reads as the third mark
        // directly followed by "A".
        boxes[i]->setText(name.isEmpty() ? numberMark(i) : numberMark(i) + name);
    }
    for (int u = 0; u < 4; ++u) {
        // Missing personal names fall back to "My List 1" up to "My List 4".
        const QString name = ini.readString(QStringLiteral("UserWordList"),
                                            QStringLiteral("UserListName_%1").arg(u + 1),
                                            QStringLiteral("My List %1").arg(u + 1));
        boxes[16 + u]->setText(numberMark(16 + u) + name);
    }
    const QString flags = ini.readString(kWordList, QStringLiteral("RootWordList"), kDefaultFlags);
    for (int i = 0; i < 20; ++i)
        boxes[i]->setChecked(i < flags.size() && flags.at(i) == QLatin1Char('1'));
}

QString RootListDialog::flags() const {
    QString out;
    // Walks boxes in list order, one character per box, so the result is always twenty characters
    // long.
    for (const QCheckBox* b : boxes)
        out += b->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

void RootListDialog::confirm() {
    const QString chosen = flags();
    IniFile ini(m_settingsFile);
    // The flags are emitted and the dialog accepted even when the write fails; written lets the
    // receiver tell the two cases apart.
    const bool written = ini.writeString(kWordList, QStringLiteral("RootWordList"), chosen);
    Q_EMIT flagsChosen(chosen, written);
    accept();
}
