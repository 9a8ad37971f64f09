#include "common/WordParts.h"

#include <QStringList>

WordParts SplitWordParts(const QString& word, const QString& root1, const QString& root2) {
    QString r1 = root1;
    QString r2 = root2;
    const qsizetype at1 = r1.isEmpty() ? -1 : word.indexOf(r1);
    if (at1 < 0)
        r1.clear();
    // Positions are counted from 1 here: the second root has to start after
    // position length(r1). That is a test on the first root's length, not on
    // where it ends.
    const qsizetype at2 = r2.isEmpty() ? -1 : word.indexOf(r2);
    if (at2 < 0 || at2 + 1 <= r1.size())
        r2.clear();

    WordParts parts;
    QString rest = word;
    if (!r1.isEmpty()) {
        parts.Text1 = word.left(at1);
        rest = word.mid(at1 + r1.size());
    }
    if (!r2.isEmpty()) {
        const qsizetype inRest = rest.indexOf(r2);
        if (inRest < 0) {
            // It passed the test above but lies across or before the first
            // root: there is no place for it among the parts.
            r2.clear();
        } else {
            parts.Text3 = rest.left(inRest);
            rest = rest.mid(inRest + r2.size());
        }
    }
    parts.Text5 = rest;
    parts.Text2 = r1;
    parts.Text4 = r2;

    if (!r1.isEmpty()) {
        const QString dot = QStringLiteral(".");
        if (!parts.Text1.isEmpty())
            parts.RootDot1 = dot;
        if (!r2.isEmpty() || !parts.Text3.isEmpty() || !parts.Text5.isEmpty())
            parts.RootDot2 = dot;
        if (!r2.isEmpty() && !parts.Text3.isEmpty())
            parts.RootDot3 = dot;
        if (!r2.isEmpty() && !parts.Text5.isEmpty())
            parts.RootDot4 = dot;
    }
    return parts;
}

QList<int> StressMarkIndexes(qsizetype textLength, const QString& accentText) {
    QList<int> indexes;
    const QStringList items = accentText.split(u',');
    for (const QString& item : items) {
        bool ok = false;
        const qsizetype n = item.trimmed().toInt(&ok);
        if (!ok)
            continue;
        const qsizetype position = n < 0 ? n + textLength + 1 : n;
        if (position >= 1 && position <= textLength)
            indexes.append(int(position - 1));
    }
    return indexes;
}
