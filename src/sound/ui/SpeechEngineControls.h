#pragma once

#include <QObject>
#include <QString>

class CurrentList;
class Prompter;
class SpeechFileGenerator;
class SpeechServer;
class VoicePage;
struct AppState;

// The voice page's speech-engine controls brought to life: the format and
// voice lists and the six sliders set WordSpeech and MeaningSpeech at once,
// the test buttons speak their phrases, 生成单词语音 renders the current
// list's speech files (on a thread of its own, with status and progress on
// the page) and 停止 stops it. Without speech instances the controls stay
// disabled.
class SpeechEngineControls : public QObject {
    Q_OBJECT
public:
    SpeechEngineControls(VoicePage& page, AppState& state, Prompter& prompter,
                         const QString& languageName, QObject* parent = nullptr);
    ~SpeechEngineControls() override;

    // Fills the lists and sliders from the instances (configured from the
    // settings when they were made); null leaves the controls disabled.
    void setSpeechServers(SpeechServer* wordSpeech, SpeechServer* meaningSpeech);
    // The current list the speech files are made for.
    void setList(CurrentList* list) { m_list = list; }
    void setLanguageName(const QString& name) { m_languageName = name; }

    // SpeedButton4: generates the current list's speech files.
    void GenerateSpeechFiles();
    // SpeedButton5: stops a generation or an export, and both voices.
    void Stop();
    // Before the window closes: stops whatever runs and waits for it.
    void shutdown();
    SpeechFileGenerator& generator() const { return *m_generator; }

private:
    void setControlsEnabled(bool enabled);
    void fillLists();

    VoicePage& m_page;
    AppState& m_state;
    Prompter& m_prompter;
    QString m_languageName;
    SpeechServer* m_word = nullptr;
    SpeechServer* m_meaning = nullptr;
    CurrentList* m_list = nullptr;
    SpeechFileGenerator* m_generator;
    // Set while the controls are filled from the instances: what they show
    // then is what the instances already have.
    bool m_filling = false;
};
