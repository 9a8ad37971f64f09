/*
 * Reads the learning window's settings file through IniFile and writes it back, and moves the
 * values the rest of the program shares between MainSettings and AppState. ReadMainSettings fills
 * MainSettings key by key, falling back to defaults and replacing folders that do not exist. An
 * unreadable colour stops the read with an error box. SaveMainSettings writes the keys kept at
 * exit through Writer, which skips every write after the first failure, and succeeds only when
 * both the writes and the burst's finish() succeed. applyToState runs after reading, and
 * collectFromState runs before saving, so the values changed at run time reach the file.
 */
#include "settings/MainSettings.h"

#include "common/Prompter.h"
#include "settings/AppState.h"
#include "settings/IniFile.h"
#include "settings/Languages.h"

#include <QFileInfo>

#include <optional>

namespace {

// Section names shared by reading and writing, so both address the same sections exactly as the
// file spells them.
const QString kRun = QStringLiteral("Run");
const QString kWorkPah = QStringLiteral("WorkPah");
const QString kFormParam = QStringLiteral("FormParam");
const QString kWordList = QStringLiteral("WordList");
const QString kTts = QStringLiteral("TTS");
const QString kFontAndColor = QStringLiteral("FontAndColor");
const QString kUserWordList = QStringLiteral("UserWordList");

// Boolean keys: most count only values above zero; a few (UseSkin, HideWindow,
// RealMeanEnable, RealMeanCheck) have always counted any non-zero value.
bool readPositive(const IniFile& ini, const QString& section, const QString& key, bool def) {
    // A missing key yields def as 1 or 0. A stored -1 reads as false here but as true through
    // readNonZero.
    return ini.readInteger(section, key, def ? 1 : 0) > 0;
}

bool readNonZero(const IniFile& ini, const QString& section, const QString& key, bool def) {
    return ini.readInteger(section, key, def ? 1 : 0) != 0;
}

// A folder key: the stored folder when it exists, else the default (written
// back so the file names a real place); always ending in a separator.
QString readFolder(IniFile& ini, const QString& key, const QString& defaultFolder, bool writeBack) {
    // For example, a stored folder that no longer exists gives "<appDir>WordAudio/" instead. A
    // stored "C:\Data" that exists is kept and becomes "C:\Data/". The default is returned even
    // when it does not exist itself.
    QString folder = ini.readString(kWorkPah, key, defaultFolder);
    if (!QFileInfo(folder).isDir()) {
        folder = defaultFolder;
        if (writeBack)
            ini.writeString(kWorkPah, key, folder);
    }
    // Either separator counts, so folders written with backslashes do not get a second separator.
    if (!folder.endsWith(u'/') && !folder.endsWith(u'\\'))
        folder += u'/';
    return folder;
}

// Collects the result of a run of writes into one flag. The integer and boolean helpers funnel
// into string(), so all writes share the same stop-after-failure rule.
class Writer {
public:
    explicit Writer(IniFile& ini) : m_ini(ini) {}
    // Once a write fails the rest are skipped.
    void string(const QString& section, const QString& key, const QString& value) {
        if (m_ok)
            m_ok = m_ini.writeString(section, key, value);
    }
    void integer(const QString& section, const QString& key, int value) {
        // Integers are stored as decimal text. Booleans become 1 or 0, which both readPositive and
        // readNonZero read back unchanged.
        string(section, key, QString::number(value));
    }
    void boolean(const QString& section, const QString& key, bool value) {
        integer(section, key, value ? 1 : 0);
    }
    bool ok() const { return m_ok; }

private:
    IniFile& m_ini;
    bool m_ok = true;
};

} // namespace

