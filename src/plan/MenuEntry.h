#pragma once

#include <QList>
#include <QString>

// One entry of a pop-up menu that the plan logic builds (the unit menu, the
// lesson menu). The window turns each entry into an action: an Item calls back
// with its caption, a Separator is a separator line, Setup opens the plan file.
struct MenuEntry {
    enum class Kind { Item, Separator, Setup };
    QString caption;
    int tag = 0;
    Kind kind = Kind::Item;

    bool operator==(const MenuEntry&) const = default;
};
using MenuEntries = QList<MenuEntry>;
