/*
 * The walkman export dialog. It collects the list's words at construction and when CheckBox7 is
 * clicked, keeps Label8's group summary in step with SpinEdit1, and turns its controls into
 * WalkmanOptions when 导出MP3 is pressed. The run happens inside SpeedButton3Click on the GUI
 * thread, and the progress callback processes events so that 停止 or a close can clear KeepRunning
 * between words. While a run is going, closeEvent and reject only set m_closeWanted and stop it,
 * and the dialog closes once the run returns. Subclasses change the output name through
 * askOutputName and react to a finished run through runEnded.
 */
#include "export/ui/ExportMp3Dialog.h"

#include "common/Prompter.h"
#include "export/WalkmanRules.h"
#include "settings/AppState.h"
#include "settings/Languages.h"
#include "sound/Mp3Info.h"
#include "sound/SoundPlayer.h"
#include "sound/SpeechServer.h"
#include "store/CurrentList.h"
#include "store/Database.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// Sets the object name and returns the same widget, so creating and naming fit into one
// expression.
template <typename T> T* named(T* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}
} // namespace

ExportMp3Dialog::ExportMp3Dialog(const ExportDialogContext& context, QWidget* parent)
    : QDialog(parent), m_context(context) {
    setObjectName(QStringLiteral("frmExportMp3"));
    setWindowTitle(QStringLiteral("澜舟 -- 导出MP3"));
    askOutputName = [this] { return saveDialogName(); };
    buildControls();

    // Spelling voices: a folder with more than 20 letters counts; the male
    // voice is chosen when both are there.
    const QString appDir = m_context.state ? m_context.state->AppDir : QString();
    // The female button is checked first and the male one second; because both share Spell_Grp,
    // the male voice ends up selected when both folders pass the count.
    const bool male = CountMp3Files(appDir + QStringLiteral("Sound/SpellM")) > 20;
    const bool female = CountMp3Files(appDir + QStringLiteral("Sound/SpellF")) > 20;
    SpellM_Rb->setEnabled(male);
    SpellF_Rb->setEnabled(female);
    CheckBox4->setEnabled(male || female);
    CheckBox4->setChecked(male || female);
    if (female)
        SpellF_Rb->setChecked(true);
    if (male)
        SpellM_Rb->setChecked(true);
    // collect ends by updating Label8 from SpinEdit1, so it must run after buildControls has
    // created them.
    collect();
}

ExportMp3Dialog::~ExportMp3Dialog() = default;

