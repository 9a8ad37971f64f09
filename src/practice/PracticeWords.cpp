/*
 * Fills the shared word buffers from the rows the current list shows, and keeps beside them each
 * kept entry's row id and word id. Buffers and ids are appended together and removed together, so
 * index i names the same entry in every buffer and in PracticeRows. FillWordBuffers has to run
 * first; DeletePracticeEntry and PracticeSoundPath then work by that index.
 */
#include "practice/PracticeWords.h"

#include "common/FileLookup.h"
#include "common/TextHelpers.h"
#include "settings/AppState.h"
#include "settings/Languages.h"
#include "sound/SoundKey.h"
#include "sound/SpeechFiles.h"
#include "store/CurrentList.h"

#include <QFileInfo>

namespace {
constexpr int kJapanese = 7;

// Takes the field's text view when it holds something, else the field's value converted to a
// string.
QString textOf(const CurrentList::WalkRow& row, int field) {
    const QStringView view = row.text(field);
    return view.isEmpty() ? row.value(field).toString() : view.toString();
}
} // namespace

PracticeRows FillWordBuffers(AppState& state, CurrentList& list, bool withPhonetics) {
    WordBuffers& b = state.Buffers;
    ClearWordBuffers(b);
    PracticeRows rows;
    if (!list.isActive())
        return rows;
    const int count = list.recordCount();
    for (QStringList* buffer :
         {&b.WordBuffer2, &b.WordBuffer3, &b.WordBuffer4, &b.WordBuffer6, &b.WordBuffer7})
        buffer->reserve(count);
    rows.rowId.reserve(count);
    rows.wordId.reserve(count);
    // For the language numbered kJapanese, the recording key is built from the reading rather than
    // from the sound key.
    const bool japanese = state.LanguageId == kJapanese;
    // Read beside the list, never by moving it: the card stays on its word.
    list.walk({QStringLiteral("WordID"), QStringLiteral("Word"), QStringLiteral("NativeMeanings"),
               QStringLiteral("PhoneticSymbol"), QStringLiteral("WaveFileName")},
              [&](const CurrentList::WalkRow& row) {
                  const QString word = TrimBlanks(textOf(row, 1));
                  const QString meaning = TrimBlanks(textOf(row, 2));
                  // A row missing a word or a meaning is skipped before anything is appended, so
                  // every buffer and both id vectors grow in step.
                  if (word.isEmpty() || meaning.isEmpty())
                      return true;
                  const QString key = TrimBlanks(WordSoundKey(word));
                  const QString phonetic = TrimBlanks(textOf(row, 3));
                  QString fileKey = key;
                  if (japanese) {
                      // With no phonetic text the word itself is the reading; the result is made
                      // safe for a file name, any "(...)" part is removed, and it is trimmed.
                      const QString reading = phonetic.isEmpty() ? word : phonetic;
                      fileKey = TrimBlanks(RemoveEnclosed(QLatin1Char('('), QLatin1Char(')'),
                                                          FileNameSafe(reading)));
                  }
                  b.WordBuffer2.append(key);
                  b.WordBuffer6.append(fileKey);
                  b.WordBuffer3.append(meaning);
                  b.WordBuffer4.append(TrimBlanks(textOf(row, 4)));
                  // WordBuffer7 stays empty when phonetics are not asked for, so it can be shorter
                  // than the other buffers.
                  if (withPhonetics)
                      b.WordBuffer7.append(phonetic);
                  rows.rowId.append(row.rowId());
                  // Field 0 is WordID, kept as a 64-bit id for writes back to the row.
                  rows.wordId.append(row.value(0).toLongLong());
                  return true;
              });
    return rows;
}

void DeletePracticeEntry(WordBuffers& buffers, PracticeRows& rows, int i) {
    // The bound is WordBuffer2's size, the buffer every kept entry is appended to.
    if (i < 0 || i >= buffers.WordBuffer2.size())
        return;
    DeleteWordBufferItem(buffers, i);
    // The rows can be shorter than the buffers; they lose an entry only when they hold one at i.
    if (i < rows.rowId.size()) {
        rows.rowId.removeAt(i);
        rows.wordId.removeAt(i);
    }
}

QString PracticeSoundPath(const AppState& state, int i) {
    const WordBuffers& b = state.Buffers;
    if (i < 0 || i >= b.WordBuffer2.size())
        return {};
    const QString& word = b.WordBuffer2.at(i);
    const QString& stored = b.WordBuffer4.value(i);
    // A stored name of one character names no file.
    const QString recording =
        ResolveRecording(state.JanWord.AudioDirectory, stored.size() >= 2 ? stored : QString(),
                         b.WordBuffer6.value(i), word);
    // A resolved recording is used only when it exists as a file.
    if (QFileInfo(recording).isFile())
        return recording;
    QString key = word;
    // Slashes are replaced by spaces so that the word cannot add folder levels to the speech path.
    key.replace(QLatin1Char('/'), QLatin1Char(' ')).replace(QLatin1Char('\\'), QLatin1Char(' '));
    const QString speech = SpeechFileFolder(state.AppDir) + key + QStringLiteral(".mp3");
    const QString found = findFileNoCase(speech);
    // When no file matches whatever the case, the built path is returned anyway.
    return found.isEmpty() ? speech : found;
}
