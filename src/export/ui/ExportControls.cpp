/*
 * Connects the learning window's MP3 export entries to the export dialogs. The export page button
 * and the grid menu item call ExportMp3_BtnClick. The voice page button first compares sample
 * formats, and the tool row's lesson button loops over a batch of lessons, opening each through
 * m_openLesson before its dialog. m_busy stops any entry from starting while another is already
 * inside a dialog, and dialogContext() gives every dialog the same state, list, speech servers and
 * prompter.
 */
#include "export/ui/ExportControls.h"

#include "common/Prompter.h"
#include "export/LessonExport.h"
#include "export/ui/ExportLessonMp3Dialog.h"
#include "export/ui/ExportMp3Dialog.h"
#include "plan/PlanGeneration.h"
#include "settings/AppState.h"
#include "settings/Languages.h"
#include "sound/Mp3Info.h"
#include "sound/SpeechServer.h"
#include "store/CurrentList.h"

#include <QAbstractButton>
#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include <exception>

// m_languageName starts from the language table entry for state.LanguageId; setLanguageName can
// replace it afterwards.
ExportControls::ExportControls(AppState& state, Prompter& prompter, const WindowControls& controls,
                               OpenLesson openLesson, QWidget* window)
    : QObject(window), m_state(state), m_prompter(prompter), m_controls(controls),
      m_openLesson(std::move(openLesson)), m_window(window),
      m_languageName(LanguageById(state.LanguageId).name) {
    if (m_controls.SpeedButton6)
        connect(m_controls.SpeedButton6, &QAbstractButton::clicked, this,
                &ExportControls::SpeedButton6Click);
}

// updateEnabled runs at once, and again whenever this list is reset or opened, so the grid item
// follows the word count of the list, or turns off for a null one.
void ExportControls::setList(CurrentList* list) {
    m_list = list;
    if (list) {
        connect(list, &CurrentList::rowsReset, this, &ExportControls::updateEnabled);
        connect(list, &CurrentList::opened, this, &ExportControls::updateEnabled);
    }
    updateEnabled();
}

void ExportControls::setSpeechServers(SpeechServer* wordSpeech, SpeechServer* meaningSpeech) {
    m_wordSpeech = wordSpeech;
    m_meaningSpeech = meaningSpeech;
}

void ExportControls::updateEnabled() {
    // The grid's item is there for a list with words, as the navigation has it.
    if (m_gridItem)
        m_gridItem->setEnabled(m_list && m_list->isActive() && m_list->recordCount() > 0);
}

