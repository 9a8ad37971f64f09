/*
 * A test fixture that builds the learning window on a temporary data folder. The constructor
 * creates the word database with the given rows, writes default and test settings into Quorvel.ini
 * and connects the data module; show() then creates the window with the fake prompter, timers,
 * clock and speech servers. generatePlan must run before show() to take effect at start, since it
 * writes the plan file and the [Run] keys the window reads on opening. The remaining helpers read
 * state back for checks: plan keys, the current list's words, named children and menu captions.
 */
#pragma once

#include "app/ui/MainWindow.h"
#include "fakes/FakeClock.h"
#include "fakes/FakePrompter.h"
#include "fakes/FakeSound.h"
#include "fakes/FakeTimers.h"
#include "plan/PlanFile.h"
#include "plan/PlanGeneration.h"
#include "plan/ui/PlanControls.h"
#include "settings/AppState.h"
#include "settings/IniFile.h"
#include "settings/Languages.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/WordDataModule.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The learning window on a data folder of the plan tests: a word database of
// the rows a test gives, "Quorvel.ini" with the keys it gives, WordUnit.ini
// beside them, a fake clock, prompter, timers and speech.
struct PlanWindow {
    // An empty level or lesson is stored as NULL; lists defaults to {0}, so a row given only a
    // word belongs to list 0.
    struct Row {
        QString word;
        QString level = QString();
        // The lists the word belongs to: 0 (IsInCET_4), 9 (IsInSAT5000Words)
        // or 17 (IsInUserList1).
        QList<int> lists = {0};
        QString lesson = QString();
        bool isLesson = false;
        int showCount = 0;
        bool changed = false;
    };

    QTemporaryDir dir;
    AppState state;
    FakePrompter prompter;
    FakeTimerFactory timers;
    FakeClock clock{QDate(2024, 3, 1)};
    WordDataModule dm{state};
    FakeSpeechServer wordVoice;
    FakeSpeechServer meaningVoice;
    std::unique_ptr<MainWindow> w;

    // settings: "Key" of [Run] or "Section/Key", with its value.
    explicit PlanWindow(const QList<Row>& rows,
                        const QList<QPair<QString, QString>>& settings = {}) {
        // The trailing slash matters: every other path here is appended directly to AppDir.
        state.AppDir = dir.path() + QLatin1Char('/');
        const QString path = state.AppDir + QStringLiteral("Quorvel.dll");
        {
            Database db(path, Database::OpenMode::Create);
            schema::create(db);
            Statement insert = db.prepare(QStringLiteral(
                "INSERT INTO Words (WordID, Word, LearnLevel, Lesson, IsLesson, ShowCount, "
                "IsChanged, IsInCET_4, IsInSAT5000Words, IsInUserList1, NativeMeanings) "
                "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, '义')"));
            int id = 1;
            for (const Row& r : rows) {
                // Ids run from 1 in row order; each list flag column is 1 only when lists names
                // that list.
                insert.bind(1, id++)
                    .bind(2, r.word)
                    .bind(3, r.level.isEmpty() ? QVariant() : QVariant(r.level))
                    .bind(4, r.lesson.isEmpty() ? QVariant() : QVariant(r.lesson))
                    .bind(5, r.isLesson ? 1 : 0)
                    .bind(6, r.showCount)
                    .bind(7, r.changed ? 1 : 0)
                    .bind(8, r.lists.contains(0) ? 1 : 0)
                    .bind(9, r.lists.contains(9) ? 1 : 0)
                    .bind(10, r.lists.contains(17) ? 1 : 0);
                insert.run();
                // Resetting lets the one prepared statement run again for the next row.
                insert.reset();
            }
        }
        IniFile ini(state.AppDir + QStringLiteral("Quorvel.ini"));
        ini.writeString(QStringLiteral("Run"), QStringLiteral("ShowTipAtStartUp"),
                        QStringLiteral("0"));
        ini.writeString(QStringLiteral("WordList"), QStringLiteral("SysWordList"),
                        QStringLiteral("四级,六级"));
        ini.writeString(QStringLiteral("WordList"), QStringLiteral("TextList"),
                        QStringLiteral("000000000100000000000"));
        // Written after the defaults, so a test key with the same name overrides them; "Key" goes
        // to [Run], and with more slashes only the first and last parts count, so "A/B/C" writes
        // key C of [A].
        for (const auto& [key, value] : settings) {
            const QStringList parts = key.split(QLatin1Char('/'));
            ini.writeString(parts.size() > 1 ? parts.first() : QStringLiteral("Run"), parts.last(),
                            value);
        }
        dm.connectDatabase(path, 0);
    }

