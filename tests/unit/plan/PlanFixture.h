#pragma once

#include "fakes/FakeClock.h"
#include "fakes/FakePrompter.h"
#include "plan/PlanFile.h"
#include "settings/AppState.h"
#include "settings/IniFile.h"
#include "settings/Languages.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/WordDataModule.h"

#include <QFile>
#include <QTemporaryDir>
#include <QVariant>

// A data folder of the plan tests: a small word database of the rows a test
// adds, WordUnit.ini beside it, a clock and a prompter.
struct PlanFixture {
    struct Row {
        QString word;
        QVariant level = QVariant();
        QVariant lesson = QVariant();
        bool isLesson = false;
        QVariant randomNo = QVariant();
        // The system list the row belongs to (besides list 16, every word).
        int list = 9;
    };

    QTemporaryDir dir;
    AppState state;
    WordDataModule dm{state};
    FakeClock clock{QDate(2024, 3, 1)};
    FakePrompter prompter;
    IniFile plan{WordUnitIniPath(dir.path() + QLatin1Char('/'))};

    explicit PlanFixture(const QList<Row>& rows) {
        const QString path = dir.filePath(QStringLiteral("Quorvel.dll"));
        {
            Database db(path, Database::OpenMode::Create, 0);
            schema::create(db);
            Transaction tx(db);
            Statement insert = db.prepare(QStringLiteral(
                "INSERT INTO Words (WordID, Word, LearnLevel, Lesson, IsLesson, RandomNo, "
                "IsInSAT5000Words, IsInCET_4) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"));
            int id = 1;
            for (const Row& r : rows) {
                insert.bind(1, id++)
                    .bind(2, r.word)
                    .bind(3, r.level)
                    .bind(4, r.lesson)
                    .bind(5, r.isLesson ? 1 : 0)
                    .bind(6, r.randomNo)
                    .bind(7, r.list == 9 ? 1 : 0)
                    .bind(8, r.list == 0 ? 1 : 0);
                insert.run();
                insert.reset();
            }
            tx.commit();
        }
        dm.connectDatabase(path, 0);
        state.AppDir = dir.path() + QLatin1Char('/');
        state.LanguageId = 0;
        state.JanWord.Alphabet = LanguageById(0).alphabet;
    }

    Database& db() { return dm.database(); }

    // Words "w001" ... in list 9, each its own random number (its number in
    // reverse, so that the random order is the word order backwards).
    static QList<Row> numberedWords(int count) {
        QList<Row> rows;
        for (int i = 1; i <= count; ++i)
            rows.append({QStringLiteral("w%1").arg(i, 3, 10, QLatin1Char('0')),
                         {},
                         {},
                         false,
                         2000000 - i});
        return rows;
    }

    QByteArray planBytes() const {
        QFile f(plan.path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writePlanText(const QString& text) {
        QFile f(plan.path());
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(text.toUtf8());
    }
    StudyPlan readPlan() { return ReadStudyPlan(plan, clock); }

    // The words of the current list, in its order.
    QStringList listWords() {
        QStringList words;
        CurrentList& list = dm.TntWord_Q;
        const int field = list.fieldIndex(QStringLiteral("Word"));
        for (int row = 0; row < list.recordCount(); ++row)
            words << list.valueAt(row, field).toString();
        return words;
    }
};
