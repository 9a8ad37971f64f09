/*
 * Converts between QString and GBK bytes through Qt's codec of that name. Each call makes a fresh
 * encoder or decoder, so no state carries over from one call to the next.
 */
#include "common/Gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace gbk {

QString decode(const QByteArray& bytes) {
    QStringDecoder decoder("GBK");
    return decoder.decode(bytes);
}

QByteArray encode(const QString& text) {
    QStringEncoder encoder("GBK");
    return encoder.encode(text);
}

bool canEncode(const QString& text) {
    QStringEncoder encoder("GBK");
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return false;
    // Some converters substitute silently; a round trip tells for sure.
    return decode(bytes) == text;
}

// ASCII is answered without the codec. Any other character counts only when GBK encodes it without
// error into exactly one byte.
bool isSingleByte(QChar c) {
    if (c.unicode() < 0x80)
        return true;
    QStringEncoder encoder("GBK");
    const QByteArray bytes = encoder.encode(QStringView(&c, 1));
    return !encoder.hasError() && bytes.size() == 1;
}

} // namespace gbk
