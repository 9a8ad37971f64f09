#pragma once

#include <QStringList>

class Database;

// The tables of the word database, their creation and the upgrade of older files.
namespace schema {

// PRAGMA user_version of a database in the current layout. Version 2 compares
// the morpheme columns (Prefix ... Suffix, FactorString, Factor) as words.
constexpr int kVersion = 2;

// Every column of Words, in declaration order.
const QStringList& wordsColumns();
// The 16 system list flags followed by the 4 personal list flags, in list order.
const QStringList& listFlagColumns();

// Creates every table and index in an empty database.
void create(Database& db);
// Brings an existing database to the current layout: adds what is missing and
// keeps every row. Does nothing (writes nothing) for a current database.
// Throws SqlError when the file holds no word table at all.
void upgrade(Database& db);
// Rebuilds the text indexes when they were built with another language's order
// (or another ICU version) than the connection now uses.
void syncCollation(Database& db);

} // namespace schema
