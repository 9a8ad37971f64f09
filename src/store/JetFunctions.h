#pragma once

#include <QString>

struct sqlite3;

// Registers IIf, IsNull, InStr, Len, Trim, Int and Rnd on a connection, with
// the meaning they have in the Access database engine, so that the program's
// statements run unchanged. LCase lower-cases as the studied language does
// and comes with the language's text functions (registerLanguageText).
void registerJetFunctions(sqlite3* db);

// Rewrites the few spellings of the Access dialect that SQLite reads
// differently: IsNull(x) is a postfix operator there, so calls become
// JetIsNull(x). Text in quotes and brackets is left as it is.
QString translateJetSql(const QString& sql);
