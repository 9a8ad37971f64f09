#pragma once

#include <QString>

// The tips of the day: the section TipOfToday of "TipOfToday.LNG", keys
// "Tip_0 " (the first tip; the blank does not count in an INI key) and
// "Tip_1" to "Tip_21".
namespace tips {

constexpr int kCount = 22;

// The tip file: the data folder's own, else the shipped copy under
// shippedRoot; empty when neither exists.
QString TipFilePath(const QString& appDir, const QString& shippedRoot);

// The key of tip number n.
QString TipKey(int number);
// Tip n of the file: its value, or the default ("---1111" for tip 0, the key
// itself for the others).
QString ReadTip(const QString& path, int number);
// Whether the file exists and its bytes can be read.
bool TipFileReadable(const QString& path);

// The next and the previous tip number, round 0 to 21.
inline int NextTip(int number) {
    return number + 1 >= kCount ? 0 : number + 1;
}
inline int PriorTip(int number) {
    return number - 1 < 0 ? kCount - 1 : number - 1;
}

} // namespace tips
