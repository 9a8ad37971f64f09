/*
 * Stores learn levels and turns the level filter's choices into conditions on the current list.
 * LevelFilterItems and LevelFilterCondition share item indexes, so reordering one list shifts the
 * meaning of the other. LevelFilterMenuChoice turns a grid menu tag into such an index, and
 * ApplyLevelFilter passes it on to LevelFilterCondition.
 */
#include "learning/Levels.h"

#include "settings/AppState.h"
#include "store/CurrentList.h"
#include "store/Database.h"

bool StoreWordLevel(RecordCursor& cursor, const QString& level) {
    if (!cursor.isActive() || cursor.isEmpty())
        return false;
    // Any SqlError from edit, setValue or post cancels the edit, so the cursor does not stay in
    // edit mode after a failed store.
    try {
        cursor.edit();
        cursor.setValue(QStringLiteral("LearnLevel"), level);
        cursor.post();
    } catch (const SqlError&) {
        cursor.cancel();
        return false;
    }
    return true;
}

const QStringList& LevelFilterItems() {
    static const QStringList items = {
        QStringLiteral("已掌握"),       QStringLiteral("模糊"),
        QStringLiteral("新词"),         QStringLiteral("模糊或新词"),
        QStringLiteral("模糊或已掌握"), QStringLiteral("已掌握或新词"),
        QStringLiteral("编辑过的单词"),
    };
    return items;
}

QString LevelFilterCondition(int item) {
    switch (item) {
    case 0:
        return QStringLiteral("LearnLevel = 'A'");
    case 1:
        return QStringLiteral("LearnLevel = 'B'");
    case 2:
        return QStringLiteral("LearnLevel = 'C'");
    // SQL's "<>" would drop a NULL level as well; a word never graded is
    // neither mastered, fuzzy nor new, so it stays.
    case 3:
        return QStringLiteral("coalesce(LearnLevel, '') <> 'A'");
    case 4:
        return QStringLiteral("coalesce(LearnLevel, '') <> 'C'");
    case 5:
        return QStringLiteral("coalesce(LearnLevel, '') <> 'B'");
    case 6:
        return QStringLiteral("IsChanged = True");
    default:
        return {};
    }
}

// Tag 3 gives {true, 2}, the 新词 item; tag 0 and any negative tag switch the filter off.
LevelFilterChoice LevelFilterMenuChoice(int tag) {
    if (tag <= 0)
        return {false, -1};
    return {true, tag - 1};
}

void ApplyLevelFilter(CurrentList& list, AppState& state, bool on, int item,
                      const std::function<void()>& showCurrentWord) {
    // The flag is restored on the normal path and before rethrowing on failure, so a failed filter
    // never leaves scroll display off.
    state.ScrollDisplayEnabled = false;
    try {
        if (on)
            list.setRowFilter(LevelFilterCondition(item));
        else if (!list.rowFilter().isEmpty())
            list.setRowFilter(QString());
    } catch (const SqlError&) {
        state.ScrollDisplayEnabled = true;
        throw;
    }
    if (showCurrentWord)
        showCurrentWord();
    state.ScrollDisplayEnabled = true;
}
