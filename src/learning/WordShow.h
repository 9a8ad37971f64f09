#pragma once

#include <QString>

#include <functional>

class CurrentList;
class Dataset;
struct AppState;

// Copies the current row of the list into JanWord, each field trimmed, with
// the word's sound key and folder key. The recorded meaning's file name is
// taken only while real-voice meaning reading is on.
void FillJanWord(const CurrentList& list, AppState& state, bool withMeanFile);

// A word of the root page: Word, WaveFileName, PhoneticSymbol, LearnLevel,
// both roots and both meanings (its statement has no part of speech, so
// WordSex keeps its value), with the sound keys.
void FillJanWordFromRootWord(const Dataset& rootWords, AppState& state);
// A row of the search results or the same-root list, shown without becoming
// the current word; a null column gives the empty text.
void FillJanWordFromFoundWord(const Dataset& found, AppState& state);

// Counts one more showing of the current word: edit, ShowCount + 1, post.
// A failure is cancelled without a word.
void CountShowing(CurrentList& list);

// Stores a learn level ("A", "B" or "C") for the current word and in
// JanWord. False (and the edit cancelled) when it could not be stored or
// the list is empty.
bool SetWordLevel(CurrentList& list, AppState& state, const QString& level);
