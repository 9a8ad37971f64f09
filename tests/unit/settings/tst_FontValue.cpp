/*
 * Checks the conversion between a font and its text "(charset,face,size,red,green,blue,styles)",
 * and between a colour and "(red,green,blue)". TextToFont reads the items in order and stops at
 * the first bad one, so every later field keeps FontSpec's default. FontToText always writes all
 * seven items, with a '-' before the style letters in the fixed order B, U, I, S. Colour
 * components are reduced modulo 256 when read, and only their low bytes are written. TextToColor
 * returns no value unless its first three items are numbers.
 */
#include "settings/FontValue.h"

#include <QtTest>

#include <optional>

namespace {

// Builds an expected FontSpec in which each of B, I, U and S anywhere in styles turns on its flag
// and any other character is ignored, so "BIUS" and "SIUB" give the same font.
FontSpec font(int charset, const QString& face, int size, quint32 color, const QString& styles) {
    FontSpec f;
    f.charset = charset;
    f.face = face;
    f.size = size;
    f.color = color;
    f.bold = styles.contains(u'B');
    f.italic = styles.contains(u'I');
    f.underline = styles.contains(u'U');
    f.strikeOut = styles.contains(u'S');
    return f;
}

} // namespace

class TestFontValue : public QObject {
    Q_OBJECT

private slots:
    void textToFont_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<FontSpec>("expected");
        // A default FontSpec: any field that a stopped read never reaches must still hold these
        // values.
        const FontSpec base;
        QTest::newRow("word font default") << QStringLiteral("(0,Times New Roman,36,0,250,0,B)")
                                           << font(0, QStringLiteral("Times New Roman"), 36,
                                                   rgbColor(0, 250, 0), QStringLiteral("B"));
        QTest::newRow("styles anywhere, any order")
            << QStringLiteral("(204,Arial Unicode MS,14,0,255,0,xSIUB)")
            << font(204, QStringLiteral("Arial Unicode MS"), 14, rgbColor(0, 255, 0),
                    QStringLiteral("BIUS"));
        QTest::newRow("no parentheses needed")
            << QStringLiteral("0,Arial,12,1,2,3,-U")
            << font(0, QStringLiteral("Arial"), 12, rgbColor(1, 2, 3), QStringLiteral("U"));
        // 256 becomes 0, -1 wraps to 255, and 300 - 256 gives 44.
        QTest::newRow("components modulo 256")
            << QStringLiteral("(0,Arial,12,256,-1,300,-)")
            << font(0, QStringLiteral("Arial"), 12, rgbColor(0, 255, 44), QString());
        QTest::newRow("blanks are kept in the face; leading blanks allowed in numbers")
            << QStringLiteral("(0, Arial , 12, 1, 2, 3,-)")
            << font(0, QStringLiteral(" Arial "), 12, rgbColor(1, 2, 3), QString());
        // A lone number sets only the character set and leaves every other field at its default.
        QTest::newRow("only the character set")
            << QStringLiteral("16") << font(16, base.face, base.size, base.color, {});
        // Reading stops at the first bad item, keeping what came before.
        QTest::newRow("size not a number")
            << QStringLiteral("(0,Arial,big,1,2,3,B)")
            << font(0, QStringLiteral("Arial"), base.size, base.color, {});
        QTest::newRow("blue missing") << QStringLiteral("(0,Arial,12,1,2)")
                                      << font(0, QStringLiteral("Arial"), 12, base.color, {});
        QTest::newRow("styles missing")
            << QStringLiteral("(0,Arial,12,1,2,3)")
            << font(0, QStringLiteral("Arial"), 12, rgbColor(1, 2, 3), {});
        // A bad first item leaves the whole font at its defaults, and so does empty text.
        QTest::newRow("character set not a number")
            << QStringLiteral("(x,Arial,12,1,2,3,B)") << base;
        // "12 " has a blank after its digits, so the size is bad and reading stops with only the
        // charset and face kept.
        QTest::newRow("trailing blank after a number")
            << QStringLiteral("(0,Arial,12 ,1,2,3,B)")
            << font(0, QStringLiteral("Arial"), base.size, base.color, {});
        QTest::newRow("empty") << QString() << base;
    }
    void textToFont() {
        QFETCH(QString, text);
        QFETCH(FontSpec, expected);
        // Each field is compared on its own, so a failure names the field that differs.
        const FontSpec actual = TextToFont(text);
        QCOMPARE(actual.charset, expected.charset);
        QCOMPARE(actual.face, expected.face);
        QCOMPARE(actual.size, expected.size);
        QCOMPARE(actual.color, expected.color);
        QCOMPARE(actual.bold, expected.bold);
        QCOMPARE(actual.italic, expected.italic);
        QCOMPARE(actual.underline, expected.underline);
        QCOMPARE(actual.strikeOut, expected.strikeOut);
    }

    void fontToText_data() {
        QTest::addColumn<FontSpec>("font");
        QTest::addColumn<QString>("text");
        QTest::newRow("bold and italic")
            << font(0, QStringLiteral("Arial"), 12, rgbColor(1, 2, 3), QStringLiteral("IB"))
            << QStringLiteral("(0,Arial,12,1,2,3,-BI)");
        QTest::newRow("every style in its order")
            << font(0, QStringLiteral("Arial"), 12, rgbColor(1, 2, 3), QStringLiteral("SIUB"))
            << QStringLiteral("(0,Arial,12,1,2,3,-BUIS)");
        QTest::newRow("no style") << font(134, QStringLiteral("宋体"), 9, rgbColor(255, 255, 255),
                                          {})
                                  << QStringLiteral("(134,宋体,9,255,255,255,-)");
        // Charset 0x1CC keeps its low byte 0xCC = 204; colour 0xFF000008 gives red 8 from its
        // lowest byte, and its top byte is dropped.
        QTest::newRow("low bytes only")
            << font(0x1CC, QStringLiteral("100% Face"), 10, 0xFF000008u, {})
            << QStringLiteral("(204,100% Face,10,8,0,0,-)");
    }
    void fontToText() {
        QFETCH(FontSpec, font);
        QFETCH(QString, text);
        QCOMPARE(FontToText(font), text);
    }

    // What the file held comes back, except that the styles field gains its "-".
    void fontRoundTrip() {
        QCOMPARE(FontToText(TextToFont(QStringLiteral("(0,Times New Roman,36,0,250,0,B)"))),
                 QStringLiteral("(0,Times New Roman,36,0,250,0,-B)"));
        // Text already in written form comes back unchanged.
        QCOMPARE(FontToText(TextToFont(QStringLiteral("(0,Arial,16,255,255,0,-BUIS)"))),
                 QStringLiteral("(0,Arial,16,255,255,0,-BUIS)"));
    }

    void colors_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<quint32>("color");
        QTest::newRow("plain") << QStringLiteral("(125,100,50)") << true << rgbColor(125, 100, 50);
        QTest::newRow("closing parenthesis missing")
            << QStringLiteral("(10,20,30") << true << rgbColor(10, 20, 30);
        // 256 becomes 0, -1 becomes 255, and 511 - 256 gives 255.
        QTest::newRow("modulo 256")
            << QStringLiteral("(256,-1,511)") << true << rgbColor(0, 255, 255);
        QTest::newRow("extra items ignored")
            << QStringLiteral("(1,2,3,4)") << true << rgbColor(1, 2, 3);
        // Two numbers, a word or an empty item make the text invalid; the color column is then
        // unused, because the check below reads it only for valid rows.
        QTest::newRow("two numbers") << QStringLiteral("(0,255)") << false << 0u;
        QTest::newRow("not a number") << QStringLiteral("(0,green,0)") << false << 0u;
        QTest::newRow("empty item") << QStringLiteral("(0,,0)") << false << 0u;
        QTest::newRow("empty") << QString() << false << 0u;
    }
    void colors() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(quint32, color);
        const std::optional<quint32> actual = TextToColor(text);
        QCOMPARE(actual.has_value(), valid);
        if (valid)
            QCOMPARE(*actual, color);
    }

    void colorToText() {
        QCOMPARE(ColorToText(rgbColor(125, 100, 50)), QStringLiteral("(125,100,50)"));
        // A system colour keeps only its low three bytes.
        QCOMPARE(ColorToText(0xFF00000Fu), QStringLiteral("(15,0,0)"));
    }
};

QTEST_GUILESS_MAIN(TestFontValue)
#include "tst_FontValue.moc"
