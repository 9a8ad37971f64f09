/*
 * Tests speech file generation at three levels: SpeechFileGenerator started as a caller would
 * start it, CollectSpeechKeys turning list words into keys and readings, and RenderSpeechFiles
 * writing one MP3 per key through a SpeechFileMaker. DataFolder builds a temporary app folder
 * holding a word database, an open list query and pause files. generate() routes the generator's
 * signals into a Run record, starts the generator and waits for finished. ScriptedMaker stands in
 * for the real maker so a test can stop or fail at a chosen word. The last test writes real files
 * with PipelinedSpeechFileMaker and reads them back with the MP3 info functions.
 */
#include "settings/AppState.h"
#include "settings/Languages.h"
#include "sound/EspeakEngine.h"
#include "sound/Mp3Info.h"
#include "sound/SpeechFileGenerator.h"
#include "sound/SpeechFiles.h"
#include "store/Database.h"
#include "store/ListStatements.h"
#include "store/Schema.h"
#include "store/WordDataModule.h"

#include "fakes/FakePrompter.h"
#include "fakes/FakeSound.h"
#include "fakes/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kFormat32 = QStringLiteral("32kBPS, 16kHz, Mono");
const QString kFormat8 = QStringLiteral("8kBPS, 8kHz, Mono");
// This is the overwrite question. existingFilesAndOverwrite compares the shown message against it
// exactly, including the surrounding spaces.
const QString kOverwrite = QStringLiteral("   真要覆盖原有单词的语音吗?    ");

// One row of the word database: the word text and its phonetic symbol.
struct Word {
    QString word;
    QString phonetic;
};

// A data folder with a word database whose list 0 holds the given words, and
// pause files copied from the MP3 fixtures (none when pauses is empty).
struct DataFolder {
    // dir is declared first, so the folder exists before any later member uses it and is removed
    // only after all the other members are destroyed.
    QTemporaryDir dir;
    AppState state;
    // dm is constructed from state, so state must be declared above it.
    WordDataModule dm{state};
    FakePrompter prompter;
    FakeSpeechServer speech;

    // languageId sets the language of the created database and of the state, and selects the
    // alphabet copied into state.JanWord.
    explicit DataFolder(const QList<Word>& words, int languageId = 0,
                        const QStringList& pauses = {QStringLiteral("cbr32_16k_mono.mp3")}) {
        state.AppDir = dir.path() + QLatin1Char('/');
        state.LanguageId = languageId;
        state.JanWord.Alphabet = LanguageById(languageId).alphabet;
        const QString path = state.AppDir + QStringLiteral("Quorvel.dll");
        {
            Database db(path, Database::OpenMode::Create, languageId);
            schema::create(db);
            Statement insert = db.prepare(
                QStringLiteral("INSERT INTO Words (WordID, Word, PhoneticSymbol, IsInCET_4) "
                               "VALUES (?1, ?2, ?3, 1)"));
            // WordIDs start at 1 and every row has IsInCET_4 set to 1. reset() after each run lets
            // the same prepared statement take the next row's bindings.
            for (int i = 0; i < words.size(); ++i) {
                insert.bind(1, i + 1).bind(2, words.at(i).word).bind(3, words.at(i).phonetic);
                insert.run();
                insert.reset();
            }
        }
        dm.connectDatabase(path, languageId);
        // Opens the current list's query on the Words table into dm.TntWord_Q, which both generate
        // and CollectSpeechKeys read from.
        OpenCurrentListStatement(state, dm.TntWord_Q, QStringLiteral("Words"));
        QDir().mkpath(state.AppDir + QStringLiteral("Sound/blank"));
        // Pause files are named Blank0.mp3, Blank1.mp3 and so on, in the order given, so a mixed
        // list gives files of different formats. An empty list leaves Sound/blank empty.
        for (int i = 0; i < pauses.size(); ++i)
            QFile::copy(fixturePath(QStringLiteral("mp3/") + pauses.at(i)),
                        state.AppDir + QStringLiteral("Sound/blank/Blank%1.mp3").arg(i));
    }

    // An empty name gives the ttsAudio folder path itself, with its trailing slash.
    QString ttsFile(const QString& name) const {
        return state.AppDir + QStringLiteral("ttsAudio/") + name;
    }
    // Lists only plain files, sorted by name. A missing folder gives an empty list.
    QStringList ttsFiles() const {
        return QDir(state.AppDir + QStringLiteral("ttsAudio")).entryList(QDir::Files, QDir::Name);
    }
};

