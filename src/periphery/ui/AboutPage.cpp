/*
 * Builds the 关于 page: a centred, wrapped description carrying the build's version, and a "每日一贴"
 * link that emits tipWanted when activated.
 */
#include "periphery/ui/AboutPage.h"

#include <QLabel>
#include <QVBoxLayout>

AboutPage::AboutPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("About_TS"));
    auto* text = new QLabel(this);
    text->setObjectName(QStringLiteral("About_Lab"));
    text->setAlignment(Qt::AlignCenter);
    // The version comes from the QUORVEL_VERSION macro, so the page does not build without it.
    text->setText(
        QStringLiteral("<h2>澜舟 Quorvel</h2><p>版本 %1</p>"
                       "<p>外语单词记忆软件：词表、学习计划、艾宾浩斯复习、发音、练习游戏、"
                       "MP3 随身听导出和课程视频。</p>")
            .arg(QLatin1String(QUORVEL_VERSION)));
    text->setWordWrap(true);
    TipOfToday_Lab = new QLabel(QStringLiteral("<a href=\"tip\">每日一贴</a>"), this);
    TipOfToday_Lab->setObjectName(QStringLiteral("TipOfToday_Lab"));
    TipOfToday_Lab->setAlignment(Qt::AlignCenter);
    // Link activation by keyboard, together with strong focus, lets the tip be opened with the Tab
    // key as well as the mouse.
    TipOfToday_Lab->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                            Qt::LinksAccessibleByKeyboard);
    TipOfToday_Lab->setFocusPolicy(Qt::StrongFocus);
    // Any activated link emits tipWanted; the href text "tip" is not checked.
    connect(TipOfToday_Lab, &QLabel::linkActivated, this, &AboutPage::tipWanted);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(TipOfToday_Lab);
}
