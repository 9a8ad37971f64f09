#pragma once

#include <QByteArray>
#include <QString>

// Every 8-bit text of the program is GBK (code page 936).
namespace gbk {

QString decode(const QByteArray& bytes);
QByteArray encode(const QString& text);
// True when every character of text has a GBK form (nothing would be lost).
bool canEncode(const QString& text);
// True when the character is a single byte in GBK (ASCII and the like).
bool isSingleByte(QChar c);

} // namespace gbk
