/*
 * Turns the fixed language table into a list of LanguageInfo built once, on first use, and indexed
 * by language id. Languages() converts each row's UTF-16 literals to QString in table order, so a
 * row's position is its LanguageId. IsKnownLanguage checks the id range, and LanguageById uses it
 * to fall back to row 0.
 */
#include "settings/Languages.h"

namespace {

// One language as raw UTF-16 literals, so the whole table can be constexpr with no QString built
// until Languages() runs.
struct Row {
    const char16_t* name;
    const char16_t* section;
    const char16_t* alphabet;
};

// Spelled exactly as the settings files and alphabet lists have them, blanks
// and repeated letters included: the section "Bosnian " ends in a blank, the
// Ukrainian line has two blanks and the Thai line starts its letters with a
// doubled "ก".
constexpr Row kRows[LanguageCount] = {
    {u"俄语", u"Russian", u"俄АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЭЮЯ"},
    {u"英语", u"English", u"英ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    {u"西语", u"Spanish", u"西ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    {u"意语", u"Italian", u"意ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    {u"葡语", u"Portuguese", u"葡ABCDEFGHILMNOPQRSTUVZ"},
    {u"法语", u"French", u"法ABCDEFGHIJKLMNOPQRSTUVWXZ"},
    {u"德语", u"German", u"德ABCDEFGHIJKLMNOPQRSßTUVWXYZ"},
    {u"日语", u"Japanese",
     u"日あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわを"
     u"ん"},
    {u"荷兰语", u"Dutch", u"荷ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    {u"瑞典语", u"Sweden", u"瑞ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    {u"捷克语", u"Czech", u"捷ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    {u"韩语", u"Korean", u"韩ㄱㄴㄷㄹㅁㅂㅅㅇㅏㅑㅓㅕㅗㅛㅜㅠㅡㅣㅈㅊㅋㅌㅍㅎ"},
    {u"阿语", u"Arabic", u"٧ابتثجحخدذرزسشصضطظعغفقكلمنهوي"},
    {u"希腊语", u"Greek", u"希ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ"},
    {u"乌克兰语", u"Ukraine", u"乌АБВГҐ ДЕЄ ЖЗЙИЇїКЛМНОПРСТУФХЦЧШЩЮЯ"},
    {u"白俄罗斯语", u"Belarus", u"白АБВГДЕЖЗІЙКЛМНОПРСТУЎФХЦЧШЫЭЮЯ"},
    {u"保加利亚语", u"Bulgaria", u"保АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЮЯ"},
    {u"希伯来语", u"Hebrew", u"٧אבגדהוזחטיכלמנסעפצקרשת"},
    {u"丹麦语", u"Danish", u"丹ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    {u"芬兰语", u"Finnish", u"芬ABCDEFGHIJKLMNOPQRSTUVXYZ"},
    {u"土耳其语", u"Turkish", u"土ABCDEFGHIJKLMNOPRSTUVYZ"},
    {u"阿尔巴尼亚语", u"Albania", u"阿ABCDEFGHIJKLMNOPQRSTUVXYZ"},
    {u"波兰语", u"Polish", u"波ABCDEFGHIJKLMNOPRSTUWYZ"},
    {u"波斯尼亚语", u"Bosnian ", u"波ABCĆČDĐEFGHJKLMNOPRSŠTUVZŽ"},
    {u"克罗地亚语", u"Croatia", u"克ABCĆČDĐEFGHJKLMNOPRSŠTUVZŽ"},
    {u"匈牙利语", u"Hungarian", u"匈ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    {u"波斯语", u"Farsi", u"波ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    {u"越南语", u"Vietnamese", u"越ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    {u"泰语", u"Thai", u"泰กกขฃคฅฆงฉชซฌญฎฏฐฑฒณดตทธนบปฝมรฤลวษหฬอฮ"},
    {u"印尼语", u"Indonesia", u"印ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    {u"马来语", u"Melayu", u"马ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    {u"印地语", u"Hindi", u"印अआइईउऊऋएऐओऔकखगघङचछजझञटठडढणतथदधनपफबभमयरलवशषसह"},
};

} // namespace

// The function-local static is built by the immediately invoked lambda exactly once, even under
// concurrent first calls, and lives until exit, so the returned reference and the rows
// LanguageById hands out never dangle.
const QList<LanguageInfo>& Languages() {
    static const QList<LanguageInfo> languages = [] {
        QList<LanguageInfo> list;
        list.reserve(LanguageCount);
        for (const Row& row : kRows) {
            // fromUtf16 with no length reads up to each literal's terminating null.
            list.append({QString::fromUtf16(row.name), QString::fromUtf16(row.section),
                         QString::fromUtf16(row.alphabet)});
        }
        return list;
    }();
    return languages;
}

// Valid ids run from 0 to LanguageCount - 1, matching the 32 rows of kRows.
bool IsKnownLanguage(int id) {
    return id >= 0 && id < LanguageCount;
}

const LanguageInfo& LanguageById(int id) {
    // For example, id 40 or -1 fails IsKnownLanguage and yields row 0, while id 7 yields the
    // Japanese row.
    return Languages().at(IsKnownLanguage(id) ? id : 0);
}
