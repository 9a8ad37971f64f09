/*
 * Table-driven Qt tests for the pieces of SQL text built for the word list: list and order
 * conditions chosen by index and style, a letter's range condition, a root condition built from a
 * flag string, the assembled select statement, and the check of a stored filter condition. Most
 * tests compare the built text exactly with an expected string, so blanks count. QtTest runs each
 * test slot once for every row of its _data slot. One test instead parses the bounds back out of a
 * letter condition and uses ICU collators for the language's locale to check that words starting
 * with the letter sort inside that half-open range.
 */
#include "settings/Languages.h"
#include "store/ListStatements.h"
#include "store/TextCollation.h"

#include <QRegularExpression>
#include <QtTest>

#include <unicode/ucol.h>

#include <memory>

// QtTest calls each X_data slot to fill a table, then runs the slot X once per row, reading the
// row's columns with QFETCH.
class TestListStatements : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listCondition_data();
    void listCondition();
    void orderClause_data();
    void orderClause();
    void letterCondition_data();
    void letterCondition();
    void everyWordOfTheLetterIsInItsRange_data();
    void everyWordOfTheLetterIsInItsRange();
    void rootListCondition_data();
    void rootListCondition();
    void statementLines();
    void lastWordSetCondition_data();
    void lastWordSetCondition();
};

void TestListStatements::listCondition_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    // The comparison is exact, so the doubled blank after GMAT in row 3 and the blanks around
    // every condition must match exactly.
    QTest::newRow("0") << 0 << " IsInCet_4 = True ";
    QTest::newRow("3 has two blanks") << 3 << " IsInGMAT  = True ";
    QTest::newRow("9") << 9 << " IsInSAT5000Words = True ";
    QTest::newRow("15") << 15 << " IsInNCE_4 = True ";
    QTest::newRow("16 every word") << 16 << " 1 = 1 ";
    QTest::newRow("17") << 17 << " IsInUserList1 = True ";
    QTest::newRow("20") << 20 << " IsInUserList4 = True ";
    QTest::newRow("22 text file") << 22 << " IsText = True ";
    // Index 16 gives an always-true condition and -1 an always-false one. Indexes with no case,
    // such as 21 and 99, return the fallback text that was passed in, unchanged.
    QTest::newRow("-1 no word") << -1 << " 1 = 2 ";
    QTest::newRow("21 keeps") << 21 << "KEPT";
    QTest::newRow("99 keeps") << 99 << "KEPT";
}

void TestListStatements::listCondition() {
    QFETCH(int, index);
    QFETCH(QString, expected);
    // The second argument is the fallback, and the KEPT rows show that it comes back verbatim.
    QCOMPARE(BuildListCondition(index, QStringLiteral("KEPT")), expected);
}

void TestListStatements::orderClause_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("expected");
    QTest::newRow("0") << 0 << 0 << " and IsLesson=False order by word";
    // With language 7 and style 0 the list is ordered by PhoneticSymbol instead of word.
    QTest::newRow("0 Japanese") << 0 << 7 << " and IsLesson=False Order by PhoneticSymbol ";
    QTest::newRow("1") << 1 << 0 << " and IsLesson=False order by word DESC";
    QTest::newRow("2") << 2 << 0 << " and IsLesson=False order by RandomNo";
    QTest::newRow("3") << 3 << 0 << " and IsLesson=True order by Lesson";
    // Style 4 has no IsLesson filter at all, while style 3 keeps only lesson rows and orders them
    // by Lesson.
    QTest::newRow("4") << 4 << 0 << " order by SortNo";
    QTest::newRow("5 keeps") << 5 << 0 << "KEPT";
}

void TestListStatements::orderClause() {
    QFETCH(int, style);
    QFETCH(int, language);
    QFETCH(QString, expected);
    QCOMPARE(BuildOrderClause(style, language, QStringLiteral("KEPT")), expected);
}

