#pragma once

#include "cli/CliSession.h"
#include "export/WalkmanExport.h"
#include "sound/SpeechEngines.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the two export commands share: the list choice, the dialog's
// settings as options, and one export run printed line by line.
struct CliExportArgs {
    CliListChoice list;
    std::optional<int> lesson; // --lesson N: that lesson of the list (0 all lessons)
    QString pattern = QStringLiteral("A1C1");
    std::optional<int> perFile;
    bool oneFile = false;
    bool all = false;
    bool noLrc = false;
    bool ansiLrc = false;
    bool noMeaningSpeech = false;
    bool fullMeaning = false;
    QString spell; // "male", "female" or empty (the dialog's choice)

    enum class Take { NotMine, Taken, Bad };
    Take take(const QStringList& args, int& i);
    static QString usage();
};

// The session of an export command: the data folder open, the speech
// instances made (null when the engine is missing: then only recordings are
// heard), Ctrl-C clearing KeepRunning.
class CliExportSession {
public:
    explicit CliExportSession(const char* command) : m_command(command) {}
    ~CliExportSession();
    bool open(const CliContext& context, const CliExportArgs& args);
    CliSession& session() { return m_session; }

    // Opens the chosen list (or, given a caption, that lesson of it). Prints
    // the reason and returns false when it cannot be opened.
    bool openList(const QString& lessonCaption = QString());
    // The options of one run: the dialog's defaults and the arguments.
    WalkmanOptions options(int listCount) const;
    // Collects the list and exports it to outputName, printing as the
    // commands say. Returns the run's status.
    WalkmanOutcome::Status exportTo(const QString& outputName);

    void printError(const QString& text) const;

private:
    const char* m_command;
    CliExportArgs m_args;
    CliSession m_session;
    SpeechEngines m_speech;
    QString m_maxLessonCode;
};

void printOut(const QString& line);
