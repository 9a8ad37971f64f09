#include "learning/ui/WordCardPanel.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QVBoxLayout>

WordCardPanel::WordCardPanel(QWidget* parent) : QFrame(parent), m_panel(new QWidget(this)) {
    setObjectName(QStringLiteral("MarkupWord_Pnl"));
    setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(3, 3, 3, 3);
    outer->addWidget(m_panel);
    m_panel->setObjectName(QStringLiteral("Panel2"));
    m_panel->setAutoFillBackground(true);
    m_panel->setMinimumHeight(153);

    auto* lines = new QVBoxLayout(m_panel);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    auto makeLine = [this, lines](const char* name, int stretch) {
        auto* label = new QLabel(m_panel);
        label->setObjectName(QLatin1String(name));
        label->setAlignment(Qt::AlignCenter);
        lines->addWidget(label, stretch);
        return label;
    };
    // Heights 24, 60 and 24 of 153; the root meanings take the rest.
    PhoneticSymbol_Lab = makeLine("PhoneticSymbol_Lab", 24);
    RichWord_Lab = makeLine("RichWord_Lab", 60);
    Meanings_Lab = makeLine("Meanings_Lab", 24);
    Root1ShortMeanings_Lab = makeLine("Root1ShortMeanings_Lab", 45);
    setBackgroundColor(Qt::black);
}

void WordCardPanel::setBackgroundColor(const QColor& color) {
    QPalette p = m_panel->palette();
    p.setColor(QPalette::Window, color);
    m_panel->setPalette(p);
}

void WordCardPanel::clearLines() {
    for (QLabel* l : {PhoneticSymbol_Lab, RichWord_Lab, Meanings_Lab, Root1ShortMeanings_Lab})
        l->clear();
}

void WordCardPanel::contextMenuEvent(QContextMenuEvent* event) {
    const int x = m_panel->mapFrom(this, event->pos()).x();
    const int width = qMax(1, m_panel->width());
    const int third = x < width / 3 ? 0 : (x < width * 2 / 3 ? 1 : 2);
    Q_EMIT menuRequested(third, event->globalPos());
}
