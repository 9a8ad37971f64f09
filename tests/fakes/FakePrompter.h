/*
 * A prompter for tests that stores every call in messages, in call order, and answers each
 * question from the front of answers, falling back to Yes once that list is empty.
 */
#pragma once

#include "common/Prompter.h"

#include <QList>
#include <QString>

// Records every message and answers questions from a script (default: Yes).
class FakePrompter final : public Prompter {
public:
    struct Message {
        QString kind; // "information", "warning", "error", "question"
        QString caption;
        QString text;
    };

    void information(const QString& caption, const QString& text) override {
        messages.append({QStringLiteral("information"), caption, text});
    }
    void warning(const QString& caption, const QString& text) override {
        messages.append({QStringLiteral("warning"), caption, text});
    }
    void error(const QString& caption, const QString& text) override {
        messages.append({QStringLiteral("error"), caption, text});
    }
    bool question(const QString& caption, const QString& text) override {
        messages.append({QStringLiteral("question"), caption, text});
        // Each question uses up one scripted answer; answers = {false} refuses only the next
        // question.
        return answers.isEmpty() ? true : answers.takeFirst();
    }

    QList<Message> messages;
    QList<bool> answers;
};
