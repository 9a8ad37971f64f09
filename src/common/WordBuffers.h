#pragma once

#include <QStringList>

// Seven parallel word lists shared by the practice and export windows: entry i
// of every buffer belongs to the same word.
struct WordBuffers {
    QStringList WordBuffer1;
    QStringList WordBuffer2;
    QStringList WordBuffer3;
    QStringList WordBuffer4;
    QStringList WordBuffer5;
    QStringList WordBuffer6;
    QStringList WordBuffer7;
};

// Clears WordBuffer2 to WordBuffer7 (WordBuffer1 is kept).
void ClearWordBuffers(WordBuffers& buffers);
// Deletes entry i from WordBuffer2, 3, 4, 6 and 7 when 0 <= i < count of WordBuffer2.
void DeleteWordBufferItem(WordBuffers& buffers, int i);
