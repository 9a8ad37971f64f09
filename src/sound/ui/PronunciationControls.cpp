/*
 * Ties the voice page and the bars' controls to a Pronunciation. Each change of a box, choice or
 * the pause slider calls sync(), which reads every control into PronunciationOptions and hands
 * them over whole. Click handlers apply the box rules from TtsMode, ask for the voice page when
 * sound is ticked with no mode, play the word, show the recording's MP3 information and choose the
 * meaning folder. The constructor ends with sync(), so the pronunciation starts with the options
 * the controls show.
 */
#include "sound/ui/PronunciationControls.h"

#include "common/Prompter.h"
#include "settings/IniFile.h"
#include "settings/JanWord.h"
#include "sound/Mp3Info.h"
#include "sound/TtsMode.h"
#include "sound/ui/VoicePage.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QSlider>
#include <QToolButton>

PronunciationControls::PronunciationControls(Pronunciation& pronunciation, VoicePage& page,
                                             const BarControls& bar, TJanWord& word,
                                             Prompter& prompter, QString settingsFile,
                                             QObject* parent)
    : QObject(parent), m_pronunciation(pronunciation), m_page(page), m_bar(bar), m_word(word),
      m_prompter(prompter), m_settingsFile(std::move(settingsFile)) {
    // Captured once, so the default dialog is parented to the page's window; setFolderChooser can
    // replace it.
    QWidget* dialogParent = m_page.window();
    m_chooseFolder = [dialogParent](const QString& title, const QString& start) {
        return QFileDialog::getExistingDirectory(dialogParent, title, start);
    };

    // toggled also fires for setChecked, so the state changes made by the click rules reach sync()
    // too.
    for (QCheckBox* box : {m_page.CheckBox2, m_page.CheckBox3, m_page.CheckBox4, m_page.CheckBox5,
                           m_page.CheckBox6, m_page.CheckBox7, m_bar.Sound_Chk})
        connect(box, &QCheckBox::toggled, this, &PronunciationControls::sync);
    for (QComboBox* choice : {m_bar.SoundTimes_Cbo, m_bar.Speed_Cbo})
        connect(choice, &QComboBox::currentIndexChanged, this, &PronunciationControls::sync);
    connect(m_page.janTracker7, &QSlider::valueChanged, this, &PronunciationControls::sync);

    // The three speech boxes exclude each other, and so do the two meaning
    // boxes; only the learner's clicks apply the rules.
    const QList<QCheckBox*> tts{m_page.CheckBox2, m_page.CheckBox3, m_page.CheckBox4};
    for (int i = 0; i < tts.size(); ++i) {
        // Connected to clicked rather than toggled, so the rule runs only on the learner's clicks;
        // its setChecked calls fire toggled but not clicked, so the rule does not run again.
        // readOptions() already shows the clicked box's new state.
        connect(tts.at(i), &QCheckBox::clicked, this, [this, tts, i](bool ticked) {
            const TtsBoxes after = AfterTtsBoxClick(readOptions().tts, i, ticked);
            tts.at(0)->setChecked(after.never);
            tts.at(1)->setChecked(after.fallback);
            tts.at(2)->setChecked(after.only);
        });
    }
    auto meaningClick = [this](bool fullClicked) {
        const MeaningBoxes after = AfterMeaningBoxClick(readOptions().meaning, fullClicked);
        m_page.CheckBox5->setChecked(after.full);
        m_page.CheckBox6->setChecked(after.shortened);
    };
    connect(m_page.CheckBox5, &QCheckBox::clicked, this, [meaningClick] { meaningClick(true); });
    connect(m_page.CheckBox6, &QCheckBox::clicked, this, [meaningClick] { meaningClick(false); });
    // CheckBox7 takes the shortened rule, so it clears the full box only when CheckBox6 is ticked.
    connect(m_page.CheckBox7, &QCheckBox::clicked, this, [meaningClick] { meaningClick(false); });
    connect(m_bar.Sound_Chk, &QCheckBox::clicked, this, [this](bool ticked) {
        const PronunciationOptions o = readOptions();
        // ticked is the new state, so only switching sound on while every speech and meaning box
        // is clear asks for the voice page.
        if (SoundNeedsAMode(ticked, o.tts, o.meaning))
            Q_EMIT voicePageWanted();
    });

    m_bar.Sound_Btn->setEnabled(true);
    connect(m_bar.Sound_Btn, &QAbstractButton::clicked, this, &PronunciationControls::playWord);
    // Disabled until recordingFound reports a recording, which then sets the button's state each
    // time.
    m_bar.MP3INFO_Btn->setEnabled(false);
    connect(&m_pronunciation, &Pronunciation::recordingFound, m_bar.MP3INFO_Btn,
            &QWidget::setEnabled);
    connect(m_bar.MP3INFO_Btn, &QAbstractButton::clicked, this,
            &PronunciationControls::showRecordingInfo);
    connect(m_page.SpeedButton22, &QAbstractButton::clicked, this,
            &PronunciationControls::chooseMeaningFolder);
    sync();
}

PronunciationOptions PronunciationControls::readOptions() const {
    PronunciationOptions o;
    o.sound = m_bar.Sound_Chk->isChecked();
    o.tts = {m_page.CheckBox2->isChecked(), m_page.CheckBox3->isChecked(),
             m_page.CheckBox4->isChecked()};
    o.meaning = {m_page.CheckBox5->isChecked(), m_page.CheckBox6->isChecked()};
    o.realMeaning = m_page.CheckBox7->isChecked();
    // toInt() gives 0 for text that is not a number; the speed choice is read as seconds, so "3"
    // becomes 3000 ms.
    o.repeats = m_bar.SoundTimes_Cbo->currentText().toInt();
    o.stepTimeMs = m_bar.Speed_Cbo->currentText().toInt() * 1000;
    o.pauseTime = m_page.janTracker7->value();
    return o;
}

void PronunciationControls::sync() {
    m_pronunciation.setOptions(readOptions());
}

void PronunciationControls::playWord() {
    // With no current word nothing is played.
    if (!m_word.Word.isEmpty())
        m_pronunciation.PlayWord();
}

void PronunciationControls::showRecordingInfo() {
    m_prompter.information(QStringLiteral("提示"),
                           Mp3InfoText(m_pronunciation.lastSoundPath(), m_prompter));
}

void PronunciationControls::chooseMeaningFolder() {
    QString folder = m_chooseFolder(QStringLiteral("请选择一个目录"), m_word.MeanDirectory);
    // A cancelled dialog changes neither the word nor the settings file.
    if (folder.isEmpty())
        return;
    // Keeps the stored folder ending in '/', e.g. /data/mean becomes /data/mean/.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    m_word.MeanDirectory = folder;
    // The choice goes to the settings file straight away, under the section and key written below.
    IniFile ini(m_settingsFile);
    ini.writeString(QStringLiteral("WorkPah"), QStringLiteral("MeanDirectory"), folder);
}
