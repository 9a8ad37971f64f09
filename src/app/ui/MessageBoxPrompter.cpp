#include "app/ui/MessageBoxPrompter.h"

#include <QApplication>
#include <QMessageBox>

namespace {
QWidget* ownerOr(QWidget* owner) {
    return owner ? owner : QApplication::activeWindow();
}
} // namespace

void MessageBoxPrompter::information(const QString& caption, const QString& text) {
    QMessageBox::information(ownerOr(m_owner), caption, text);
}

void MessageBoxPrompter::warning(const QString& caption, const QString& text) {
    QMessageBox::warning(ownerOr(m_owner), caption, text);
}

void MessageBoxPrompter::error(const QString& caption, const QString& text) {
    QMessageBox::critical(ownerOr(m_owner), caption, text);
}

bool MessageBoxPrompter::question(const QString& caption, const QString& text) {
    return QMessageBox::question(ownerOr(m_owner), caption, text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}
