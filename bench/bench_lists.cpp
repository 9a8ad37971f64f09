// The current list on a synthetic database of 100 000 words: opening it whole,
// by letter and as a system list in random order, stepping through it,
// locating words, walking it whole and filtering it by level.
#include "learning/Levels.h"
#include "settings/AppState.h"
#include "settings/Languages.h"
#include "store/CurrentList.h"
#include "store/ListStatements.h"
#include "store/WordDataModule.h"
#include "support/BenchDatabase.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kWords = 100000;

struct Session {
    AppState state;
    WordDataModule dm{state};
    Session() {
        dm.connectDatabase(sharedBenchDatabase(kWords), 0);
        state.LanguageId = 0;
        state.JanWord.Alphabet = LanguageById(0).alphabet;
    }
    void open(int index, int sort, const QString& source) {
        state.WordListIndex = index;
        state.SortStyle = sort;
        OpenCurrentListStatement(state, dm.TntWord_Q, source);
    }
};

// Opening one list: its index, its order and the letter or whole source.
void BM_Open(benchmark::State& st, int index, int sort, const char* source) {
    Session s;
    const QString from = QString::fromUtf8(source);
    for (auto _ : st) {
        s.open(index, sort, from);
        benchmark::DoNotOptimize(s.dm.TntWord_Q.recordCount());
    }
    st.counters["words"] = s.dm.TntWord_Q.recordCount();
}
BENCHMARK_CAPTURE(BM_Open, AllWordsByWord, 16, 0, "ALL")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Open, LetterRange, 16, 0, "К")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Open, SystemListRandom, 0, 2, "Words")->Unit(benchmark::kMillisecond);

// One step: the move and reading the row's word, as the card does.
void BM_Step(benchmark::State& st) {
    Session s;
    s.open(16, 0, QStringLiteral("ALL"));
    CurrentList& list = s.dm.TntWord_Q;
    int steps = 0;
    for (auto _ : st) {
        if (list.recordNo() >= 1000 || list.eof())
            list.first();
        list.next();
        benchmark::DoNotOptimize(list.text(QStringLiteral("Word")));
        ++steps;
    }
}
BENCHMARK(BM_Step)->Unit(benchmark::kMicrosecond);

// Locating a word by its beginning, as the jump edit and the stored last word
// do. "е" has ё-words among its matches in the word order; in the random
// order its first match is anywhere in the list.
void BM_Locate(benchmark::State& st, int index, int sort, const char* prefix) {
    Session s;
    s.open(index, sort, QStringLiteral("ALL"));
    CurrentList& list = s.dm.TntWord_Q;
    const QString text = QString::fromUtf8(prefix);
    bool found = false;
    for (auto _ : st)
        benchmark::DoNotOptimize(found = list.locate(text));
    st.counters["found"] = found;
}
BENCHMARK_CAPTURE(BM_Locate, EWithYoWords, 16, 0, "е")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Locate, EWithYoWordsRandomOrder, 0, 2, "е")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Locate, TwoLettersRandomOrder, 0, 2, "по")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Locate, NoMatch, 16, 0, "ъъ")->Unit(benchmark::kMicrosecond);

void BM_LocateWordStart(benchmark::State& st) {
    Session s;
    s.open(16, 0, QStringLiteral("ALL"));
    CurrentList& list = s.dm.TntWord_Q;
    const QString target =
        list.valueAt(kWords / 2, list.fieldIndex(QStringLiteral("Word"))).toString();
    for (auto _ : st)
        benchmark::DoNotOptimize(list.locate(target));
}
BENCHMARK(BM_LocateWordStart)->Unit(benchmark::kMicrosecond);

// Walking the whole list (or a letter) reading two fields of every row, as
// quorvel-cli list, the exports and the practice words do.
void BM_Walk(benchmark::State& st, int index, int sort, const char* source,
             CurrentList::WalkRead read) {
    Session s;
    s.open(index, sort, QString::fromUtf8(source));
    CurrentList& list = s.dm.TntWord_Q;
    const QStringList fields = {QStringLiteral("WordID"), QStringLiteral("Word")};
    qint64 characters = 0;
    for (auto _ : st) {
        list.walk(
            fields,
            [&](const CurrentList::WalkRow& row) {
                characters += row.text(1).size();
                return true;
            },
            read);
    }
    benchmark::DoNotOptimize(characters);
    st.counters["words"] = list.recordCount();
}
// The whole list, a system list of a third of the words and one letter, each
// read the way the walk picks and the other way.
BENCHMARK_CAPTURE(BM_Walk, AllWords, 16, 0, "ALL", CurrentList::WalkRead::Auto)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Walk, AllWordsRowByRow, 16, 0, "ALL", CurrentList::WalkRead::RowByRow)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Walk, SystemListRandom, 0, 2, "Words", CurrentList::WalkRead::Auto)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Walk, SystemListRandomRowByRow, 0, 2, "Words", CurrentList::WalkRead::RowByRow)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Walk, LetterRange, 16, 0, "К", CurrentList::WalkRead::Auto)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Walk, LetterRangeTableOrder, 16, 0, "К", CurrentList::WalkRead::TableOrder)
    ->Unit(benchmark::kMillisecond);

// The level filter over the whole list in word order and over a system list
// in random order: one read of the rows that pass, the list's order kept.
// Switching it on and off again is one iteration.
void BM_LevelFilter(benchmark::State& st, int index, int sort, const char* source, int item) {
    Session s;
    s.open(index, sort, QString::fromUtf8(source));
    CurrentList& list = s.dm.TntWord_Q;
    const QString condition = LevelFilterCondition(item);
    int kept = 0;
    for (auto _ : st) {
        list.setRowFilter(condition);
        kept = list.recordCount();
        st.PauseTiming();
        list.setRowFilter(QString());
        st.ResumeTiming();
    }
    st.counters["words"] = list.recordCount();
    st.counters["kept"] = kept;
}
BENCHMARK_CAPTURE(BM_LevelFilter, AllWordsFuzzy, 16, 0, "ALL", 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelFilter, AllWordsNotMastered, 16, 0, "ALL", 3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelFilter, AllWordsEdited, 16, 0, "ALL", 6)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelFilter, SystemListRandomNotMastered, 0, 2, "Words", 3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
