#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Window skins are Qt style sheets: four built in (under ":/skins"), and the
// learner's own ".skn" files, style sheets in UTF-8.
namespace skins {

// The items of Skin_Cbo: the four built-in skins, then "自定义皮肤...".
QStringList SkinItems();
constexpr int kBuiltInCount = 4;
// The index of "自定义皮肤...".
constexpr int kCustomIndex = kBuiltInCount;

// The resource of built-in skin index (0 for an index out of range).
QString BuiltInSkinPath(int index);

// A skin file's style sheet, or nullopt when the file cannot be read, is
// empty or larger than a style sheet has reason to be, or is not UTF-8 text
// (a binary skin of another program, a picture, any other file).
std::optional<QString> ReadSkinSheet(const QString& path);

} // namespace skins
