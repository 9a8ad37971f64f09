#pragma once

#include "settings/FontValue.h"

#include <QHash>
#include <QString>

#include <memory>

class IniFile;
class Prompter;

// Section TESTRun: the self-test window's boxes, fonts and colours.
struct TestRunSettings {
    int DispStyle = 0; // 0 顺序显示, 1 随机显示
    bool DispImage = true;
    bool DispExample = true;
    bool DispOkWord = true;
    bool DispNewWord = true;
    bool DispBackColor = true;
    bool PlaySound = true;
    bool DispPhoneticSymbol = false;
    FontSpec PhoneticSymbolFont = TextToFont(QStringLiteral("(0,Arial Unicode MS,18,0,128,0,-)"));
    FontSpec WordFont = TextToFont(QStringLiteral("(0,Arial,36,0,0,0,-)"));
    FontSpec MeanFont = TextToFont(QStringLiteral("(0,宋体,12,8,0,0,-)"));
    FontSpec ExampleFont = TextToFont(QStringLiteral("(0,宋体,10,8,0,0,-)"));
    quint32 ExampleBackColor = rgbColor(242, 232, 183);
    quint32 WordBackColor = rgbColor(255, 128, 64);
    quint32 MeanBackColor = rgbColor(128, 128, 128);

    bool operator==(const TestRunSettings&) const = default;
};

// Section PXRun: the multiple-choice window. CheckBox3, CheckBox5 and
// CheckBox6 are kept for the settings file.
struct PxRunSettings {
    bool CheckBox1 = false; // 顺序显示
    bool CheckBox2 = true;  // 随机显示
    bool CheckBox3 = false; // 显示单词
    bool CheckBox4 = true;  // 单词发音
    bool CheckBox5 = false; // 显示音标
    bool CheckBox6 = true;  // 答错保存
    FontSpec WordFont = TextToFont(QStringLiteral("(0,Arial,22,0,128,0,-B)"));
    FontSpec MeanFont = TextToFont(QStringLiteral("(134,楷体_GB2312,18,8,0,0,-B)"));

    bool operator==(const PxRunSettings&) const = default;
};

// Sections Run and FontAndColor: the matching game. CurrentPass is read,
// never written.
struct RunSettings {
    bool Sound = true;
    bool Voice = true;
    bool ShowStyle = true;
    int CurrentPass = 1;
    FontSpec GameWordFont = TextToFont(QStringLiteral("(0,宋体,11,8,0,0,-)"));

    bool operator==(const RunSettings&) const = default;
};

// Section PPKRun: the spelling game.
struct PpkRunSettings {
    FontSpec WordFont = TextToFont(QStringLiteral("(0,Times New Roman,48,128,0,128,-B)"));
    bool Sound = true;
    bool Voice = true;
    bool Inarow = true;

    bool operator==(const PpkRunSettings&) const = default;
};

// "Game.ini" in the data folder: the practice windows' settings. A value
// that does not read as its type reads as the key's default. Settings are
// written only when the learner saves them; a save that fails says so in an
// error box (caption "错误") that names the file.
class GameIni {
public:
    // appDir ends in "/"; the file is found whatever the case of its name.
    explicit GameIni(const QString& appDir);
    ~GameIni();
    GameIni(const GameIni&) = delete;
    GameIni& operator=(const GameIni&) = delete;

    QString path() const { return m_path; }
    // Values that stand in for the file's own for this run (key names
    // compare case-insensitively); they are never written.
    void setOverrides(const QHash<QString, QString>& overrides);

    TestRunSettings readTestRun() const;
    bool saveTestRun(const TestRunSettings& s, Prompter& prompter) const;
    PxRunSettings readPxRun() const;
    bool savePxRun(const PxRunSettings& s, Prompter& prompter) const;
    RunSettings readRun() const;
    bool saveRun(const RunSettings& s, Prompter& prompter) const;
    PpkRunSettings readPpkRun() const;
    bool savePpkRun(const PpkRunSettings& s, Prompter& prompter) const;

    // The raw readers the sections are built from.
    QString readString(const QString& section, const QString& key, const QString& def) const;
    bool readBool(const QString& section, const QString& key, bool def) const;
    int readInteger(const QString& section, const QString& key, int def) const;
    FontSpec readFont(const QString& section, const QString& key, const FontSpec& def) const;
    quint32 readColor(const QString& section, const QString& key, quint32 def) const;

    static const QString& fileName();

private:
    bool write(const QString& section, const QList<QPair<QString, QString>>& values,
               Prompter& prompter) const;

    QString m_path;
    std::unique_ptr<IniFile> m_ini;
    QHash<QString, QString> m_overrides;
};