// A run of the generator as the voice page starts it: the status texts it
// showed, in order, and the progress bar's range and last value.
struct Run {
    QStringList statuses;
    // A value of -1 means the matching signal never arrived.
    int maximum = -1;
    int progress = -1;
    bool started = false;
    SpeechFileOutcome outcome;
};

// With no maker given, the run uses ServerSpeechFileMaker over the folder's FakeSpeechServer. The
// function waits for finished and reads the outcome only when GenerateSpeechFiles returns true, so
// a run refused up front keeps a default outcome.
Run generate(DataFolder& d, const QString& format, bool overwrite,
             std::unique_ptr<SpeechFileMaker> maker = {}) {
    Run run;
    // The generator shares the folder state's KeepRunning flag, which ScriptedMaker can clear and
    // overwriteAnsweredNo checks afterwards.
    SpeechFileGenerator generator(d.state.KeepRunning, d.prompter);
    QObject::connect(&generator, &SpeechFileGenerator::statusChanged,
                     [&run](const QString& s) { run.statuses << s; });
    QObject::connect(&generator, &SpeechFileGenerator::progressRangeChanged,
                     [&run](int m) { run.maximum = m; });
    QObject::connect(&generator, &SpeechFileGenerator::progressChanged,
                     [&run](int v) { run.progress = v; });
    QSignalSpy finished(&generator, &SpeechFileGenerator::finished);
    SpeechFileRequest request;
    request.appDir = d.state.AppDir;
    request.formatName = format;
    request.overwrite = overwrite;
    request.languageId = d.state.LanguageId;
    request.languageName = LanguageById(d.state.LanguageId).name;
    run.started = generator.GenerateSpeechFiles(
        request, d.dm.TntWord_Q, maker ? std::move(maker) : ServerSpeechFileMaker(d.speech));
    if (run.started) {
        // A timeout only logs a warning and the outcome is still read, so the test fails on its
        // comparisons instead of hanging.
        if (!finished.wait(20000))
            qWarning("the run did not finish");
        run.outcome = generator.outcome();
    }
    return run;
}

// A maker that a test steers: it records the texts and, at the word given,
// clears the stop flag or fails the way a file that cannot be written does.
class ScriptedMaker final : public SpeechFileMaker {
public:
    QStringList* made = nullptr;
    // stopAt and failAt are zero-based call indices, and -1 never matches. made must be set before
    // make is called.
    int stopAt = -1;
    int failAt = -1;
    std::atomic<bool>* keepRunning = nullptr;

    // n is the index of this call. The text is recorded before either check, so a failing or
    // stopping word still appears in made, and a failure throws before the stop check is reached.
    void make(const QString& text, const QString& path) override {
        const int n = int(made->size());
        made->append(text);
        if (n == failAt)
            throw SpeechError(QStringLiteral("cannot write %1: No space left on device").arg(path));
        if (n == stopAt)
            keepRunning->store(false);
    }
    bool failed() const override { return false; }
    QString finish() override { return {}; }
};

// Returns an empty array when the file cannot be opened, so a missing file never matches any
// expected content.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Four words that give three keys: the tests expect "б (бэ)" and "б" to reduce to the same key
// "б", and "в, вэ" to reduce to "в".
const QList<Word> kWords = {{QStringLiteral("а"), {}},
                            {QStringLiteral("б (бэ)"), {}},
                            {QStringLiteral("б"), {}},
                            {QStringLiteral("в, вэ"), {}}};

} // namespace

class TestSpeechFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyKeyOnceWithStatusAndProgress();
    void existingFilesAndOverwrite();
    void overwriteAnsweredNo();
    void formatCheck_data();
    void formatCheck();
    void emptyList();
    void stopBetweenWords();
    void failureEndsTheRun();
    void japaneseReadings();
    void realFilesInTheChosenFormat();
};

