/*
 * Exercises ReadMainSettings and SaveMainSettings against an IniFile in a fresh temporary folder
 * for each test, with a FakePrompter collecting any message boxes. Each test writes or copies an
 * ini file, reads it into a MainSettings through readFrom, then compares fields, prompts, or the
 * keys and bytes left in the file. It covers the directory defaults and their write-back, a full
 * save-and-read round trip, keeping the file's encoding, and the skin height adjustment. It also
 * covers boolean and colour parsing, where a bad colour stops reading, the SysWordList split, and
 * copying settings to and from AppState.
 */
#include "common/Gbk.h"
#include "fakes/FakePrompter.h"
#include "fakes/TestPaths.h"
#include "settings/AppState.h"
#include "settings/IniFile.h"
#include "settings/Languages.h"
#include "settings/MainSettings.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Returns an empty array when the file cannot be opened, so a missing file fails the caller's
// startsWith or comparison instead of raising an error here.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Skips the first two bytes blindly, so callers must first check that they are the FF FE mark; the
// rest is decoded as UTF-16LE.
QString utf16Text(const QByteArray& bytes) {
    QStringDecoder decoder(QStringConverter::Utf16LE);
    return decoder.decode(bytes.mid(2));
}

// A data folder of its own for each test.
struct DataDir {
    // QTemporaryDir removes the folder and its contents when the DataDir is destroyed, so no test
    // sees another's files.
    QTemporaryDir tmp;
    // Ends in '/', so defaults are built by plain concatenation, e.g. "<tmp>/" + "WordAudio/".
    QString appDir() const { return tmp.path() + u'/'; }
    // Only a path: nothing exists there until the reader, a save or write() creates the file.
    QString ini() const { return tmp.filePath(QStringLiteral("Quorvel.ini")); }
    // With these four folders present, the reader finds every default directory and writes none of
    // them back.
    void makeFolders() const {
        for (const char* name : {"WordAudio", "WordImage", "WordVideo", "WordMean"})
            QDir(tmp.path()).mkpath(QString::fromLatin1(name));
    }
    // Writes the bytes as given, with no mark; callers choose the encoding (GBK via gbk::encode,
    // or plain ASCII). A failed open is silent, and the test then reads as if no file existed.
    void write(const QByteArray& bytes) const {
        QFile file(ini());
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
};

// s is returned even when ReadMainSettings fails, so tests can inspect what was read before the
// failure; ok is optional and receives the result.
MainSettings readFrom(const DataDir& dir, FakePrompter& prompter, bool* ok = nullptr) {
    IniFile ini(dir.ini());
    MainSettings s;
    const bool read = ReadMainSettings(ini, dir.appDir(), s, prompter);
    if (ok)
        *ok = read;
    return s;
}

// The settings as the window has them after reading a file that holds nothing.
MainSettings defaultsFor(const DataDir& dir) {
    // Every other field keeps its MainSettings default; only the four directories depend on the
    // folder, so whole-struct QCOMPARE works against this.
    MainSettings s;
    s.AudioDirectory = dir.appDir() + QStringLiteral("WordAudio/");
    s.ImageDirectory = dir.appDir() + QStringLiteral("WordImage/");
    s.VideoDirectory = dir.appDir() + QStringLiteral("WordVideo/");
    s.MeanDirectory = dir.appDir() + QStringLiteral("WordMean/");
    return s;
}

} // namespace

