/*
 * Shows the morpheme analysis as clickable lines and maps each click back to its line. setLines
 * keeps the list in m_lines and writes each entry as one text block whose link is "line:" followed
 * by its index. anchorClicked reads that index from the link and emits lineChosen with the
 * matching entry of m_lines. An index therefore refers to the list last given to setLines.
 */
#include "enrichment/ui/MorphemePanel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QUrl>
#include <QVBoxLayout>

MorphemePanel::MorphemePanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Morpheme_Pnl"));
    SpeedButton3 = new QPushButton(QStringLiteral("编辑提示"), this);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    Words_RichEdit = new QTextBrowser(this);
    Words_RichEdit->setObjectName(QStringLiteral("Words_RichEdit"));
    // Clicks don't navigate the browser; they only reach anchorClicked.
    Words_RichEdit->setOpenLinks(false);
    Words_RichEdit->setMinimumHeight(90);
    Words_RichEdit->setToolTip(QStringLiteral("单击一行：==> 显示该单词，--> 打开词根页的词素组"));
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(SpeedButton3);
    buttonRow->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttonRow);
    layout->addWidget(Words_RichEdit);
    connect(SpeedButton3, &QPushButton::clicked, this, [this] {
        // isVisibleTo works while the panel itself is hidden, where isVisible would always be
        // false.
        Words_RichEdit->setVisible(!Words_RichEdit->isVisibleTo(this));
        if (Words_RichEdit->isVisibleTo(this))
            Q_EMIT analysisWanted();
    });
    connect(Words_RichEdit, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        bool ok = false;
        // "line:3" has the path "3", giving 3. A path that is not a number, or is out of range,
        // emits nothing.
        const int at = url.path().toInt(&ok);
        if (ok && at >= 0 && at < m_lines.size())
            Q_EMIT lineChosen(m_lines.at(at));
    });
}

bool MorphemePanel::analysisShown() const {
    return Words_RichEdit->isVisibleTo(this);
}

void MorphemePanel::setLines(const QList<MorphemeLine>& lines) {
    m_lines = lines;
    Words_RichEdit->clear();
    QTextCursor cursor(Words_RichEdit->document());
    for (int i = 0; i < lines.size(); ++i) {
        // A block goes before each line except the first, so no empty line is left at the end.
        if (i > 0)
            cursor.insertBlock();
        QTextCharFormat link;
        link.setAnchor(true);
        link.setAnchorHref(QStringLiteral("line:%1").arg(i));
        // Factor lines are blue and all other kinds green.
        link.setForeground(lines.at(i).kind == MorphemeLine::Factor ? QColor(0, 0, 160)
                                                                    : QColor(0, 110, 0));
        cursor.insertText(lines.at(i).line(), link);
    }
    Words_RichEdit->moveCursor(QTextCursor::Start);
}
