/*
 * Builds the tip dialog's widgets, wires its buttons and shows tips read through the tips
 * functions. showAtStartUp is held by reference: the check box starts from it, and only the OK
 * handler writes the box's state back into the caller's flag before accepting. Next and Prior step
 * from m_number, which showTip keeps in step with the label.
 */
#include "periphery/ui/TipOfTodayDialog.h"

#include "common/Prompter.h"
#include "periphery/TipOfToday.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TipOfTodayDialog::TipOfTodayDialog(const QString& tipFile, bool& showAtStartUp, Prompter& prompter,
                                   QWidget* parent)
    : QDialog(parent), m_file(tipFile), m_showAtStartUp(showAtStartUp) {
    setObjectName(QStringLiteral("frmTipOfToday"));
    setWindowTitle(QStringLiteral("Tip of the day"));
    auto* heading = new QLabel(QStringLiteral("你知道吗?"), this);
    QFont big = heading->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    heading->setFont(big);
    TipLbl = new QLabel(this);
    TipLbl->setObjectName(QStringLiteral("TipLbl"));
    TipLbl->setWordWrap(true);
    // Tips are shown as plain text, so markup characters in the tip file appear as written.
    TipLbl->setTextFormat(Qt::PlainText);
    TipLbl->setMinimumSize(360, 110);
    TipLbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ShowChk = new QCheckBox(QStringLiteral("软件启动时显示(&S)"), this);
    ShowChk->setObjectName(QStringLiteral("ShowChk"));
    ShowChk->setChecked(showAtStartUp);
    Prior_Btn = new QPushButton(QStringLiteral("上一贴(&P)"), this);
    Prior_Btn->setObjectName(QStringLiteral("Prior_Btn"));
    Prior_Btn->hide();
    Next_Btn = new QPushButton(QStringLiteral("下一贴(&N)"), this);
    Next_Btn->setObjectName(QStringLiteral("Next_Btn"));
    // Not auto-default, so Enter goes to OK, the default button, rather than stepping to the next
    // tip.
    Next_Btn->setAutoDefault(false);
    OK_Btn = new QPushButton(QStringLiteral("&OK"), this);
    OK_Btn->setObjectName(QStringLiteral("OK_Btn"));
    OK_Btn->setDefault(true);
    connect(Next_Btn, &QPushButton::clicked, this, [this] { showTip(tips::NextTip(m_number)); });
    connect(Prior_Btn, &QPushButton::clicked, this, [this] { showTip(tips::PriorTip(m_number)); });
    connect(OK_Btn, &QPushButton::clicked, this, [this] {
        m_showAtStartUp = ShowChk->isChecked();
        accept();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ShowChk);
    buttons->addStretch(1);
    buttons->addWidget(Prior_Btn);
    buttons->addWidget(Next_Btn);
    buttons->addWidget(OK_Btn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(TipLbl, 1);
    layout->addLayout(buttons);

    // An unreadable file is reported, but the dialog is still built and tip 0 is still requested.
    if (!tips::TipFileReadable(m_file))
        prompter.error(QStringLiteral("错误"), QStringLiteral("保存参数时时发生错误！    "));
    showTip(0);
}

void TipOfTodayDialog::showTip(int number) {
    // Stored first so that the next Next or Prior click steps from the tip now shown.
    m_number = number;
    TipLbl->setText(tips::ReadTip(m_file, number));
}
