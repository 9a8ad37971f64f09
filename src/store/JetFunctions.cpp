/*
 * Adds SQLite scalar functions that behave as the Access database engine's IIf, IsNull, InStr,
 * Len, Trim, Int and Rnd do, and a rewriter for statement text. argText and resultText carry text
 * between SQLite's UTF-16 values and QString, and every function reads its arguments through them
 * or through SQLite's typed getters. translateJetSql turns IsNull calls into JetIsNull, which only
 * works once registerJetFunctions has been run on the connection that prepares the statement. Rnd
 * keeps its sequence in one heap RndState per connection, which both of its arities reach through
 * their user data.
 */
#include "store/JetFunctions.h"

#include <QString>

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// The byte count is halved to give UTF-16 units. A null text pointer, as SQLite returns for a NULL
// value, gives an empty QString.
QString argText(sqlite3_value* v) {
    const void* data = sqlite3_value_text16(v);
    const int bytes = sqlite3_value_bytes16(v);
    return data ? QString(reinterpret_cast<const QChar*>(data), bytes / 2) : QString();
}

void resultText(sqlite3_context* ctx, const QString& s) {
    // SQLITE_TRANSIENT makes SQLite copy the text, because s's buffer may be gone once this
    // returns.
    sqlite3_result_text16(ctx, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
}

// Numbers are true when non-zero. Text and anything else is trimmed, then taken as true when it
// reads "true" in any case, or when it parses to a non-zero number. So " 2 " is true, while "0"
// and "yes" are false.
bool isTrue(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return false;
    case SQLITE_INTEGER:
        return sqlite3_value_int64(v) != 0;
    case SQLITE_FLOAT:
        return sqlite3_value_double(v) != 0.0;
    default: {
        const QString s = argText(v).trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        bool ok = false;
        const double d = s.toDouble(&ok);
        return ok && d != 0.0;
    }
    }
}

// IIf(condition, whenTrue, whenFalse)
void iifFunc(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // The chosen argument's value is passed on with its own type. SQLite has already evaluated
    // both branches before the call.
    sqlite3_result_value(ctx, isTrue(argv[0]) ? argv[1] : argv[2]);
}

void isNullFunc(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Gives 1 or 0 and never NULL, so JetIsNull(NULL) is 1.
    sqlite3_result_int(ctx, sqlite3_value_type(argv[0]) == SQLITE_NULL ? 1 : 0);
}

// InStr([start, ]text, sought[, compare]): 1-based position, 0 when absent;
// compares without regard to case unless compare is 0 (binary).
void inStrFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // With three or four arguments the first one is start, and first shifts text and sought to the
    // next two slots. With two arguments the search starts at 1.
    int first = 0;
    qint64 start = 1;
    if (argc >= 3) {
        if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
        start = sqlite3_value_int64(argv[0]);
        first = 1;
    }
    // The check runs on the two-argument default too, which always passes. A start of 0 or below
    // is an error, not NULL.
    if (start < 1) {
        sqlite3_result_error(ctx, "InStr: start must be 1 or more", -1);
        return;
    }
    if (sqlite3_value_type(argv[first]) == SQLITE_NULL ||
        sqlite3_value_type(argv[first + 1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // Only a compare argument that reads as 0 switches to case-sensitive matching. A missing
    // compare, or any other value, keeps the match case-insensitive.
    Qt::CaseSensitivity cs = Qt::CaseInsensitive;
    if (argc == 4 && sqlite3_value_int(argv[3]) == 0)
        cs = Qt::CaseSensitive;
    const QString text = argText(argv[first]);
    const QString sought = argText(argv[first + 1]);
    // A start past the end gives 0 without searching. For example, InStr(4, "abc", "c") is 0.
    if (start > text.size()) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    // The search takes a 0-based offset and the result is 1-based. For example, InStr(2, "banana",
    // "an") searches from offset 1, finds offset 1 and returns 2. An empty sought text returns
    // start.
    const qsizetype at = text.indexOf(sought, start - 1, cs);
    sqlite3_result_int64(ctx, at < 0 ? 0 : at + 1);
}

// Length in UTF-16 units, as the program counts characters.
void lenFunc(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // A character outside the Basic Multilingual Plane counts as 2.
    sqlite3_result_int64(ctx, argText(argv[0]).size());
}

// Trim removes blanks only (not tabs or line breaks).
void trimFunc(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = argText(argv[0]);
    qsizetype b = 0;
    qsizetype e = s.size();
    // Only U+0020 is skipped, from the front and then from the back.
    while (b < e && s.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && s.at(e - 1) == QLatin1Char(' '))
        --e;
    // A text of blanks only ends with b equal to e, which gives an empty string.
    resultText(ctx, s.mid(b, e - b));
}

// Int rounds down (Int(-2.5) is -3).
void intFunc(sqlite3_context* ctx, int, sqlite3_value** argv) {
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(ctx);
        return;
    case SQLITE_INTEGER:
        // Integers are already whole and pass unchanged.
        sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
        return;
    default: {
        bool ok = true;
        double d = 0;
        if (sqlite3_value_type(argv[0]) == SQLITE_FLOAT)
            d = sqlite3_value_double(argv[0]);
        else
            d = argText(argv[0]).trimmed().toDouble(&ok);
        // Text that does not parse as a number raises an SQL error instead of giving NULL or 0.
        if (!ok) {
            sqlite3_result_error(ctx, "Int: argument is not a number", -1);
            return;
        }
        const double f = std::floor(d);
        // A floored value within about ±9.2e18 fits a 64-bit integer and is returned as one. A
        // value outside that range stays a double.
        if (f >= -9.2e18 && f <= 9.2e18)
            sqlite3_result_int64(ctx, qint64(f));
        else
            sqlite3_result_double(ctx, f);
    }
    }
}

// The Basic random generator: a 24-bit linear congruential sequence. Rnd(x):
// x > 0 or no argument gives the next number, 0 the last one again, x < 0 the
// same number for the same x every time. Results lie in [0, 1).
struct RndState {
    // Every update masks the seed to 24 bits, and the result is the seed divided by 2^24.
    std::uint32_t seed = 0x50000;
};

void rndFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // The same RndState serves both Rnd arities on this connection.
    auto* state = static_cast<RndState*>(sqlite3_user_data(ctx));
    double x = 1.0;
    // A missing or NULL argument acts like a positive one and advances the sequence.
    if (argc == 1 && sqlite3_value_type(argv[0]) != SQLITE_NULL)
        x = sqlite3_value_double(argv[0]);
    // A negative x reseeds from the bit pattern of x as a float, and the step below then runs. The
    // same x therefore always gives the same result.
    if (x < 0) {
        const float f = float(x);
        std::uint32_t bits = 0;
        static_assert(sizeof bits == sizeof f);
        std::memcpy(&bits, &f, sizeof bits);
        state->seed = (bits + (bits >> 24)) & 0xFFFFFF;
    }
    // Only x equal to 0 skips the step, which repeats the previous result.
    if (x != 0)
        state->seed = (state->seed * 1140671485u + 12820163u) & 0xFFFFFF;
    // Seeds from 0 to 2^24 − 1, divided by 16777216, fall in [0, 1).
    sqlite3_result_double(ctx, double(state->seed) / 16777216.0);
}

