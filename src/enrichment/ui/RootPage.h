#pragma once

#include <QWidget>

// The root page 词根: morpheme groups, their morphemes and their words.
class RootPage : public QWidget {
    Q_OBJECT
public:
    explicit RootPage(QWidget* parent = nullptr);
};
