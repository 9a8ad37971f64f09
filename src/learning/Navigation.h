#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

// What the position in the current list makes of the word bar and menus.
struct NavigationState {
    QString label;                         // WordIndex_Lab
    bool priorEnabled;                     // Prior_Btn, and "第一个单词"
    bool nextEnabled;                      // Next_Btn, and "最后一个单词"
    bool wordButtonsEnabled;               // WordLevel_Btn, MMyNote_Btn
    bool exportMp3Enabled;                 // menu item "导出为MP3"
    std::array<bool, 3> levelItemsEnabled; // "标记为 已掌握(&A)", "模糊(&B)", "新词(&C)"
};

// position is 1-based, count the list's length; learnLevel the word's level
// ("A", "B", "C" or other). An empty list reads "0 of 0 = 0.00% ".
NavigationState ComputeNavigationState(int position, int count, const QString& learnLevel);

// The jump edit: a whole number of 1 or more is a record number, anything
// else the beginning of a word.
struct JumpTarget {
    bool byNumber;
    int number;
    QString prefix;
};
JumpTarget ParseJump(const QString& text);

// A delay item ("0.5" ... "6.0") in milliseconds: "00" appended, the point
// removed ("2.5" is 2500).
int DelayTextToMs(const QString& text);

// The colour of a learn level (red in the low byte): "A" green, "B" grey,
// "C" and anything else orange.
quint32 LevelColor(const QString& level);
// The star button's cycle: A -> B -> C -> A; a word without level gets B.
QString NextLevel(const QString& level);
// The level group's item of a level (0 A, 1 B, 2 C), -1 for none.
int LevelIndex(const QString& level);
