// Makes a data folder with a large synthetic word database for the start-up
// measurements: DIR/Quorvel.dll and a DIR/Quorvel.ini that opens the whole-word
// list in A-Z order at start and locates a word from the middle of it.
#include "support/SyntheticDatabase.h"

#include "store/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

#include <cstdio>

namespace {

int usage() {
    std::fprintf(stderr, "usage: quorvel-benchdata --words N --out DIR [--seed S]\n");
    return 2;
}

// The word in the middle of the whole-word list in A-Z order.
QString middleWord(const QString& databasePath) {
    Database db(databasePath, Database::OpenMode::ExistingReadWrite, 0);
    const qint64 count =
        db.scalar(QStringLiteral("select count(*) from Words where IsLesson = False")).toLongLong();
    Statement st = db.prepare(QStringLiteral(
        "select Word from Words where IsLesson = False order by Word limit 1 offset ?1"));
    st.bind(1, count / 2);
    return st.step() ? st.text(0) : QString();
}

// UTF-8 with its byte order mark and CRLF line ends, like the shipped settings.
bool writeSettings(const QString& path, const QString& lastWord) {
    const QStringList lines = {
        QStringLiteral("[WordList]"),
        QStringLiteral("SysWordList=俄语四级,俄语六级,俄语八级,研究生入学,职称A,职称B,职称C,"
                       "高中俄语,初中俄语,全部单词"),
        QStringLiteral("[Run]"),
        QStringLiteral("StyleType=0"),
        QStringLiteral("WordListIndex=16"),
        QStringLiteral("SortStyle=0"),
        QStringLiteral("LastWord=") + lastWord,
        QStringLiteral("ActivePage=4"),
        QStringLiteral("ShowTipAtStartUp=0"),
    };
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    auto valueOf = [&args](const char* option) {
        const qsizetype i = args.indexOf(QLatin1String(option));
        return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : QString();
    };
    bool wordsOk = false;
    const int words = valueOf("--words").toInt(&wordsOk);
    const QString out = valueOf("--out");
    bool seedOk = true;
    const QString seedText = valueOf("--seed");
    const quint32 seed = seedText.isEmpty() ? 1u : seedText.toUInt(&seedOk);
    if (!wordsOk || words < 1 || out.isEmpty() || !seedOk)
        return usage();

    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "quorvel-benchdata: cannot create %s\n", qUtf8Printable(out));
        return 1;
    }
    const QDir dir(out);
    // The data folders a data folder has, as a new one gets them.
    for (const char* folder : {"WordAudio", "WordImage", "WordVideo", "WordMean", "ttsAudio"})
        dir.mkpath(QLatin1String(folder));
    const QString database = dir.filePath(QStringLiteral("Quorvel.dll"));
    const QString settings = dir.filePath(QStringLiteral("Quorvel.ini"));
    QElapsedTimer timer;
    timer.start();
    try {
        makeSyntheticDatabase(database, words, seed);
        const QString lastWord = middleWord(database);
        if (!writeSettings(settings, lastWord)) {
            std::fprintf(stderr, "quorvel-benchdata: cannot write %s\n", qUtf8Printable(settings));
            return 1;
        }
    } catch (const SqlError& e) {
        std::fprintf(stderr, "quorvel-benchdata: %s\n", e.what());
        QFile::remove(database);
        return 1;
    }
    std::printf("%s: %d words in %.2f s\n", qUtf8Printable(database), words,
                double(timer.elapsed()) / 1000.0);
    return 0;
}
