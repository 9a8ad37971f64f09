/*
 * Shows prompter messages as QMessageBox dialogs, parented to the owner or else to the window
 * active at that moment. While waiting, each box runs modally and a question returns the user's
 * Yes or No. Otherwise boxes are modeless, each closes and deletes itself, and a question returns
 * false at once.
 */
#include "app/ui/MessageBoxPrompter.h"

#include <QApplication>
#include <QMessageBox>

namespace {
// The active window can itself be null, and then the box has no parent.
QWidget* ownerOr(QWidget* owner) {
    return owner ? owner : QApplication::activeWindow();
}
} // namespace

// Both branches rely on WA_DeleteOnClose to free the box, whether it ran under exec() or was only
// shown.
void MessageBoxPrompter::show(int icon, const QString& caption, const QString& text) {
    auto* box =
        new QMessageBox(QMessageBox::Icon(icon), caption, text, QMessageBox::Ok, ownerOr(m_owner));
    box->setAttribute(Qt::WA_DeleteOnClose);
    if (m_waiting) {
        box->exec();
    } else {
        box->setModal(false);
        box->show();
    }
}

void MessageBoxPrompter::information(const QString& caption, const QString& text) {
    show(QMessageBox::Information, caption, text);
}

void MessageBoxPrompter::warning(const QString& caption, const QString& text) {
    show(QMessageBox::Warning, caption, text);
}

void MessageBoxPrompter::error(const QString& caption, const QString& text) {
    show(QMessageBox::Critical, caption, text);
}

// When not waiting, the question appears as an OK-only box and the answer is No before anyone sees
// it.
bool MessageBoxPrompter::question(const QString& caption, const QString& text) {
    if (!m_waiting) {
        show(QMessageBox::Question, caption, text);
        return false;
    }
    return QMessageBox::question(ownerOr(m_owner), caption, text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}
