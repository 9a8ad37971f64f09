#pragma once

#include <QWidget>

class QLabel;
class QTextEdit;

// The property page 属性: long meaning, examples and the word's counters.
class PropertyPage : public QWidget {
    Q_OBJECT
public:
    explicit PropertyPage(QWidget* parent = nullptr);
    // Captions that name the studied language (L + "解释:").
    void setLanguageName(const QString& name);

    QLabel* EnglishDefinition_Lab;
    QTextEdit* Definition_Mmo;
    QTextEdit* Example_Mmo;
};
