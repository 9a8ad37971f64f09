#pragma once

#include <QString>

// A synthetic word database of `words` rows, made once in the temp folder and
// kept for later runs (made again when missing). Returns its path.
QString sharedBenchDatabase(int words);
