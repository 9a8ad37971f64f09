#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>

class QWidget;
class WordCardPanel;

// The title card of a lesson video: the studied language and the program's
// name on the word line, the list's name on the meaning line and the date
// of the recording on the root line.
void ShowTitleCard(WordCardPanel& card, const QString& languageName, const QString& listName,
                   const QDateTime& when);
// The card's lines, colours and options as they were before the title card.
void EndTitleCard(WordCardPanel& card);

// One frame of the card: the widget renders itself (on the GUI thread), so
// windows over it, moves and the desktop's rules do not matter. With
// drawPointer, the arrow is drawn where the mouse is over the card. The
// image has the grab's device pixels.
QImage GrabCard(QWidget* card, bool drawPointer);
// The arrow pointer drawn with its tip at tip.
void DrawArrowPointer(QImage& image, QPoint tip);
