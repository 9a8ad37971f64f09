/*
 * Connects the voice page's engine widgets to two speech instances and a speech-file generator.
 * setSpeechServers installs the instances and calls fillLists, which copies their formats, voices
 * and settings into the widgets while m_filling is set, so those changes are not sent back. After
 * that, each user change goes to the instance that is current when the signal fires.
 * GenerateSpeechFiles builds a request from the page and the app state and passes it to the
 * generator, whose signals drive the status label and progress bar. Stop clears the KeepRunning
 * flag that the generator was built with, and shutdown waits for the generator after that.
 */
#include "sound/ui/SpeechEngineControls.h"

#include "common/Prompter.h"
#include "settings/AppState.h"
#include "sound/SpeechFileGenerator.h"
#include "sound/SpeechServer.h"
#include "sound/ui/VoicePage.h"
#include "store/CurrentList.h"
#include "store/Database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <QToolButton>

SpeechEngineControls::SpeechEngineControls(VoicePage& page, AppState& state, Prompter& prompter,
                                           const QString& languageName, QObject* parent)
    : QObject(parent), m_page(page), m_state(state), m_prompter(prompter),
      m_languageName(languageName),
      m_generator(new SpeechFileGenerator(state.KeepRunning, prompter, this)) {
    VoicePage& p = m_page;
    // The index is -1 while a box is being cleared, and m_filling is set during fillLists.
    // Checking m_word alone is enough, because setSpeechServers never leaves exactly one instance
    // set.
    connect(p.ComboBox1, &QComboBox::currentIndexChanged, this, [this](int index) {
        // One format for both: the exports join their files.
        if (!m_filling && m_word && index >= 0) {
            m_word->SelectFormat(index);
            m_meaning->SelectFormat(index);
        }
    });
    connect(p.ComboBox2, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_filling && m_word && index >= 0)
            m_word->SelectVoice(index);
    });
    connect(p.ComboBox4, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_filling && m_meaning && index >= 0)
            m_meaning->SelectVoice(index);
    });
    // The setter is passed as a member pointer, and the instance is looked up when the slider
    // moves. Instances installed after construction are therefore used without reconnecting.
    const auto slider = [this](QSlider* s, void (SpeechServer::*set)(int), bool word) {
        connect(s, &QSlider::valueChanged, this, [this, set, word](int value) {
            SpeechServer* server = word ? m_word : m_meaning;
            if (!m_filling && server)
                (server->*set)(value);
        });
    };
    // The first three sliders drive the word instance and the last three the meaning instance, in
    // the order volume, rate, pitch, which matches the rows VoicePage builds.
    slider(p.janTracker1, &SpeechServer::setVolume, true);
    slider(p.janTracker2, &SpeechServer::setRate, true);
    slider(p.janTracker3, &SpeechServer::setPitch, true);
    slider(p.janTracker4, &SpeechServer::setVolume, false);
    slider(p.janTracker5, &SpeechServer::setRate, false);
    slider(p.janTracker6, &SpeechServer::setPitch, false);

    // Speaking errors of the test buttons reach the learner: this is where
    // he finds out whether a voice works.
    connect(p.SpeedButton8, &QToolButton::clicked, this, [this] {
        if (m_word) {
            m_word->Stop();
            m_word->Speak(QStringLiteral("The Quorvel TTS Test!"));
        }
    });
    connect(p.SpeedButton9, &QToolButton::clicked, this, [this] {
        if (m_meaning) {
            m_meaning->Stop();
            m_meaning->Speak(QStringLiteral("测试中文语音!"));
        }
    });
    connect(p.SpeedButton4, &QToolButton::clicked, this,
            &SpeechEngineControls::GenerateSpeechFiles);
    connect(p.SpeedButton5, &QToolButton::clicked, this, &SpeechEngineControls::Stop);

    // The generator's status text and progress go straight to the page's widgets.
    connect(m_generator, &SpeechFileGenerator::statusChanged, p.TntLabel3, &QLabel::setText);
    connect(m_generator, &SpeechFileGenerator::progressRangeChanged, p.ProgressBar1,
            [bar = p.ProgressBar1](int maximum) {
                // A range of one value would turn the bar into a busy
                // indicator.
                bar->setRange(0, std::max(1, maximum));
                // A new range also restarts the bar from zero. For example, a maximum of 0 gives
                // the range 0..1 with the value 0.
                bar->setValue(0);
            });
    connect(m_generator, &SpeechFileGenerator::progressChanged, p.ProgressBar1,
            &QProgressBar::setValue);
    // The bar is filled only on a completed run, so a stopped or failed run leaves the bar where
    // it was. The generate button comes back only if a word instance is still installed.
    connect(m_generator, &SpeechFileGenerator::finished, this, [this] {
        if (m_generator->outcome().status == SpeechFileOutcome::Completed)
            m_page.ProgressBar1->setValue(m_page.ProgressBar1->maximum());
        m_page.SpeedButton4->setEnabled(m_word != nullptr);
    });
}