class TestMainSettings : public QObject {
    Q_OBJECT

private slots:
    // No file: every default, and folders that do not exist are written down.
    void noFileGivesDefaults() {
        DataDir dir;
        FakePrompter prompter;
        bool ok = false;
        // No file at all is not an error: reading succeeds and shows no box.
        QCOMPARE(readFrom(dir, prompter, &ok), defaultsFor(dir));
        QVERIFY(ok);
        QVERIFY(prompter.messages.isEmpty());

        // The folders are missing, so the reader writes the four defaults into a new file:
        // UTF-16LE with the FF FE mark and CRLF lines, under the section spelt "WorkPah".
        const QByteArray bytes = readBytes(dir.ini());
        QVERIFY(bytes.startsWith("\xFF\xFE"));
        QCOMPARE(utf16Text(bytes), QStringLiteral("[WorkPah]\r\n"
                                                  "AudioDirectory=%1WordAudio/\r\n"
                                                  "ImageDirectory=%1WordImage/\r\n"
                                                  "VideoDirectory=%1WordVideo/\r\n"
                                                  "MeanDirectory=%1WordMean/\r\n")
                                       .arg(dir.appDir()));
    }

    void existingDefaultFoldersAreNotWritten() {
        DataDir dir;
        dir.makeFolders();
        FakePrompter prompter;
        QCOMPARE(readFrom(dir, prompter), defaultsFor(dir));
        // Nothing needed writing, so no file is created at all.
        QVERIFY(!QFile::exists(dir.ini()));
    }

    void folders() {
        DataDir dir;
        dir.makeFolders();
        // A non-ASCII folder name checks that the path survives GBK both when read and when
        // written back.
        const QString mine = dir.tmp.filePath(QStringLiteral("我的录音"));
        QVERIFY(QDir().mkpath(mine));
        // A GBK file without a mark: AudioDirectory has blanks around it and no trailing
        // separator, ImageDirectory names a missing subfolder, VideoDirectory is a Windows path
        // that does not exist here, and MeanDirectory is absent.
        dir.write(gbk::encode(QStringLiteral("[WorkPah]\r\n"
                                             "AudioDirectory=  %1  \r\n"
                                             "ImageDirectory=%2/gone/\r\n"
                                             "VideoDirectory=C:\\Quorvel\\WordVideo\\\r\n")
                                  .arg(mine, dir.tmp.path())));
        FakePrompter prompter;
        const MainSettings s = readFrom(dir, prompter);
        // An existing folder is kept (trimmed) and gains its separator.
        QCOMPARE(s.AudioDirectory, mine + u'/');
        // Folders that do not exist fall back to the defaults, which are written back.
        QCOMPARE(s.ImageDirectory, dir.appDir() + QStringLiteral("WordImage/"));
        QCOMPARE(s.VideoDirectory, dir.appDir() + QStringLiteral("WordVideo/"));
        QCOMPARE(s.MeanDirectory, dir.appDir() + QStringLiteral("WordMean/"));
        // Reopening shows that the write-back kept GBK rather than switching to the UTF-16LE used
        // for new files.
        const IniFile ini(dir.ini());
        QCOMPARE(ini.encoding(), IniFile::Encoding::Gbk);
        // The stored key is left as the bare trimmed path, without the '/' the setting gained in
        // memory.
        QCOMPARE(ini.readString(QStringLiteral("WorkPah"), QStringLiteral("AudioDirectory"), {}),
                 mine);
        QCOMPARE(ini.readString(QStringLiteral("WorkPah"), QStringLiteral("ImageDirectory"), {}),
                 s.ImageDirectory);
        QCOMPARE(ini.readString(QStringLiteral("WorkPah"), QStringLiteral("VideoDirectory"), {}),
                 s.VideoDirectory);
        // An existing default is not written.
        QCOMPARE(ini.readString(QStringLiteral("WorkPah"), QStringLiteral("MeanDirectory"),
                                QStringLiteral("<none>")),
                 QStringLiteral("<none>"));
    }

