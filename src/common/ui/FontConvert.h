#pragma once

#include "settings/FontValue.h"

#include <QColor>
#include <QFont>

// Between the settings files' font and colour values and Qt's.
QColor toQColor(quint32 colorRef);
quint32 fromQColor(const QColor& color);
// Face names this machine lacks fall back to installed fonts with the glyphs.
QFont toQFont(const FontSpec& spec);
// Keeps the stored character set, which Qt fonts do not carry.
FontSpec fromQFont(const QFont& font, quint32 color, int charset);
