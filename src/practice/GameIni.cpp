/*
 * Reads and writes the practice windows' settings file through an IniFile opened at construction,
 * with the file's name matched whatever its case. Every typed reader goes through readString, so a
 * value set with setOverrides replaces the file's own, and each typed reader falls back to its
 * default when the text does not parse. Each section reader starts from a default-constructed
 * struct, whose fields give the per-key defaults, and reads inside an IniBurst held for the whole
 * read. Each save passes one section's keys to write in a single writeStrings call and reports a
 * failure in an error box.
 */
#include "practice/GameIni.h"

#include "common/FileLookup.h"
#include "common/Prompter.h"
#include "common/TextHelpers.h"
#include "settings/IniFile.h"

#include <QStringList>

namespace {

const QString kTestRun = QStringLiteral("TESTRun");
const QString kPxRun = QStringLiteral("PXRun");

// Booleans are written as "1" and "0", which strictInteger reads back, so readBool returns the
// value that was saved.
QString boolText(bool v) {
    return v ? QStringLiteral("1") : QStringLiteral("0");
}

// A whole decimal integer, blanks around it allowed.
std::optional<int> strictInteger(const QString& text) {
    // QString::toInt parses base 10 after trimming, so " 12 " gives 12, while "", "1.5" or "12a"
    // leave ok false and give nullopt, which each caller replaces with its default.
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// A font value with its seven items, the numbers numbers.
bool isFontText(const QString& text) {
    // Parentheses are removed wherever they occur and the rest is split on commas, so
    // "(0,Arial,36,0,0,0,-)" gives seven items with "Arial" at index 1 and 36 at index 2; item 6
    // is not checked.
    QString t = text;
    t.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    const QStringList items = t.split(QLatin1Char(','));
    if (items.size() != 7 || items.at(1).trimmed().isEmpty())
        return false;
    for (int i : {0, 2, 3, 4, 5}) {
        if (!strictInteger(items.at(i)))
            return false;
    }
    // The dereference is sound because the loop has already parsed item 2; a size of 0, as in
    // "(0,Arial,0,0,0,0,-)", passes the integer checks but is refused here.
    return *strictInteger(items.at(2)) > 0;
}

} // namespace

// A function-local static, so the returned reference stays valid for the rest of the run.
const QString& GameIni::fileName() {
    static const QString name = QStringLiteral("Game.ini");
    return name;
}

GameIni::GameIni(const QString& appDir) {
    const QString path = appDir + fileName();
    const QString found = findFileNoCase(path);
    // When findFileNoCase returns an empty string, the path built from appDir is used as it
    // stands.
    m_path = found.isEmpty() ? path : found;
    m_ini = std::make_unique<IniFile>(m_path);
}

GameIni::~GameIni() = default;

void GameIni::setOverrides(const QHash<QString, QString>& overrides) {
    // Keys are lower-cased here and readString lower-cases the key it looks up, so "WordFont" and
    // "wordfont" name one override; each call replaces the whole set.
    m_overrides.clear();
    for (auto it = overrides.cbegin(); it != overrides.cend(); ++it)
        m_overrides.insert(it.key().toLower(), it.value());
}

QString GameIni::readString(const QString& section, const QString& key, const QString& def) const {
    // The lookup uses the key alone and not the section, so one override for WordFont answers the
    // TESTRun, PXRun and PPKRun reads alike.
    const auto it = m_overrides.constFind(key.toLower());
    if (it != m_overrides.cend())
        return it.value();
    return m_ini->readString(section, key, def);
}

bool GameIni::readBool(const QString& section, const QString& key, bool def) const {
    // The default goes in as text so that a missing key parses back to def; any integer other than
    // 0 reads true (e.g. "2"), and text such as "yes" gives def.
    const std::optional<int> v = strictInteger(readString(section, key, boolText(def)));
    return v ? *v != 0 : def;
}

int GameIni::readInteger(const QString& section, const QString& key, int def) const {
    return strictInteger(readString(section, key, QString::number(def))).value_or(def);
}

FontSpec GameIni::readFont(const QString& section, const QString& key, const FontSpec& def) const {
    // The empty default makes a missing key fail isFontText, so def is returned and TextToFont
    // never sees a value that failed the check.
    const QString text = readString(section, key, QString());
    return isFontText(text) ? TextToFont(text) : def;
}

quint32 GameIni::readColor(const QString& section, const QString& key, quint32 def) const {
    return TextToColor(readString(section, key, QString())).value_or(def);
}

TestRunSettings GameIni::readTestRun() const {
    IniBurst burst(*m_ini);
    // d supplies each key's fallback from the struct's member initializers, so a key that is
    // absent or unreadable keeps its default value.
    const TestRunSettings d;
    TestRunSettings s;
    const QString& t = kTestRun;
    s.DispStyle = readInteger(t, QStringLiteral("DispStyle"), d.DispStyle);
    // DispStyle is limited to 0 and 1; any other integer, such as 2 or -1, is replaced with
    // d.DispStyle, which is 0.
    if (s.DispStyle != 0 && s.DispStyle != 1)
        s.DispStyle = d.DispStyle;
    s.DispImage = readBool(t, QStringLiteral("DispImage"), d.DispImage);
    s.DispExample = readBool(t, QStringLiteral("DispExample"), d.DispExample);
    s.DispOkWord = readBool(t, QStringLiteral("DispOkWord"), d.DispOkWord);
    s.DispNewWord = readBool(t, QStringLiteral("DispNewWord"), d.DispNewWord);
    s.DispBackColor = readBool(t, QStringLiteral("DispBackColor"), d.DispBackColor);
    s.PlaySound = readBool(t, QStringLiteral("PlaySound"), d.PlaySound);
    s.DispPhoneticSymbol = readBool(t, QStringLiteral("DispPhoneticSymbol"), d.DispPhoneticSymbol);
    s.PhoneticSymbolFont = readFont(t, QStringLiteral("PhoneticSymbolFont"), d.PhoneticSymbolFont);
    s.WordFont = readFont(t, QStringLiteral("WordFont"), d.WordFont);
    s.MeanFont = readFont(t, QStringLiteral("MeanFont"), d.MeanFont);
    s.ExampleFont = readFont(t, QStringLiteral("ExampleFont"), d.ExampleFont);
    s.ExampleBackColor = readColor(t, QStringLiteral("ExampleBackColor"), d.ExampleBackColor);
    s.WordBackColor = readColor(t, QStringLiteral("WordBackColor"), d.WordBackColor);
    s.MeanBackColor = readColor(t, QStringLiteral("MeanBackColor"), d.MeanBackColor);
    return s;
}

bool GameIni::saveTestRun(const TestRunSettings& s, Prompter& prompter) const {
    return write(kTestRun,
                 {{QStringLiteral("DispStyle"), QString::number(s.DispStyle)},
                  {QStringLiteral("DispImage"), boolText(s.DispImage)},
                  {QStringLiteral("DispExample"), boolText(s.DispExample)},
                  {QStringLiteral("DispOkWord"), boolText(s.DispOkWord)},
                  {QStringLiteral("DispNewWord"), boolText(s.DispNewWord)},
                  {QStringLiteral("DispBackColor"), boolText(s.DispBackColor)},
                  {QStringLiteral("PlaySound"), boolText(s.PlaySound)},
                  {QStringLiteral("DispPhoneticSymbol"), boolText(s.DispPhoneticSymbol)},
                  {QStringLiteral("PhoneticSymbolFont"), FontToText(s.PhoneticSymbolFont)},
                  {QStringLiteral("WordFont"), FontToText(s.WordFont)},
                  {QStringLiteral("MeanFont"), FontToText(s.MeanFont)},
                  {QStringLiteral("ExampleFont"), FontToText(s.ExampleFont)},
                  {QStringLiteral("ExampleBackColor"), ColorToText(s.ExampleBackColor)},
                  {QStringLiteral("WordBackColor"), ColorToText(s.WordBackColor)},
                  {QStringLiteral("MeanBackColor"), ColorToText(s.MeanBackColor)}},
                 prompter);
}

PxRunSettings GameIni::readPxRun() const {
    IniBurst burst(*m_ini);
    const PxRunSettings d;
    PxRunSettings s;
    const QString& p = kPxRun;
    s.CheckBox1 = readBool(p, QStringLiteral("CheckBox1"), d.CheckBox1);
    s.CheckBox2 = readBool(p, QStringLiteral("CheckBox2"), d.CheckBox2);
    s.CheckBox3 = readBool(p, QStringLiteral("CheckBox3"), d.CheckBox3);
    s.CheckBox4 = readBool(p, QStringLiteral("CheckBox4"), d.CheckBox4);
    s.CheckBox5 = readBool(p, QStringLiteral("CheckBox5"), d.CheckBox5);
    s.CheckBox6 = readBool(p, QStringLiteral("CheckBox6"), d.CheckBox6);
    s.WordFont = readFont(p, QStringLiteral("WordFont"), d.WordFont);
    s.MeanFont = readFont(p, QStringLiteral("MeanFont"), d.MeanFont);
    return s;
}

bool GameIni::savePxRun(const PxRunSettings& s, Prompter& prompter) const {
    return write(kPxRun,
                 {{QStringLiteral("CheckBox1"), boolText(s.CheckBox1)},
                  {QStringLiteral("CheckBox2"), boolText(s.CheckBox2)},
                  {QStringLiteral("CheckBox3"), boolText(s.CheckBox3)},
                  {QStringLiteral("CheckBox4"), boolText(s.CheckBox4)},
                  {QStringLiteral("CheckBox5"), boolText(s.CheckBox5)},
                  {QStringLiteral("CheckBox6"), boolText(s.CheckBox6)},
                  {QStringLiteral("WordFont"), FontToText(s.WordFont)},
                  {QStringLiteral("MeanFont"), FontToText(s.MeanFont)}},
                 prompter);
}

bool GameIni::write(const QString& section, const QList<QPair<QString, QString>>& values,
                    Prompter& prompter) const {
    // The pairs become IniFile entries in the given order and are handed over in one writeStrings
    // call for the section.
    QList<IniFile::Entry> entries;
    for (const auto& [key, value] : values)
        entries.append({key, value});
    if (m_ini->writeStrings(section, entries))
        return true;
    // The message names m_path, the path actually opened, which may differ in case from
    // fileName(); false is returned to the caller.
    prompter.error(QStringLiteral("错误"), QStringLiteral("设置无法保存到文件 %1   ").arg(m_path));
    return false;
}

RunSettings GameIni::readRun() const {
    IniBurst burst(*m_ini);
    const RunSettings d;
    RunSettings s;
    // The font comes from the FontAndColor section and the other keys from Run, the same two
    // sections saveRun writes.
    const QString run = QStringLiteral("Run");
    s.Sound = readBool(run, QStringLiteral("Sound"), d.Sound);
    s.Voice = readBool(run, QStringLiteral("Voice"), d.Voice);
    s.ShowStyle = readBool(run, QStringLiteral("ShowStyle"), d.ShowStyle);
    s.CurrentPass = readInteger(run, QStringLiteral("CurrentPass"), d.CurrentPass);
    s.GameWordFont =
        readFont(QStringLiteral("FontAndColor"), QStringLiteral("GameWordFont"), d.GameWordFont);
    return s;
}

// The writes are joined with &&, so if the FontAndColor write fails, Run is not written and only
// one error box appears.
bool GameIni::saveRun(const RunSettings& s, Prompter& prompter) const {
    // CurrentPass is the learner's to set in the file; the game never writes it.
    return write(QStringLiteral("FontAndColor"),
                 {{QStringLiteral("GameWordFont"), FontToText(s.GameWordFont)}}, prompter) &&
           write(QStringLiteral("Run"),
                 {{QStringLiteral("Sound"), boolText(s.Sound)},
                  {QStringLiteral("ShowStyle"), boolText(s.ShowStyle)},
                  {QStringLiteral("Voice"), boolText(s.Voice)}},
                 prompter);
}

PpkRunSettings GameIni::readPpkRun() const {
    IniBurst burst(*m_ini);
    const PpkRunSettings d;
    PpkRunSettings s;
    const QString ppk = QStringLiteral("PPKRun");
    s.WordFont = readFont(ppk, QStringLiteral("WordFont"), d.WordFont);
    s.Sound = readBool(ppk, QStringLiteral("Sound"), d.Sound);
    s.Voice = readBool(ppk, QStringLiteral("Voice"), d.Voice);
    s.Inarow = readBool(ppk, QStringLiteral("Inarow"), d.Inarow);
    return s;
}

bool GameIni::savePpkRun(const PpkRunSettings& s, Prompter& prompter) const {
    return write(QStringLiteral("PPKRun"),
                 {{QStringLiteral("WordFont"), FontToText(s.WordFont)},
                  {QStringLiteral("Sound"), boolText(s.Sound)},
                  {QStringLiteral("Voice"), boolText(s.Voice)},
                  {QStringLiteral("Inarow"), boolText(s.Inarow)}},
                 prompter);
}
