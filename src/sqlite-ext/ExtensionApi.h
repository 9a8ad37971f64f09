#pragma once

// Included ahead of every source of the loadable extension (the compiler's
// -include): the SQLite calls of the shared store code then go through the
// routines the loading program hands over, not through a SQLite library of
// our own, so the extension works in any program that loads it.
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
