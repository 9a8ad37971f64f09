#pragma once

#include "settings/FontValue.h"

#include <QString>
#include <QStringList>

class IniFile;
class Prompter;
struct AppState;

// Everything the learning window keeps in "Quorvel.ini": read once while the
// window is built, written back when it closes. Members are named after their
// keys; the window copies them to and from its controls.
struct MainSettings {
    // [Run]
    int LanguageId = 0;
    // [WorkPah]; after reading, each names an existing folder or its default
    // under AppDir, and ends with a separator.
    QString AudioDirectory;
    QString ImageDirectory;
    QString VideoDirectory;
    QString MeanDirectory;
    // [Run]
    int StyleType = 1;
    int SortStyle = 0;
    int ActivePage = 5;
    // The count read; the file gets one more at exit.
    int RunTimes = 0;
    // [FormParam]; Height is the window's height: with skins off the file holds
    // it five higher, and reading takes the five off again.
    int Width = 1024;
    int Height = 768;
    int Top = 0;
    int Left = 10;
    // Extension_Chk: set when the height read is above 199.
    bool Extension = true;
    // [WordList]
    QString TextList = QStringLiteral("0");
    // [Run]
    int WordListIndex = 0;
    QString WordListName;
    QString WordListFileName;
    QString WordListField = QStringLiteral("IsInCET_4");
    // [WordList]
    QString RootWordList = QStringLiteral("11110000000000001111");
    // [Run]
    QString BracketStr1 = QStringLiteral("[");
    QString BracketStr2 = QStringLiteral("]");
    QString LastWordSetCondition = QStringLiteral(" ");
    bool ShowTipAtStartUp = true;
    int CurrentRequestURLIndex = 0;
    QString LastWord;
    // Item indexes of Speed_Cbo and SoundTimes_Cbo.
    int SpeedSecondsPerWord = 3;
    int SoundTimesPerWord = 1;
    // DefinitionDelay_Chk and the item index of DefinitionDelay_Cbo, kept in the
    // one key DefinitionShowDealyIndex (-1 while the delay is off).
    bool DefinitionDelay = false;
    int DefinitionDelayIndex = 0;
    int AutoScrolltop = 1;
    bool PlaySound = true;
    int SkinIndex = 0;
    QString SkinPath;
    bool UseSkin = true;
    bool HideWindow = true;
    bool PlayTTSEnable = false;
    bool PlayTTSDisable = false;
    bool PlayTTSOnly = false;
    bool PlayMeanings1 = false;
    bool PlayMeanings2 = false;
    bool UseLocalDefinition = true;
    bool UppercaseWord = false;
    bool ShowPhoneticSymbol = true;
    bool ShowWord = true;
    bool ShowWordSex = true;
    bool ShowRootDot = true;
    bool ShowWordMeanings = true;
    bool ShowRootMeanings = true;
    bool ShowWordLevelFrame = true;
    bool TestItemsInProperty = true;
    // [TTS]
    QString RusTtsVoiceName = QStringLiteral("VoiceRus");
    QString ChnTtsVoiceName = QStringLiteral("VoiceChn");
    int WaveFormatIdx = 2;
    int EnVolume = 100;
    int EnRate = 0;
    int EnPitch = 0;
    int ChVolume = 100;
    int ChRate = 0;
    int ChPitch = 0;
    int PauseTime = 10;
    bool RealMeanEnable = false;
    bool RealMeanCheck = false;
    // [FontAndColor]
    quint32 WordBackgroundColor = rgbColor(0, 0, 0);
    FontSpec PhoneticSymbolFont =
        TextToFont(QStringLiteral("(0,Times New Roman,10,255,255,255,-)"));
    FontSpec PhoneticBracketFont =
        TextToFont(QStringLiteral("(0,Times New Roman,10,255,255,255,-)"));
    FontSpec WordMeaningsFont = TextToFont(QStringLiteral("(0,Times New Roman,11,255,255,255,-)"));
    FontSpec WordFont = TextToFont(QStringLiteral("(0,Times New Roman,36,0,250,0,B)"));
    FontSpec RootMeaningsFont = TextToFont(QStringLiteral("16"));
    quint32 WordSexColor = rgbColor(0, 255, 0);
    quint32 WordRootTextColor = rgbColor(255, 0, 0);
    quint32 WordRootDotColor = rgbColor(125, 100, 50);
    // [Run]
    int AutoScrollGooglePage = 1;
    // [UserWordList]
    QString UserListName_1 = QStringLiteral("My List 1");
    QString UserListName_2 = QStringLiteral("My List 2");
    QString UserListName_3 = QStringLiteral("My List 3");
    QString UserListName_4 = QStringLiteral("My List 4");

    bool operator==(const MainSettings&) const = default;
};

// Reads every key in one burst, in the order the window has always read them.
// appDir is the data folder ("/" at the end). A folder that does not exist is
// replaced by its default, which is written back to the file. A colour value
// that cannot be read stops the reading with the error box; what was read
// before stays in settings and false is returned.
// writeBackFolders false leaves the file untouched (tools that only look).
bool ReadMainSettings(IniFile& ini, const QString& appDir, MainSettings& settings,
                      Prompter& prompter, bool writeBackFolders = true);

// Writes the keys kept at exit in one burst. False when the file could not be
// written; the caller goes on closing either way.
bool SaveMainSettings(IniFile& ini, const MainSettings& settings);

// The display names of the system lists ([WordList] SysWordList), split at
// commas with blanks kept.
QStringList ReadSysWordList(const IniFile& ini);

// Hands the values the rest of the program shares to the application state:
// folders, brackets and list choice into JanWord and the list globals, the
// studied language (an unknown LanguageId counts as Russian) and its alphabet.
void applyToState(const MainSettings& settings, AppState& state);
// Takes back what other parts may have changed while running: the list choice,
// the extra list condition, the tip-of-the-day choice and the current word.
void collectFromState(const AppState& state, MainSettings& settings);