void ExportMp3Dialog::buildControls() {
    auto check = [this](const char* name, const QString& text, bool on) {
        auto* box = named(new QCheckBox(text, this), name);
        box->setChecked(on);
        return box;
    };
    CheckBox1 = check("CheckBox1", QStringLiteral("同步字幕"), true);
    CheckBox8 = check("CheckBox8", QStringLiteral("Unicode字幕"), true);
    CheckBox3 = check("CheckBox3", QStringLiteral("中文解释"), true);
    CheckBox2 = check("CheckBox2", QStringLiteral("单词词性"), false);
    CheckBox4 = check("CheckBox4", QStringLiteral("单词拼读"), false);
    // It only shows whether a spelling voice exists: the pattern decides.
    CheckBox4->setAttribute(Qt::WA_TransparentForMouseEvents);
    CheckBox4->setFocusPolicy(Qt::NoFocus);
    Spell_Grp = named(new QGroupBox(this), "Spell_Grp");
    SpellM_Rb = named(new QRadioButton(QStringLiteral("男声"), Spell_Grp), "SpellM_Rb");
    SpellF_Rb = named(new QRadioButton(QStringLiteral("女声"), Spell_Grp), "SpellF_Rb");
    auto* spell = new QHBoxLayout(Spell_Grp);
    spell->addWidget(SpellM_Rb);
    spell->addWidget(SpellF_Rb);

    CheckBox5 = check("CheckBox5", QStringLiteral("每个MP3单词数"), true);
    SpinEdit1 = named(new QSpinBox(this), "SpinEdit1");
    Label8 = named(new QLabel(QStringLiteral("共 999 个单词，分 8 组"), this), "Label8");
    CheckBox6 = check("CheckBox6", QStringLiteral("解释时间间隔"), true);
    SpinEdit2 = named(new QSpinBox(this), "SpinEdit2");
    SpinEdit2->setRange(1, 5);
    SpinEdit2->setValue(1);
    SpinEdit2->setSuffix(QStringLiteral(" 秒"));

    RadioGroup1 =
        named(new QGroupBox(QStringLiteral("  每个单词的释放格式  "), this), "RadioGroup1");
    Preset_Rb = named(new QRadioButton(QStringLiteral("预设格式"), RadioGroup1), "Preset_Rb");
    Custom_Rb = named(new QRadioButton(QStringLiteral("自定义格式"), RadioGroup1), "Custom_Rb");
    Custom_Rb->setChecked(true);
    ComboBox1 = named(new QComboBox(RadioGroup1), "ComboBox1");
    ComboBox1->addItems(PresetPatternItems());
    // Index 2 is "单词-解释", which matches the "A1C1" that Edit1 starts with when the pause is 1.
    ComboBox1->setCurrentIndex(2);
    // Custom starts checked, so the combo stays disabled until Preset_Rb is toggled.
    ComboBox1->setEnabled(false);
    Edit1 = named(new QLineEdit(QStringLiteral("A1C1"), RadioGroup1), "Edit1");
    auto* format = new QGridLayout(RadioGroup1);
    format->addWidget(Preset_Rb, 0, 0);
    format->addWidget(ComboBox1, 0, 1);
    format->addWidget(Custom_Rb, 1, 0);
    format->addWidget(Edit1, 1, 1);

    CheckBox7 = check("CheckBox7", QStringLiteral("仅录制有真人语音的单词"), true);
    Label2 = named(new QLabel(QStringLiteral("A代表单词，B代表拼读，C代表解释。数字代表停顿时间，"
                                             "单位是秒,1表示一秒, 2表示二秒, .表示0.5秒。"),
                              this),
                   "Label2");
    Label2->setWordWrap(true);
    SpeedButton3 = named(new QPushButton(QStringLiteral("导出MP3"), this), "SpeedButton3");
    SpeedButton2 = named(new QPushButton(QStringLiteral("停止"), this), "SpeedButton2");
    SpeedButton1 = named(new QPushButton(QStringLiteral("关闭"), this), "SpeedButton1");
    SpeedButton2->setEnabled(false);
    SpeedButton3->setDefault(true);
    Label9 = named(new QLabel(this), "Label9");
    Label9->setTextFormat(Qt::PlainText);
    Label9->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Label9->setWordWrap(true);
    ProgressBar1 = named(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setValue(0);

    auto* options = new QGridLayout;
    options->addWidget(CheckBox1, 0, 0);
    options->addWidget(CheckBox8, 0, 1);
    options->addWidget(CheckBox3, 1, 0);
    options->addWidget(CheckBox2, 1, 1);
    options->addWidget(CheckBox4, 2, 0);
    options->addWidget(Spell_Grp, 2, 1);
    options->addWidget(CheckBox5, 3, 0);
    options->addWidget(SpinEdit1, 3, 1);
    options->addWidget(Label8, 4, 0, 1, 2);
    options->addWidget(CheckBox6, 5, 0);
    options->addWidget(SpinEdit2, 5, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SpeedButton3);
    buttons->addWidget(SpeedButton2);
    buttons->addStretch(1);
    buttons->addWidget(SpeedButton1);
    auto* progress = new QHBoxLayout;
    progress->addWidget(new QLabel(QStringLiteral("进度"), this));
    progress->addWidget(ProgressBar1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addWidget(RadioGroup1);
    layout->addWidget(CheckBox7);
    layout->addWidget(Label2);
    layout->addLayout(buttons);
    layout->addWidget(Label9);
    layout->addLayout(progress);
    resize(460, sizeHint().height());

    connect(SpinEdit1, &QSpinBox::valueChanged, this, &ExportMp3Dialog::SpinEdit1Change);
    connect(CheckBox5, &QCheckBox::clicked, this, &ExportMp3Dialog::CheckBox5Click);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &ExportMp3Dialog::ComboBox1Change);
    // A changed pause, or a newly ticked CheckBox6, rebuilds Edit1 from the combo even while the
    // custom button is checked. Unticking CheckBox6 leaves Edit1 as it is.
    connect(SpinEdit2, &QSpinBox::valueChanged, this, [this] {
        if (CheckBox6->isChecked())
            ComboBox1Change();
    });
    connect(CheckBox6, &QCheckBox::clicked, this, [this] {
        if (CheckBox6->isChecked())
            ComboBox1Change();
    });
    connect(Preset_Rb, &QRadioButton::toggled, this, &ExportMp3Dialog::RadioGroup1Click);
    // The list is never re-collected during a run, because the run reads m_entries.
    connect(CheckBox7, &QCheckBox::clicked, this, [this] {
        if (!m_running)
            collect();
    });
    connect(SpeedButton3, &QPushButton::clicked, this, &ExportMp3Dialog::SpeedButton3Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &ExportMp3Dialog::SpeedButton2Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &ExportMp3Dialog::close);
}

// A SqlError leaves the list empty and is reported unless damaged() is set. Label8 is refreshed in
// every case.
void ExportMp3Dialog::collect() {
    m_entries.clear();
    if (m_context.state && m_context.list) {
        try {
            m_entries =
                CollectExportList(*m_context.list, *m_context.state, CheckBox7->isChecked());
        } catch (const SqlError& e) {
            if (m_context.prompter && !e.damaged())
                m_context.prompter->error(QStringLiteral("错误"), e.message());
        }
    }
    SpinEdit1Change();
}

// Only shows the program asks for reset the group size: the range runs from 1 to the list's record
// count, and the value is at most 50. So 120 records give a range of 1 to 120 with value 50, and
// an empty list gives 1 to 1 with value 1.
void ExportMp3Dialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    Label9->clear();
    const int count =
        m_context.list && m_context.list->isActive() ? m_context.list->recordCount() : 0;
    SpinEdit1->setRange(1, qMax(1, count));
    SpinEdit1->setValue(qMin(qMax(1, count), 50));
    SpinEdit1Change();
}

