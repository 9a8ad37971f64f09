#pragma once

#include <QWidget>

class QCheckBox;
struct MainSettings;

// The picture page Images: up to four pictures of the word and the web view.
class ImagesPage : public QWidget {
    Q_OBJECT
public:
    explicit ImagesPage(QWidget* parent = nullptr);
    void load(const MainSettings& s);
    void store(MainSettings& s) const;

    QCheckBox* CutImg_Chk;
};
