#pragma once

struct sqlite3;

// Registers on a connection what the word database's text columns need:
// the collation LANGTEXT (Word, PhoneticSymbol and Lesson compare and sort in
// the language's order, case-insensitively) and LangStartsWith(text, prefix)
// (text begins with prefix as that order compares; NULL for a NULL
// argument). Registering again for another language replaces both. Returns
// SQLite's result code.
int registerLanguageText(sqlite3* db, int languageId);
