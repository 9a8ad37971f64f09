// quorvel-cli spell: the spelling game's tiles, placed and dragged from the
// command line.
#include "cli/CliCommand.h"
#include "cli/CliPractice.h"
#include "common/RandomSource.h"
#include "common/SteppedTimers.h"
#include "practice/GameIni.h"
#include "practice/PracticeWords.h"
#include "practice/SpellGameEngine.h"
#include "store/CurrentList.h"
#include "store/Database.h"

#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>

namespace {

// Accepts "WxH" with one to five digits on each side, e.g. "760x400"; "0x5" writes 0 into width
// and returns false, which ends the command.
bool readSize(const QString& text, int& width, int& height) {
    static const QRegularExpression re(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return false;
    width = m.captured(1).toInt();
    height = m.captured(2).toInt();
    return width > 0 && height > 0;
}

// Tiles are numbered from 1; each line gives the tile's number, text, left and top.
void printTiles(const SpellGameEngine& engine) {
    for (int k = 1; k <= engine.tileCount(); ++k) {
        const SpellGameEngine::Tile& t = engine.tile(k);
        CliWriteLine({QString::number(k), t.text, QString::number(t.left), QString::number(t.top)});
    }
}

int runSpell(const CliContext& context) {
    QTextStream err(stderr);
    PracticeCliOptions options;
    int entry = 0;
    // These sizes are used unless --board or --tile replaces them.
    int boardW = 760, boardH = 400, tileW = 40, tileH = 60;
    bool autoArrange = false;
    struct Drop {
        int tile, x, y;
    };
    QList<Drop> drops;
    // "3=120,-40" drags tile 3 to (120, -40); the coordinates may be negative.
    static const QRegularExpression dropRe(
        QStringLiteral("^(\\d{1,2})=(-?\\d{1,6}),(-?\\d{1,6})$"));
    const QStringList& args = context.args;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        bool ok = false;
        if (a == QLatin1String("--auto")) {
            autoArrange = true;
            continue;
        }
        // A matched option whose value fails to parse falls through to the bad-argument error; it
        // is not offered to the practice options.
        if (a == QLatin1String("--entry") && i + 1 < args.size()) {
            entry = args.at(++i).toInt(&ok);
            if (ok && entry >= 0)
                continue;
        } else if (a == QLatin1String("--board") && i + 1 < args.size()) {
            if (readSize(args.at(++i), boardW, boardH))
                continue;
        } else if (a == QLatin1String("--tile") && i + 1 < args.size()) {
            if (readSize(args.at(++i), tileW, tileH))
                continue;
        } else if (const QRegularExpressionMatch m = dropRe.match(a); m.hasMatch()) {
            drops.append({m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()});
            continue;
        } else if (options.take(args, i) == PracticeCliOptions::Take::Taken) {
            continue;
        }
        err << "quorvel-cli spell: bad argument " << a << "\n";
        return 2;
    }
    CliSession session;
    if (!session.open(context) || !options.openList(session, QStringLiteral("spell")))
        return 1;
    AppState& state = session.state;
    CurrentList& list = session.dm->TntWord_Q;
    // One word is enough here.
    if (list.recordCount() < 1) {
        err << SpellGameEngine::noWordsMessage() << "\n";
        return 1;
    }
    PracticeRows rows;
    try {
        // The rows are kept so that the shown entry can be mapped back to its WordID.
        rows = FillWordBuffers(state, list, false);
    } catch (const SqlError& e) {
        err << "quorvel-cli spell: " << e.message() << "\n";
        return 1;
    }
    GameIni ini(state.AppDir);
    ini.setOverrides(options.overrides);
    SteppedTimerFactory timers;
    CliGamePrompter prompter;
    SeededRandom random(options.seedOrSystem());
    SpellGameEngine engine(state, timers, nullptr, nullptr, prompter, random);
    engine.setSettings(ini.readPpkRun());
    engine.setBoardSize(boardW, boardH);
    engine.setTileSize(tileW, tileH);
    engine.setDurationFunction([](const QString&) { return 0; });
    // A failed start prints the same no-words message as an empty list.
    if (!engine.start()) {
        err << SpellGameEngine::noWordsMessage() << "\n";
        return 1;
    }
    // Entries count from 0, so a list with five words to spell accepts 0 to 4.
    if (entry >= engine.entries()) {
        err << "quorvel-cli spell: no entry " << entry << " (the list has " << engine.entries()
            << " words to spell)\n";
        return 2;
    }
    engine.ShowWord(entry);
    // The engine's current entry indexes rows.wordId; an index out of range prints 0.
    const int e = engine.currentEntry();
    CliWriteLine({QString::number(entry), QString::number(rows.wordId.value(e)), engine.word(),
                  engine.meaning()});
    printTiles(engine);
    // With --auto the tiles are printed twice, before and after arranging.
    if (autoArrange) {
        engine.AutoArrange();
        printTiles(engine);
    }
    // Drops are applied in command-line order; an unknown tile exits 2, and once the word is
    // solved the remaining drops are skipped.
    for (const Drop& d : std::as_const(drops)) {
        if (d.tile < 1 || d.tile > engine.tileCount()) {
            err << "quorvel-cli spell: no tile " << d.tile << "\n";
            return 2;
        }
        engine.Drop(d.tile, d.x, d.y);
        const SpellGameEngine::Tile& t = engine.tile(d.tile);
        CliWriteLine({QStringLiteral("drop"), QString::number(d.tile), QString::number(t.left),
                      QString::number(t.top),
                      engine.solved() ? QStringLiteral("solved") : QStringLiteral("-")});
        if (engine.solved())
            break;
    }
    // Success is judged only by flushing stdout.
    if (std::fflush(stdout) != 0) {
        err << "quorvel-cli spell: the tiles could not be written\n";
        return 1;
    }
    return 0;
}

const CliRegistration registration({
    QStringLiteral("spell"),
    QStringLiteral("spell [--index N] [--sort S] [--letter L] [--filter K] [--seed N] "
                   "[--set KEY=VALUE] [--entry A] [--board WxH] [--tile WxH] [--auto] [K=X,Y ...]"),
    QStringLiteral("Show word A of the spelling game (from 0): entry, WordID, word, meaning, then "
                   "each tile's number, character, left and top. --auto lines the tiles up; "
                   "K=X,Y drags tile K to (X, Y): drop, K, left, top, solved or -."),
    runSpell,
});

} // namespace
