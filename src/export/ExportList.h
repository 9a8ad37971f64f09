#pragma once

#include <QList>
#include <QString>

#include <atomic>
#include <functional>

class CurrentList;
struct AppState;

// One word as the exports take it from the current list.
struct ExportEntry {
    QString soundKey;  // WordSoundKey of Word
    QString folderKey; // the subfolder key of its recording
    QString meanings;  // NativeMeanings as stored
    QString waveFileName;
    QString meanFileName;
    QString word; // trimmed Word
};
using ExportList = QList<ExportEntry>;

// The recording of a word in audioDirectory, as spelled on disk, or empty:
// the stored WaveFileName when it has at least two characters, then the
// folder key's subfolder and the sound key.
QString ExportRecording(const QString& audioDirectory, const ExportEntry& entry);

// Every word of the current list in its order (onlyRecorded: only the words
// whose recording exists). The list is walked with the card's refresh off
// and left where it was. Stops early, with what it has, when keepRunning is
// cleared; onWord(i) is told before each row. Throws SqlError.
ExportList CollectExportList(CurrentList& list, AppState& state, bool onlyRecorded,
                             const std::atomic<bool>* keepRunning = nullptr,
                             const std::function<void(int)>& onWord = {});
