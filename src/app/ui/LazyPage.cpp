/*
 * Builds the real page through the factory on first show or first page() call, adds it without
 * margins to the holder's layout and emits built once.
 */
#include "app/ui/LazyPage.h"

#include <QVBoxLayout>

LazyPage::LazyPage(const QString& name, Factory make, QWidget* parent)
    : QWidget(parent), m_make(std::move(make)) {
    setObjectName(name + QStringLiteral("_Holder"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

QWidget* LazyPage::page() {
    if (!m_page) {
        m_page = m_make(this);
        layout()->addWidget(m_page);
        Q_EMIT built(m_page);
    }
    return m_page;
}

void LazyPage::showEvent(QShowEvent* event) {
    page();
    QWidget::showEvent(event);
}