void TestListStatements::letterCondition_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("expected");
    // A letter's range runs from the letter up to, but not including, the next letter of its
    // alphabet line: Б gives [Б, В).
    QTest::newRow("Б") << "Б" << 0 << " and word >= 'Б' and word < 'В'";
    // The last letter has no next letter, so a repeated letter closes its range: ЯЯ for Russian
    // and ZZZ for English.
    QTest::newRow("Я last with sentinel") << "Я" << 0 << " and word >= 'Я' and word < 'ЯЯ'";
    QTest::newRow("А first letter") << "А" << 0 << " and word >= 'А' and word < 'Б'";
    QTest::newRow("German S") << "S" << 6 << " and word >= 'S' and word < 'T'";
    // ß shares T as its upper bound with S, so words starting with ß fall below T.
    QTest::newRow("German ß") << "ß" << 6 << " and word >= 'ß' and word < 'T'";
    QTest::newRow("English Z") << "Z" << 1 << " and word >= 'Z' and word < 'ZZZ'";
    // U+FFFF appended to the letter is used as the upper bound where the next code point cannot
    // close the range.
    const QChar top(0xFFFF);
    QTest::newRow("Japanese reading")
        << "あ" << 7 << " and PhoneticSymbol >= 'あ' and PhoneticSymbol < 'ぃ'";
    // The next code is a variant of the letter or sorts before it: the range
    // ends after every word that begins with the letter.
    QTest::newRow("Japanese が is a variant of か")
        << "か" << 7
        << QStringLiteral(" and PhoneticSymbol >= 'か' and PhoneticSymbol < 'か") + top + "'";
    QTest::newRow("Croatian ć is Ć in another case")
        << "Ć" << 24 << QStringLiteral(" and word >= 'Ć' and word < 'Ć") + top + "'";
    QTest::newRow("Croatian [ sorts before Z")
        << "Z" << 24 << QStringLiteral(" and word >= 'Z' and word < 'Z") + top + "'";
    QTest::newRow("Belarusian Ї is І with a diaeresis")
        << "І" << 15 << QStringLiteral(" and word >= 'І' and word < 'І") + top + "'";
    QTest::newRow("Hindi ऩ is न with a nukta")
        << "न" << 31 << QStringLiteral(" and word >= 'न' and word < 'न") + top + "'";
    QTest::newRow("Ukrainian Ґ is followed by a blank")
        << "Ґ" << 14 << QStringLiteral(" and word >= 'Ґ' and word < 'Ґ") + top + "'";
    QTest::newRow("Japanese last")
        << "ん" << 7 << " and PhoneticSymbol >= 'ん' and PhoneticSymbol < 'んん'";
    // "힘힘" would leave out "힙합" and "힝".
    QTest::newRow("Korean last") << "ㅎ" << 11
                                 << QStringLiteral(" and word >= 'ㅎ' and word < 'ㅎ") + top + "'";
    // The lower bound here is ى rather than the source letter ي, so the low bound need not equal
    // the letter asked for.
    QTest::newRow("Arabic last") << "ي" << 12 << " and word >= 'ى' and word < 'يي'";
    // The last Greek letter has no sentinel: every word starting with it.
    QTest::newRow("Greek last") << "Ω" << 13
                                << QStringLiteral(" and word >= 'Ω' and word < 'Ω") +
                                       QChar(0xFFFF) + QStringLiteral("'");
    // ALL and Words are not letters, and they produce a single blank, which means no letter
    // filter.
    QTest::newRow("ALL") << "ALL" << 0 << " ";
    QTest::newRow("Words") << "Words" << 0 << " ";
    // A single quote is doubled inside each SQL literal, so the source ' becomes '''' and the
    // condition stays two comparisons.
    QTest::newRow("quote cannot break out")
        << "'" << 0 << QStringLiteral(" and word >= '''' and word < '''") + QChar(0xFFFF) + "'";
}

void TestListStatements::letterCondition() {
    QFETCH(QString, source);
    QFETCH(int, language);
    QFETCH(QString, expected);
    // The alphabet line comes from LanguageById for the same language id, so each row tests the
    // builder against the real alphabet.
    QCOMPARE(BuildLetterCondition(source, LanguageById(language).alphabet, language), expected);
}

