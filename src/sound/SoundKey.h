#pragma once

#include "settings/Languages.h"

#include <QChar>
#include <QString>

// The sound key of a word is the cleaned form under which the speech engine
// speaks it and its recording, speech file and pictures are stored; the folder
// key picks the one-letter subfolder of a recording or picture.

// Language index of Japanese, whose folder key comes from the reading.

// Deletes open ... close spans: while the first `open` comes before the first
// `close`, the characters from the one to the other are deleted.
QString RemoveEnclosed(QChar open, QChar close, const QString& text);
// For each of characters in order: when it occurs after the first character of
// the text, the text becomes the part before it, trimmed of blanks. A
// character in first place is left alone.
QString CutAtFirst(const QString& characters, const QString& text);
// < > ? / \ : * | and the double quote become blanks, the text is trimmed of
// blanks, and an empty result becomes ".". No key can hold a path separator.
QString FileNameSafe(const QString& text);
// The sound key of a word: bracketed parts, alternatives after ― , / \ ☆ and
// 、, full-width bracketed parts and the first ～ go; the rest is made safe
// for a file name.
QString WordSoundKey(const QString& word);
// The folder key of a word: its sound key, or for Japanese the sound key of
// its reading; "." when there is nothing to key on. The recording of a word
// lives in the subfolder named by the first character of the folder key.
QString SoundFolderKey(int languageId, const QString& word, const QString& phoneticSymbol);

// The recording of a word. A stored file name (WaveFileName, relative to
// audioDirectory; ".mp3" is added when it has no extension) is tried first;
// when that file does not exist the recording is audioDirectory + first
// character of the folder key + "/" + sound key + ".mp3". Names are matched
// whatever their case; the path of an existing recording is given as spelled
// on disk, otherwise the key path as built (callers test whether it exists).
//
// Stored names come from imported word lists, so a name that would leave
// audioDirectory (an absolute path, a drive, a ".." part) is not used, and the
// keys are kept from adding folders of their own ("/" and "\" read as blanks).
QString ResolveRecording(const QString& audioDirectory, const QString& waveFileName,
                         const QString& folderKey, const QString& soundKey);
