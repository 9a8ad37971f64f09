#include "store/ListStatements.h"

#include "settings/AppState.h"
#include "store/CurrentList.h"
#include "store/Database.h"
#include "store/TextCollation.h"

#include <QRegularExpression>
#include <QStringList>

#include <cstdio>

namespace {

const char* const kListConditions[] = {
    " IsInCet_4 = True ",
    " IsInCet_6 = True ",
    " IsInTOEFL = True ",
    " IsInGMAT  = True ",
    " IsInTaiSha = True ",
    " IsInRainbowBible = True ",
    " IsInRedBook = True ",
    " IsInGREFrequency = True ",
    " IsInBarronEnglish = True ",
    " IsInSAT5000Words = True ",
    " IsInAWL570 = True ",
    " IsInNETEM = True ",
    " IsInNCE_1 = True ",
    " IsInNCE_2 = True ",
    " IsInNCE_3 = True ",
    " IsInNCE_4 = True ",
    " 1 = 1 ",
    " IsInUserList1 = True ",
    " IsInUserList2 = True ",
    " IsInUserList3 = True ",
    " IsInUserList4 = True ",
};

// The root page's list columns, in the order of its twenty flags.
const char* const kRootListColumns[] = {
    " or IsInCet_4 = True ",        " or IsInCet_6 = True ",        " or IsInTOEFL = True ",
    " or IsInGMAT  = True ",        " or IsInTaiSha = True ",       " or IsInRainbowBible = True ",
    " or IsInRedBook = True ",      " or IsInGREFrequency = True ", " or IsInBarronEnglish = True ",
    " or IsInSAT5000Words = True ", " or IsInAWL570 = True ",       " or IsInNETEM = True ",
    " or IsInNCE_1 = True ",        " or IsInNCE_2 = True ",        " or IsInNCE_3 = True ",
    " or IsInNCE_4 = True ",        " or IsInUserList1 = True ",    " or IsInUserList2 = True ",
    " or IsInUserList3 = True ",    " or IsInUserList4 = True ",
};

struct Sentinel {
    char16_t letter;
    const char16_t* low;
    const char16_t* high;
};
// Upper bounds for letters that have no next letter in their alphabet line.
constexpr Sentinel kSentinels[] = {
    {u'Z', u"Z", u"ZZZ"},    {u'Я', u"Я", u"ЯЯ"}, {u'ん', u"ん", u"んん"},
    {u'ㅎ', u"ㅎ", u"힘힘"}, {u'ي', u"ى", u"يي"},
};

QString quoted(const QString& text) {
    QString t = text;
    return t.replace(QLatin1Char('\''), QLatin1String("''"));
}

} // namespace

QString BuildListCondition(int index, const QString& current) {
    if (index >= 0 && index < int(std::size(kListConditions)))
        return QLatin1String(kListConditions[index]);
    if (index == 22)
        return QStringLiteral(" IsText = True ");
    if (index == -1)
        return QStringLiteral(" 1 = 2 ");
    return current;
}

QString BuildOrderClause(int sortStyle, int languageId, const QString& current) {
    switch (sortStyle) {
    case 0:
        return languageId == JapaneseLanguageId
                   ? QStringLiteral(" and IsLesson=False Order by PhoneticSymbol ")
                   : QStringLiteral(" and IsLesson=False order by word");
    case 1:
        return QStringLiteral(" and IsLesson=False order by word DESC");
    case 2:
        return QStringLiteral(" and IsLesson=False order by RandomNo");
    case 3:
        return QStringLiteral(" and IsLesson=True order by Lesson");
    case 4:
        return QStringLiteral(" order by SortNo");
    default:
        return current;
    }
}

QString BuildLetterCondition(const QString& source, const QString& alphabet, int languageId,
                             const TextCollation& collation) {
    if (source.size() >= 2 || source.isEmpty())
        return QStringLiteral(" ");
    const QChar letter = source.at(0);
    const qsizetype a = alphabet.indexOf(letter) + 1; // 1-based; 1 is the language tag
    QString low = source;
    QString high;
    if (a >= 2 && a < alphabet.size()) {
        const QChar next = alphabet.at(a);
        high = letter > next ? QString(next) : QString(QChar(char16_t(letter.unicode() + 1)));
    } else {
        for (const Sentinel& s : kSentinels) {
            if (letter.unicode() == s.letter) {
                low = QString::fromUtf16(s.low);
                high = QString::fromUtf16(s.high);
            }
        }
    }
    // The bound has to sort after every word that begins with the letter.
    // The letter followed by U+FFFF does (U+FFFF sorts after every
    // character); a bound that sorts after that as well is kept. A next code
    // that is only a variant of the letter ("が" after "か", "ć" after "Ć")
    // or a letter the language puts elsewhere ("[" after Croatian "Z") is
    // not. The fixed bounds that repeat the letter ("ЯЯ", "ZZZ") leave out
    // only words that begin with the letter doubled, which those languages
    // do not have, and stay as they are.
    const QString everyWord = QString(letter) + QChar(0xFFFF);
    const bool repeatsLetter = high.size() >= 2 && high.count(letter) == high.size();
    if (high.isEmpty() || (!repeatsLetter && collation.compare(high, everyWord) <= 0))
        high = everyWord;
    const QString column = languageId == JapaneseLanguageId ? QStringLiteral("PhoneticSymbol")
                                                            : QStringLiteral("word");
    return QStringLiteral(" and ") + column + QStringLiteral(" >= '") + quoted(low) +
           QStringLiteral("'") + QStringLiteral(" and ") + column + QStringLiteral(" < ") +
           QStringLiteral("'") + quoted(high) + QStringLiteral("'");
}