    // Everything written at exit comes back at the next start.
    void roundTrip() {
        // Each field gets a non-default value, so a key that save or read skips shows up as a
        // mismatch.
        DataDir dir;
        dir.makeFolders();
        MainSettings s = defaultsFor(dir);
        s.StyleType = 2;
        s.SortStyle = 4;
        s.ActivePage = 7;
        s.RunTimes = 12;
        s.Width = 800;
        s.Height = 150;
        s.Extension = false;
        // A negative position checks that signed values survive the file.
        s.Top = -3;
        s.Left = 44;
        s.WordListIndex = 17;
        s.WordListName = QStringLiteral("我的生词");
        s.WordListFileName = QStringLiteral("WordList/课文 一.txt");
        s.WordListField = QStringLiteral("IsInUserList1");
        s.LastWordSetCondition = QStringLiteral(" and IsChanged = True");
        s.ShowTipAtStartUp = false;
        s.CurrentRequestURLIndex = 3;
        s.LastWord = QStringLiteral("здравствуйте");
        s.SpeedSecondsPerWord = 13;
        s.SoundTimesPerWord = 9;
        s.DefinitionDelay = true;
        s.DefinitionDelayIndex = 11;
        s.PlaySound = false;
        s.SkinIndex = 5;
        s.SkinPath = QStringLiteral("皮肤/蓝.skn");
        s.UseSkin = true;
        s.HideWindow = false;
        s.PlayTTSEnable = true;
        s.PlayTTSDisable = true;
        s.PlayTTSOnly = true;
        s.PlayMeanings1 = true;
        s.PlayMeanings2 = true;
        s.UseLocalDefinition = false;
        s.UppercaseWord = true;
        s.ShowPhoneticSymbol = false;
        s.ShowWord = false;
        s.ShowWordSex = false;
        s.ShowRootDot = false;
        s.ShowWordMeanings = false;
        s.ShowRootMeanings = false;
        s.ShowWordLevelFrame = false;
        s.TestItemsInProperty = false;
        s.RusTtsVoiceName = QStringLiteral("Русский голос");
        s.ChnTtsVoiceName = QStringLiteral("中文女声");
        s.WaveFormatIdx = 7;
        s.EnVolume = 50;
        s.EnRate = -10;
        s.EnPitch = 10;
        s.ChVolume = 60;
        s.ChRate = 5;
        s.ChPitch = -5;
        s.PauseTime = 99;
        s.RealMeanEnable = true;
        s.RealMeanCheck = true;
        s.WordBackgroundColor = rgbColor(1, 2, 3);
        // The font texts take the same form as the stored values in savedDefaults, including an
        // empty flag list after '-' and non-ASCII faces.
        s.PhoneticSymbolFont = TextToFont(QStringLiteral("(0,Arial Unicode MS,14,0,255,0,-)"));
        s.PhoneticBracketFont = TextToFont(QStringLiteral("(0,Arial,16,255,255,0,-U)"));
        s.WordMeaningsFont = TextToFont(QStringLiteral("(134,宋体,12,9,8,7,-IS)"));
        s.WordFont = TextToFont(QStringLiteral("(204,Times New Roman,40,0,128,0,-BUIS)"));
        s.RootMeaningsFont = TextToFont(QStringLiteral("(0,Times New Roman,11,128,128,128,-)"));
        s.WordSexColor = rgbColor(0, 0, 250);
        s.WordRootTextColor = rgbColor(250, 0, 1);

        IniFile ini(dir.ini());
        QVERIFY(SaveMainSettings(ini, s));
        FakePrompter prompter;
        MainSettings expected = s;
        // The numbers fit a count that each save raises by one: the twoRuns test reads 7, saves,
        // reads 8, saves, and finds 9 in the file, and badColourStopsReading reads a stored 3
        // unchanged.
        expected.RunTimes = s.RunTimes + 1;
        // Blanks around a value are not kept by the file.
        expected.LastWordSetCondition = QStringLiteral("and IsChanged = True");
        // Whole-struct comparison, so any field the file does not keep fails here.
        QCOMPARE(readFrom(dir, prompter), expected);
        QVERIFY(prompter.messages.isEmpty());
    }