// The first colour to fail ends the function, so the keys after it keep the values settings held
// on entry.
bool ReadMainSettings(IniFile& ini, const QString& appDir, MainSettings& s, Prompter& prompter,
                      bool writeBackFolders) {
    // The burst spans the whole read. On the error path it is finished explicitly before the error
    // box is shown, rather than at the end of scope.
    IniBurst burst(ini);
    // An empty appDir gets no separator, so the defaults become relative paths such as
    // "WordAudio/".
    QString dir = appDir;
    if (!dir.isEmpty() && !dir.endsWith(u'/'))
        dir += u'/';

    // Stored as read, even when out of range. Only applyToState replaces an unknown id with 0.
    s.LanguageId = ini.readInteger(kRun, QStringLiteral("LanguageId"), 0);
    s.AudioDirectory =
        readFolder(ini, QStringLiteral("AudioDirectory"), dir + "WordAudio/", writeBackFolders);
    s.ImageDirectory =
        readFolder(ini, QStringLiteral("ImageDirectory"), dir + "WordImage/", writeBackFolders);
    s.VideoDirectory =
        readFolder(ini, QStringLiteral("VideoDirectory"), dir + "WordVideo/", writeBackFolders);
    s.MeanDirectory =
        readFolder(ini, QStringLiteral("MeanDirectory"), dir + "WordMean/", writeBackFolders);
    s.StyleType = ini.readInteger(kRun, QStringLiteral("StyleType"), 1);
    s.SortStyle = ini.readInteger(kRun, QStringLiteral("SortStyle"), 0);
    s.ActivePage = ini.readInteger(kRun, QStringLiteral("ActivePage"), 5);
    s.RunTimes = ini.readInteger(kRun, QStringLiteral("RunTimes"), 0);

    s.Width = ini.readInteger(kFormParam, QStringLiteral("Width"), 1024);
    // Without a skin the height is stored five more than the window's (see
    // SaveMainSettings); taking the five off again keeps the window from
    // growing at every start. A file written with skins on holds the height
    // itself, and so does the default. UseSkin is read again in its own place
    // below.
    s.Height = ini.readInteger(kFormParam, QStringLiteral("Height"), 768);
    // readInteger cannot tell a stored 768 from the default, so the raw string is checked. For
    // example, a stored 773 with UseSkin=0 gives 768, while a missing key leaves 768 untouched.
    const bool heightStored =
        !ini.readString(kFormParam, QStringLiteral("Height"), QString()).isEmpty();
    if (heightStored && !readNonZero(ini, kRun, QStringLiteral("UseSkin"), true))
        s.Height -= 5;
    s.Top = ini.readInteger(kFormParam, QStringLiteral("Top"), 0);
    s.Left = ini.readInteger(kFormParam, QStringLiteral("Left"), 10);
    // For example, a height of 150 (or 204 stored with skins off) turns Extension off, and 768
    // turns it on.
    s.Extension = s.Height > 199;

    s.TextList = ini.readString(kWordList, QStringLiteral("TextList"), QStringLiteral("0"));
    s.WordListIndex = ini.readInteger(kRun, QStringLiteral("WordListIndex"), 0);
    s.WordListName = ini.readString(kRun, QStringLiteral("WordListName"), QString());
    s.WordListFileName = ini.readString(kRun, QStringLiteral("WordListFileName"), QString());
    s.WordListField =
        ini.readString(kRun, QStringLiteral("WordListField"), QStringLiteral("IsInCET_4"));
    s.RootWordList = ini.readString(kWordList, QStringLiteral("RootWordList"),
                                    QStringLiteral("11110000000000001111"));
    s.BracketStr1 = ini.readString(kRun, QStringLiteral("BracketStr1"), QStringLiteral("["));
    s.BracketStr2 = ini.readString(kRun, QStringLiteral("BracketStr2"), QStringLiteral("]"));
    s.LastWordSetCondition =
        ini.readString(kRun, QStringLiteral("LastWordSetCondition"), QStringLiteral(" "));
    s.ShowTipAtStartUp = readPositive(ini, kRun, QStringLiteral("ShowTipAtStartUp"), true);
    s.CurrentRequestURLIndex = ini.readInteger(kRun, QStringLiteral("CurrentRequestURLIndex"), 0);
    s.LastWord = ini.readString(kRun, QStringLiteral("LastWord"), QString());
    s.SpeedSecondsPerWord = ini.readInteger(kRun, QStringLiteral("SpeedSecondsPerWord"), 3);
    s.SoundTimesPerWord = ini.readInteger(kRun, QStringLiteral("SoundTimesPerWord"), 1);
    // A missing key or -1 turns the delay off and leaves DefinitionDelayIndex at its previous
    // value. A stored 2 turns it on with index 2.
    const int delayIndex = ini.readInteger(kRun, QStringLiteral("DefinitionShowDealyIndex"), -1);
    s.DefinitionDelay = delayIndex >= 0;
    if (s.DefinitionDelay)
        s.DefinitionDelayIndex = delayIndex;
    s.AutoScrolltop = ini.readInteger(kRun, QStringLiteral("AutoScrolltop"), 1);
    s.PlaySound = readPositive(ini, kRun, QStringLiteral("PlaySound"), true);
    s.SkinIndex = ini.readInteger(kRun, QStringLiteral("SkinIndex"), 0);
    s.SkinPath = ini.readString(kRun, QStringLiteral("SkinPath"), QString());
    s.UseSkin = readNonZero(ini, kRun, QStringLiteral("UseSkin"), true);
    s.HideWindow = readNonZero(ini, kRun, QStringLiteral("HideWindow"), true);
    s.PlayTTSEnable = readPositive(ini, kRun, QStringLiteral("PlayTTSEnable"), false);
    s.PlayTTSDisable = readPositive(ini, kRun, QStringLiteral("PlayTTSDisable"), false);
    s.PlayTTSOnly = readPositive(ini, kRun, QStringLiteral("PlayTTSOnly"), false);
    s.PlayMeanings1 = readPositive(ini, kRun, QStringLiteral("PlayMeanings1"), false);
    s.PlayMeanings2 = readPositive(ini, kRun, QStringLiteral("PlayMeanings2"), false);
    s.UseLocalDefinition = readPositive(ini, kRun, QStringLiteral("UseLocalDefinition"), true);
    s.UppercaseWord = readPositive(ini, kRun, QStringLiteral("UppercaseWord"), false);
    s.ShowPhoneticSymbol = readPositive(ini, kRun, QStringLiteral("ShowPhoneticSymbol"), true);
    s.ShowWord = readPositive(ini, kRun, QStringLiteral("ShowWord"), true);
    s.ShowWordSex = readPositive(ini, kRun, QStringLiteral("ShowWordSex"), true);
    s.ShowRootDot = readPositive(ini, kRun, QStringLiteral("ShowRootDot"), true);
    s.ShowWordMeanings = readPositive(ini, kRun, QStringLiteral("ShowWordMeanings"), true);
    s.ShowRootMeanings = readPositive(ini, kRun, QStringLiteral("ShowRootMeanings"), true);
    s.ShowWordLevelFrame = readPositive(ini, kRun, QStringLiteral("ShowWordLevelFrame"), true);
    s.TestItemsInProperty = readPositive(ini, kRun, QStringLiteral("TestItemsInProperty"), true);

    s.RusTtsVoiceName =
        ini.readString(kTts, QStringLiteral("RusTtsVoiceName"), QStringLiteral("VoiceRus"));
    s.ChnTtsVoiceName =
        ini.readString(kTts, QStringLiteral("ChnTtsVoiceName"), QStringLiteral("VoiceChn"));
    s.WaveFormatIdx = ini.readInteger(kTts, QStringLiteral("WaveFormatIdx"), 2);
    s.EnVolume = ini.readInteger(kTts, QStringLiteral("EnVolume"), 100);
    s.EnRate = ini.readInteger(kTts, QStringLiteral("EnRate"), 0);
    s.EnPitch = ini.readInteger(kTts, QStringLiteral("EnPitch"), 0);
    s.ChVolume = ini.readInteger(kTts, QStringLiteral("ChVolume"), 100);
    s.ChRate = ini.readInteger(kTts, QStringLiteral("ChRate"), 0);
    s.ChPitch = ini.readInteger(kTts, QStringLiteral("ChPitch"), 0);
    s.PauseTime = ini.readInteger(kTts, QStringLiteral("PauseTime"), 10);
    s.RealMeanEnable = readNonZero(ini, kTts, QStringLiteral("RealMeanEnable"), false);
    s.RealMeanCheck = readNonZero(ini, kTts, QStringLiteral("RealMeanCheck"), false);

    // A colour that cannot be read ends the reading here; fonts never do, they
    // keep whatever fields could be read.
    auto readColor = [&](const QString& key, const QString& def, quint32& out) {
        const std::optional<quint32> color = TextToColor(ini.readString(kFontAndColor, key, def));
        if (color)
            out = *color;
        return color.has_value();
    };
    auto readFont = [&](const QString& key, const QString& def) {
        return TextToFont(ini.readString(kFontAndColor, key, def));
    };
    const QString defaultLightFont = QStringLiteral("(0,Times New Roman,10,255,255,255,-)");
    // The background colour is read first. If it fails, no fonts and no other colours are read at
    // all.
    bool ok = readColor(QStringLiteral("WordBackgroundColor"), QStringLiteral("(0,0,0)"),
                        s.WordBackgroundColor);
    if (ok) {
        s.PhoneticSymbolFont = readFont(QStringLiteral("PhoneticSymbolFont"), defaultLightFont);
        s.PhoneticBracketFont = readFont(QStringLiteral("PhoneticBracketFont"), defaultLightFont);
        s.WordMeaningsFont = readFont(QStringLiteral("WordMeaningsFont"),
                                      QStringLiteral("(0,Times New Roman,11,255,255,255,-)"));
        s.WordFont = readFont(QStringLiteral("WordFont"),
                              QStringLiteral("(0,Times New Roman,36,0,250,0,B)"));
        s.RootMeaningsFont = readFont(QStringLiteral("RootMeaningsFont"), QStringLiteral("16"));
        // The && chain stops at the first colour that fails, so the colours after it are neither
        // read nor changed. The fonts read just before them keep their new values.
        ok = readColor(QStringLiteral("WordSexColor"), QStringLiteral("(0,255,0)"),
                       s.WordSexColor) &&
             readColor(QStringLiteral("WordRootTextColor"), QStringLiteral("(255,0,0)"),
                       s.WordRootTextColor) &&
             readColor(QStringLiteral("WordRootDotColor"), QStringLiteral("(125,100,50)"),
                       s.WordRootDotColor);
    }
    // On failure, AutoScrollGooglePage and the four user list names are never read, and the caller
    // gets false.
    if (!ok) {
        burst.finish();
        prompter.error(QStringLiteral("错误"), QStringLiteral("读取参数时时发生错误！    "));
        return false;
    }

    // Reached only when every colour parsed.
    s.AutoScrollGooglePage = ini.readInteger(kRun, QStringLiteral("AutoScrollGooglePage"), 1);
    s.UserListName_1 = ini.readString(kUserWordList, QStringLiteral("UserListName_1"),
                                      QStringLiteral("My List 1"));
    s.UserListName_2 = ini.readString(kUserWordList, QStringLiteral("UserListName_2"),
                                      QStringLiteral("My List 2"));
    s.UserListName_3 = ini.readString(kUserWordList, QStringLiteral("UserListName_3"),
                                      QStringLiteral("My List 3"));
    s.UserListName_4 = ini.readString(kUserWordList, QStringLiteral("UserListName_4"),
                                      QStringLiteral("My List 4"));
    return true;
}

