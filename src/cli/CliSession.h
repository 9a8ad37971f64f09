#pragma once

#include "common/Clock.h"
#include "common/Prompter.h"
#include "settings/AppState.h"
#include "settings/MainSettings.h"
#include "store/WordDataModule.h"

#include <memory>
#include <optional>

struct CliContext;

// The current list a command works on: the list the program opens at start,
// unless --index N, --sort S or --letter L choose another.
struct CliListChoice {
    std::optional<int> index;
    std::optional<int> sort;
    QString letter;

    enum class Take { NotMine, Taken, Bad };
    // Reads the option at args[i] with its value (i then points at the
    // value); NotMine for any other argument, Bad for a missing or
    // non-numeric value.
    Take take(const QStringList& args, int& i);
    // Puts the chosen list index and order into state.
    void applyTo(AppState& state) const;
    // What opens the list: the letter, or the whole source.
    QString source() const;
};

// What a command needs to act as the program would: the data folder, its
// settings (read without writing anything back) and the open word database.
struct CliSession {
    AppState state;
    MainSettings settings;
    std::unique_ptr<WordDataModule> dm;

    // Prints the reason on standard error and returns false when the data
    // folder or its database cannot be used.
    bool open(const CliContext& context);
};

// The clock of a command: the system's, or the day given by --today.
class CliClock final : public Clock {
public:
    // Takes "--today YYYY-MM-DD" at args[i] (i then points at the value);
    // NotMine for any other argument, Bad for a missing or unreadable date.
    CliListChoice::Take take(const QStringList& args, int& i);
    QDate today() const override { return m_today.isValid() ? m_today : m_system.today(); }
    qint64 elapsedMs() const override { return m_system.elapsedMs(); }

private:
    SystemClock m_system;
    QDate m_today;
};

// Messages on standard error as StderrPrompter writes them, each on one line
// (a line break inside the text becomes a blank).
class OneLinePrompter final : public Prompter {
public:
    void information(const QString& caption, const QString& text) override;
    void warning(const QString& caption, const QString& text) override;
    void error(const QString& caption, const QString& text) override;
    bool question(const QString& caption, const QString& text) override;

private:
    StderrPrompter m_out;
};
