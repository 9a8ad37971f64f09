#pragma once

#include <QString>
#include <QStringList>

// The import dialog's target list group 导入至: which lists it offers for the
// current list, which it selects, and the membership column each one marks.
struct ImportTargets {
    // The items in order: the current system list (or "全部单词") first when
    // the current list is one of them, then the four personal lists.
    QStringList names;
    // Whether the first item is the current list (else all four items are
    // personal lists).
    bool hasListItem = false;
    // The item selected at opening; -1 for none.
    int selected = -1;
};

// listIndex: WordListIndex (-1 when no list is open); textFileList: the
// current list is a text file; systemNames: SysWordList's names; userNames:
// the four personal names.
ImportTargets ImportTargetsFor(int listIndex, bool textFileList, const QStringList& systemNames,
                               const QStringList& userNames);

// The membership column of an item: IsInUserList1-4 for a personal item; for
// the current-list item the column before the "=" of listCondition (none for
// the all-words list); empty for item -1.
QString ImportTargetFlag(const ImportTargets& targets, int item, const QString& listCondition);

// The personal list (1 to 4) an item stands for, or 0.
int ImportTargetUserList(const ImportTargets& targets, int item);