QString BuildLetterCondition(const QString& source, const QString& alphabet, int languageId) {
    if (source.size() != 1)
        return QStringLiteral(" ");
    return BuildLetterCondition(source, alphabet, languageId, TextCollation(languageId));
}

QString BuildRootListCondition(const QString& flags) {
    QString condition;
    for (int i = 0; i < 20; ++i) {
        if (i < flags.size() && flags.at(i) == QLatin1Char('1'))
            condition += QLatin1String(kRootListColumns[i]);
    }
    if (condition.isEmpty() || !flags.contains(QLatin1Char('0')))
        return QStringLiteral("(1=1) and ");
    return QLatin1Char('(') + condition.mid(3) + QStringLiteral(") and ");
}

QString CurrentListStatement(const QString& listCondition, const QString& lastWordSetCondition,
                             const QString& letterCondition, const QString& orderClause) {
    return QStringLiteral(" select ") + QStringLiteral(" ") +
           QStringLiteral(" * from Words where ") + listCondition + QLatin1Char('\n') +
           lastWordSetCondition + letterCondition + QLatin1Char('\n') + orderClause;
}

LastWordSetCheck CheckLastWordSetCondition(const QString& stored) {
    if (stored.trimmed().isEmpty())
        return {true, stored};
    // The settings file may have lost the leading blank of the first filter.
    QString condition = stored;
    if (!condition.startsWith(QLatin1Char(' ')))
        condition.prepend(QLatin1Char(' '));
    // The filter texts of the list selection dialog, in its order, each optional.
    static const QRegularExpression dialogFilters(
        QStringLiteral(R"(^(?: and LearnLevel (?:=  |<> )'[ABC]')?)"
                       R"((?: and IsChanged = True)?)"
                       R"((?: and ShowCount <= (?:1?[0-9]|20))?)"
                       R"((?: and WordFrequencyLevel <= (?:1?[0-9]|20))?)"
                       R"((?: and Length >= (?:1?[0-9]|20))?\z)"));
    if (dialogFilters.match(condition).hasMatch())
        return {true, condition};
    return {false, QStringLiteral(" ")};
}

bool AcceptRestoredListCondition(AppState& state) {
    QString& condition = state.JanWord.LastWordSetCondition;
    const LastWordSetCheck check = CheckLastWordSetCondition(condition);
    if (!check.accepted)
        std::fprintf(stderr, "quorvel: ignored LastWordSetCondition from Quorvel.ini: %s\n",
                     condition.toUtf8().constData());
    condition = check.condition;
    return check.accepted;
}

QString CurrentListStatementFor(const AppState& state, const QString& source) {
    const TJanWord& jan = state.JanWord;
    return CurrentListStatement(
        BuildListCondition(state.WordListIndex, jan.ListCondition), jan.LastWordSetCondition,
        BuildLetterCondition(source, jan.Alphabet, state.LanguageId),
        BuildOrderClause(state.SortStyle, state.LanguageId, jan.OrderClause));
}

void OpenCurrentListStatement(AppState& state, CurrentList& list, const QString& source) {
    TJanWord& jan = state.JanWord;
    // The range's bound is checked in the order the database compares by.
    jan.LetterCondition = list.database()
                              ? BuildLetterCondition(source, jan.Alphabet, state.LanguageId,
                                                     list.database()->collation())
                              : BuildLetterCondition(source, jan.Alphabet, state.LanguageId);
    jan.ListCondition = BuildListCondition(state.WordListIndex, jan.ListCondition);
    jan.OrderClause = BuildOrderClause(state.SortStyle, state.LanguageId, jan.OrderClause);
    list.setStatement(CurrentListStatement(jan.ListCondition, jan.LastWordSetCondition,
                                           jan.LetterCondition, jan.OrderClause));
    struct Reenable {
        bool& flag;
        ~Reenable() { flag = true; }
    } reenable{state.ScrollDisplayEnabled};
    state.ScrollDisplayEnabled = false;
    list.open();
}
