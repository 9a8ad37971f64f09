#pragma once

#include "common/WordBuffers.h"
#include "settings/JanWord.h"

#include <QString>

#include <atomic>

// Shared state of one running program, owned by the application and handed by
// reference to the pages and engines that need it. Names are the program's own.
struct AppState {
    // The data folder, always ending in "/".
    QString AppDir;
    TJanWord JanWord;
    int LanguageId = 0;
    // While false, moving the current list does not refresh the word card.
    bool ScrollDisplayEnabled = false;
    bool FirstShowDone = false;
    // 0 database list, 1 study plan, 2 text file.
    int StyleType = 1;
    // 0 A-Z, 1 Z-A, 2 random, 3 lesson, 4 text-file order.
    int SortStyle = 0;
    int WordListIndex = 0;
    QString WordListName;
    QString WordListFileName;
    QString WordListField = QStringLiteral("IsInCET_4");
    // Shared stop flag of speech-file generation and the MP3 exports. Their
    // work runs on threads of their own and the command line clears it from
    // its Ctrl-C handler, so it is atomic (and lock-free).
    std::atomic<bool> KeepRunning{false};
    int PlanDay = 0;
    WordBuffers Buffers;
};
