#pragma once

#include "settings/AppState.h"
#include "settings/MainSettings.h"
#include "store/WordDataModule.h"

#include <memory>

struct CliContext;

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
