// Text-file word lists on a synthetic database of 100 000 words: a file of
// 10 000 lines (half of them words the database knows, one lesson heading
// every 100 lines) imported with its meanings and opened as the whole list;
// the restore that puts the database back; one lesson opened.
#include "common/Prompter.h"
#include "plan/TextList.h"
#include "settings/AppState.h"
#include "settings/Languages.h"
#include "store/Database.h"
#include "store/WordDataModule.h"
#include "support/BenchDatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kWords = 100000;
// Lines in the generated file, and also the cap on known words fetched for it.
constexpr int kLines = 10000;

class SilentPrompter final : public Prompter {
public:
    void information(const QString&, const QString&) override {}
    void warning(const QString&, const QString&) override {}
    void error(const QString&, const QString&) override {}
    bool question(const QString&, const QString&) override { return false; }
};

// One Session is shared by all three benchmarks through session(), so each benchmark starts from
// the database state the previous one left.
struct Session {
    QTemporaryDir dir;
    AppState state;
    WordDataModule dm{state};
    SilentPrompter prompter;
    QString file;

    Session() {
        // A copy: the shared database stays as the other benchmarks expect it.
        const QString path = dir.filePath(QStringLiteral("Quorvel.dll"));
        QFile::copy(sharedBenchDatabase(kWords), path);
        dm.connectDatabase(path, 0);
        state.AppDir = dir.path() + QLatin1Char('/');
        state.LanguageId = 0;
        state.JanWord.Alphabet = LanguageById(0).alphabet;
        QStringList known;
        {
            // The braces end the statement before the file text is built.
            Statement st = dm.database().prepare(QStringLiteral(
                "select Word from Words where IsLesson = False order by rowid limit ?1"));
            st.bind(1, kLines);
            while (st.step())
                known << st.text(0);
        }
        QByteArray text;
        for (int line = 1; line <= kLines; ++line) {
            if (line % 100 == 1)
                text += "第" + QByteArray::number(line / 100 + 1) + "课\n";
            else if (line % 2 == 0)
                text += known.value(line * 2 % known.size()).toUtf8() + "|释义\n";
            else
                text += "новоеслово" + QByteArray::number(line) + "|新词\n";
        }
        file = dir.filePath(QStringLiteral("list.txt"));
        QFile f(file);
        if (f.open(QIODevice::WriteOnly))
            f.write(text);
    }
    // Puts the database copy back when the static Session is destroyed; SqlError is caught because
    // an exception leaving a destructor calls std::terminate.
    ~Session() {
        try {
            RestoreTextMeanings(dm.database());
        } catch (const SqlError&) {
        }
    }
    // Imports the file, then opens everything from the first lesson's start up to kTextListEnd,
    // which is the whole list.
    void importAndOpen() {
        OpenTextList(state, dm.database(), prompter, file, true);
        const TextLessons lessons = BuildTextLessons(dm.database(), state.LanguageId);
        OpenTextLesson(state, dm.TntWord_Q, lessons.bounds.first(), kTextListEnd);
    }
};

// Built on first call, outside any timed loop, so copying the database and writing the file are
// never measured.
Session& session() {
    static Session s;
    return s;
}

// Each of the five iterations imports the same file again over what the previous iteration left.
void BM_ImportAndOpen(benchmark::State& st) {
    Session& s = session();
    for (auto _ : st) {
        s.importAndOpen();
        benchmark::DoNotOptimize(s.dm.TntWord_Q.recordCount());
    }
    st.counters["rows"] = s.dm.TntWord_Q.recordCount();
}
BENCHMARK(BM_ImportAndOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

// Only the restore is timed; the import it undoes is redone with timing paused in every iteration.
void BM_Restore(benchmark::State& st) {
    Session& s = session();
    for (auto _ : st) {
        st.PauseTiming();
        OpenTextList(s.state, s.dm.database(), s.prompter, s.file, true);
        st.ResumeTiming();
        const TextRestore done = RestoreTextMeanings(s.dm.database());
        benchmark::DoNotOptimize(done.removed);
    }
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenLesson(benchmark::State& st) {
    Session& s = session();
    // Imports again because the restores before this benchmark leave no text list to take lessons
    // from.
    s.importAndOpen();
    const TextLessons lessons = BuildTextLessons(s.dm.database(), s.state.LanguageId);
    const auto range = lessons.range(50);
    for (auto _ : st) {
        OpenTextLesson(s.state, s.dm.TntWord_Q, range->first, range->second);
        benchmark::DoNotOptimize(s.dm.TntWord_Q.recordCount());
    }
    st.counters["lessons"] = lessons.headings();
}
BENCHMARK(BM_OpenLesson)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
