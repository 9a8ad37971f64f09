#pragma once

#include <QString>

class Database;

// Fills an empty word database from the readable demo sources (tab-separated
// files words.tsv, lessons.tsv, factors.tsv and examples.tsv in sourceDir).
// Throws SqlError naming the file and line of a malformed record.
void loadDemoData(Database& db, const QString& sourceDir);