// Writes the [Run], [FormParam], [FontAndColor] and [TTS] keys listed below. LanguageId, the
// folders and the other keys not listed keep whatever the file already holds.
bool SaveMainSettings(IniFile& ini, const MainSettings& s) {
    // The burst covers every write. Its finish() result decides the return value together with the
    // Writer's.
    IniBurst burst(ini);
    Writer w(ini);
    w.integer(kRun, QStringLiteral("SkinIndex"), s.SkinIndex);
    w.string(kRun, QStringLiteral("SkinPath"), s.SkinPath);
    w.boolean(kRun, QStringLiteral("UseSkin"), s.UseSkin);
    w.boolean(kRun, QStringLiteral("HideWindow"), s.HideWindow);
    w.integer(kRun, QStringLiteral("ActivePage"), s.ActivePage);
    // The file always gets one more than the count read. For example, 4 read at start-up is saved
    // as 5.
    w.integer(kRun, QStringLiteral("RunTimes"), s.RunTimes + 1);
    w.integer(kFormParam, QStringLiteral("Width"), s.Width);
    w.integer(kFormParam, QStringLiteral("Top"), s.Top);
    w.integer(kFormParam, QStringLiteral("Left"), s.Left);
    // Without a skin the stored height is five more than the window's;
    // ReadMainSettings takes the five off again.
    w.integer(kFormParam, QStringLiteral("Height"), s.UseSkin ? s.Height : s.Height + 5);
    w.integer(kRun, QStringLiteral("WordListIndex"), s.WordListIndex);
    w.integer(kRun, QStringLiteral("StyleType"), s.StyleType);
    w.integer(kRun, QStringLiteral("SortStyle"), s.SortStyle);
    w.integer(kRun, QStringLiteral("WordListIndex"), s.WordListIndex);
    w.string(kRun, QStringLiteral("WordListFileName"), s.WordListFileName);
    w.string(kRun, QStringLiteral("WordListName"), s.WordListName);
    w.string(kRun, QStringLiteral("WordListField"), s.WordListField);
    w.string(kRun, QStringLiteral("LastWordSetCondition"), s.LastWordSetCondition);
    w.string(kRun, QStringLiteral("LastWord"), s.LastWord);
    w.integer(kRun, QStringLiteral("SpeedSecondsPerWord"), s.SpeedSecondsPerWord);
    w.integer(kRun, QStringLiteral("SoundTimesPerWord"), s.SoundTimesPerWord);
    w.integer(kRun, QStringLiteral("CurrentRequestURLIndex"), s.CurrentRequestURLIndex);
    w.boolean(kRun, QStringLiteral("ShowTipAtStartUp"), s.ShowTipAtStartUp);
    // An inactive delay is stored as -1, so ReadMainSettings turns DefinitionDelay off again,
    // whatever index was chosen.
    w.integer(kRun, QStringLiteral("DefinitionShowDealyIndex"),
              s.DefinitionDelay ? s.DefinitionDelayIndex : -1);
    w.boolean(kRun, QStringLiteral("PlaySound"), s.PlaySound);
    w.boolean(kRun, QStringLiteral("UseLocalDefinition"), s.UseLocalDefinition);
    w.boolean(kRun, QStringLiteral("UppercaseWord"), s.UppercaseWord);
    w.boolean(kRun, QStringLiteral("PlayTTSEnable"), s.PlayTTSEnable);
    w.boolean(kRun, QStringLiteral("PlayTTSDisable"), s.PlayTTSDisable);
    w.boolean(kRun, QStringLiteral("PlayTTSOnly"), s.PlayTTSOnly);
    w.boolean(kRun, QStringLiteral("PlayMeanings1"), s.PlayMeanings1);
    w.boolean(kRun, QStringLiteral("PlayMeanings2"), s.PlayMeanings2);
    w.boolean(kRun, QStringLiteral("ShowTipAtStartUp"), s.ShowTipAtStartUp);
    w.boolean(kRun, QStringLiteral("ShowPhoneticSymbol"), s.ShowPhoneticSymbol);
    w.boolean(kRun, QStringLiteral("ShowWord"), s.ShowWord);
    w.boolean(kRun, QStringLiteral("ShowWordSex"), s.ShowWordSex);
    w.boolean(kRun, QStringLiteral("ShowRootDot"), s.ShowRootDot);
    w.boolean(kRun, QStringLiteral("ShowWordMeanings"), s.ShowWordMeanings);
    w.boolean(kRun, QStringLiteral("ShowRootMeanings"), s.ShowRootMeanings);
    w.boolean(kRun, QStringLiteral("ShowWordLevelFrame"), s.ShowWordLevelFrame);
    w.boolean(kRun, QStringLiteral("TestItemsInProperty"), s.TestItemsInProperty);

    // Colours and fonts go through ColorToText and FontToText, whose text must parse back through
    // TextToColor and TextToFont, or the next read stops at the first colour that does not.
    w.string(kFontAndColor, QStringLiteral("WordBackgroundColor"),
             ColorToText(s.WordBackgroundColor));
    w.string(kFontAndColor, QStringLiteral("WordFont"), FontToText(s.WordFont));
    w.string(kFontAndColor, QStringLiteral("WordRootTextColor"), ColorToText(s.WordRootTextColor));
    w.string(kFontAndColor, QStringLiteral("WordSexColor"), ColorToText(s.WordSexColor));
    w.string(kFontAndColor, QStringLiteral("PhoneticSymbolFont"), FontToText(s.PhoneticSymbolFont));
    w.string(kFontAndColor, QStringLiteral("PhoneticBracketFont"),
             FontToText(s.PhoneticBracketFont));
    w.string(kFontAndColor, QStringLiteral("WordMeaningsFont"), FontToText(s.WordMeaningsFont));
    w.string(kFontAndColor, QStringLiteral("RootMeaningsFont"), FontToText(s.RootMeaningsFont));

    w.string(kTts, QStringLiteral("RusTtsVoiceName"), s.RusTtsVoiceName);
    w.string(kTts, QStringLiteral("ChnTtsVoiceName"), s.ChnTtsVoiceName);
    w.integer(kTts, QStringLiteral("WaveFormatIdx"), s.WaveFormatIdx);
    w.integer(kTts, QStringLiteral("EnVolume"), s.EnVolume);
    w.integer(kTts, QStringLiteral("EnRate"), s.EnRate);
    w.integer(kTts, QStringLiteral("EnPitch"), s.EnPitch);
    w.integer(kTts, QStringLiteral("ChVolume"), s.ChVolume);
    w.integer(kTts, QStringLiteral("ChRate"), s.ChRate);
    w.integer(kTts, QStringLiteral("ChPitch"), s.ChPitch);
    w.integer(kTts, QStringLiteral("PauseTime"), s.PauseTime);
    w.boolean(kTts, QStringLiteral("RealMeanEnable"), s.RealMeanEnable);
    w.boolean(kTts, QStringLiteral("RealMeanCheck"), s.RealMeanCheck);

    // finish() is called before w.ok() is checked, so the burst is ended even after a failed
    // write.
    const bool saved = burst.finish();
    return saved && w.ok();
}