// Each of the four words gets a status line with its zero-based index, even though the repeated
// key is rendered only once. The progress range and last value are 3, the number of keys, not the
// word count of 4.
void TestSpeechFiles::everyKeyOnceWithStatusAndProgress() {
    DataFolder d(kWords);
    const Run run = generate(d, kFormat32, false);
    QVERIFY(run.started);
    // "б (бэ)" and "б" share a key: one file. Keys are said as they are.
    QCOMPARE(d.speech.rendered,
             (QStringList{QStringLiteral("а"), QStringLiteral("б"), QStringLiteral("в")}));
    QCOMPARE(d.ttsFiles(), (QStringList{QStringLiteral("а.mp3"), QStringLiteral("б.mp3"),
                                        QStringLiteral("в.mp3")}));
    QCOMPARE(run.statuses, (QStringList{
                               QStringLiteral("正在准备生成 单词语音文件 ..."),
                               QStringLiteral("正在生成: 0  а"),
                               QStringLiteral("正在生成: 1  б"),
                               QStringLiteral("正在生成: 2  б"),
                               QStringLiteral("正在生成: 3  в"),
                               QStringLiteral("俄语单词语音文件已经生成!"),
                           }));
    QCOMPARE(run.maximum, 3);
    QCOMPARE(run.progress, 3);
    QCOMPARE(run.outcome.status, SpeechFileOutcome::Completed);
    QCOMPARE(run.outcome.words, 4);
    QCOMPARE(run.outcome.rendered, 3);
    QCOMPARE(run.outcome.repeated, 1);
    QVERIFY(d.prompter.messages.isEmpty());
}

