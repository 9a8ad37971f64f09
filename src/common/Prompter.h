#pragma once

#include <QString>

// The program's message boxes. Logic reports to the learner only through this
// interface, so that it can run without windows and be tested with scripted
// answers. Captions and texts are passed exactly as the program shows them.
class Prompter {
public:
    virtual ~Prompter() = default;
    virtual void information(const QString& caption, const QString& text) = 0;
    virtual void warning(const QString& caption, const QString& text) = 0;
    virtual void error(const QString& caption, const QString& text) = 0;
    // Yes/No question; true for Yes.
    virtual bool question(const QString& caption, const QString& text) = 0;
};

// Writes every message to standard error and answers No; used by the command
// line tools, which have nobody to ask.
class StderrPrompter final : public Prompter {
public:
    void information(const QString& caption, const QString& text) override;
    void warning(const QString& caption, const QString& text) override;
    void error(const QString& caption, const QString& text) override;
    bool question(const QString& caption, const QString& text) override;
};