void ExportMp3Dialog::SpinEdit1Change() {
    Label8->setText(GroupSummary(int(m_entries.size()), SpinEdit1->value()));
}

// When ticked, the size returns to 50, or to the word count if that is smaller: 30 words give 30
// and 120 give 50. When unticked, one group holds every word, and the maximum is raised if needed.
void ExportMp3Dialog::CheckBox5Click() {
    const int words = int(m_entries.size());
    SpinEdit1->setMaximum(qMax(SpinEdit1->maximum(), qMax(1, words)));
    SpinEdit1->setValue(qMax(1, CheckBox5->isChecked() ? qMin(words, 50) : words));
    SpinEdit1->setEnabled(CheckBox5->isChecked());
    SpinEdit1Change();
}

// With CheckBox6 ticked and a 2-second pause, "单词-解释" gives "A2C2".
void ExportMp3Dialog::ComboBox1Change() {
    // The chosen item, or the text typed when nothing is chosen.
    Edit1->setText(
        PresetPattern(ComboBox1->currentText(), CheckBox6->isChecked(), SpinEdit2->value()));
}

void ExportMp3Dialog::RadioGroup1Click() {
    const bool preset = Preset_Rb->isChecked();
    ComboBox1->setEnabled(preset);
    Edit1->setEnabled(!preset);
}

QString ExportMp3Dialog::saveDialogName() {
    QString selected;
    const QString name =
        QFileDialog::getSaveFileName(this, QStringLiteral("导出MP3"), QString(),
                                     QStringLiteral("Mp3 File (*.mp3);;Any File (*.*)"), &selected);
    return name;
}

// Needs m_context.state, which SpeedButton3Click checks before calling. With CheckBox5 unticked
// the group size is the whole list, so there is one file. The voice name stays empty when there is
// no meaning speech instance.
WalkmanOptions ExportMp3Dialog::options() const {
    WalkmanOptions o;
    const AppState& state = *m_context.state;
    o.appDir = state.AppDir;
    o.audioDirectory = state.JanWord.AudioDirectory;
    o.meanDirectory = state.JanWord.MeanDirectory;
    o.languageId = state.LanguageId;
    o.pattern = Edit1->text().trimmed();
    o.groupSize = CheckBox5->isChecked() ? SpinEdit1->value() : qMax(1, int(m_entries.size()));
    o.writeLrc = CheckBox1->isChecked();
    o.unicodeLrc = CheckBox8->isChecked();
    o.meaningSpeech = CheckBox3->isChecked();
    o.fullMeaning = CheckBox2->isChecked();
    o.onlyRecorded = CheckBox7->isChecked();
    o.realMeaning = m_context.realMeaning;
    o.maleSpelling = SpellM_Rb->isChecked();
    LoadMeaningRules(state.AppDir, LanguageById(state.LanguageId).section, o.rules);
    o.header.languageName = m_context.languageName;
    o.header.listName = state.WordListName;
    o.header.userName = LoginName();
    if (m_context.meaningSpeech)
        o.header.voiceName =
            m_context.meaningSpeech->VoiceName(m_context.meaningSpeech->selectedVoice());
    o.header.now = QDateTime::currentDateTime();
    return o;
}

