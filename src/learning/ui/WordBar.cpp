/*
 * Builds the word bar as one horizontal row: eleven flat tool buttons, then a stretch, then the
 * "转到" label and the jump edit. Every button and the edit start disabled, and nothing is connected
 * here.
 */
#include "learning/ui/WordBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {
// Gives each button the object name passed in, its symbol or short text, and its tooltip with the
// shortcut hint. It is drawn flat until hovered and starts disabled.
QToolButton* makeButton(QWidget* parent, const char* name, const QString& text,
                        const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    // Each button comes to life with the feature behind it.
    b->setEnabled(false);
    return b;
}
} // namespace

WordBar::WordBar(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("WordSet_Pnl"));
    setFrameShape(QFrame::StyledPanel);
    Run_Btn = makeButton(this, "Run_Btn", QStringLiteral("▶"), QStringLiteral("播放 (F5)"));
    Pause_Btn = makeButton(this, "Pause_Btn", QStringLiteral("■"), QStringLiteral("停止 (F6)"));
    Prior_Btn = makeButton(this, "Prior_Btn", QStringLiteral("◀"), QStringLiteral("- 前一个"));
    Next_Btn = makeButton(this, "Next_Btn", QStringLiteral("▶▶"), QStringLiteral("+ 后一个"));
    SelectWords_Btn = makeButton(this, "SelectWords_Btn", QStringLiteral("词表"),
                                 QStringLiteral("选择单词列表(F9)"));
    Sound_Btn = makeButton(this, "Sound_Btn", QStringLiteral("朗读"), QStringLiteral("朗读(F10)"));
    // The level button is the only one with an empty tooltip.
    WordLevel_Btn = makeButton(this, "WordLevel_Btn", QStringLiteral("★"), QString());
    Help_Btn = makeButton(this, "Help_Btn", QStringLiteral("帮助"), QStringLiteral("帮助 (F1)"));
    MP3INFO_Btn =
        makeButton(this, "MP3INFO_Btn", QStringLiteral("MP3"), QStringLiteral("单词语音信息"));
    EEbb_Btn = makeButton(this, "EEbb_Btn", QStringLiteral("复习"), QStringLiteral("学习进度"));
    MMyNote_Btn = makeButton(this, "MMyNote_Btn", QStringLiteral("生词本"),
                             QStringLiteral("加入到我的单词本"));
    Jumpto_Lab = new QLabel(QStringLiteral("转到 "), this);
    Jumpto_Lab->setObjectName(QStringLiteral("Jumpto_Lab"));
    JumpTo_Edt = new QLineEdit(this);
    JumpTo_Edt->setObjectName(QStringLiteral("JumpTo_Edt"));
    JumpTo_Edt->setToolTip(QStringLiteral("例如 : А,б,в,про或 120, 300 然后按回车键"));
    JumpTo_Edt->setMaximumWidth(160);
    // The jump edit starts disabled, like the buttons.
    JumpTo_Edt->setEnabled(false);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    // The buttons are added left to right in this order.
    for (QToolButton* b : {Run_Btn, Pause_Btn, Prior_Btn, Next_Btn, SelectWords_Btn, Sound_Btn,
                           WordLevel_Btn, Help_Btn, MP3INFO_Btn, EEbb_Btn, MMyNote_Btn})
        row->addWidget(b);
    // The stretch takes all spare width, so the label and the edit always sit at the right end.
    row->addStretch(1);
    row->addWidget(Jumpto_Lab);
    row->addWidget(JumpTo_Edt);
}
