/*
 * Registers the LANGTEXT collation and the functions LangStartsWith, LangMatch and LCase on a
 * connection, all backed by a single TextCollation built for the language. hold gives each
 * registration its own heap shared_ptr, and SQLite frees each one through release. The
 * TextCollation therefore lives until SQLite has dropped the last of them. Each callback recovers
 * the collation from its user data with collationOf, and it passes text as UTF-16 pointers with
 * lengths in code units.
 */
#include "store/LanguageText.h"

#include "store/TextCollation.h"

#include <sqlite3.h>

#include <memory>
#include <string>

namespace {

using SharedCollation = std::shared_ptr<const TextCollation>;

// Each registration holds its own reference: SQLite frees it when the
// function or collation is replaced or the connection closes.
void* hold(const SharedCollation& collation) {
    // Copying the shared_ptr adds one owner for the registration that receives this holder.
    return new SharedCollation(collation);
}

void release(void* holder) {
    delete static_cast<SharedCollation*>(holder);
}

// The holder points to a shared_ptr, which points to the collation, so it is dereferenced twice.
const TextCollation& collationOf(void* holder) {
    return **static_cast<SharedCollation*>(holder);
}

const char16_t* text16(sqlite3_value* value) {
    return static_cast<const char16_t*>(sqlite3_value_text16(value));
}

// SQLite gives the size in bytes, so halving it yields UTF-16 code units.
int length16(sqlite3_value* value) {
    return sqlite3_value_bytes16(value) / 2;
}

// A NULL anywhere among the arguments makes each of these functions return NULL.
bool anyNull(int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    }
    return false;
}

// SQLite passes the lengths in bytes. They are halved to code units for compare.
int collate(void* context, int lengthA, const void* a, int lengthB, const void* b) {
    return collationOf(context).compare(static_cast<const char16_t*>(a), lengthA / 2,
                                        static_cast<const char16_t*>(b), lengthB / 2);
}

void langStartsWith(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const TextCollation& collation = collationOf(sqlite3_user_data(ctx));
    // The bool result is stored as 1 or 0.
    sqlite3_result_int(ctx, collation.startsWith(text16(argv[0]), length16(argv[0]),
                                                 text16(argv[1]), length16(argv[1])));
}

void destroyPattern(void* pattern) {
    delete static_cast<std::u32string*>(pattern);
}

void langMatch(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const TextCollation& collation = collationOf(sqlite3_user_data(ctx));
    // The pattern is the same for every row of a statement: it is folded
    // once and kept with the statement.
    const auto* kept = static_cast<const std::u32string*>(sqlite3_get_auxdata(ctx, 1));
    // Auxdata slot 1 belongs to argv[1], the pattern. SQLite keeps it only while that argument
    // stays constant, and may drop it at any time, in which case the pattern is folded again
    // below.
    if (kept) {
        sqlite3_result_int(ctx, collation.matchesFolded(text16(argv[0]), length16(argv[0]), *kept));
        return;
    }
    std::u32string pattern = collation.foldPattern(text16(argv[1]), length16(argv[1]));
    sqlite3_result_int(ctx, collation.matchesFolded(text16(argv[0]), length16(argv[0]), pattern));
    // The pattern is stored only after its last use here, since SQLite takes ownership of the heap
    // copy and may free it with destroyPattern straight away.
    sqlite3_set_auxdata(ctx, 1, new std::u32string(std::move(pattern)), destroyPattern);
}

void lcase(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const TextCollation& collation = collationOf(sqlite3_user_data(ctx));
    // The UTF-16 units are used as QChars without any conversion.
    const QString text(reinterpret_cast<const QChar*>(text16(argv[0])), length16(argv[0]));
    const QString lower = collation.toLower(text);
    sqlite3_result_text16(ctx, lower.utf16(), int(lower.size() * 2), SQLITE_TRANSIENT);
}

int addFunction(sqlite3* db, const char* name, int argc, const SharedCollation& collation,
                void (*function)(sqlite3_context*, int, sqlite3_value**)) {
    // Each function gets its own holder and release, so replacing one registration frees only that
    // registration's reference.
    return sqlite3_create_function_v2(db, name, argc, SQLITE_UTF16 | SQLITE_DETERMINISTIC,
                                      hold(collation), function, nullptr, nullptr, release);
}

} // namespace

int registerLanguageText(sqlite3* db, int languageId) {
    const auto collation = std::make_shared<const TextCollation>(languageId);
    void* holder = hold(collation);
    int rc =
        sqlite3_create_collation_v2(db, "LANGTEXT", SQLITE_UTF16_ALIGNED, holder, collate, release);
    // Only the collation's holder is released here. Each function registration below holds its own
    // reference.
    if (rc != SQLITE_OK) {
        // A collation that could not be registered is not freed by SQLite.
        release(holder);
        return rc;
    }
    // Registration stops at the first failure, and whatever was registered before it stays in
    // place.
    rc = addFunction(db, "LangStartsWith", 2, collation, langStartsWith);
    if (rc == SQLITE_OK)
        rc = addFunction(db, "LangMatch", 2, collation, langMatch);
    if (rc == SQLITE_OK)
        rc = addFunction(db, "LCase", 1, collation, lcase);
    return rc;
}
