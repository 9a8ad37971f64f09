#pragma once

#include <QWidget>

class QLabel;

// The about page 关于, with the label "每日一贴" that shows the tip of the day.
class AboutPage : public QWidget {
    Q_OBJECT
public:
    explicit AboutPage(QWidget* parent = nullptr);

    QLabel* TipOfToday_Lab;

Q_SIGNALS:
    void tipWanted();
};
