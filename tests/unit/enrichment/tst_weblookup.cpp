/*
 * Checks the helpers that build word lookup and image search addresses, parse favourite sites from
 * typed text and from an ini section, and vet bare file names. Every case is a data row with
 * hand-written expected output, so the percent escapes, their letter case and which characters
 * stay bare are fixed exactly.
 */
#include "enrichment/WebLookup.h"
#include "settings/IniFile.h"

#include <QTemporaryDir>
#include <QTest>

class TstWebLookup : public QObject {
    Q_OBJECT

private slots:
    // The address a word is looked up at, by language, page character set,
    // favourite and template: every row written out by hand.
    void address_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("cs");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("templ");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("expected");
        const QString q = QStringLiteral("http://x.ru/?q=*");
        // caption comes last so most rows can omit it, but the row is pushed in column order, with
        // caption before templ.
        auto row = [&](const char* name, int language, const char* cs, const QString& templ,
                       const QString& word, const char* expected, const QString& caption = {}) {
            QTest::newRow(name) << language << QString::fromUtf8(cs) << caption << templ << word
                                << QString::fromUtf8(expected);
        };
        // Russian on a windows-1251 or utf-8 page gives upper-case escapes and on a GBK page
        // lower-case ones. On gb2312 the letters of a&b=c#d stay bare, while the utf-8 and
        // windows-1251 rows escape the letters too.
        row("ru windows-1251", 0, "windows-1251", q, u"собака"_qs,
            "http://x.ru/?q=%F1%EE%E1%E0%EA%E0");
        row("ru utf-8", 0, "utf-8", q, u"кот"_qs, "http://x.ru/?q=%D0%BA%D0%BE%D1%82");
        row("ru gbk page", 0, "gbk", q, u"кот"_qs, "http://x.ru/?q=%a7%dc%a7%e0%a7%e4");
        row("ru gbk hostile", 0, "gb2312", q, u"a&b=c#d"_qs, "http://x.ru/?q=a%26b%3Dc%23d");
        row("ru utf-8 hostile", 0, "utf-8", q, u"a&b=c#d"_qs,
            "http://x.ru/?q=%61%26%62%3D%63%23%64");
        row("ru 1251 hostile", 0, "windows-1251", q, u"a/b?c"_qs, "http://x.ru/?q=%61%2F%62%3F%63");
        // Japanese on a non-utf-8 page is sent as GBK bytes whatever the page declares, a space
        // becomes %20, and a character GBK lacks becomes the single escape %3F. The captions in
        // the last two rows switch to %u with four lower-case hex digits per non-ASCII character,
        // even on a gbk page.
        row("ja utf-8", 7, "utf-8", q, u"猫"_qs, "http://x.ru/?q=%E7%8C%AB");
        row("ja other page: GBK bytes", 7, "shift_jis", q, u"猫 a&"_qs,
            "http://x.ru/?q=%C3%A8%20a%26");
        row("ja kana GBK cannot hold", 7, "euc-jp", q, u"ゔ"_qs, "http://x.ru/?q=%3F");
        row("ja 小D: %u", 7, "utf-8", q, u"猫 a#"_qs, "http://x.ru/?q=%u732b%20a%23",
            u"小D日语"_qs);
        row("ja 沪江: %u", 7, "gbk", q, u"ねこ"_qs, "http://x.ru/?q=%u306d%u3053", u"沪江小D"_qs);
        // Korean and Arabic on utf-8 get upper-case escapes; Arabic on any other page gives %3F.
        row("ko utf-8", 11, "utf-8", q, u"한"_qs, "http://x.ru/?q=%ED%95%9C");
        row("ar utf-8", 12, "utf-8", q, u"كتاب"_qs, "http://x.ru/?q=%D9%83%D8%AA%D8%A7%D8%A8");
        row("ar other page", 12, "windows-1256", q, u"ك"_qs, "http://x.ru/?q=%3F");
        // Language 20 on utf-8 escapes in lower case and leaves ASCII letters bare; language 1 on
        // a gbk page writes GBK bytes and escapes +.
        row("other utf-8 lower-case", 20, "utf-8", q, u"ngày ơi"_qs,
            "http://x.ru/?q=ng%c3%a0y%20%c6%a1i");
        row("other utf-8 Thai stays whole", 20, "utf-8", q, u"แมว"_qs,
            "http://x.ru/?q=%e0%b9%81%e0%b8%a1%e0%b8%a7");
        row("other gbk page", 1, "gbk", q, u"café+"_qs, "http://x.ru/?q=caf%A8%A6%2B");
        // ISO-8859 pages of any language escape every character, letters included, in upper case.
        row("iso-8859-1 any language", 0, "iso-8859-1", q, u"café"_qs,
            "http://x.ru/?q=%63%61%66%E9");
        row("iso-8859-2 Croatian", 5, "iso-8859-2", q, u"čaj"_qs, "http://x.ru/?q=%E8%61%6A");
        row("iso-8859-9 Turkish", 9, "iso-8859-9", q, u"ış"_qs, "http://x.ru/?q=%FD%FE");
        // A star within the first ten characters returns the template as written. A template
        // ending in = gets the word appended and keeps its star. One with neither is returned
        // unchanged, and an empty word gives about:blank.
        row("star in first ten: as written", 0, "utf-8", QStringLiteral("http://*.x.ru/"),
            u"кот"_qs, "http://*.x.ru/");
        row("ends with =: appended, star kept", 0, "windows-1251",
            QStringLiteral("http://x.ru/s?a=*&q="), u"кот"_qs, "http://x.ru/s?a=*&q=%EA%EE%F2");
        row("https template", 0, "windows-1251", QStringLiteral("https://x.ru/?q=*"), u"да"_qs,
            "https://x.ru/?q=%E4%E0");
        row("no star, no =", 0, "utf-8", QStringLiteral("http://x.ru/"), u"кот"_qs, "http://x.ru/");
        row("empty word", 0, "utf-8", q, QString(), "about:blank");
    }
    void address() {
        QFETCH(int, language);
        QFETCH(QString, cs);
        QFETCH(QString, caption);
        QFETCH(QString, templ);
        QFETCH(QString, word);
        QFETCH(QString, expected);
        QString error;
        QCOMPARE(WordLookupAddress(templ, language, cs, caption, word, &error), expected);
        // None of these rows may report an error.
        QCOMPARE(error, QString());
    }

    // A word the page's ISO-8859 part cannot hold opens nothing and names
    // that part and the character.
    void isoFailure_data() {
        QTest::addColumn<QString>("cs");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("error");
        QTest::newRow("Cyrillic on latin-1")
            << u"iso-8859-1"_qs << u"собака"_qs
            << u"Invalid ISO-8859-1 sequence of Unicode code point 1089"_qs;
        QTest::newRow("Chinese on latin-9 with a declared suffix")
            << u"iso-8859-15"_qs << u"a猫"_qs
            << u"Invalid ISO-8859-15 sequence of Unicode code point 29483"_qs;
    }
    void isoFailure() {
        QFETCH(QString, cs);
        QFETCH(QString, word);
        QFETCH(QString, error);
        QString got;
        // On failure the address is empty, and the error names the charset in upper case together
        // with a code point.
        QCOMPARE(WordLookupAddress(u"http://x.ru/?q=*"_qs, 0, cs, {}, word, &got), QString());
        QCOMPARE(got, error);
    }

    // The query's UTF-8 bytes, its space and its & are all escaped; Bing is checked only at its
    // scheme and the end of its query.
    void imageSearch() {
        QCOMPARE(GoogleImageSearchAddress(u"狗 a&b"_qs),
                 u"https://www.google.com/images?q=%E7%8B%97%20a%26b"_qs);
        QVERIFY(BingImageSearchAddress(u"狗"_qs).endsWith(u"?q=%E7%8B%97"_qs));
        QVERIFY(BingImageSearchAddress(u"狗"_qs).startsWith(u"https://"_qs));
    }

    void favouriteInput_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::newRow("http") << u"  百度 http://image.baidu.com/i?word= "_qs << true << u"百度"_qs
                              << u"http://image.baidu.com/i?word="_qs;
        QTest::newRow("https") << u"维基 https://ru.wiktionary.org/wiki/*"_qs << true << u"维基"_qs
                               << u"https://ru.wiktionary.org/wiki/*"_qs;
        QTest::newRow("no name") << u"http://x.ru/"_qs << false << QString() << QString();
        QTest::newRow("no address") << u"百度"_qs << false << QString() << QString();
        QTest::newRow("ftp") << u"x ftp://x.ru/"_qs << false << QString() << QString();
    }
    void favouriteInput() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const FavouriteInput input = ParseFavouriteInput(text);
        QCOMPARE(input.valid, valid);
        if (valid) {
            QFETCH(QString, name);
            QFETCH(QString, address);
            QCOMPARE(input.name, name);
            QCOMPARE(input.address, address);
            // FavouriteValue joins the two with two spaces, the same form the entries in
            // readFavourites use.
            QCOMPARE(FavouriteValue({input.name, input.address}), name + u"  "_qs + address);
        }
    }

    // Favourites are read in file order, at most twenty; the name is the
    // value's text before the address.
    void readFavourites() {
        QTemporaryDir dir;
        IniFile ini(dir.filePath(u"Quorvel.ini"_qs));
        QList<IniFile::Entry> entries;
        // Twenty-one entries are written so the test can show that the twentieth is the last one
        // read.
        for (int i = 1; i <= 21; ++i)
            entries.append({QStringLiteral("站%1").arg(i),
                            QStringLiteral("站%1  https://s%1.example/?q=*").arg(i)});
        // The first value has outer spaces, which reach neither the name nor the address.
        entries[0].value = u" 维基  http://ru.wiktionary.org/w/index.php?search=* "_qs;
        QVERIFY(ini.writeStrings(QLatin1String(kFavouritesSection), entries));
        const QList<Favourite> favourites = ReadFavourites(ini);
        QCOMPARE(favourites.size(), 20);
        QCOMPARE(favourites.first(),
                 (Favourite{u"维基"_qs, u"http://ru.wiktionary.org/w/index.php?search=*"_qs}));
        QCOMPARE(favourites.last(), (Favourite{u"站20"_qs, u"https://s20.example/?q=*"_qs}));
        // Without an address the whole value becomes the name; the key plays no part.
        QCOMPARE(ParseFavourite(u"x"_qs, u"no address"_qs), (Favourite{u"no address"_qs, {}}));
    }

    // A plain name has no folder part, backslash, bare .., drive colon or control character, and
    // is not empty.
    void plainFileNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("plain") << u"J0123.mp3"_qs << true;
        QTest::newRow("folder") << u"a/J0123.mp3"_qs << false;
        QTest::newRow("backslash") << u"..\\x.mp3"_qs << false;
        QTest::newRow("dots") << u".."_qs << false;
        QTest::newRow("drive") << u"C:x.mp3"_qs << false;
        QTest::newRow("control") << u"a\nb.mp3"_qs << false;
        QTest::newRow("empty") << QString() << false;
    }
    void plainFileNames() {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(IsPlainFileName(name), plain);
    }
};

QTEST_GUILESS_MAIN(TstWebLookup)
#include "tst_weblookup.moc"
