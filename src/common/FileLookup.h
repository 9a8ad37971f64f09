#pragma once

#include <QString>

// File look-ups whatever the case of the name. The data folders come from
// Windows, where "Sound" and "sound" or ".jpg" and ".JPG" are the same name;
// here each part of the path that does not exist as spelled is matched
// against its folder's entries ignoring case. When the path exists exactly as
// given, the look-up costs one stat.
//
// Several entries that differ only in case: the exact spelling wins, otherwise
// the first in code-point order, so the answer does not depend on the order in
// which the file system lists a folder.

// The existing spelling of a file (not a folder) at path, or empty.
QString findFileNoCase(const QString& path);
// The existing spelling of a folder at path, or empty.
QString findDirNoCase(const QString& path);
// True when findFileNoCase finds a file.
bool fileExistsNoCase(const QString& path);
