#include "export/ExportList.h"

#include "settings/AppState.h"
#include "sound/SoundKey.h"
#include "store/CurrentList.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {

// The recordings of a collection: each folder's file names are listed once
// (by their case-folded names), so that a list of 100 000 words costs a hash
// look-up per word instead of file-system calls for every missing recording.
class RecordingLookup {
public:
    explicit RecordingLookup(const QString& audioDirectory) : m_dir(audioDirectory) {
        if (!m_dir.isEmpty() && !m_dir.endsWith(QLatin1Char('/')))
            m_dir += QLatin1Char('/');
    }

    bool exists(const ExportEntry& e) {
        QString stored = e.waveFileName.trimmed();
        if (stored.size() >= 2) {
            stored.replace(QLatin1Char('\\'), QLatin1Char('/'));
            // A stored name in a folder of its own is rare: asked directly.
            if (stored.contains(QLatin1Char('/')) || stored.contains(QLatin1Char(':')))
                return !ExportRecording(m_dir, e).isEmpty();
            if (!stored.contains(QLatin1Char('.')))
                stored += QStringLiteral(".mp3");
            if (names(QString()).contains(stored.toCaseFolded()))
                return true;
        }
        QString folder =
            e.folderKey.left(e.folderKey.size() > 1 && e.folderKey.at(0).isHighSurrogate() ? 2 : 1);
        QString key = e.soundKey;
        for (QString* text : {&folder, &key})
            text->replace(QLatin1Char('/'), QLatin1Char(' '))
                .replace(QLatin1Char('\\'), QLatin1Char(' '));
        return names(folder).contains((key + QStringLiteral(".mp3")).toCaseFolded());
    }

private:
    // The case-folded names of the files of a subfolder (empty: the folder
    // itself), whatever the case of the subfolder's name.
    const QSet<QString>& names(const QString& subfolder) {
        const QString folded = subfolder.toCaseFolded();
        auto it = m_names.find(folded);
        if (it != m_names.end())
            return *it;
        QSet<QString> files;
        QString path = m_dir;
        if (!subfolder.isEmpty()) {
            if (m_folders.isEmpty() && !m_dir.isEmpty()) {
                for (const QString& name : QDir(m_dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                    m_folders.insert(name.toCaseFolded(), name);
                m_folders.insert(QString(), QString()); // listed
            }
            const QString actual = m_folders.value(folded);
            path = actual.isEmpty() ? QString() : m_dir + actual;
        }
        if (!path.isEmpty()) {
            for (const QString& name : QDir(path).entryList(QDir::Files | QDir::Hidden))
                files.insert(name.toCaseFolded());
        }
        return *m_names.insert(folded, files);
    }

    QString m_dir;
    QHash<QString, QString> m_folders;
    QHash<QString, QSet<QString>> m_names;
};

} // namespace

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
    RecordingLookup recordings(state.JanWord.AudioDirectory);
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
                  if (!onlyRecorded || recordings.exists(e))
                      entries.append(std::move(e));
                  return true;
              });
    return entries;
}
