#pragma once

#include <QString>

class MpegAudioReader;
class Prompter;

// What the program asks of MP3 files by name: playing time, the information
// texts, and counts of the files in the sound folders. Every path is looked
// up whatever the case of its names (the data folder may say "Sound/Blank" or
// "sound/blank"), so the shipped files are found on case-sensitive systems.

// Reads the MP3 file at path with reader. The name is looked up whatever its
// case only when the path does not open as spelled, so a file that exists as
// given costs no look-up at all. Returns Found().
bool ReadMp3File(MpegAudioReader& reader, const QString& path);

// Playing time in milliseconds, rounded half to even; 0 when the file is
// missing, not MPEG audio or not Valid (and saturated at the largest int). An
// unexpected read failure shows path + " 文件不存在或格式错误!   " and gives 0.
int Mp3DurationMs(const QString& path, Prompter& prompter);

// The seven lines of the recording's information box, separated by carriage
// returns; empty unless the file is read and Valid. Read failures as above.
QString Mp3InfoText(const QString& path, Prompter& prompter);

// "32kBPS, 16kHz, Mono": bit rate, rounded sample rate, channel mode; empty
// when the file is not read or not Valid.
QString Mp3ShortInfo(const QString& path);

// The distinct short infos of the first n + 1 MP3 files of a folder, in name
// order, joined by "-", so that a folder of one format gives one text.
QString DistinctMp3Infos(const QString& folder, int n);

// Number of "*.mp3" files in a folder.
int CountMp3Files(const QString& folder);

// Number of pause files "Sound/blank/blank*.mp3" under the data folder appDir
// (which ends in "/").
int CountBlankFiles(const QString& appDir);

// The letters that a spelling folder has a file for, in name order: every
// one-character file name (lower case), and "@" for "ij" and "ch".
QString SpellLetters(const QString& folder);
