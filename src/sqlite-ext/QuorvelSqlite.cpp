// libquorvelsql: the word database's text order and functions for any program
// that loads SQLite extensions, so that a learner can query, sort and update
// the words with the sqlite3 shell:
//
//     sqlite3 Quorvel.dll
//     .load <folder>/libquorvelsql
//
// It registers what the program registers on every connection: the collation
// LANGTEXT of the Word, PhoneticSymbol and Lesson columns, in the order of
// the language the database's indexes were built with (so that lookups and
// updates agree with those indexes), the Access functions and LangStartsWith.
#include "store/JetFunctions.h"
#include "store/LanguageText.h"
#include "store/TextCollation.h"

#include <QByteArray>

SQLITE_EXTENSION_INIT1

#if defined(_WIN32)
#define QUORVEL_SQLITE_EXPORT __declspec(dllexport)
#else
#define QUORVEL_SQLITE_EXPORT __attribute__((visibility("default")))
#endif

namespace {

constexpr int kRussian = 0;
constexpr int kLanguageCount = 32;

// The language whose order the text indexes were last built with: the
// program records it as "<locale>/<ICU collator version>" whenever it
// rebuilds them. A file without the record (made by an older program, or not
// a word database) gets the program's default, Russian.
int indexedLanguage(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "select Value from QuorvelMeta where Key = 'Collation'", -1,
                           &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return kRussian;
    }
    QByteArray locale;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        if (value) {
            locale = value;
            const qsizetype slash = locale.indexOf('/');
            if (slash >= 0)
                locale.truncate(slash);
        }
    }
    sqlite3_finalize(statement);
    for (int id = 0; id < kLanguageCount; ++id) {
        if (locale == TextCollation::localeFor(id))
            return id;
    }
    return kRussian;
}

} // namespace

extern "C" QUORVEL_SQLITE_EXPORT int sqlite3_quorvelsql_init(sqlite3* db, char** errorMessage,
                                                             const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    const int languageId = indexedLanguage(db);

    const int rc = registerLanguageText(db, languageId);
    if (rc != SQLITE_OK) {
        *errorMessage = sqlite3_mprintf("quorvelsql: %s", sqlite3_errmsg(db));
        return rc;
    }
    registerJetFunctions(db);
    return SQLITE_OK;
}
