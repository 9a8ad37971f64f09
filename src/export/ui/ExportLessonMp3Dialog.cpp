/*
 * The lesson form of the MP3 dialog. It adds the titles memo and replaces the file dialog with a
 * name built from the lesson folder and the memo's titles. It also puts the lesson pattern into
 * Edit1 when shown, and closes itself after a run when closeAfterRun says so.
 */
#include "export/ui/ExportLessonMp3Dialog.h"

#include "common/Prompter.h"
#include "export/LessonExport.h"

#include <QDir>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShowEvent>

ExportLessonMp3Dialog::ExportLessonMp3Dialog(const ExportDialogContext& context, Lesson lesson,
                                             QWidget* parent)
    : ExportMp3Dialog(context, parent), m_lesson(std::move(lesson)) {
    setObjectName(QStringLiteral("frmExportLessonMp3"));
    setWindowTitle(QStringLiteral("澜舟 -- 导出MP3 (第 %1 课)").arg(m_lesson.lessonIndex));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setPlainText(ReadLessonTitles(m_lesson.titlesFile).join(QLatin1Char('\n')));
    Memo1->setMinimumHeight(100);
    layout()->addWidget(Memo1);
    // Replacing askOutputName here makes SpeedButton3Click use the lesson name instead of opening
    // a save dialog.
    askOutputName = [this] { return lessonOutputName(); };
}

void ExportLessonMp3Dialog::showEvent(QShowEvent* event) {
    ExportMp3Dialog::showEvent(event);
    // Only a show that the program asks for sets the pattern, so restoring the window from the
    // system keeps any edits to it.
    if (!event->spontaneous())
        Edit1->setText(m_lesson.pattern);
}

QString ExportLessonMp3Dialog::lessonOutputName() {
    const QString folder = LessonFolder(m_lesson.folder);
    // Returning an empty name makes SpeedButton3Click stop before the run starts.
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        if (context().prompter)
            context().prompter->error(QStringLiteral("错误"),
                                      QStringLiteral("无法创建文件夹 %1").arg(folder));
        return {};
    }
    const QStringList titles = Memo1->toPlainText().split(QLatin1Char('\n'));
    return LessonOutputName(folder, titles, m_lesson.lessonIndex);
}

void ExportLessonMp3Dialog::runEnded() {
    if (m_lesson.closeAfterRun && m_lesson.closeAfterRun())
        close();
}
