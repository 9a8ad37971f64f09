/*
 * Serves the command-line export: it parses the shared export options, opens a session with its
 * speech engines, opens the chosen list or lesson, and runs a walkman export of it. Results go to
 * standard output as tab-separated lines, and progress and problems go to standard error. open
 * must succeed before openList and exportTo. open installs a SIGINT handler that clears the
 * session's KeepRunning flag, which the export watches, and the destructor restores the default
 * handler.
 */
#include "cli/CliExport.h"

#include "cli/CliCommand.h"
#include "plan/PlanGeneration.h"
#include "plan/UnitsAndLessons.h"
#include "settings/Languages.h"
#include "sound/EspeakSpeechServer.h"
#include "sound/Mp3Info.h"
#include "store/CurrentList.h"
#include "store/Database.h"
#include "store/ListStatements.h"

#include <QDateTime>

#include <csignal>
#include <cstdio>

namespace {

// Points at the open session's KeepRunning flag and is null outside a session. A Ctrl-C without a
// session therefore only resets the handler.
std::atomic<bool>* g_keepRunning = nullptr;
static_assert(std::atomic<bool>::is_always_lock_free, "the stop flag is set from a signal handler");

// Does only an atomic store and a signal() call, both of which a signal handler may perform.
extern "C" void stopExportOnInterrupt(int) {
    if (g_keepRunning != nullptr)
        g_keepRunning->store(false);
    // A second Ctrl-C ends the program at once.
    std::signal(SIGINT, SIG_DFL);
}

// Tabs and line breaks become spaces so a value cannot split the tab-separated output line:
// "a\tb.mp3" prints as "a b.mp3".
QString field(QString text) {
    for (QChar& c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return text;
}

// Messages of the export on standard error, one line each; questions are
// answered No.
class ExportPrompter final : public Prompter {
public:
    // Stores only the pointer, so the command name must outlive the prompter.
    explicit ExportPrompter(const char* command) : m_command(command) {}
    void information(const QString&, const QString& text) override { print(text); }
    void warning(const QString&, const QString& text) override { print(text); }
    void error(const QString&, const QString& text) override { print(text); }
    bool question(const QString&, const QString& text) override {
        print(text);
        return false;
    }

private:
    void print(const QString& text) const {
        // simplified() joins a multi-line message into one line. The caption is dropped.
        QString line = text.simplified();
        std::fprintf(stderr, "quorvel-cli %s: %s\n", m_command, line.toUtf8().constData());
    }
    const char* m_command;
};

} // namespace

// Each line is flushed at once, so a reader of a pipe gets every result as soon as it is written.
void printOut(const QString& line) {
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

// The list options (list.take) get the first look. For its own options, Taken means i now points
// at the last argument consumed, Bad means a value is missing or out of range, and NotMine leaves
// i unchanged for other parsers.
CliExportArgs::Take CliExportArgs::take(const QStringList& args, int& i) {
    const QString& a = args.at(i);
    switch (list.take(args, i)) {
    case CliListChoice::Take::Taken:
        return Take::Taken;
    case CliListChoice::Take::Bad:
        return Take::Bad;
    case CliListChoice::Take::NotMine:
        break;
    }
    // Advances i past the value only when one follows; a trailing option gets nullopt and leaves i
    // alone.
    auto value = [&]() -> std::optional<QString> {
        if (i + 1 >= args.size())
            return std::nullopt;
        return args.at(++i);
    };
    auto flag = [&](const char* name, bool& target) {
        if (a != QLatin1String(name))
            return false;
        target = true;
        return true;
    };
    if (flag("--one-file", oneFile) || flag("--all", all) || flag("--no-lrc", noLrc) ||
        flag("--ansi-lrc", ansiLrc) || flag("--no-meaning-speech", noMeaningSpeech) ||
        flag("--full-meaning", fullMeaning))
        return Take::Taken;
    if (a == QLatin1String("--pattern")) {
        const auto v = value();
        if (!v)
            return Take::Bad;
        pattern = *v;
        return Take::Taken;
    }
    // A missing or non-numeric value becomes -1 and is rejected. --lesson allows 0–99, where 0
    // means all lessons in openList; "--lesson 100" is Bad. --per-file needs at least 1.
    if (a == QLatin1String("--lesson") || a == QLatin1String("--per-file")) {
        const auto v = value();
        const int n = v ? ParseWholeNumber(*v).value_or(-1) : -1;
        if (a == QLatin1String("--lesson")) {
            if (n < 0 || n > 99)
                return Take::Bad;
            lesson = n;
        } else {
            if (n < 1)
                return Take::Bad;
            perFile = n;
        }
        return Take::Taken;
    }
    if (a == QLatin1String("--spell")) {
        const auto v = value();
        // Only the exact words "male" and "female" are accepted.
        if (!v || (*v != QLatin1String("male") && *v != QLatin1String("female")))
            return Take::Bad;
        spell = *v;
        return Take::Taken;
    }
    return Take::NotMine;
}

QString CliExportArgs::usage() {
    return QStringLiteral(
        "[--index N] [--sort S] [--letter L] [--lesson N] [--pattern P] [--per-file N] "
        "[--one-file] [--all] [--no-lrc] [--ansi-lrc] [--no-meaning-speech] [--full-meaning] "
        "[--spell male|female]");
}

// Clearing the pointer keeps a later Ctrl-C from writing to the destroyed session's flag.
CliExportSession::~CliExportSession() {
    std::signal(SIGINT, SIG_DFL);
    g_keepRunning = nullptr;
}

// If the session fails to open, no handler is installed. The list choice is applied to the state
// before the speech engines are created for its language. Messages from that creation go to
// standard error through the export prompter.
bool CliExportSession::open(const CliContext& context, const CliExportArgs& args) {
    m_args = args;
    if (!m_session.open(context))
        return false;
    AppState& state = m_session.state;
    m_args.list.applyTo(state);
    ExportPrompter prompter(m_command);
    m_speech = CreateSpeechEngines(m_session.settings, state.LanguageId, prompter,
                                   [] { return std::make_unique<EspeakSpeechServer>(); });
    g_keepRunning = &state.KeepRunning;
    std::signal(SIGINT, stopExportOnInterrupt);
    return true;
}

void CliExportSession::printError(const QString& text) const {
    std::fprintf(stderr, "quorvel-cli %s: %s\n", m_command, text.toUtf8().constData());
}

// With no caption and no --lesson, the list source opens directly. --lesson 3 becomes the caption
// for lesson 3, and 0 becomes the all-lessons caption. The highest lesson code is looked up once
// for the list at WordListIndex and kept for later calls; an empty list condition means no list
// has that index. SQL errors are printed and return false.
bool CliExportSession::openList(const QString& lessonCaption) {
    AppState& state = m_session.state;
    CurrentList& list = m_session.dm->TntWord_Q;
    QString caption = lessonCaption;
    if (caption.isEmpty() && m_args.lesson)
        caption = *m_args.lesson == 0 ? QStringLiteral("全部课程")
                                      : QStringLiteral("第 %1 课").arg(*m_args.lesson);
    try {
        if (caption.isEmpty()) {
            OpenCurrentListStatement(state, list, m_args.list.source());
            return true;
        }
        TJanWord& jan = state.JanWord;
        if (m_maxLessonCode.isEmpty()) {
            jan.ListCondition = BuildListCondition(state.WordListIndex);
            if (jan.ListCondition.isEmpty()) {
                printError(QStringLiteral("no list has index %1").arg(state.WordListIndex));
                return false;
            }
            m_maxLessonCode = MaxLessonCode(m_session.dm->database(), jan.ListCondition);
        }
        OpenLesson(state, list, caption, m_maxLessonCode);
        return true;
    } catch (const SqlError& e) {
        printError(e.message());
        return false;
    }
}

WalkmanOptions CliExportSession::options(int listCount) const {
    const AppState& state = m_session.state;
    const MainSettings& s = m_session.settings;
    WalkmanOptions o;
    o.appDir = state.AppDir;
    o.audioDirectory = state.JanWord.AudioDirectory;
    o.meanDirectory = state.JanWord.MeanDirectory;
    o.languageId = state.LanguageId;
    o.pattern = m_args.pattern.trimmed();
    // Uses --per-file, or else up to 50 words per file, kept between 1 and the list size. 120
    // words give groups of 50, 30 words give 30, --per-file 200 on 120 words gives 120, and an
    // empty list gives 1.
    o.groupSize = qBound(1, m_args.perFile.value_or(qMin(listCount, 50)), qMax(1, listCount));
    o.writeLrc = !m_args.noLrc;
    o.unicodeLrc = !m_args.ansiLrc;
    o.meaningSpeech = !m_args.noMeaningSpeech;
    o.fullMeaning = m_args.fullMeaning;
    // Without --all, only recorded words are exported.
    o.onlyRecorded = !m_args.all;
    // Real meanings need both settings on.
    o.realMeaning = s.RealMeanEnable && s.RealMeanCheck;
    // The dialog's choice: the male voice when its folder is complete.
    if (m_args.spell.isEmpty())
        o.maleSpelling = CountMp3Files(state.AppDir + QStringLiteral("Sound/SpellM")) > 20;
    else
        o.maleSpelling = m_args.spell == QLatin1String("male");
    LoadMeaningRules(state.AppDir, LanguageById(state.LanguageId).section, o.rules);
    o.header.languageName = LanguageById(state.LanguageId).name;
    o.header.listName = state.WordListName;
    o.header.userName = LoginName();
    // The header names the meaning voice only when speech engines exist.
    if (m_speech)
        o.header.voiceName =
            m_speech.MeaningSpeech->VoiceName(m_speech.MeaningSpeech->selectedVoice());
    o.header.now = QDateTime::currentDateTime();
    return o;
}

// Gathers the entries (all of them with --all) and takes the group size from the list's record
// count. --one-file overrides it with the entry count, so every word lands in one file. The group
// summary is printed before the run, and the outcome's status text after.
WalkmanOutcome::Status CliExportSession::exportTo(const QString& outputName) {
    AppState& state = m_session.state;
    CurrentList& list = m_session.dm->TntWord_Q;
    ExportPrompter prompter(m_command);
    ExportList entries;
    try {
        entries = CollectExportList(list, state, !m_args.all);
    } catch (const SqlError& e) {
        printError(e.message());
        return WalkmanOutcome::Failed;
    }
    WalkmanOptions o = options(list.recordCount());
    const int words = int(entries.size());
    if (m_args.oneFile)
        o.groupSize = qMax(1, words);
    printOut(GroupSummary(words, o.groupSize));
    WalkmanExport exporter(o, m_speech.WordSpeech.get(), m_speech.MeaningSpeech.get(), prompter,
                           state.KeepRunning);
    WalkmanExport::Calls calls;
    // Progress goes to standard error, counted from 1: "1/40" through "40/40".
    calls.progress = [words](int i, const QString&) {
        std::fprintf(stderr, "%d/%d\n", i + 1, words);
    };
    // Each finished file prints "mp3, path, words, ms", followed by "lrc, path, lines" when a
    // lyrics file was written.
    calls.groupClosed = [](const ExportedGroup& g) {
        printOut(QStringLiteral("mp3\t%1\t%2\t%3").arg(field(g.mp3)).arg(g.words).arg(g.ms));
        if (g.lrcWritten)
            printOut(QStringLiteral("lrc\t%1\t%2").arg(field(g.lrc)).arg(g.lrcLines));
    };
    calls.pieceSkipped = [this](const QString& path, const QString& reason) {
        printError(path + QStringLiteral(": ") + reason);
    };
    const WalkmanOutcome outcome = exporter.run(entries, outputName, calls);
    printOut(field(outcome.statusText.trimmed()));
    return outcome.status;
}