void TestSpeechFiles::existingFilesAndOverwrite() {
    DataFolder d(kWords);
    // A file from Windows, its name in another case, is the word's file.
    QDir().mkpath(d.ttsFile(QString()));
    QFile old(d.ttsFile(QStringLiteral("Б.mp3")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("recorded");
    old.close();

    // Without overwrite, Б.mp3 counts as the file for key б, so only а and в are rendered, and
    // outcome.kept is 1.
    Run run = generate(d, kFormat32, false);
    QCOMPARE(d.speech.rendered, (QStringList{QStringLiteral("а"), QStringLiteral("в")}));
    QCOMPARE(contents(d.ttsFile(QStringLiteral("Б.mp3"))), QByteArray("recorded"));
    QCOMPARE(run.outcome.kept, 1);
    QVERIFY(d.prompter.messages.isEmpty());

    d.speech.rendered.clear();
    // With overwrite, the question is asked once and the run goes on. The key б is rendered into
    // Б.mp3, so the folder still holds three files.
    run = generate(d, kFormat32, true);
    QCOMPARE(d.prompter.messages.size(), 1);
    QCOMPARE(d.prompter.messages.first().caption, QStringLiteral("警告"));
    QCOMPARE(d.prompter.messages.first().text, kOverwrite);
    QCOMPARE(d.speech.rendered,
             (QStringList{QStringLiteral("а"), QStringLiteral("б"), QStringLiteral("в")}));
    // Written over under its own name, not beside it.
    QCOMPARE(contents(d.ttsFile(QStringLiteral("Б.mp3"))), QByteArray("fake mp3"));
    QCOMPARE(d.ttsFiles().size(), 3);
}

void TestSpeechFiles::overwriteAnsweredNo() {
    DataFolder d(kWords);
    // Answering no to the overwrite question refuses the run before any status is shown, and
    // KeepRunning is left false.
    d.prompter.answers = {false};
    const Run run = generate(d, kFormat32, true);
    QVERIFY(!run.started);
    QVERIFY(run.statuses.isEmpty());
    QVERIFY(d.speech.rendered.isEmpty());
    QVERIFY(!d.state.KeepRunning.load());
}

void TestSpeechFiles::formatCheck_data() {
    QTest::addColumn<QStringList>("pauses");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("asked");
    // shown is empty when no question is expected, or when there are no pause files whose format
    // could be named.
    QTest::addColumn<QString>("shown"); // the pause files' formats the question names

    const QStringList mono32{QStringLiteral("cbr32_16k_mono.mp3")};
    QTest::newRow("same format") << mono32 << kFormat32 << false << QString();
    QTest::newRow("other format") << mono32 << kFormat8 << true << kFormat32;
    // Pause files of two formats: either passes.
    const QStringList mixed{QStringLiteral("cbr32_16k_mono.mp3"),
                            QStringLiteral("cbr8_8k_mono.mp3"),
                            QStringLiteral("cbr32_16k_mono.mp3")};
    QTest::newRow("mixed, first") << mixed << kFormat32 << false << QString();
    QTest::newRow("mixed, second") << mixed << kFormat8 << false << QString();
    // Without pause files the question is still asked, but it names no existing format.
    QTest::newRow("no pause files") << QStringList() << kFormat32 << true << QString();
}

void TestSpeechFiles::formatCheck() {
    QFETCH(QStringList, pauses);
    QFETCH(QString, format);
    QFETCH(bool, asked);
    QFETCH(QString, shown);
    // Each row runs twice, answering no and then yes. When no question is expected, the first pass
    // checks that the run started and then breaks out.
    for (const bool yes : {false, true}) {
        DataFolder d(kWords, 0, pauses);
        d.prompter.answers = {yes};
        const Run run = generate(d, format, false);
        if (!asked) {
            QVERIFY(d.prompter.messages.isEmpty());
            QVERIFY(run.started);
            QCOMPARE(d.speech.rendered.size(), 3);
            break;
        }
        QCOMPARE(d.prompter.messages.size(), 1);
        QCOMPARE(d.prompter.messages.first().caption, QStringLiteral("警告"));
        // The message joins the chosen format and the pause files' format, with \r separating the
        // lines.
        QCOMPARE(
            d.prompter.messages.first().text,
            QStringLiteral(" MP3采样频率不一致, 生成MP3导出后, 可能不正常！ \r    您的设置为: ") +
                format + QStringLiteral("\r    已有语音为: ") + shown +
                QStringLiteral("\r真要生成MP3语音吗?"));
        // The run starts only on a yes, and only then are the three keys rendered.
        QCOMPARE(run.started, yes);
        QCOMPARE(d.speech.rendered.size(), yes ? 3 : 0);
    }
}

void TestSpeechFiles::emptyList() {
    // The list is checked before the overwrite question is asked.
    DataFolder d({});
    // overwrite is true, yet only the empty-list message is shown.
    const Run run = generate(d, kFormat32, true);
    QVERIFY(!run.started);
    QCOMPARE(d.prompter.messages.size(), 1);
    // The message is a warning, not an error, and no run is started.
    QCOMPARE(d.prompter.messages.first().kind, QStringLiteral("warning"));
    QCOMPARE(d.prompter.messages.first().caption, QStringLiteral("提示"));
    QCOMPARE(d.prompter.messages.first().text,
             QStringLiteral(" 单词列表中没有可用单词, 不能生成单词的语音文件！  "));
}

void TestSpeechFiles::stopBetweenWords() {
    DataFolder d(kWords);
    QStringList made;
    auto maker = std::make_unique<ScriptedMaker>();
    maker->made = &made;
    maker->keepRunning = &d.state.KeepRunning;
    // The stop comes while "б" is rendered: it is finished, "в" is not begun.
    maker->stopAt = 1;
    const Run run = generate(d, kFormat32, false, std::move(maker));
    QCOMPARE(made, (QStringList{QStringLiteral("а"), QStringLiteral("б")}));
    QCOMPARE(run.outcome.status, SpeechFileOutcome::Stopped);
    QCOMPARE(run.statuses.last(), QStringLiteral("生成俄语单词语音文件时 被用户中止."));

    // A stop before the first word: nothing is read or rendered, and the run
    // still ends as stopped.
    std::atomic<bool> stopped{false};
    FakeSpeechServer speech;
    const auto maker2 = ServerSpeechFileMaker(speech);
    // Called directly with language 0 and the cleared flag, without going through the generator.
    const SpeechKeys keys = CollectSpeechKeys(d.dm.TntWord_Q, 0, stopped);
    QVERIFY(!keys.complete);
    QVERIFY(keys.keys.isEmpty());
    // The empty callback means no per-word notification is made.
    const SpeechFileOutcome outcome =
        RenderSpeechFiles({QStringLiteral("а")}, d.ttsFile(QString()), false, *maker2, stopped, {});
    QCOMPARE(outcome.status, SpeechFileOutcome::Stopped);
    QVERIFY(speech.rendered.isEmpty());
}

void TestSpeechFiles::failureEndsTheRun() {
    DataFolder d(kWords);
    QStringList made;
    auto maker = std::make_unique<ScriptedMaker>();
    maker->made = &made;
    // failAt 1 throws on the second key, б. The first key, а, was already written, so rendered is
    // 1, and the thrown text, including the target path, becomes the end of the last status.
    maker->failAt = 1;
    const Run run = generate(d, kFormat32, false, std::move(maker));
    QCOMPARE(made, (QStringList{QStringLiteral("а"), QStringLiteral("б")}));
    QCOMPARE(run.outcome.status, SpeechFileOutcome::Failed);
    const QString path = d.ttsFile(QStringLiteral("б.mp3"));
    QCOMPARE(run.statuses.last(), QStringLiteral("生成俄语单词语音文件时出错: cannot write ") +
                                      path + QStringLiteral(": No space left on device"));
    QCOMPARE(run.outcome.rendered, 1);
}

void TestSpeechFiles::japaneseReadings() {
    // Language 7, with a phonetic symbol padded by spaces for the first word and none for the
    // second.
    DataFolder d({{QStringLiteral("犬"), QStringLiteral(" いぬ ")},
                  {QStringLiteral("猫（ねこ）"), QString()}},
                 7);
    std::atomic<bool> keepRunning{true};
    const SpeechKeys keys = CollectSpeechKeys(d.dm.TntWord_Q, 7, keepRunning);
    QVERIFY(keys.complete);
    QMap<QString, QString> readingOf;
    // keys and readings are parallel lists of the same length, paired up here by index.
    for (int i = 0; i < keys.keys.size(); ++i)
        readingOf.insert(keys.keys.at(i), keys.readings.at(i));
    // The reading when there is one, the key when not.
    QCOMPARE(readingOf, (QMap<QString, QString>{{QStringLiteral("犬"), QStringLiteral("いぬ")},
                                                {QStringLiteral("猫"), QStringLiteral("猫")}}));
    // Other languages read the key again, whatever the phonetic symbol.
    DataFolder r({{QStringLiteral("кот"), QStringLiteral("кот'")}});
    QCOMPARE(CollectSpeechKeys(r.dm.TntWord_Q, 0, keepRunning).readings,
             QStringList{QStringLiteral("кот")});
}

// Uses PipelinedSpeechFileMaker rather than a fake, so real files are written and then inspected.
void TestSpeechFiles::realFilesInTheChosenFormat() {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("ttsAudio/"));
    SpeechSettings settings;
    settings.voice = QStringLiteral("ru");
    std::atomic<bool> keepRunning{true};
    const QStringList keys{QStringLiteral("собака"), QStringLiteral("кошка"),
                           QStringLiteral("собака"), QStringLiteral("дом")};
    auto maker = PipelinedSpeechFileMaker(settings, 2, 2);
    // Four keys with one repeat give three rendered files.
    SpeechFileOutcome outcome = RenderSpeechFiles(keys, folder, false, *maker, keepRunning, {});
    QCOMPARE(outcome.status, SpeechFileOutcome::Completed);
    QCOMPARE(outcome.rendered, 3);
    for (const QString& word :
         {QStringLiteral("собака"), QStringLiteral("кошка"), QStringLiteral("дом")}) {
        const QString path = folder + word + QStringLiteral(".mp3");
        // Each file must report the 32 kbps, 16 kHz mono format, last longer than 200 ms, and end
        // with a 128-byte ID3v1 tag that begins with "TAG".
        QCOMPARE(Mp3ShortInfo(path), kFormat32);
        FakePrompter quiet;
        QVERIFY2(Mp3DurationMs(path, quiet) > 200, qPrintable(path));
        const QByteArray bytes = contents(path);
        QCOMPARE(bytes.mid(bytes.size() - 128, 3), QByteArray("TAG"));
    }

    // Again: every file is kept as it is, and the engine is not asked.
    const QDateTime before = QFileInfo(folder + QStringLiteral("дом.mp3")).lastModified();
    QStringList onWord;
    maker = PipelinedSpeechFileMaker(settings, 2, 2);
    // The callback receives every key in order, repeats included, even though no file is made.
    outcome = RenderSpeechFiles(keys, folder, false, *maker, keepRunning,
                                [&onWord](int, const QString& key) { onWord << key; });
    QCOMPARE(outcome.rendered, 0);
    QCOMPARE(outcome.kept, 3);
    QCOMPARE(onWord, keys);
    QCOMPARE(QFileInfo(folder + QStringLiteral("дом.mp3")).lastModified(), before);

    // A file that cannot be written ends the run with its name and reason.
    QVERIFY(QDir().mkpath(folder + QStringLiteral("кот.mp3")));
    maker = PipelinedSpeechFileMaker(settings, 2, 2);
    outcome = RenderSpeechFiles({QStringLiteral("кот"), QStringLiteral("лиса")}, folder, true,
                                *maker, keepRunning, {});
    QCOMPARE(outcome.status, SpeechFileOutcome::Failed);
    // The error must name the full path of the file that failed.
    QVERIFY2(outcome.error.contains(folder + QStringLiteral("кот.mp3")), qPrintable(outcome.error));
}

QTEST_GUILESS_MAIN(TestSpeechFiles)
#include "tst_speechfiles.moc"
