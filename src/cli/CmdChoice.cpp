// quorvel-cli choice: the multiple-choice window driven by answers.
#include "cli/CliCommand.h"
#include "cli/CliPractice.h"
#include "common/RandomSource.h"
#include "common/SteppedTimers.h"
#include "practice/GameIni.h"
#include "practice/WordChoiceEngine.h"
#include "store/CurrentList.h"
#include "store/Database.h"

#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

int runChoice(const CliContext& context) {
    QTextStream err(stderr);
    PracticeCliOptions options;
    QString answers;
    bool reversed = false;
    const QStringList& args = context.args;
    // --reverse is checked first so that it never reaches the option parser.
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--reverse")) {
            reversed = true;
            continue;
        }
        const PracticeCliOptions::Take t = options.take(args, i);
        if (t == PracticeCliOptions::Take::Taken)
            continue;
        // Any non-option text made only of A, B, C, D and S counts as answers. Such arguments are
        // joined in order, so "AB" "SC" acts like "ABSC". An empty argument is refused.
        if (t == PracticeCliOptions::Take::NotMine && !a.startsWith(QLatin1String("--")) &&
            !a.isEmpty() && std::all_of(a.cbegin(), a.cend(), [](QChar c) {
                return QStringLiteral("ABCDS").contains(c);
            })) {
            answers += a;
            continue;
        }
        err << "quorvel-cli choice: bad argument " << a << " (answers are A, B, C, D and S)\n";
        return 2;
    }
    CliSession session;
    if (!session.open(context) || !options.openList(session, QStringLiteral("choice")))
        return 1;
    CurrentList& list = session.dm->TntWord_Q;
    // At least four words are needed, one for each option.
    if (list.recordCount() <= 3) {
        err << "词库没有打开或单词太少, 不适合测试, 请重新选择   \n";
        return 1;
    }
    GameIni ini(session.state.AppDir);
    // The --set values are laid over the game settings before the run options are read from them.
    ini.setOverrides(options.overrides);
    SteppedTimerFactory timers;
    CliGamePrompter prompter;
    SeededRandom random(options.seedOrSystem());
    WordChoiceEngine engine(session.state, timers, nullptr, prompter, random);
    engine.setOptions(ini.readPxRun());
    engine.setReversed(reversed);
    try {
        engine.start(list);
    } catch (const SqlError& e) {
        err << "quorvel-cli choice: " << e.message() << "\n";
        return 1;
    }
    int number = 0;
    qsizetype next = 0;
    // A run that ends at start has no question line, so its notices are written here, before the
    // score line.
    if (engine.ended())
        prompter.flush();
    while (!engine.ended()) {
        QStringList line{QString::number(++number), QString::number(engine.currentWordId()),
                         engine.question()};
        for (const QString& option : engine.optionTexts())
            line << option;
        // rightOption() counts from 1: 1 gives A and 3 gives C.
        line << QString(QChar(u'A' + engine.rightOption() - 1));
        // When the answers run out, the pending question is printed with "-" as answer and result,
        // and the loop ends with that question unanswered.
        if (next >= answers.size()) {
            CliWriteLine(line << QStringLiteral("-") << QStringLiteral("-"));
            break;
        }
        const QChar answer = answers.at(next++);
        QString outcome;
        if (answer == QLatin1Char('S')) {
            engine.NextQuestion();
            outcome = QStringLiteral("跳过");
        } else {
            // The letter becomes an option number counted from 1: C gives 3.
            engine.Answer(answer.unicode() - u'A' + 1);
            outcome = engine.lastResult() == 1 ? QStringLiteral("正确") : QStringLiteral("错误");
        }
        CliWriteLine(line << QString(answer) << outcome);
        // The notices raised by this step are written right after its line.
        prompter.flush();
    }
    // Answers after the end only bring the notice back.
    for (; next < answers.size(); ++next) {
        const QChar answer = answers.at(next);
        if (answer == QLatin1Char('S'))
            engine.NextQuestion();
        else
            engine.Answer(answer.unicode() - u'A' + 1);
        prompter.flush();
    }
    // The score line always comes last, whether the run ended or the answers ran out.
    CliWriteLine({engine.Label1()});
    // A failed flush means the output was lost, so the run ends with status 1.
    if (std::fflush(stdout) != 0) {
        err << "quorvel-cli choice: the run could not be written\n";
        return 1;
    }
    return 0;
}

const CliRegistration registration({
    QStringLiteral("choice"),
    QStringLiteral("choice [--index N] [--sort S] [--letter L] [--filter K] [--seed N] "
                   "[--set KEY=VALUE] [--reverse] [ANSWERS]"),
    QStringLiteral("Run the multiple choice on the current list: A to D choose that option, S is "
                   "下一单词. Per question its number, WordID, question, the four options, the "
                   "right letter, the answer and 正确, 错误 or 跳过; then the score line. "
                   "--reverse asks the meaning and offers words."),
    runChoice,
});

} // namespace
