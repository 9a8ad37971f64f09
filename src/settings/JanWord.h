#pragma once

#include <QString>

// The one shared run-time record of the learning window: data folders, the
// phonetic brackets, the current word's fields and the four parts of the
// current list's statement. Field names and order are the program's own.
struct TJanWord {
    QString VideoDirectory;
    QString AudioDirectory;
    QString ImageDirectory;
    QString MeanDirectory;
    QString WaveFileName;
    QString MeanFileName;
    QString WordSoundKey;
    QString SoundFolderKey;
    QString Alphabet;
    QString BracketStr1 = QStringLiteral("[");
    QString BracketStr2 = QStringLiteral("]");
    QString Word;
    // The row of Words the card shows (-1 for none): a word can be spelt the
    // same in several rows, and what is done to "this word" is done to this row.
    qint64 RowId = -1;
    QString WordSex;
    QString PhoneticSymbol;
    QString NativeMeanings;
    QString EnglishMeanings;
    QString LearnLevel;
    QString Root;
    QString Root_;
    int AutoScrollGooglePage = 1;
    bool ShowTipAtStartUp = true;
    QString TextList = QStringLiteral("0");
    QString ListCondition;
    QString LastWordSetCondition = QStringLiteral(" ");
    QString LetterCondition = QStringLiteral(" ");
    QString OrderClause;
};
