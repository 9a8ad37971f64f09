/*
 * Builds a throwaway data folder for practice tests: a fresh database holding the given rows, an
 * Audio folder, an AppState pointed at the folder, and fake prompter, sound and timers. The
 * constructor writes the rows, lets that connection go, connects the data module to the same file
 * and opens the current list over Words in word order.
 */
#pragma once

#include "fakes/FakePrompter.h"
#include "fakes/FakeRandom.h"
#include "fakes/FakeSound.h"
#include "fakes/FakeTimers.h"
#include "settings/AppState.h"
#include "settings/Languages.h"
#include "store/CurrentList.h"
#include "store/Database.h"
#include "store/ListStatements.h"
#include "store/Schema.h"
#include "store/WordDataModule.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVariant>

// A data folder of the practice tests: a word database of the rows a test
// gives (in word order as the current list), an audio folder, the fakes.
struct PracticeFixture {
    // Fields left unset stay invalid QVariants and are bound exactly as they are.
    struct Row {
        QString word;
        QVariant meaning;
        QVariant phonetic = QVariant();
        QVariant wave = QVariant();
        QVariant level = QVariant();
    };

    QTemporaryDir dir;
    AppState state;
    WordDataModule dm{state};
    // Declared after dm, so the reference is taken once the module exists.
    CurrentList& list = dm.TntWord_Q;
    FakePrompter prompter;
    FakeSoundPlayer player;
    FakeTimerFactory timers;

    explicit PracticeFixture(const QList<Row>& rows, int languageId = 0) {
        const QString path = dir.filePath(QStringLiteral("Quorvel.dll"));
        {
            Database db(path, Database::OpenMode::Create, languageId);
            schema::create(db);
            Transaction tx(db);
            Statement insert = db.prepare(QStringLiteral(
                "INSERT INTO Words (WordID, Word, NativeMeanings, PhoneticSymbol, WaveFileName, "
                "LearnLevel, IsInCET_4) VALUES (?1, ?2, ?3, ?4, ?5, ?6, 1)"));
            int id = 1;
            for (const Row& r : rows) {
                // WordID is 100 plus the row's position, so the first row is 101; every row is
                // also marked IsInCET_4 = 1.
                insert.bind(1, 100 + id++)
                    .bind(2, r.word)
                    .bind(3, r.meaning)
                    .bind(4, r.phonetic)
                    .bind(5, r.wave)
                    .bind(6, r.level);
                insert.run();
                insert.reset();
            }
            tx.commit();
        }
        dm.connectDatabase(path, languageId);
        // AppDir ends in a slash, so the folders below are plain concatenations.
        state.AppDir = dir.path() + QLatin1Char('/');
        state.LanguageId = languageId;
        state.JanWord.Alphabet = LanguageById(languageId).alphabet;
        state.JanWord.AudioDirectory = state.AppDir + QStringLiteral("Audio/");
        state.JanWord.ImageDirectory = state.AppDir + QStringLiteral("Image/");
        QDir(state.AppDir).mkpath(QStringLiteral("Audio"));
        state.WordListIndex = 0;
        state.SortStyle = 0;
        OpenCurrentListStatement(state, list, QStringLiteral("Words"));
    }

    Database& db() { return dm.database(); }

    // A file of a few bytes under the data folder.
    QString touch(const QString& relative) {
        const QString path = state.AppDir + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("x");
        return path;
    }

    QString levelOf(qint64 wordId) {
        return db()
            .scalar(QStringLiteral("select LearnLevel from Words where WordID = %1").arg(wordId))
            .toString();
    }

    // Words "w01" ... "wNN" with meanings "m01" ...
    static QList<Row> numbered(int count) {
        QList<Row> rows;
        for (int i = 1; i <= count; ++i)
            rows.append({QStringLiteral("w%1").arg(i, 2, 10, QLatin1Char('0')),
                         QStringLiteral("m%1").arg(i, 2, 10, QLatin1Char('0'))});
        return rows;
    }
};