// CheckBox7 is disabled during a run, so m_entries cannot be replaced in the middle of it.
void ExportMp3Dialog::setRunning(bool running) {
    m_running = running;
    SpeedButton3->setEnabled(!running);
    SpeedButton2->setEnabled(running);
    CheckBox7->setEnabled(!running);
}

void ExportMp3Dialog::SpeedButton3Click() {
    if (m_running || !m_context.state || !m_context.prompter)
        return;
    if (m_entries.isEmpty()) {
        m_context.prompter->warning(QStringLiteral("提示"), NothingToExportText);
        return;
    }
    // The name is asked before anything changes, so cancelling leaves the dialog idle and
    // untouched.
    const QString name = askOutputName ? askOutputName() : QString();
    if (name.isEmpty())
        return;
    AppState& state = *m_context.state;
    const int words = int(m_entries.size());
    // The callback gets the index of the word about to be exported, so 10 words use the values 0
    // to 9.
    ProgressBar1->setRange(0, qMax(0, words - 1));
    ProgressBar1->setValue(0);
    Label9->setText(ExportRunningText);
    setRunning(true);
    // options() reads the controls once here, so changing them during the run has no effect on it.
    WalkmanExport exporter(options(), m_context.wordSpeech, m_context.meaningSpeech,
                           *m_context.prompter, state.KeepRunning);
    WalkmanExport::Calls calls;
    calls.progress = [this](int i, const QString& status) {
        ProgressBar1->setValue(i);
        Label9->setText(status);
        // 停止 and closing the dialog act between two words.
        QApplication::processEvents();
    };
    // An exception becomes a Failed outcome carrying its message, so the status line and the steps
    // below follow the same path.
    try {
        m_outcome = exporter.run(m_entries, name, calls);
    } catch (const std::exception& e) {
        m_outcome = WalkmanOutcome();
        m_outcome.status = WalkmanOutcome::Failed;
        m_outcome.statusText = QString::fromUtf8(e.what());
        m_context.prompter->error(QStringLiteral("错误"), m_outcome.statusText);
    }
    setRunning(false);
    Label9->setText(StatusWithCounts(m_outcome));
    // The completion sound plays for Completed, Stopped and NothingToExport; only Failed stays
    // silent.
    if (m_outcome.status != WalkmanOutcome::Failed && m_context.effects)
        m_context.effects->playEffect(QStringLiteral("Complete.wav"));
    // exportFinished is emitted before a pending close, so listeners hear it either way. runEnded
    // runs only when the dialog stays open.
    Q_EMIT exportFinished();
    if (m_closeWanted) {
        m_closeWanted = false;
        close();
        return;
    }
    runEnded();
}

// Clears the shared KeepRunning flag that the exporter reads before each word, and stops the word
// speech as well.
void ExportMp3Dialog::SpeedButton2Click() {
    if (m_context.state)
        m_context.state->KeepRunning.store(false);
    if (m_context.wordSpeech)
        m_context.wordSpeech->Stop();
}

void ExportMp3Dialog::closeEvent(QCloseEvent* event) {
    if (m_running) {
        // The run ends after the word it is on, then the dialog closes.
        m_closeWanted = true;
        SpeedButton2Click();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape reaches reject rather than closeEvent, so it needs the same deferral; the close then
// happens at the end of SpeedButton3Click.
void ExportMp3Dialog::reject() {
    if (m_running) {
        m_closeWanted = true;
        SpeedButton2Click();
        return;
    }
    QDialog::reject();
}