namespace {

// The bounds of a letter condition, as the database reads the quoted texts.
struct Range {
    // Both fields stay empty when the condition does not have the expected form, and the test
    // catches this with its empty-low check.
    QString low;
    QString high;
};
// Matches the whole condition ' and col >= 'x' and col < 'y'', with the same column name on both
// sides through \1 and with doubled quotes allowed inside the literals. It then undoes the
// doubling, so the literal '''x' yields 'x.
Range rangeOf(const QString& condition) {
    // The pattern is static, so it is compiled once for all rows.
    static const QRegularExpression re(
        QStringLiteral(R"(^ and (\w+) >= '((?:[^']|'')*)' and \1 < '((?:[^']|'')*)'$)"));
    const QRegularExpressionMatch m = re.match(condition);
    if (!m.hasMatch())
        return {};
    return {m.captured(2).replace(QStringLiteral("''"), QStringLiteral("'")),
            m.captured(3).replace(QStringLiteral("''"), QStringLiteral("'"))};
}

// Owns one ICU collator for a locale at a fixed strength and closes it when destroyed. compare
// passes the QString's UTF-16 units straight to ucol_strcoll and returns a negative, zero or
// positive int.
struct IcuCollator {
    UCollator* handle = nullptr;
    IcuCollator(const char* locale, UCollationStrength strength) {
        UErrorCode status = U_ZERO_ERROR;
        handle = ucol_open(locale, &status);
        ucol_setStrength(handle, strength);
    }
    ~IcuCollator() { ucol_close(handle); }
    int compare(const QString& a, const QString& b) const {
        return int(ucol_strcoll(handle, reinterpret_cast<const UChar*>(a.utf16()), int(a.size()),
                                reinterpret_cast<const UChar*>(b.utf16()), int(b.size())));
    }
};

} // namespace

// Every letter of every alphabet line, checked with ICU itself at the
// database's strength: the letter alone, followed by the line's first and
// last letters and by the next code (often a variant: "かが"), and a few
// real words, all fall in the letter's range.
void TestListStatements::everyWordOfTheLetterIsInItsRange_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QStringList>("words");
    // Rows start at index 1 of each alphabet line, the same position the row's words use as the
    // line's first letter.
    for (int language = 0; language < LanguageCount; ++language) {
        const QString alphabet = LanguageById(language).alphabet;
        // seen keeps one row per distinct letter, so no two rows share a name.
        QString seen;
        for (qsizetype i = 1; i < alphabet.size(); ++i) {
            const QChar letter = alphabet.at(i);
            if (letter == QLatin1Char(' ') || seen.contains(letter))
                continue; // the Ukrainian line's blanks, the Thai line's doubled letter
            seen += letter;
            const QString l(letter);
            QTest::addRow("%d %s", language, qPrintable(l))
                << language << l
                << QStringList{l, l + alphabet.at(1), l + alphabet.back(),
                               l + QChar(char16_t(letter.unicode() + 1))};
        }
    }
    QTest::newRow("real words: Japanese readings")
        << 7 << "か" << QStringList{"かさ", "がっこう", "かんじ", "カメラ"};
    QTest::newRow("real words: Korean") << 11 << "ㅎ" << QStringList{"하늘", "힙합", "힝"};
    QTest::newRow("real words: Croatian Ć") << 24 << "Ć" << QStringList{"ćevapi", "Ćiro"};
    QTest::newRow("real words: Croatian Z")
        << 24 << "Z" << QStringList{"zec", "Zagreb", "zvijezda"};
    QTest::newRow("real words: Belarusian") << 15 << "І" << QStringList{"іней", "Ірына"};
    QTest::newRow("real words: Hindi न") << 31 << "न" << QStringList{"नमक", "नदी"};
    QTest::newRow("real words: Hindi र") << 31 << "र" << QStringList{"राम", "रात"};
    QTest::newRow("real words: Russian Я") << 0 << "Я" << QStringList{"я", "яблоко", "ящик"};
}

void TestListStatements::everyWordOfTheLetterIsInItsRange() {
    QFETCH(int, language);
    QFETCH(QString, letter);
    QFETCH(QStringList, words);
    // The range comes from the same builder that letterCondition tests, then is read back the way
    // the database would read the literals.
    const Range range =
        rangeOf(BuildLetterCondition(letter, LanguageById(language).alphabet, language));
    QVERIFY(!range.low.isEmpty());
    const char* locale = TextCollation::localeFor(language);
    // order uses secondary strength to check the range. letters uses primary strength, which
    // ignores accents and case, to tell which letter a word begins with.
    const IcuCollator order(locale, UCOL_SECONDARY);
    const IcuCollator letters(locale, UCOL_PRIMARY);
    // everyWord, the letter followed by U+FFFF, sorts after every word that begins with the
    // letter. A word whose first two characters sort after it begins with another letter and is
    // skipped.
    const QString everyWord = letter + QChar(0xFFFF);
    for (const QString& word : std::as_const(words)) {
        // Danish reads "aa" as the letter å, which sorts after z: such a
        // word begins with another letter.
        if (letters.compare(word.left(2), everyWord) > 0)
            continue;
        // The fixed bounds of last letters ("ЯЯ") leave out words that begin
        // with the letter doubled.
        if (range.high.startsWith(letter + letter) && word.startsWith(letter + letter))
            continue;
        // The check is half-open, like the SQL >= and <: low is inclusive and high is exclusive.
        QVERIFY2(order.compare(word, range.low) >= 0 && order.compare(word, range.high) < 0,
                 qPrintable(QStringLiteral("%1 (%2) outside [%3, %4)")
                                .arg(word, QLatin1String(locale), range.low, range.high)));
    }
}

