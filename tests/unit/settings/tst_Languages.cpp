/*
 * Checks the language table through QtTest. A data-driven test looks up chosen rows by id and
 * compares their name, section and alphabet with literal strings. A second test confirms that ids
 * just outside 0 to LanguageCount - 1 are reported unknown yet still resolve to the Russian row.
 */
#include "settings/Languages.h"

#include <QSet>
#include <QtTest>

class TestLanguages : public QObject {
    Q_OBJECT

private slots:
    // Rows whose odd spelling is easy to "tidy" away by mistake.
    void rows_data() {
        // The column order and types must match both the << order in every newRow and the QFETCH
        // calls in rows().
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("alphabet");
        QTest::newRow("Russian") << 0 << QStringLiteral("俄语") << QStringLiteral("Russian")
                                 << QStringLiteral("俄АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЭЮЯ");
        QTest::newRow("Ukrainian, two blanks")
            << 14 << QStringLiteral("乌克兰语") << QStringLiteral("Ukraine")
            << QStringLiteral("乌АБВГҐ ДЕЄ ЖЗЙИЇїКЛМНОПРСТУФХЦЧШЩЮЯ");
        QTest::newRow("Bosnian, blank in the section")
            << 23 << QStringLiteral("波斯尼亚语") << QStringLiteral("Bosnian ")
            << QStringLiteral("波ABCĆČDĐEFGHJKLMNOPRSŠTUVZŽ");
        QTest::newRow("Thai, doubled first letter")
            << 28 << QStringLiteral("泰语") << QStringLiteral("Thai")
            << QStringLiteral("泰กกขฃคฅฆงฉชซฌญฎฏฐฑฒณดตทธนบปฝมรฤลวษหฬอฮ");
        QTest::newRow("Hindi, last row")
            << 31 << QStringLiteral("印地语") << QStringLiteral("Hindi")
            << QStringLiteral("印अआइईउऊऋएऐओऔकखगघङचछजझञटठडढणतथदधनपफबभमयरलवशषसह");
    }
    void rows() {
        QFETCH(int, id);
        QFETCH(QString, name);
        QFETCH(QString, section);
        QFETCH(QString, alphabet);
        // Checked on every row, so the table and LanguageCount cannot drift apart unnoticed.
        QCOMPARE(Languages().size(), LanguageCount);
        const LanguageInfo& row = LanguageById(id);
        QCOMPARE(row.name, name);
        QCOMPARE(row.section, section);
        QCOMPARE(row.alphabet, alphabet);
    }

    void unknownIdsFallBackToRussian() {
        QVERIFY(!IsKnownLanguage(-1));
        QVERIFY(!IsKnownLanguage(LanguageCount));
        // LanguageById still returns a row for an unknown id: the one whose section is "Russian",
        // which id 0 also has.
        QCOMPARE(LanguageById(-1).section, QStringLiteral("Russian"));
        QCOMPARE(LanguageById(LanguageCount).section, QStringLiteral("Russian"));
    }
};

QTEST_GUILESS_MAIN(TestLanguages)
#include "tst_Languages.moc"
