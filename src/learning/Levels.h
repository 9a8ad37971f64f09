#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class CurrentList;
class RecordCursor;
struct AppState;

// Stores a learn level in the cursor's current row: edit, set LearnLevel,
// post. False, with the edit cancelled, when it could not be stored or there
// is no row.
bool StoreWordLevel(RecordCursor& cursor, const QString& level);

// Filter_Cbo's items, in order: 已掌握, 模糊, 新词, 模糊或新词, 模糊或已掌握,
// 已掌握或新词, 编辑过的单词.
const QStringList& LevelFilterItems();

// The condition over Words that keeps the rows of a Filter_Cbo item; empty
// for no item (-1) or an item the box does not have. A word without a level
// (NULL or empty) has none of the three levels: the "is" items drop it and
// the "is not" items keep it.
QString LevelFilterCondition(int item);

// What a filter item of the list grid's menu stands for: tag 0 switches the
// filter off, tags 1 to 7 switch it on with item tag - 1.
struct LevelFilterChoice {
    bool on;
    int item;
};
LevelFilterChoice LevelFilterMenuChoice(int tag);

// Filter_Chk and Filter_Cbo applied to the current list: while the switch is
// on the list holds the rows of the chosen item only (all rows when no item
// is chosen), in the order they had; off, every row again. The word card is
// not refreshed by the change itself; showCurrentWord is called once the
// list is filtered. Throws SqlError when the list cannot be filtered (the
// list stays as it was; the card is not shown).
void ApplyLevelFilter(CurrentList& list, AppState& state, bool on, int item,
                      const std::function<void()>& showCurrentWord);