// The default "1,2,3,4,5,6" gives the six names "1" to "6". A value with no comma gives a
// one-element list, and the blanks around names are kept.
QStringList ReadSysWordList(const IniFile& ini) {
    return ini.readString(kWordList, QStringLiteral("SysWordList"), QStringLiteral("1,2,3,4,5,6"))
        .split(u',');
}

// The language is validated here, and the alphabet comes from the id after clamping, so they
// always agree. For example, a LanguageId of 50 becomes 0 with the Russian alphabet. The current
// word's fields in JanWord are left alone.
void applyToState(const MainSettings& s, AppState& state) {
    state.LanguageId = IsKnownLanguage(s.LanguageId) ? s.LanguageId : 0;
    TJanWord& jan = state.JanWord;
    jan.VideoDirectory = s.VideoDirectory;
    jan.AudioDirectory = s.AudioDirectory;
    jan.ImageDirectory = s.ImageDirectory;
    jan.MeanDirectory = s.MeanDirectory;
    jan.Alphabet = LanguageById(state.LanguageId).alphabet;
    jan.BracketStr1 = s.BracketStr1;
    jan.BracketStr2 = s.BracketStr2;
    jan.AutoScrollGooglePage = s.AutoScrollGooglePage;
    jan.ShowTipAtStartUp = s.ShowTipAtStartUp;
    jan.TextList = s.TextList;
    jan.LastWordSetCondition = s.LastWordSetCondition;
    state.StyleType = s.StyleType;
    state.SortStyle = s.SortStyle;
    state.WordListIndex = s.WordListIndex;
    state.WordListName = s.WordListName;
    state.WordListFileName = s.WordListFileName;
    state.WordListField = s.WordListField;
}

// Must run before SaveMainSettings for these values to reach the file. LastWord becomes whatever
// word JanWord holds at that moment, so the word on the card at close is the one saved.
void collectFromState(const AppState& state, MainSettings& s) {
    s.StyleType = state.StyleType;
    s.SortStyle = state.SortStyle;
    s.WordListIndex = state.WordListIndex;
    s.WordListName = state.WordListName;
    s.WordListFileName = state.WordListFileName;
    s.WordListField = state.WordListField;
    s.LastWordSetCondition = state.JanWord.LastWordSetCondition;
    s.ShowTipAtStartUp = state.JanWord.ShowTipAtStartUp;
    s.LastWord = state.JanWord.Word;
}