// Each character of flags turns one list on with 1. All set, none set, or an empty string all give
// the always-true (1=1).
void TestListStatements::rootListCondition_data() {
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("expected");
    QTest::newRow("default")
        << "11110000000000001111"
        << "( IsInCet_4 = True  or IsInCet_6 = True  or IsInTOEFL = True  or IsInGMAT  = True  or "
           "IsInUserList1 = True  or IsInUserList2 = True  or IsInUserList3 = True  or "
           "IsInUserList4 = True ) and ";
    QTest::newRow("all") << "11111111111111111111"
                         << "(1=1) and ";
    QTest::newRow("none") << "00000000000000000000"
                          << "(1=1) and ";
    QTest::newRow("empty") << ""
                           << "(1=1) and ";
    // Flags missing from a short string count as 0, so "01" keeps only the second list, Cet_6.
    QTest::newRow("short counts as 0") << "01"
                                       << "( IsInCet_6 = True ) and ";
}

void TestListStatements::rootListCondition() {
    QFETCH(QString, flags);
    QFETCH(QString, expected);
    QCOMPARE(BuildRootListCondition(flags), expected);
}

void TestListStatements::statementLines() {
    // The expected text shows each piece placed as it was built, blanks included, with a newline
    // before the letter condition and another before the order clause.
    QCOMPARE(CurrentListStatement(BuildListCondition(0), QStringLiteral(" "),
                                  QStringLiteral(" and word >= 'Б' and word < 'В'"),
                                  BuildOrderClause(0, 0)),
             QStringLiteral(" select   * from Words where  IsInCet_4 = True \n"
                            "  and word >= 'Б' and word < 'В'\n"
                            " and IsLesson=False order by word"));
}

// The rows expect known filters, each beginning with " and", in a fixed order and with values in
// range. Anything else is rejected, and a single blank is used in its place.
void TestListStatements::lastWordSetCondition_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("used");
    QTest::newRow("default blank") << " " << true << " ";
    QTest::newRow("empty") << "" << true << "";
    QTest::newRow("one filter") << " and IsChanged = True" << true << " and IsChanged = True";
    // A leading blank missing from the stored text is restored in the text that is used.
    QTest::newRow("blank lost in the file")
        << "and IsChanged = True" << true << " and IsChanged = True";
    QTest::newRow("every filter")
        << " and LearnLevel <> 'A' and IsChanged = True and ShowCount <= 5 and "
           "WordFrequencyLevel <= 20 and Length >= 0"
        << true
        << " and LearnLevel <> 'A' and IsChanged = True and ShowCount <= 5 and "
           "WordFrequencyLevel <= 20 and Length >= 0";
    QTest::newRow("level has two blanks")
        << " and LearnLevel =  'B'" << true << " and LearnLevel =  'B'";
    QTest::newRow("wrong order") << " and Length >= 5 and IsChanged = True" << false << " ";
    // ShowCount 21 is refused while 5 passes, so values are range-checked as well as their form.
    QTest::newRow("out of range") << " and ShowCount <= 21" << false << " ";
    QTest::newRow("injected statement") << " and 1=1; DROP TABLE Words" << false << " ";
    QTest::newRow("subquery") << " and Word in (select Word from Words)" << false << " ";
    QTest::newRow("or widens the list") << " or 1 = 1" << false << " ";
    // Without a blank between True and "and", the text does not split into known filters and is
    // refused.
    QTest::newRow("glued") << " and IsChanged = Trueand Length >= 5" << false << " ";
}

void TestListStatements::lastWordSetCondition() {
    QFETCH(QString, stored);
    QFETCH(bool, accepted);
    QFETCH(QString, used);
    const LastWordSetCheck check = CheckLastWordSetCondition(stored);
    QCOMPARE(check.accepted, accepted);
    QCOMPARE(check.condition, used);
}

QTEST_GUILESS_MAIN(TestListStatements)
#include "tst_liststatements.moc"
