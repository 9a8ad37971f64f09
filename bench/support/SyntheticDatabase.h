#pragma once

#include <QString>
#include <QtGlobal>

// Writes a word database of wordCount rows to path (replacing any file there),
// in the program's own layout and UTF-16 text, the way quorvel-mkdb makes the
// demo database. The words are made up but look Russian: syllables of Cyrillic
// letters in lower case with the usual endings of each part of speech, a few
// capitalised names, some with "ё", stress positions, Chinese and English
// meanings, morphemes and morpheme groups for a share, learn levels, show
// counts, frequency levels, list memberships and about 1% lesson rows after the
// words. The same seed gives the same file. Throws SqlError when the file
// cannot be written.
void makeSyntheticDatabase(const QString& path, int wordCount, quint32 seed = 1);
