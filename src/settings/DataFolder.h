#pragma once

#include <QString>

// The data folder AppDir: where the settings files, the word database and the
// data folders live. Chosen, in this order, by the --data-dir option, the
// QUORVEL_HOME environment variable, the program's own folder when it holds
// "Quorvel.ini" or "Quorvel.dll" (a portable install), else the per-user data
// folder. The result always ends in "/".
QString ResolveAppDir(const QString& optionDir, const QString& homeVariable,
                      const QString& programDir, const QString& perUserDir);

// The same, from the running program's environment.
QString ResolveAppDir(const QString& optionDir);

// Makes sure appDir exists and can be written. A new data folder (neither
// "Quorvel.ini" nor "Quorvel.dll" in it, whatever the case of the names) is
// seeded from the embedded default data: the demo database, the default
// settings, the help page and the empty data folders. A folder with a
// database gets nothing. A folder with settings but no database is refused
// and left exactly as it is. Returns an empty text on success, else the reason
// in one line.
QString PrepareDataFolder(const QString& appDir);
