/*
 * Converts fonts and colours to and from the parenthesised, comma-separated text the settings
 * files store. Both readers go through valueItems, which removes every parenthesis and splits at
 * commas, and itemNumber, which accepts an item only as leading blanks followed by a number. The
 * writers put a colour out as red, green and blue, taken from the low byte upward, and this
 * matches rgbColor's packing.
 */
#include "settings/FontValue.h"

#include <QStringList>

namespace {

// Parentheses are removed anywhere in the text, not only at its ends, so "(1,A(b),8)" gives the
// face "Ab". Blanks inside items are kept.
QStringList valueItems(const QString& text) {
    QString bare = text;
    bare.remove(u'(').remove(u')');
    return bare.split(u',');
}

// A whole item as a number: leading blanks are allowed, anything after the
// digits is not.
std::optional<int> itemNumber(const QString& item) {
    qsizetype i = 0;
    while (i < item.size() && (item[i] == u' ' || item[i] == u'\t'))
        ++i;
    const QStringView digits = QStringView(item).mid(i);
    // toInt() would also forgive blanks after the number.
    if (digits.isEmpty() || !digits.back().isDigit())
        return std::nullopt;
    // toInt takes care of a sign and of range. "-5" gives -5, and a number beyond int fails with
    // ok false, so the item counts as missing.
    bool ok = false;
    const int value = digits.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace

// Worked example: "(0,Arial,10,255,0,0)" gives character set 0, face "Arial", size 10 and colour
// 0x0000FF. It has no seventh item, so all four styles are false.
FontSpec TextToFont(const QString& text) {
    FontSpec font;
    const QStringList items = valueItems(text);
    auto number = [&](qsizetype index) {
        return index < items.size() ? itemNumber(items[index]) : std::nullopt;
    };

    const std::optional<int> charset = number(0);
    if (!charset)
        return font;
    // Only the low byte is kept, so 300 becomes 44.
    font.charset = *charset & 0xFF;

    if (items.size() < 2)
        return font;
    // The face is taken exactly as written, blanks included, and it may be empty.
    font.face = items[1];

    const std::optional<int> size = number(2);
    if (!size)
        return font;
    font.size = *size;

    const std::optional<int> red = number(3);
    const std::optional<int> green = number(4);
    const std::optional<int> blue = number(5);
    if (!red || !green || !blue)
        return font;
    font.color = rgbColor(*red, *green, *blue);

    font.bold = font.italic = font.underline = font.strikeOut = false;
    if (items.size() < 7)
        return font;
    const QString& styles = items[6];
    // Each letter is looked for anywhere in the item, and case matters. "-b" sets nothing, while
    // "IB" without the dash sets bold and italic.
    font.bold = styles.contains(u'B');
    font.italic = styles.contains(u'I');
    font.underline = styles.contains(u'U');
    font.strikeOut = styles.contains(u'S');
    return font;
}

// Worked example: a default FontSpec gives "(1,Tahoma,8,0,0,0,-)".
QString FontToText(const FontSpec& font) {
    QString styles = QStringLiteral("-");
    if (font.bold)
        styles += u'B';
    if (font.underline)
        styles += u'U';
    if (font.italic)
        styles += u'I';
    if (font.strikeOut)
        styles += u'S';
    // Put together piece by piece: a face name may hold a "%".
    return u'(' + QString::number(font.charset & 0xFF) + u',' + font.face + u',' +
           QString::number(font.size) + u',' + QString::number(font.color & 0xFF) + u',' +
           QString::number(font.color >> 8 & 0xFF) + u',' +
           QString::number(font.color >> 16 & 0xFF) + u',' + styles + u')';
}

// Worked example: 0x00FF8040 gives "(64,128,255)".
QString ColorToText(quint32 color) {
    return QStringLiteral("(%1,%2,%3)")
        .arg(color & 0xFF)
        .arg(color >> 8 & 0xFF)
        .arg(color >> 16 & 0xFF);
}

// Items after the third are ignored. Each component wraps modulo 256 in rgbColor, so "(256,0,0)"
// is black.
std::optional<quint32> TextToColor(const QString& text) {
    const QStringList items = valueItems(text);
    if (items.size() < 3)
        return std::nullopt;
    const std::optional<int> red = itemNumber(items[0]);
    const std::optional<int> green = itemNumber(items[1]);
    const std::optional<int> blue = itemNumber(items[2]);
    if (!red || !green || !blue)
        return std::nullopt;
    return rgbColor(*red, *green, *blue);
}
