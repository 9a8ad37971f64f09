// The study plan on a synthetic database of 100 000 words: generating a
// 30-day and a 5 000-day plan of the whole list (WordUnit.ini written each
// time), and opening today's "★☆" units with the review window's counts.
#include "common/Clock.h"
#include "common/Prompter.h"
#include "plan/PlanFile.h"
#include "plan/PlanGeneration.h"
#include "plan/ReviewSchedule.h"
#include "settings/AppState.h"
#include "settings/IniFile.h"
#include "settings/Languages.h"
#include "store/WordDataModule.h"
#include "support/BenchDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kWords = 100000;

class FixedClock final : public Clock {
public:
    QDate today() const override { return day; }
    qint64 elapsedMs() const override { return 0; }
    QDate day{2024, 3, 1};
};

// A benchmark must not stop for a message box; none is expected.
class CountingPrompter final : public Prompter {
public:
    void information(const QString&, const QString&) override { ++messages; }
    void warning(const QString&, const QString&) override { ++messages; }
    void error(const QString&, const QString&) override { ++messages; }
    bool question(const QString&, const QString&) override { return ++messages, false; }
    int messages = 0;
};

struct Session {
    QTemporaryDir dir;
    AppState state;
    WordDataModule dm{state};
    FixedClock clock;
    CountingPrompter prompter;
    IniFile plan{WordUnitIniPath(dir.path() + QLatin1Char('/'))};
    int listWords = 0;

    Session() {
        dm.connectDatabase(sharedBenchDatabase(kWords), 0);
        state.AppDir = dir.path() + QLatin1Char('/');
        state.LanguageId = 0;
        state.JanWord.Alphabet = LanguageById(0).alphabet;
        listWords = CountListWords(dm.database(), kEveryWord.index);
    }
    int generate(int days, int order) {
        const auto units =
            GenerateStudyPlan(state, dm.database(), plan, clock, prompter,
                              {kEveryWord, listWords, QString::number(days),
                               QString::number(WordsForDays(listWords, days)), order});
        return units ? int(units->size()) : 0;
    }

    static inline const WordListEntry kEveryWord{16, QStringLiteral("全部")};
};

// Generating a plan of the whole list in an order; the plan file starts
// empty each time.
void BM_Generate(benchmark::State& st, int days, int order) {
    Session s;
    int units = 0;
    for (auto _ : st) {
        st.PauseTiming();
        QFile::remove(s.plan.path());
        st.ResumeTiming();
        benchmark::DoNotOptimize(units = s.generate(days, order));
    }
    st.counters["units"] = units;
    st.counters["words"] = s.listWords;
    st.counters["messages"] = s.prompter.messages;
    st.counters["fileKB"] = double(QFile(s.plan.path()).size()) / 1024.0;
}
BENCHMARK_CAPTURE(BM_Generate, Days30ByWord, 30, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Generate, Days30Random, 30, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Generate, Days5000ByWord, 5000, 0)->Unit(benchmark::kMillisecond);

// Day 14 of a 30-day plan: five units due. The plan file is read, the
// units open as the current list, and their words are counted by level as
// the review window does for "★☆".
void BM_TodaysUnits(benchmark::State& st, int order) {
    Session s;
    s.generate(30, order);
    s.clock.day = QDate(2024, 3, 14);
    QStringList counts;
    for (auto _ : st) {
        const StudyPlan plan = ReadStudyPlan(s.plan, s.clock);
        s.state.PlanDay = ComputePlanDay(plan, s.clock.today()).planDay;
        OpenPlanUnits(s.state, s.dm.TntWord_Q, plan, PlanMark::NewAndDue);
        counts =
            CalcWordLevel(s.dm.database(), s.state, plan, PlanMark::NewAndDue, s.state.PlanDay);
        benchmark::DoNotOptimize(counts);
    }
    st.counters["words"] = s.dm.TntWord_Q.recordCount();
    st.counters["messages"] = s.prompter.messages;
    st.SetLabel(counts.value(1).toStdString());
}
BENCHMARK_CAPTURE(BM_TodaysUnits, ByWord, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TodaysUnits, Random, 2)->Unit(benchmark::kMillisecond);

// The review window's texts alone (two count blocks) on the same day.
void BM_ReviewTexts(benchmark::State& st) {
    Session s;
    s.generate(30, 0);
    s.clock.day = QDate(2024, 3, 14);
    for (auto _ : st) {
        const StudyPlan plan = ReadStudyPlan(s.plan, s.clock);
        benchmark::DoNotOptimize(BuildReviewTexts(s.dm.database(), s.state, plan, s.clock.today()));
    }
}
BENCHMARK(BM_ReviewTexts)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
