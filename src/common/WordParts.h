#pragma once

#include <QList>
#include <QString>

// The word line of the card: the word cut around its first and second root,
// with the separating dots between the parts.
//
//   Text1 RootDot1 Text2 RootDot2 Text3 RootDot3 Text4 RootDot4 Text5
//
// Text2 is the first root and Text4 the second; each dot is "." or empty.
struct WordParts {
    QString Text1;
    QString Text2;
    QString Text3;
    QString Text4;
    QString Text5;
    QString RootDot1;
    QString RootDot2;
    QString RootDot3;
    QString RootDot4;

    bool operator==(const WordParts&) const = default;
};

// Splits `word` around `root1` (Root) and `root2` (Root_). A first root that
// does not occur in the word is dropped, and so is a second root whose first
// occurrence does not start after position length(root1) or that does not
// occur in what follows the first root. Without a first root there are no dots.
// Matching is exact (case-sensitive), as stored.
WordParts SplitWordParts(const QString& word, const QString& root1, const QString& root2);

// The 0-based indexes of the characters that get a stress mark, for a text of
// `textLength` characters and stress positions such as "2,-1": 1-based
// positions separated by commas, a negative one counting from the end (-1 is
// the last character). Items that are not integers and positions outside the
// text are skipped; the order of the items is kept.
QList<int> StressMarkIndexes(qsizetype textLength, const QString& accentText);
