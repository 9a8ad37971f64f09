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

// The files shipped with the program: the tree embedded in it (the demo
// database, the default settings, the meaning rules, the help page, the
// sounds), under ":/defaultdata".
QString ShippedDataRoot();

// Makes sure appDir exists and can be written. A new data folder (neither
// "Quorvel.ini" nor "Quorvel.dll" in it, whatever the case of the names) is
// seeded with every file of the shipped tree under shippedRoot and gets the
// empty data folders. A folder with a database gets nothing here. A folder
// with settings but no database is refused and left exactly as it is.
// Returns an empty text on success, else the reason in one line.
QString PrepareDataFolder(const QString& appDir, const QString& shippedRoot = ShippedDataRoot());

// For a data folder in use, once its database has opened: copies in every
// shipped file it lacks (a sound or a rules file a newer version brings).
// What the folder has is never replaced, whatever the case of its names: a
// folder with "sound/blank/blank0.mp3" keeps it and is not given
// "Sound/blank/Blank0.mp3", and a missing file goes into the folder as the
// learner spells it ("sound/blank/Blank1.mp3"). The database and the settings
// file are never copied. A file that cannot be written is left for the next
// start. Returns the shipped names of the files copied.
QStringList AddMissingShippedFiles(const QString& appDir,
                                   const QString& shippedRoot = ShippedDataRoot());
