#include "store/LanguageText.h"

#include "store/TextCollation.h"

#include <sqlite3.h>

namespace {

int collate(void* context, int lengthA, const void* a, int lengthB, const void* b) {
    const auto* collation = static_cast<const TextCollation*>(context);
    return collation->compare(static_cast<const char16_t*>(a), lengthA / 2,
                              static_cast<const char16_t*>(b), lengthB / 2);
}

void destroyCollation(void* context) {
    delete static_cast<TextCollation*>(context);
}

void langStartsWith(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto* collation = static_cast<const TextCollation*>(sqlite3_user_data(ctx));
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(argv[0]));
    const int textLength = sqlite3_value_bytes16(argv[0]) / 2;
    const auto* prefix = static_cast<const char16_t*>(sqlite3_value_text16(argv[1]));
    const int prefixLength = sqlite3_value_bytes16(argv[1]) / 2;
    sqlite3_result_int(ctx, collation->startsWith(text, textLength, prefix, prefixLength));
}

} // namespace

int registerLanguageText(sqlite3* db, int languageId) {
    // SQLite owns each collator from here and frees it when it is replaced
    // or the connection closes.
    const int rc =
        sqlite3_create_collation_v2(db, "LANGTEXT", SQLITE_UTF16_ALIGNED,
                                    new TextCollation(languageId), collate, destroyCollation);
    if (rc != SQLITE_OK)
        return rc;
    return sqlite3_create_function_v2(db, "LangStartsWith", 2, SQLITE_UTF16 | SQLITE_DETERMINISTIC,
                                      new TextCollation(languageId), langStartsWith, nullptr,
                                      nullptr, destroyCollation);
}