    // A file that never held the keys, written once with the defaults: keys in
    // the order they are written, values in their stored form, and nothing that
    // is not kept at exit.
    void savedDefaults() {
        // No folders are made; saving does not depend on them, and a new file is written as
        // UTF-16LE with the mark.
        DataDir dir;
        IniFile ini(dir.ini());
        QVERIFY(SaveMainSettings(ini, MainSettings()));
        const QByteArray bytes = readBytes(dir.ini());
        QVERIFY(bytes.startsWith("\xFF\xFE"));
        // Shows the stored forms: booleans as 1 or 0, colours as "(r,g,b)",
        // DefinitionShowDealyIndex as -1 while DefinitionDelay is off, and a lone blank for
        // LastWordSetCondition. The directories and Extension are absent, and the skins-on height
        // is stored as is.
        QCOMPARE(utf16Text(bytes),
                 QStringLiteral("[Run]\r\nSkinIndex=0\r\nSkinPath=\r\nUseSkin=1\r\nHideWindow=1\r\n"
                                "ActivePage=5\r\nRunTimes=1\r\nWordListIndex=0\r\nStyleType=1\r\n"
                                "SortStyle=0\r\nWordListFileName=\r\nWordListName=\r\n"
                                "WordListField=IsInCET_4\r\nLastWordSetCondition= \r\n"
                                "LastWord=\r\nSpeedSecondsPerWord=3\r\nSoundTimesPerWord=1\r\n"
                                "CurrentRequestURLIndex=0\r\nShowTipAtStartUp=1\r\n"
                                "DefinitionShowDealyIndex=-1\r\nPlaySound=1\r\n"
                                "UseLocalDefinition=1\r\nUppercaseWord=0\r\nPlayTTSEnable=0\r\n"
                                "PlayTTSDisable=0\r\nPlayTTSOnly=0\r\nPlayMeanings1=0\r\n"
                                "PlayMeanings2=0\r\nShowPhoneticSymbol=1\r\nShowWord=1\r\n"
                                "ShowWordSex=1\r\nShowRootDot=1\r\nShowWordMeanings=1\r\n"
                                "ShowRootMeanings=1\r\nShowWordLevelFrame=1\r\n"
                                "TestItemsInProperty=1\r\n"
                                "[FormParam]\r\nWidth=1024\r\nTop=0\r\nLeft=10\r\nHeight=768\r\n"
                                "[FontAndColor]\r\nWordBackgroundColor=(0,0,0)\r\n"
                                "WordFont=(0,Times New Roman,36,0,250,0,-B)\r\n"
                                "WordRootTextColor=(255,0,0)\r\nWordSexColor=(0,255,0)\r\n"
                                "PhoneticSymbolFont=(0,Times New Roman,10,255,255,255,-)\r\n"
                                "PhoneticBracketFont=(0,Times New Roman,10,255,255,255,-)\r\n"
                                "WordMeaningsFont=(0,Times New Roman,11,255,255,255,-)\r\n"
                                "RootMeaningsFont=(16,Tahoma,8,0,0,0,-)\r\n"
                                "[TTS]\r\nRusTtsVoiceName=VoiceRus\r\nChnTtsVoiceName=VoiceChn\r\n"
                                "WaveFormatIdx=2\r\nEnVolume=100\r\nEnRate=0\r\nEnPitch=0\r\n"
                                "ChVolume=100\r\nChRate=0\r\nChPitch=0\r\nPauseTime=10\r\n"
                                "RealMeanEnable=0\r\nRealMeanCheck=0\r\n"));
    }

