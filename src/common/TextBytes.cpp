/*
 * Recognises the three byte-order marks by their leading bytes and gives how many bytes each mark
 * takes, so callers can skip it before decoding. It also checks whether bytes are well-formed
 * UTF-8 containing at least one non-ASCII character.
 */
#include "common/TextBytes.h"

ByteOrderMark ByteOrderMarkOf(QByteArrayView bytes) {
    if (bytes.startsWith(QByteArrayView("\xEF\xBB\xBF", 3)))
        return ByteOrderMark::Utf8;
    if (bytes.startsWith(QByteArrayView("\xFF\xFE", 2)))
        return ByteOrderMark::Utf16LE;
    if (bytes.startsWith(QByteArrayView("\xFE\xFF", 2)))
        return ByteOrderMark::Utf16BE;
    return ByteOrderMark::None;
}

qsizetype ByteOrderMarkLength(ByteOrderMark mark) {
    switch (mark) {
    case ByteOrderMark::Utf8:
        return 3;
    case ByteOrderMark::Utf16LE:
    case ByteOrderMark::Utf16BE:
        return 2;
    case ByteOrderMark::None:
        break;
    }
    return 0;
}

bool IsUtf8WithNonAscii(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    bool nonAscii = false;
    qsizetype i = 0;
    // ASCII bytes are passed one at a time; each byte of 0x80 or above must begin a complete,
    // valid sequence.
    while (i < size) {
        const unsigned char lead = p[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        nonAscii = true;
        // The well-formed sequences: the lead byte fixes the length and the
        // range of the second byte (which rules out overlong forms, the
        // surrogates and everything above U+10FFFF); later bytes are 80..BF.
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        // Example: E4 B8 AD gives length 3 with B8 and AD in 80..BF, so it is accepted. C0, C1,
        // F5..FF and stray continuation bytes 80..BF never start a sequence, and E0 80 80 fails
        // because E0 raises the low bound to A0.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        // A sequence cut off by the end of the bytes fails.
        if (size - i < length)
            return false;
        if (p[i + 1] < low || p[i + 1] > high)
            return false;
        for (int k = 2; k < length; ++k) {
            if (p[i + k] < 0x80 || p[i + k] > 0xBF)
                return false;
        }
        i += length;
    }
    // Input with no byte of 0x80 or above, including empty input, gives false.
    return nonAscii;
}
