#include "export/ExportList.h"

#include "settings/AppState.h"
#include "sound/SoundKey.h"
#include "store/CurrentList.h"

#include <QFileInfo>

QString ExportRecording(const QString& audioDirectory, const ExportEntry& entry) {
    const QString stored =
        entry.waveFileName.trimmed().size() >= 2 ? entry.waveFileName : QString();
    const QString path = ResolveRecording(audioDirectory, stored, entry.folderKey, entry.soundKey);
    return QFileInfo(path).isFile() ? path : QString();
}

ExportList CollectExportList(CurrentList& list, AppState& state, bool onlyRecorded,
                             const std::atomic<bool>* keepRunning,
                             const std::function<void(int)>& onWord) {
    ExportList entries;
    if (!list.isActive())
        return entries;
    // The walk does not move the list; the card stays as it is all the same
    // should anything move it meanwhile.
    struct Restore {
        bool& flag;
        bool was;
        ~Restore() { flag = was; }
    } restore{state.ScrollDisplayEnabled, state.ScrollDisplayEnabled};
    state.ScrollDisplayEnabled = false;
    const QString audio = state.JanWord.AudioDirectory;
    const int language = state.LanguageId;
    list.walk({QStringLiteral("Word"), QStringLiteral("PhoneticSymbol"),
               QStringLiteral("NativeMeanings"), QStringLiteral("WaveFileName"),
               QStringLiteral("MeanFileName")},
              [&](const CurrentList::WalkRow& row) {
                  if (keepRunning && !keepRunning->load())
                      return false;
                  if (onWord)
                      onWord(row.row());
                  ExportEntry e;
                  e.word = row.value(0).toString().trimmed();
                  e.soundKey = WordSoundKey(e.word);
                  e.folderKey = SoundFolderKey(language, e.word, row.value(1).toString());
                  e.meanings = row.value(2).toString();
                  e.waveFileName = row.value(3).toString();
                  e.meanFileName = row.value(4).toString();
                  if (!onlyRecorded || !ExportRecording(audio, e).isEmpty())
                      entries.append(std::move(e));
                  return true;
              });
    return entries;
}
