/*
 * Builds the modal list name editor and moves its names and lesson flags between the widgets and
 * the settings file. The constructor lays out twenty line edits in three framed columns,
 * twenty-one hidden flag boxes and the two buttons. Each showEvent reloads everything through
 * load, so edits left by a cancelled session are dropped. confirm reads the widgets back through
 * names(), stops on an empty name, writes the names, then emits namesConfirmed and accepts.
 * TntEdit indices 0 to 15 hold the system names and 16 to 19 the personal ones.
 */
#include "maintenance/ui/ListNamesDialog.h"

#include "common/Prompter.h"
#include "settings/IniFile.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ListNamesDialog::ListNamesDialog(Prompter& prompter, const QString& settingsFile, QWidget* parent)
    : QDialog(parent), m_prompter(prompter), m_settingsFile(settingsFile) {
    setObjectName(QStringLiteral("frmEditMenu"));
    setWindowTitle(QStringLiteral("单词列表编辑"));
    setModal(true);
    auto* frames = new QHBoxLayout;
    QGridLayout* grid = nullptr;
    // A new framed grid starts at i = 0, 8 and 16, and the edits after it fill that grid. The
    // result is two columns of eight system lists and a third column, 自定义, holding the four
    // personal lists.
    for (int i = 0; i < 20; ++i) {
        if (i == 0 || i == 8 || i == 16) {
            auto* frame = new QGroupBox(i == 16 ? QStringLiteral("   自定义   ") : QString(), this);
            grid = new QGridLayout(frame);
            frames->addWidget(frame);
        }
        // ⑴ ... ⒃ for the system lists, ① ... ④ for the personal ones.
        const QChar number = i < 16 ? QChar(0x2474 + i) : QChar(0x2460 + i - 16);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("TntEdit%1").arg(i + 1));
        TntEdit << edit;
        // System edits wrap every eight rows: i = 9 lands on row 1 of the second frame, and i = 17
        // lands on row 1 of the third.
        const int row = i < 16 ? i % 8 : i - 16;
        grid->addWidget(new QLabel(QString(number), this), row, 0);
        grid->addWidget(edit, row, 1);
    }
    for (int i = 0; i < 21; ++i) {
        auto* box = new QCheckBox(this);
        box->setObjectName(QStringLiteral("TntCheckBox%1").arg(i + 1));
        box->setToolTip(QStringLiteral("课程标志，请不要擅自改动！！！"));
        box->hide();
        TntCheckBox << box;
    }
    Ok_Btn = new QPushButton(QStringLiteral("确认(&O)"), this);
    Ok_Btn->setObjectName(QStringLiteral("Ok_Btn"));
    Ok_Btn->setDefault(true);
    Cancel_Btn = new QPushButton(QStringLiteral("取消(&C)"), this);
    Cancel_Btn->setObjectName(QStringLiteral("Cancel_Btn"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Ok_Btn);
    buttons->addWidget(Cancel_Btn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    layout->addLayout(buttons);
    connect(Ok_Btn, &QPushButton::clicked, this, &ListNamesDialog::confirm);
    connect(Cancel_Btn, &QPushButton::clicked, this, &QDialog::reject);
}

void ListNamesDialog::showEvent(QShowEvent* event) {
    // Loading comes before shown is emitted and before the base handler runs, so the boxes already
    // hold the file's values when anything reacts to the dialog appearing.
    load();
    emit shown();
    QDialog::showEvent(event);
}

void ListNamesDialog::load() {
    IniFile ini(m_settingsFile);
    ini.beginBurst();
    const ListNames n = ReadListNames(ini);
    ini.endBurst();
    for (int i = 0; i < 16; ++i)
        TntEdit[i]->setText(n.system.value(i));
    for (int i = 0; i < 4; ++i)
        TntEdit[16 + i]->setText(n.user.value(i));
    for (int i = 0; i < 21; ++i)
        TntCheckBox[i]->setChecked(n.textList.at(i) == QLatin1Char('1'));
}

ListNames ListNamesDialog::names() const {
    ListNames n;
    for (int i = 0; i < 16; ++i)
        n.system << TntEdit[i]->text();
    for (int i = 16; i < 20; ++i)
        n.user << TntEdit[i]->text();
    for (QCheckBox* box : TntCheckBox)
        n.textList += box->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return n;
}

void ListNamesDialog::confirm() {
    ListNames n = names();
    const int empty = FirstEmptyListName(n);
    // The returned index is a TntEdit index, which is why it can be used directly to focus the
    // offending box. Nothing is written and the dialog stays open.
    if (empty >= 0) {
        TntEdit[empty]->setFocus();
        m_prompter.warning(QStringLiteral("提示"), QStringLiteral("单词列表栏不能为空呀!"));
        return;
    }
    // As stored: a comma inside a name would shift the names after it.
    for (QString& name : n.system)
        name.replace(QLatin1Char(','), QChar(0xFF0C));
    IniFile ini(m_settingsFile);
    // If the write fails, the error is shown and the dialog stays open without emitting anything.
    // The user can retry or cancel.
    if (!WriteListNames(ini, n)) {
        m_prompter.error(QStringLiteral("错误"),
                         QStringLiteral("无法写入设置文件 ") + m_settingsFile);
        return;
    }
    // The emitted names are the adjusted ones, with commas in the system names already replaced,
    // so listeners see the same text that was stored.
    emit namesConfirmed(n);
    accept();
}