SpeechEngineControls::~SpeechEngineControls() = default;

// Both instances or neither: if either pointer is null, both are dropped. That is why the other
// methods can test m_word alone before using m_meaning.
void SpeechEngineControls::setSpeechServers(SpeechServer* wordSpeech, SpeechServer* meaningSpeech) {
    if (!wordSpeech || !meaningSpeech) {
        wordSpeech = nullptr;
        meaningSpeech = nullptr;
    }
    m_word = wordSpeech;
    m_meaning = meaningSpeech;
    fillLists();
    setControlsEnabled(m_word != nullptr);
}

void SpeechEngineControls::fillLists() {
    VoicePage& p = m_page;
    // While this is set, the currentIndexChanged and valueChanged handlers ignore what clear,
    // addItem and setValue emit.
    m_filling = true;
    for (QComboBox* box : {p.ComboBox1, p.ComboBox2, p.ComboBox4})
        box->clear();
    if (m_word) {
        // Format names are read by selecting each format in turn.
        const int format = m_word->selectedFormat();
        for (int i = 0; i < m_word->FormatCount(); ++i) {
            m_word->SelectFormat(i);
            p.ComboBox1->addItem(m_word->FormatName());
        }
        m_word->SelectFormat(format);
        p.ComboBox1->setCurrentIndex(format);
        for (int i = 0; i < m_word->VoiceCount(); ++i)
            p.ComboBox2->addItem(m_word->VoiceName(i));
        // The meaning list is a copy of the word list, so both boxes offer the same voices at the
        // same indexes.
        for (int i = 0; i < p.ComboBox2->count(); ++i)
            p.ComboBox4->addItem(p.ComboBox2->itemText(i));
        p.ComboBox2->setCurrentIndex(m_word->selectedVoice());
        p.ComboBox4->setCurrentIndex(m_meaning->selectedVoice());
        p.janTracker1->setValue(m_word->volume());
        p.janTracker2->setValue(m_word->rate());
        p.janTracker3->setValue(m_word->pitch());
        p.janTracker4->setValue(m_meaning->volume());
        p.janTracker5->setValue(m_meaning->rate());
        p.janTracker6->setValue(m_meaning->pitch());
    }
    m_filling = false;
}

void SpeechEngineControls::setControlsEnabled(bool enabled) {
    // This re-enables every child of the engine group, the test and export buttons included. The
    // generate button is then corrected, because it must stay off while a run is still going.
    for (QWidget* w : m_page.VoiceSettings_Grp->findChildren<QWidget*>())
        w->setEnabled(enabled);
    m_page.SpeedButton4->setEnabled(enabled && !m_generator->isRunning());
}

void SpeechEngineControls::GenerateSpeechFiles() {
    // Asking again while a run is going, or with no instance or no list, does nothing.
    if (!m_word || !m_list || m_generator->isRunning())
        return;
    SpeechFileRequest request;
    request.appDir = m_state.AppDir;
    request.formatName = m_page.ComboBox1->currentText();
    request.overwrite = m_page.CheckBox1->isChecked();
    request.languageId = m_state.LanguageId;
    request.languageName = m_languageName;
    bool started = false;
    // A SqlError is shown only when damaged() is false. A SpeechError is always shown, and any
    // other exception passes through to the caller.
    try {
        started = m_generator->GenerateSpeechFiles(request, *m_list, SpeechFileMakerFor(*m_word));
    } catch (const SqlError& e) {
        if (!e.damaged())
            m_prompter.error(QStringLiteral("错误"), e.message());
    } catch (const SpeechError& e) {
        m_prompter.error(QStringLiteral("错误"), e.message());
    }
    // The button is disabled only when a run actually started. The finished handler turns it back
    // on.
    if (started)
        m_page.SpeedButton4->setEnabled(false);
}

void SpeechEngineControls::Stop() {
    // This is the same flag the generator was constructed with. Clearing it is how a running
    // generation is asked to stop. The voices are stopped only if they are installed.
    m_state.KeepRunning.store(false);
    if (m_word) {
        m_word->Stop();
        m_meaning->Stop();
    }
}

void SpeechEngineControls::shutdown() {
    Stop();
    // The wait blocks until the generator's thread returns. It comes after Stop, so the cleared
    // flag can end the run first.
    m_generator->wait();
}
