#pragma once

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
