#pragma once

#include <QList>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QTableWidget;
struct FontSpec;

// The search page 查找: a word pattern, list boxes and the result grid.
class SearchPage : public QWidget {
    Q_OBJECT
public:
    explicit SearchPage(QWidget* parent = nullptr);
    // Captions of the eight list boxes; missing names leave the box as it is.
    void setSystemListNames(const QStringList& names);
    void setLanguageName(const QString& name);
    // Words are typed into the pattern edit in the word font's face, at the
    // edit's own size.
    void setWordFont(const FontSpec& font);

    QLineEdit* Search_Edt;
    QList<QCheckBox*> listBoxes;
    QTableWidget* Search_DBGrid;
};