    // Builds and shows the window.
    void show() {
        // The plan controls get the fake clock before the data module and speech servers are set
        // and the window is shown.
        w = std::make_unique<MainWindow>(state, prompter, &timers);
        w->planControls().setClock(clock);
        w->setDataModule(&dm);
        w->setSpeechServers(&wordVoice, &meaningVoice);
        w->show();
        w->activateWindow();
        // A window that never becomes exposed only gives a warning; the test goes on.
        if (!QTest::qWaitForWindowExposed(w.get()))
            qWarning("window not shown");
    }

    // Rows "w01" ... "wNN" of list 0, in word order.
    static QList<Row> numbered(int count) {
        QList<Row> rows;
        for (int i = 1; i <= count; ++i)
            rows.append({QStringLiteral("w%1").arg(i, 2, 10, QLatin1Char('0'))});
        return rows;
    }

    // A plan of list 0 made on day made (in word order), and the settings
    // that open it at start.
    void generatePlan(int days, QDate made) {
        // The plan is generated with a scratch state on the same folder and a clock fixed on made,
        // so the fixture's own clock and state are left as they are.
        AppState scratch;
        scratch.AppDir = state.AppDir;
        scratch.JanWord.Alphabet = LanguageById(0).alphabet;
        FakeClock then(made);
        IniFile plan(WordUnitIniPath(state.AppDir));
        PlanRequest request;
        request.entry = {0, QStringLiteral("四级")};
        request.listWordCount = CountListWords(dm.database(), 0);
        request.daysText = QString::number(days);
        request.wordsText = QString::number(DaysForWords(request.listWordCount, days));
        request.order = 0;
        // QVERIFY returns from this helper only; the calling test keeps running after a failed
        // generation.
        QVERIFY(GenerateStudyPlan(scratch, dm.database(), plan, then, prompter, request));
        IniFile ini(state.AppDir + QStringLiteral("Quorvel.ini"));
        // These [Run] keys make the window open list 0 at start; they are read only by a window
        // built after this call.
        ini.writeString(QStringLiteral("Run"), QStringLiteral("StyleType"), QStringLiteral("1"));
        ini.writeString(QStringLiteral("Run"), QStringLiteral("SortStyle"), QStringLiteral("0"));
        ini.writeString(QStringLiteral("Run"), QStringLiteral("WordListIndex"),
                        QStringLiteral("0"));
        ini.writeString(QStringLiteral("Run"), QStringLiteral("WordListName"),
                        QStringLiteral("四级"));
    }

    QString planValue(const QString& section, const QString& key) const {
        IniFile plan(WordUnitIniPath(state.AppDir));
        return plan.readString(section, key, QStringLiteral("<none>"));
    }

    // The words of the current list, in its order.
    QStringList listWords() {
        QStringList words;
        CurrentList& list = dm.TntWord_Q;
        // An inactive list gives an empty result rather than reading fields.
        if (!list.isActive())
            return words;
        const int field = list.fieldIndex(QStringLiteral("Word"));
        for (int row = 0; row < list.recordCount(); ++row)
            words << list.valueAt(row, field).toString();
        return words;
    }

    // Looks up a child of the window by object name; gives nullptr when no child of that type has
    // it.
    template <typename T> T* find(const char* name) const {
        return w->findChild<T*>(QLatin1String(name));
    }

    // The captions of a menu, separators as "-".
    static QStringList captions(const QMenu* menu) {
        QStringList list;
        for (const QAction* a : menu->actions())
            list << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return list;
    }
    // Returns the first action whose text matches exactly, or nullptr.
    static QAction* item(const QMenu* menu, const QString& caption) {
        for (QAction* a : menu->actions()) {
            if (a->text() == caption)
                return a;
        }
        return nullptr;
    }
};
