#pragma once

#include "common/Prompter.h"

class QWidget;

// The program's message boxes on screen, owned by the active window.
class MessageBoxPrompter final : public Prompter {
public:
    explicit MessageBoxPrompter(QWidget* owner = nullptr) : m_owner(owner) {}
    void information(const QString& caption, const QString& text) override;
    void warning(const QString& caption, const QString& text) override;
    void error(const QString& caption, const QString& text) override;
    bool question(const QString& caption, const QString& text) override;

    // A run driven by a script (--exit-after) must never hang on a box:
    // boxes are then shown without waiting for anyone, and questions are
    // answered No.
    void setWaiting(bool waiting) { m_waiting = waiting; }
    bool waiting() const { return m_waiting; }

private:
    void show(int icon, const QString& caption, const QString& text);

    QWidget* m_owner;
    bool m_waiting = true;
};
