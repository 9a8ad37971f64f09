#pragma once

#include "export/ui/ExportMp3Dialog.h"

#include <functional>

class QPlainTextEdit;

// The lesson export dialog: the walkman export of one lesson, named after
// its title in Memo1 (line k is the title of lesson index k) and written to
// the export page's folder, without a file dialog.
class ExportLessonMp3Dialog : public ExportMp3Dialog {
    Q_OBJECT
public:
    struct Lesson {
        int lessonIndex = 1;
        QString folder;     // Edit2 of the export page
        QString titlesFile; // the titles Memo1 starts with
        QString pattern;    // JumpTo_Edt's text, the pattern of every lesson
        // Whether the main window's Sound_Chk is ticked: then the dialog
        // closes itself after its run and the batch goes on.
        std::function<bool()> closeAfterRun;
    };
    ExportLessonMp3Dialog(const ExportDialogContext& context, Lesson lesson,
                          QWidget* parent = nullptr);

    QPlainTextEdit* Memo1;

protected:
    void showEvent(QShowEvent* event) override;
    void runEnded() override;

private:
    QString lessonOutputName();

    Lesson m_lesson;
};
