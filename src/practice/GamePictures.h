#pragma once

#include <QString>
#include <QStringList>

class RandomSource;

// The games' pictures in the data folder's "Pic1": backgrounds ("*.JPG")
// and card pictures ("*.bmp"), found whatever the case of folder, name and
// extension.

// Full paths of the files in appDir's "Pic1" whose extension is suffix
// (".jpg", ".bmp"; any case) and whose name is longer than two characters,
// in name order. Empty when the folder is missing.
QStringList GamePictures(const QString& appDir, const QString& suffix);

// One of pictures drawn with random: among all but the last listed, or the
// only one when there is one (the windows' choice since the first version);
// with allButLast false among all. Empty for no pictures.
QString ChoosePicture(const QStringList& pictures, RandomSource& random, bool allButLast);
