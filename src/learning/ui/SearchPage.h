#pragma once

#include <QList>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QTableWidget;

// The search page 查找: a word pattern, list boxes and the result grid.
class SearchPage : public QWidget {
    Q_OBJECT
public:
    explicit SearchPage(QWidget* parent = nullptr);
    // Captions of the eight list boxes; missing names leave the box as it is.
    void setSystemListNames(const QStringList& names);
    void setLanguageName(const QString& name);

    QLineEdit* Search_Edt;
    QList<QCheckBox*> listBoxes;
    QTableWidget* Search_DBGrid;
};
