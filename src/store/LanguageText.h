#pragma once

struct sqlite3;

// Registers on a connection what the word database's text needs of the
// studied language: the collation LANGTEXT (Word, PhoneticSymbol and Lesson
// compare and sort in the language's order, case-insensitively),
// LangStartsWith(text, prefix) (text begins with prefix as that order
// compares), LangMatch(text, pattern) (text matches a pattern of "*" and
// "?" without regard to case, TextCollation::matches) and LCase(text) (lower
// case as the language writes it). The functions give NULL for a NULL
// argument. Registering again for another language replaces them all.
// Returns SQLite's result code.
int registerLanguageText(sqlite3* db, int languageId);
