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