void destroyRnd(void* p) {
    delete static_cast<RndState*>(p);
}

// SQLITE_UTF16 makes SQLite prefer to hand arguments over in UTF-16, which argText reads directly.
// SQLITE_DETERMINISTIC lets SQLite reuse a result for equal inputs within a statement.
void addFunction(sqlite3* db, const char* name, int argc,
                 void (*fn)(sqlite3_context*, int, sqlite3_value**), bool deterministic = true) {
    const int flags = SQLITE_UTF16 | (deterministic ? SQLITE_DETERMINISTIC : 0);
    sqlite3_create_function_v2(db, name, argc, flags, nullptr, fn, nullptr, nullptr, nullptr);
}

} // namespace

// Copies sql one character or one word at a time. Text from a quote or '[' up to its closing
// character is copied as it is, and an unterminated one runs to the end. Whole words are compared,
// so "MyIsNull" stays unchanged. For example, "IsNull (a) or t.IsNull(b)" becomes "JetIsNull (a)
// or t.IsNull(b)".
QString translateJetSql(const QString& sql) {
    static const QLatin1String kIsNull("isnull");
    QString out;
    out.reserve(sql.size() + 8);
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            qsizetype j = i + 1;
            while (j < n && sql.at(j) != close)
                ++j;
            // qMin keeps the copy within sql when no closing character was found.
            out += QStringView(sql).mid(i, qMin(j + 1, n) - i);
            i = j + 1;
            continue;
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            qsizetype j = i;
            // The word includes the digits and underscores that follow, so only a whole identifier
            // can match "isnull".
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_')))
                ++j;
            const QStringView word = QStringView(sql).mid(i, j - i);
            qsizetype k = j;
            while (k < n && sql.at(k).isSpace())
                ++k;
            // Spaces between the name and "(" are allowed. A name that follows '.' is left as it
            // is.
            if (word.compare(kIsNull, Qt::CaseInsensitive) == 0 && k < n &&
                sql.at(k) == QLatin1Char('(') && (i == 0 || sql.at(i - 1) != QLatin1Char('.')))
                out += QLatin1String("JetIsNull");
            else
                out += word;
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

void registerJetFunctions(sqlite3* db) {
    addFunction(db, "IIf", 3, iifFunc);
    addFunction(db, "JetIsNull", 1, isNullFunc);
    // Each arity of InStr is registered separately, for two, three and four arguments, and all of
    // them share inStrFunc.
    for (int n = 2; n <= 4; ++n)
        addFunction(db, "InStr", n, inStrFunc);
    addFunction(db, "Len", 1, lenFunc);
    addFunction(db, "Trim", 1, trimFunc);
    addFunction(db, "Int", 1, intFunc);
    // One generator per connection, shared by both arities; the first
    // registration owns it and frees it when the connection closes.
    auto* rnd = new RndState;
    // Rnd is registered without SQLITE_DETERMINISTIC, because each call may give a different
    // number.
    sqlite3_create_function_v2(db, "Rnd", 0, SQLITE_UTF16, rnd, rndFunc, nullptr, nullptr,
                               destroyRnd);
    sqlite3_create_function_v2(db, "Rnd", 1, SQLITE_UTF16, rnd, rndFunc, nullptr, nullptr, nullptr);
}
