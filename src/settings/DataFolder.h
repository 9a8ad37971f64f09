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

// Makes sure appDir exists and can be written; a folder without a database
// gets every default data file it lacks (the demo database, the default
// settings) from the embedded default data. Returns an empty text on success, else the reason.
QString PrepareDataFolder(const QString& appDir);
