#include "common/ui/FontConvert.h"

#include <QFontDatabase>
#include <QHash>

namespace {

// Fonts named in settings files made on Windows, and what stands in for them
// here when they are not installed.
QStringList substitutesFor(const QString& face) {
    static const QHash<QString, QStringList> table = {
        {QStringLiteral("times new roman"),
         {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")}},
        {QStringLiteral("arial"),
         {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("arial unicode ms"),
         {QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Zen Hei")}},
        {QStringLiteral("tahoma"), {QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("宋体"), {QStringLiteral("WenQuanYi Zen Hei")}},
        {QStringLiteral("simsun"), {QStringLiteral("WenQuanYi Zen Hei")}},
    };
    // Lower-casing the face matches the lower-case keys, so "Arial" and "ARIAL" find the same
    // entry; a face not in the table gives an empty list.
    return table.value(face.toLower());
}

} // namespace

QColor toQColor(quint32 c) {
    // The top byte is ignored. Example: 0x00FF8000 gives red 0, green 0x80 (128) and blue 0xFF
    // (255).
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

quint32 fromQColor(const QColor& color) {
    // Alpha is dropped; only the three channels are passed on.
    return rgbColor(color.red(), color.green(), color.blue());
}

QFont toQFont(const FontSpec& spec) {
    QFont font;
    QStringList families{spec.face};
    families << substitutesFor(spec.face);
    // Chinese text in any line finds its glyphs.
    families << QStringLiteral("WenQuanYi Zen Hei") << QStringLiteral("WenQuanYi Micro Hei");
    font.setFamilies(families);
    // A size of zero or below leaves QFont's default point size in place.
    if (spec.size > 0)
        font.setPointSize(spec.size);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeOut);
    return font;
}

FontSpec fromQFont(const QFont& font, quint32 color, int charset) {
    FontSpec spec;
    spec.charset = charset;
    // The first family in the list is the stored face; when the list is empty, family() is used
    // instead.
    spec.face = font.families().value(0, font.family());
    // pointSize() is -1 for a font sized in pixels, and toQFont skips any size that is not above
    // zero.
    spec.size = font.pointSize();
    spec.color = color;
    spec.bold = font.bold();
    spec.italic = font.italic();
    spec.underline = font.underline();
    spec.strikeOut = font.strikeOut();
    return spec;
}
