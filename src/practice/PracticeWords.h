#pragma once

#include <QString>
#include <QVector>

class CurrentList;
struct AppState;
struct WordBuffers;

// The words a practice window takes from the current list. The buffers hold
// per entry:
//   WordBuffer2  the word's sound key, trimmed
//   WordBuffer6  the key its recording is filed under: for Japanese the
//                reading made safe for a file name with "(...)" removed, for
//                every other language the word
//   WordBuffer3  the Chinese meaning, trimmed
//   WordBuffer4  the stored recording name (WaveFileName), trimmed
//   WordBuffer7  the phonetic text, trimmed (only when asked for)
// Beside them the games keep each entry's row, so that what they write goes
// to the row that was asked and nowhere else.
struct PracticeRows {
    QVector<qint64> rowId;
    QVector<qint64> wordId;
    int size() const { return int(rowId.size()); }
};

// Empties the buffers and fills them with the rows the current list shows,
// in its order (a re-sort of the grid and the level filter included); a row
// without a word or without a meaning is left out. The list does not move:
// the card, its position and ScrollDisplayEnabled stay as they are. Throws
// SqlError when the rows cannot be read.
PracticeRows FillWordBuffers(AppState& state, CurrentList& list, bool withPhonetics);

// Removes entry i from the buffers and the rows (nothing when i is outside).
void DeletePracticeEntry(WordBuffers& buffers, PracticeRows& rows, int i);

// The recording of entry i: the stored name inside the audio folder (".mp3"
// added when it has no extension; a name that would leave the folder is not
// used), else AudioDirectory + first character of WordBuffer6 + "/" + word +
// ".mp3", else the speech file "ttsAudio/" + word + ".mp3" of the data
// folder. Names are found whatever their case; when none exists the last
// path is given as built.
QString PracticeSoundPath(const AppState& state, int i);
