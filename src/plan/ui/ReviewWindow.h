#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The review-progress window 艾宾浩斯背单词 (TFrm_Ebbinghaus): where the
// learner stands in the plan (Label1) and today's units by level (Memo1),
// beside a picture of the review curve. It only shows texts it is given;
// whoever opens it decides what OK and Cancel do (accepted and rejected).
class ReviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit ReviewWindow(QWidget* parent = nullptr);

    // The status text and the summary lines.
    void setTexts(const QString& status, const QStringList& lines);

    QLabel* Label1;
    QPlainTextEdit* Memo1;
    QLabel* Image1;
    QPushButton* OK_Btn;
    QPushButton* Cancel_Btn;
};
