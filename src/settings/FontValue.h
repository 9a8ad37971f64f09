#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// A font as the settings files store it, kept free of any window classes: the
// windows turn it into a QFont and a pen colour.
struct FontSpec {
    // Character set number (1 is the default set of the platform).
    int charset = 1;
    QString face = QStringLiteral("Tahoma");
    // Points.
    int size = 8;
    // Red in the low byte, then green, then blue.
    quint32 color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    bool operator==(const FontSpec&) const = default;
};

// Red, green and blue (each taken modulo 256) as one colour value.
constexpr quint32 rgbColor(int red, int green, int blue) {
    return quint32(red & 0xFF) | quint32(green & 0xFF) << 8 | quint32(blue & 0xFF) << 16;
}

// "(charset,face,size,red,green,blue,styles)". Parentheses are dropped wherever
// they stand, items are not trimmed, and the reading stops silently at the
// first missing or non-numeric item: the font keeps what was read before it.
// So "16" is the default font with character set 16.
FontSpec TextToFont(const QString& text);
// Styles are "-" and then B, U, I, S for the set ones, in that order.
QString FontToText(const FontSpec& font);
// "(red,green,blue)" from the low three bytes of the colour.
QString ColorToText(quint32 color);
// "(red,green,blue)" with the parentheses optional; nothing when an item is
// missing or not a number.
std::optional<quint32> TextToColor(const QString& text);