void ExportControls::addToExportPage(QAbstractButton* exportMp3Button, QWidget* toolRow) {
    if (exportMp3Button) {
        m_exportButton = exportMp3Button;
        exportMp3Button->setToolTip(QStringLiteral("导出当前单词为mp3"));
        exportMp3Button->setEnabled(true);
        connect(exportMp3Button, &QAbstractButton::clicked, this,
                &ExportControls::ExportMp3_BtnClick);
    }
    if (!toolRow)
        return;
    // The lesson batch controls exist only when a tool row is given; SpeedButton21Click returns
    // early while Edit1 or Edit2 is still null.
    SpeedButton21 = new QToolButton(toolRow);
    SpeedButton21->setObjectName(QStringLiteral("SpeedButton21"));
    SpeedButton21->setText(QStringLiteral("按课导出MP3+LRC"));
    SpeedButton21->setToolTip(QStringLiteral("按课导出MP3+LRC"));
    Edit1 = new QLineEdit(QStringLiteral("1"), toolRow);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setToolTip(QStringLiteral("批次: 每批 20 课"));
    // Wide enough for about four digits plus a margin.
    Edit1->setMaximumWidth(Edit1->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    Edit2 = new QLineEdit(m_state.AppDir + QStringLiteral("LessonMp3/"), toolRow);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setToolTip(QStringLiteral("导出文件夹"));
    // The folder must stay readable however full the row is.
    Edit2->setMinimumWidth(Edit2->fontMetrics().horizontalAdvance(QStringLiteral("LessonMp3/")) *
                           2);
    Edit2->setCursorPosition(0);
    connect(SpeedButton21, &QToolButton::clicked, this, &ExportControls::SpeedButton21Click);
    // Before the row's closing stretch.
    if (auto* row = qobject_cast<QBoxLayout*>(toolRow->layout())) {
        const int at = qMax(0, row->count() - 1);
        row->insertWidget(at, Edit2, 1);
        row->insertWidget(at, Edit1);
        row->insertWidget(at, SpeedButton21);
    }
}

void ExportControls::setGridMenuItem(QAction* item) {
    m_gridItem = item;
    if (item)
        connect(item, &QAction::triggered, this, &ExportControls::ExportMp3_BtnClick);
    updateEnabled();
}

// Clears the shared KeepRunning flag that a running WalkmanExport reads before each word.
void ExportControls::stop() {
    m_state.KeepRunning.store(false);
}

ExportDialogContext ExportControls::dialogContext() const {
    ExportDialogContext c;
    c.state = &m_state;
    c.list = m_list;
    c.prompter = &m_prompter;
    c.wordSpeech = m_wordSpeech;
    c.meaningSpeech = m_meaningSpeech;
    c.effects = m_effects;
    // Real meanings count only when the box exists, is enabled and is ticked.
    c.realMeaning = m_controls.RealMeaning_Chk && m_controls.RealMeaning_Chk->isEnabled() &&
                    m_controls.RealMeaning_Chk->isChecked();
    c.languageName = m_languageName;
    return c;
}

// m_busy blocks re-entry, for example a second click while the modal dialog runs its own event
// loop. It is reset after exec returns or after a std::exception has been reported.
void ExportControls::ExportMp3_BtnClick() {
    if (m_busy)
        return;
    m_busy = true;
    try {
        if (!m_list || !m_list->isActive() || m_list->recordCount() == 0) {
            m_prompter.warning(QStringLiteral("提示"),
                               QStringLiteral(" 单词列表中没有单词, 不能导出MP3随身听文件！  "));
        } else {
            if (CountBlankFiles(m_state.AppDir) < 6)
                // Whichever is answered, the dialog opens.
                m_prompter.question(QStringLiteral("警告"),
                                    QStringLiteral("Blank*.Mp3 文件不全或没有找到, "
                                                   "可能无法设置时间间隔!  "));
            // The dialog lives on the stack and runs modally; this method returns only after it
            // has closed.
            ExportMp3Dialog dialog(dialogContext(), m_window);
            dialog.exec();
        }
    } catch (const std::exception& e) {
        m_prompter.error(QStringLiteral("错误"), QString::fromUtf8(e.what()));
    }
    m_busy = false;
}

void ExportControls::SpeedButton6Click() {
    if (m_busy)
        return;
    // The export goes ahead without asking only when the chosen format text appears in both the
    // pause files' formats and the word recordings' formats. An empty format always leads to the
    // question.
    const QString format = m_controls.Format_Cbo ? m_controls.Format_Cbo->currentText() : QString();
    const QString pauses = DistinctMp3Infos(m_state.AppDir + QStringLiteral("Sound/blank/"), 5);
    const QString alphabet = m_state.JanWord.Alphabet;
    // The alphabet line starts with the language's tag; its first letter follows.
    const QString letter = alphabet.size() > 1 ? alphabet.mid(1, 1) : alphabet.left(1);
    // A slash is added when missing, so the letter folder is always built as audio folder, "/",
    // letter, "/".
    QString audio = m_state.JanWord.AudioDirectory;
    if (!audio.isEmpty() && !audio.endsWith(QLatin1Char('/')))
        audio += QLatin1Char('/');
    const QString words = DistinctMp3Infos(audio + letter + QLatin1Char('/'), 10);
    if (!format.isEmpty() && pauses.contains(format) && words.contains(format)) {
        ExportMp3_BtnClick();
        return;
    }
    const QString question =
        QStringLiteral(" MP3采样频率不一致, 导出的MP3可能不正常！ \r    您的设置为: ") + format +
        QStringLiteral("\r") + QStringLiteral("    已有语音为: ") + pauses + QStringLiteral("\r") +
        QStringLiteral("    单词语音为: ") + words + QStringLiteral("\r") +
        QStringLiteral("真要导出MP3吗?");
    // Only a yes answer goes on, and then through ExportMp3_BtnClick with all of its own checks.
    if (m_prompter.question(QStringLiteral("警告"), question))
        ExportMp3_BtnClick();
}

void ExportControls::SpeedButton21Click() {
    if (m_busy || !Edit1 || !Edit2)
        return;
    // The batch must parse as a whole number of at least 1. m_busy is set only after this check,
    // so the error box does not block later clicks.
    const auto batch = ParseWholeNumber(Edit1->text());
    if (!batch || *batch < 1) {
        m_prompter.error(QStringLiteral("错误"), QStringLiteral("请输入大于0的整数！"));
        return;
    }
    m_busy = true;
    try {
        // Each batch holds LessonsPerBatch lessons; LessonIndex maps the batch and the position n
        // to the lesson number that the dialog shows and names its files by.
        for (int n = 1; n <= LessonsPerBatch; ++n) {
            // A lesson that cannot be selected is skipped: its title must not
            // name the list that was current before.
            if (!m_openLesson || !m_openLesson(QString::number(n)))
                continue;
            ExportLessonMp3Dialog::Lesson lesson;
            lesson.lessonIndex = LessonIndex(*batch, n);
            lesson.folder = Edit2->text();
            lesson.titlesFile = m_state.AppDir + QStringLiteral("LessonTitles.txt");
            lesson.pattern = m_controls.JumpTo_Edt ? m_controls.JumpTo_Edt->text() : QString();
            // A QPointer is captured so that the callback reads false, instead of touching a
            // checkbox that has been deleted.
            QPointer<QCheckBox> sound = m_controls.Sound_Chk;
            lesson.closeAfterRun = [sound] { return sound && sound->isChecked(); };
            // Each dialog runs modally, so the loop moves to the next lesson only once the user or
            // runEnded has closed it.
            ExportLessonMp3Dialog dialog(dialogContext(), lesson, m_window);
            dialog.exec();
        }
    } catch (const std::exception& e) {
        m_prompter.error(QStringLiteral("错误"), QString::fromUtf8(e.what()));
    }
    m_busy = false;
}
