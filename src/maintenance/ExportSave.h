#pragma once

#include <QString>
#include <QStringList>

// Saving the export result: the file types of the save dialog, the name a
// type gives, and the bytes written.

// The save dialog's filter, one item a type, in the order of ExportFileType.
QString ExportSaveFilter();
// 1 text, 2 word list, 3 web page, 4 any file: UTF-16 little-endian with the
// mark FF FE, every line ended by CR LF. 5 UTF-8 text: no mark, LF.
enum class ExportFileType { Text = 1, WordList, Html, Any, Utf8Text };
// The type of a filter item (its text, or its 1-based number); Any for an
// unknown one.
ExportFileType ExportFileTypeOfFilter(const QString& filterItem);

// The file name as saved: the type's extension is added unless the name
// already holds it (".txt" anywhere in the name, in any letter case).
QString ExportFileName(const QString& chosen, ExportFileType type);

// The lines of a text as a text area holds them: a final line break ends the
// last line rather than starting an empty one; an empty text has no lines.
QStringList ExportTextLines(const QString& text);
// The file's bytes for the lines of the result.
QByteArray ExportFileBytes(const QStringList& lines, ExportFileType type);

// Writes the file (replacing an existing one only when the whole new file
// has been written). False with the reason in error when it failed; an
// existing file is then as it was.
bool SaveExportFile(const QString& path, const QStringList& lines, ExportFileType type,
                    QString* error);
