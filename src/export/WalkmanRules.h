#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The small rules of the walkman export: how a list is cut into files, how
// the files are named, how the pattern is built and what the lyric files
// begin with.

// Number of files for words at groupSize words a file: the whole ceiling, at
// least 1 (an empty list still reads "分 1 组").
int GroupCount(int words, int groupSize);
// Label8: "共" + words + "个单词，分 " + groups + " 组".
QString GroupSummary(int words, int groupSize);

// The number a group's file names carry: none for one group, then as many
// digits as the count needs (1, 2, 3, then 5 from 1000 groups on).
QString GroupNumberText(int groupCount, int groupNumber);

// The output name as the files are named from it: ".mp3" is added when the
// name does not end in it (whatever the case), so that the lyric file can
// never take the MP3 file's name.
QString Mp3OutputName(const QString& name);
struct GroupFileNames {
    QString mp3;
    QString lrc;
};
// The files of group groupNumber (from 1): only the final ".mp3" of the
// output name gets the number, a folder called "x.mp3" stays as it is.
GroupFileNames GroupFiles(const QString& outputName, int groupCount, int groupNumber);

// The preset patterns of ComboBox1, default "单词-解释".
QStringList PresetPatternItems();
// A preset (or typed) text as a pattern: 单词 A, 拼读 B, 解释 C, and the
// pause of pauseSeconds after every piece when pauses is set
// ("单词-解释", 1: "A1C1").
QString PresetPattern(const QString& preset, bool pauses, int pauseSeconds);

// The letters the spelling piece says, each letter one entry: Dutch "ij"
// and Czech "ch" are one letter (case ignored).
QStringList SpellingLetters(const QString& soundKey, int languageId);

// The first lines of every lyric file, ending with the empty line before
// the program's own line.
struct LrcHeaderInfo {
    QString languageName; // "俄语"
    QString listName;
    QString userName;  // may be empty
    QString voiceName; // the Chinese voice
    QString summary;   // Label8
    QDateTime now;
};
QStringList LrcHeader(const LrcHeaderInfo& info);
// "Quorvel 澜舟 V4.59", the line at time 0 of every file.
QString LrcProgramLine();

// The login name of the user, or empty.
QString LoginName();
