#pragma once

#include <QString>

class QTextEdit;
class QWidget;

// Makes the whole text of editor black with no style, then colours every
// occurrence of word red (RGB 255, 0, 0): case-insensitive, not whole-word,
// each search starting after the end of the previous find. The caret ends at
// position 0. An empty word only resets the colours.
void HighlightOccurrences(QTextEdit* editor, const QString& word);

// The folder picker: "请选择一个目录", folders only, opened on start. The chosen
// folder, or empty when cancelled. Owned by parent, or by the active window
// when parent is null.
QString BrowseForFolder(QWidget* parent, const QString& start);