    // A real settings file with Chinese values survives two runs in its own
    // encoding, and counts them.
    void twoRunsKeepEncodingAndValues_data() {
        // fixture names a file in the ini/ fixture folder; encoding is what IniFile must report
        // after saving it, the one the fixture came in.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<IniFile::Encoding>("encoding");
        QTest::newRow("GBK") << QStringLiteral("Quorvel-gbk.ini") << IniFile::Encoding::Gbk;
        QTest::newRow("UTF-16LE") << QStringLiteral("Quorvel-utf16le.ini")
                                  << IniFile::Encoding::Utf16LE;
        QTest::newRow("UTF-16BE") << QStringLiteral("Quorvel-utf16be.ini")
                                  << IniFile::Encoding::Utf16BE;
        QTest::newRow("UTF-8 without mark")
            << QStringLiteral("Quorvel-utf8.ini") << IniFile::Encoding::Utf8NoMark;
    }
    void twoRunsKeepEncodingAndValues() {
        QFETCH(QString, fixture);
        QFETCH(IniFile::Encoding, encoding);
        DataDir dir;
        dir.makeFolders();
        QVERIFY(QFile::copy(fixturePath(QStringLiteral("ini/") + fixture), dir.ini()));
        // Owner read and write are set so the save can rewrite the copy, whatever permissions it
        // carried over from the fixture.
        QFile(dir.ini()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        // Each run reads, checks and saves through the same IniFile, as one start and exit would.
        for (int run = 1; run <= 2; ++run) {
            FakePrompter prompter;
            IniFile ini(dir.ini());
            MainSettings s;
            QVERIFY(ReadMainSettings(ini, dir.appDir(), s, prompter));
            QCOMPARE(s.RunTimes, 6 + run);
            QCOMPARE(s.WordListName, QStringLiteral("俄语八级"));
            QCOMPARE(s.WordListFileName, QStringLiteral("词表/俄语课文.txt"));
            QCOMPARE(s.LastWord, QStringLiteral("здравствуйте"));
            QCOMPARE(s.SkinPath, QStringLiteral("皮肤/蓝色.skn"));
            QCOMPARE(s.ChnTtsVoiceName, QStringLiteral("中文女声"));
            QCOMPARE(s.UserListName_1, QStringLiteral("我的生词"));
            QCOMPARE(s.WordFont.face, QStringLiteral("宋体"));
            QCOMPARE(s.WordFont.charset, 134);
            QVERIFY(!s.UseSkin);
            // Skins off: the stored 600 is a window 595 high, stored as 600 again.
            QCOMPARE(s.Height, 595);
            QVERIFY(SaveMainSettings(ini, s));
            // The save keeps the file's own encoding for all four kinds, including UTF-8 without a
            // mark.
            QCOMPARE(ini.encoding(), encoding);
        }
        const IniFile ini(dir.ini());
        // The file ends two runs above the 7 first read, and the skins-off height goes back to
        // 600.
        QCOMPARE(ini.readInteger(QStringLiteral("Run"), QStringLiteral("RunTimes"), 0), 9);
        QCOMPARE(ini.readInteger(QStringLiteral("FormParam"), QStringLiteral("Height"), 0), 600);
        // Keys the settings do not own survive both saves untouched.
        QCOMPARE(ini.readString(QStringLiteral("SearchWordOnWeb"), QStringLiteral("Name0"), {}),
                 QStringLiteral("百度词典"));
        // value() returns an empty string when index 9 is out of range, so a short list fails the
        // comparison instead of crashing.
        QCOMPARE(ReadSysWordList(ini).value(9), QStringLiteral("全部单词"));
    }

    // Without skins the height is stored five more and read five less, so
    // the window keeps its size run after run; the extended state follows the
    // height read back.
    void heightWithAndWithoutSkins_data() {
        // stored is the height in the file after a save: height + 5 with skins off, height itself
        // with skins on. extended is true from a read-back height of 200 up, false at 199.
        QTest::addColumn<bool>("useSkin");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("extended");
        QTest::newRow("skins off") << false << 600 << 605 << true;
        QTest::newRow("skins on") << true << 600 << 600 << true;
        QTest::newRow("skins off, 200 high") << false << 200 << 205 << true;
        QTest::newRow("skins off, 199 high") << false << 199 << 204 << false;
        QTest::newRow("skins on, 199 high") << true << 199 << 199 << false;
    }
    void heightWithAndWithoutSkins() {
        QFETCH(bool, useSkin);
        QFETCH(int, height);
        QFETCH(int, stored);
        QFETCH(bool, extended);
        DataDir dir;
        dir.makeFolders();
        MainSettings s;
        s.Height = height;
        s.UseSkin = useSkin;
        // Three save-and-read cycles: if the save added 5 without the read taking it off, the
        // height would grow by 5 each run.
        for (int run = 1; run <= 3; ++run) {
            IniFile ini(dir.ini());
            QVERIFY(SaveMainSettings(ini, s));
            QCOMPARE(ini.readInteger(QStringLiteral("FormParam"), QStringLiteral("Height"), 0),
                     stored);
            FakePrompter prompter;
            const MainSettings back = readFrom(dir, prompter);
            QCOMPARE(back.Height, height);
            QCOMPARE(back.Extension, extended);
            // The next run saves what this one read.
            s = back;
        }
    }

    // A file without a height gives the default window, whatever the skins.
    void missingHeightIsTheDefault() {
        DataDir dir;
        dir.makeFolders();
        // With UseSkin=0 but no Height, the result is 768 and not 763, so the five-less adjustment
        // applies only to a stored height.
        dir.write("[Run]\r\nUseSkin=0\r\n[FormParam]\r\nWidth=900\r\n");
        FakePrompter prompter;
        QCOMPARE(readFrom(dir, prompter).Height, 768);
    }

    void definitionDelay() {
        DataDir dir;
        dir.makeFolders();
        // Any stored index other than -1 turns the delay on and keeps the index; here 2.
        dir.write("[Run]\r\nDefinitionShowDealyIndex=2\r\n");
        FakePrompter prompter;
        MainSettings s = readFrom(dir, prompter);
        QVERIFY(s.DefinitionDelay);
        QCOMPARE(s.DefinitionDelayIndex, 2);

        IniFile ini(dir.ini());
        s.DefinitionDelay = false;
        // With the delay off, the save writes -1 whatever DefinitionDelayIndex holds, and -1 reads
        // back as off.
        QVERIFY(SaveMainSettings(ini, s));
        QCOMPARE(
            ini.readInteger(QStringLiteral("Run"), QStringLiteral("DefinitionShowDealyIndex"), 0),
            -1);
        s = readFrom(dir, prompter);
        QVERIFY(!s.DefinitionDelay);
    }

    void booleans_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("expected");
        const QString run = QStringLiteral("Run");
        const QString tts = QStringLiteral("TTS");
        // These four count any value but 0.
        QTest::newRow("UseSkin -1") << run << QStringLiteral("UseSkin") << "-1" << true;
        QTest::newRow("UseSkin 0") << run << QStringLiteral("UseSkin") << "0" << false;
        QTest::newRow("HideWindow -1") << run << QStringLiteral("HideWindow") << "-1" << true;
        QTest::newRow("RealMeanEnable -1")
            << tts << QStringLiteral("RealMeanEnable") << "-1" << true;
        QTest::newRow("RealMeanCheck 2") << tts << QStringLiteral("RealMeanCheck") << "2" << true;
        // All others only values above 0.
        QTest::newRow("PlaySound -1") << run << QStringLiteral("PlaySound") << "-1" << false;
        QTest::newRow("PlaySound 2") << run << QStringLiteral("PlaySound") << "2" << true;
        QTest::newRow("ShowWord -1") << run << QStringLiteral("ShowWord") << "-1" << false;
        QTest::newRow("ShowTipAtStartUp -1")
            << run << QStringLiteral("ShowTipAtStartUp") << "-1" << false;
        QTest::newRow("PlayTTSOnly 1") << run << QStringLiteral("PlayTTSOnly") << "1" << true;
        // Non-numeric text reads as false.
        QTest::newRow("UppercaseWord text")
            << run << QStringLiteral("UppercaseWord") << "yes" << false;
    }
    void booleans() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(bool, expected);
        // Maps each key to the field it sets, so one body checks every row; every key used in
        // booleans_data must be listed here.
        static const QHash<QString, bool MainSettings::*> fields = {
            {QStringLiteral("UseSkin"), &MainSettings::UseSkin},
            {QStringLiteral("HideWindow"), &MainSettings::HideWindow},
            {QStringLiteral("RealMeanEnable"), &MainSettings::RealMeanEnable},
            {QStringLiteral("RealMeanCheck"), &MainSettings::RealMeanCheck},
            {QStringLiteral("PlaySound"), &MainSettings::PlaySound},
            {QStringLiteral("ShowWord"), &MainSettings::ShowWord},
            {QStringLiteral("ShowTipAtStartUp"), &MainSettings::ShowTipAtStartUp},
            {QStringLiteral("PlayTTSOnly"), &MainSettings::PlayTTSOnly},
            {QStringLiteral("UppercaseWord"), &MainSettings::UppercaseWord},
        };
        DataDir dir;
        dir.makeFolders();
        // The text is ASCII, so Latin-1 bytes without a mark give a file the reader accepts.
        dir.write(QStringLiteral("[%1]\r\n%2=%3\r\n").arg(section, key, stored).toLatin1());
        FakePrompter prompter;
        QCOMPARE(readFrom(dir, prompter).*fields.value(key), expected);
    }

    void colourWithoutClosingParenthesis() {
        DataDir dir;
        dir.makeFolders();
        // A missing closing parenthesis is tolerated: all three components are read, ok stays true
        // and no box is shown.
        dir.write("[FontAndColor]\r\nWordBackgroundColor=(10,20,30\r\n");
        FakePrompter prompter;
        bool ok = false;
        const MainSettings s = readFrom(dir, prompter, &ok);
        QVERIFY(ok);
        QCOMPARE(s.WordBackgroundColor, rgbColor(10, 20, 30));
        QVERIFY(prompter.messages.isEmpty());
    }

    // A colour that cannot be read stops the reading with the error box; what
    // was read before it stays.
    void badColourStopsReading_data() {
        // badKey is the colour to break; fontsRead says whether keys read before it, WordFont and
        // WordBackgroundColor, keep their file values.
        QTest::addColumn<QString>("badKey");
        QTest::addColumn<bool>("fontsRead");
        QTest::newRow("background") << QStringLiteral("WordBackgroundColor") << false;
        QTest::newRow("part of speech") << QStringLiteral("WordSexColor") << true;
    }
    void badColourStopsReading() {
        QFETCH(QString, badKey);
        QFETCH(bool, fontsRead);
        DataDir dir;
        dir.makeFolders();
        QString text = QStringLiteral("[Run]\r\nRunTimes=3\r\nTestItemsInProperty=0\r\n"
                                      "AutoScrollGooglePage=0\r\n"
                                      "[TTS]\r\nPauseTime=50\r\n"
                                      "[FontAndColor]\r\n"
                                      "WordBackgroundColor=(1,2,3)\r\n"
                                      "WordFont=(0,Arial,20,1,2,3,-I)\r\n"
                                      "WordSexColor=(4,5,6)\r\n"
                                      "WordRootTextColor=(7,8,9)\r\n"
                                      "[UserWordList]\r\nUserListName_1=生词\r\n");
        // at is the first character after "key=", and the replaced length runs to the next '\r',
        // so only the value becomes "(0,255)", a colour with two components instead of three.
        const qsizetype at = text.indexOf(badKey + u'=') + badKey.size() + 1;
        text.replace(at, text.indexOf(u'\r', at) - at, QStringLiteral("(0,255)"));
        // GBK because the user list name is not ASCII.
        dir.write(gbk::encode(text));

        FakePrompter prompter;
        bool ok = true;
        const MainSettings s = readFrom(dir, prompter, &ok);
        QVERIFY(!ok);
        // Exactly one box, with caption and text matched character by character, trailing blanks
        // included.
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages[0].kind, QStringLiteral("error"));
        QCOMPARE(prompter.messages[0].caption, QStringLiteral("错误"));
        QCOMPARE(prompter.messages[0].text, QStringLiteral("读取参数时时发生错误！    "));

        // Fields never reached keep the MainSettings defaults.
        const MainSettings defaults;
        // RunTimes, TestItemsInProperty and PauseTime are read before the colours, so they survive
        // either failure.
        QCOMPARE(s.RunTimes, 3);
        QCOMPARE(s.TestItemsInProperty, false);
        QCOMPARE(s.PauseTime, 50);
        QCOMPARE(s.WordFont.face, fontsRead ? QStringLiteral("Arial") : defaults.WordFont.face);
        QCOMPARE(s.WordBackgroundColor,
                 fontsRead ? rgbColor(1, 2, 3) : defaults.WordBackgroundColor);
        // The broken colour and the one after it stay at their defaults in both rows.
        QCOMPARE(s.WordSexColor, defaults.WordSexColor);
        QCOMPARE(s.WordRootTextColor, defaults.WordRootTextColor);
        // AutoScrollGooglePage sits in [Run] in the file yet stays default, so the reading order,
        // not the position in the file, decides what survives.
        QCOMPARE(s.AutoScrollGooglePage, defaults.AutoScrollGooglePage);
        QCOMPARE(s.UserListName_1, defaults.UserListName_1);
    }

    void sysWordList() {
        DataDir dir;
        IniFile ini(dir.ini());
        // With no key, the list falls back to "1" to "6".
        QCOMPARE(ReadSysWordList(ini), QStringList({"1", "2", "3", "4", "5", "6"}));
        QVERIFY(ini.writeString(QStringLiteral("WordList"), QStringLiteral("SysWordList"),
                                QStringLiteral("俄语四级, 俄语六级 ,,全部单词")));
        // The value is split on commas only: the blanks inside an item stay, and the empty item
        // between the two commas is kept as an empty string.
        QCOMPARE(ReadSysWordList(ini),
                 QStringList({QStringLiteral("俄语四级"), QStringLiteral(" 俄语六级 "), QString(),
                              QStringLiteral("全部单词")}));
    }

    void sharedState() {
        MainSettings s;
        s.LanguageId = 14;
        s.AudioDirectory = QStringLiteral("a/");
        s.MeanDirectory = QStringLiteral("m/");
        s.BracketStr1 = QStringLiteral("/");
        s.StyleType = 0;
        s.WordListName = QStringLiteral("俄语四级");
        AppState state;
        // applyToState copies the language id, its alphabet from the language table, the
        // directories, BracketStr1, StyleType and WordListName into AppState and its JanWord.
        applyToState(s, state);
        QCOMPARE(state.LanguageId, 14);
        QCOMPARE(state.JanWord.Alphabet, LanguageById(14).alphabet);
        QCOMPARE(state.JanWord.AudioDirectory, QStringLiteral("a/"));
        QCOMPARE(state.JanWord.MeanDirectory, QStringLiteral("m/"));
        QCOMPARE(state.JanWord.BracketStr1, QStringLiteral("/"));
        QCOMPARE(state.StyleType, 0);
        QCOMPARE(state.WordListName, QStringLiteral("俄语四级"));

        // A language id outside the table counts as Russian.
        s.LanguageId = 99;
        // An id outside the table is stored as 0 in the state, with the alphabet of row 0.
        applyToState(s, state);
        QCOMPARE(state.LanguageId, 0);
        QCOMPARE(state.JanWord.Alphabet, LanguageById(0).alphabet);

        state.JanWord.Word = QStringLiteral("слово");
        // An empty condition still overwrites the one in s, so collectFromState copies it as is.
        state.JanWord.LastWordSetCondition = QString();
        state.SortStyle = 4;
        // collectFromState copies the other way, taking LastWord from JanWord.Word along with the
        // condition and the sort style.
        collectFromState(state, s);
        QCOMPARE(s.LastWord, QStringLiteral("слово"));
        QCOMPARE(s.LastWordSetCondition, QString());
        QCOMPARE(s.SortStyle, 4);
    }
};

QTEST_GUILESS_MAIN(TestMainSettings)
#include "tst_MainSettings.moc"
