/*
 * Builds a SQLite word database of invented Russian-like words with Chinese and English meanings,
 * the same for the same seed and word count. One SplitMix64 Random feeds every choice: WordMaker
 * draws a part of speech by weight, spells a word from syllables or from a prefix, shared root and
 * ending, then adds stress marks, meanings, help text, levels and list flags.
 * makeSyntheticDatabase makes the plain rows and copies some as numbered lesson rows. Then, in one
 * transaction, it drops the Words indexes, bulk-inserts, rebuilds them and adds the morpheme
 * groups. Because the generator is shared, adding or removing any draw changes every later word.
 */
#include "support/SyntheticDatabase.h"

#include "store/Database.h"
#include "store/Schema.h"

#include <QFile>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <span>
#include <string_view>

namespace {

using Text = std::u16string_view;

// Wraps the UTF-16 text without copying it, so the view lives only as long as the text does. Every
// caller here passes an entry of a constexpr table, then converts it with toString or appends it
// at once.
QStringView view(Text t) {
    return QStringView(t.data(), qsizetype(t.size()));
}

// SplitMix64: small, fast and the same sequence on every platform and
// standard library (the std:: distributions are not), so a seed always gives
// the same database.
class Random {
public:
    // The start state is the constant times seed + 1, so seed 0 does not start at zero and each
    // 32-bit seed gives its own start.
    explicit Random(quint32 seed) : m_state(0x9E3779B97F4A7C15ull * (quint64(seed) + 1)) {}

    // Adds the fixed step to the state and mixes the sum by shifts and multiplies, so each call
    // yields the next value of a sequence set by the seed. Every other draw in this class is built
    // on this one.
    quint64 next() {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 <= result < n.
    int below(int n) { return int(next() % quint64(n)); }
    // Both ends are included: between(1, 3) is 1 + below(3), so 1, 2 or 3.
    int between(int low, int high) { return low + below(high - low + 1); }
    // Keeps the top 53 bits, scales them to a fraction in [0, 1) and then to [0, 100). So
    // percent(16) holds about 16 times in a hundred, percent(100) always holds, percent(0) never
    // holds, and fractional chances such as 2.5 work too.
    bool percent(double p) { return double(next() >> 11) / 9007199254740992.0 * 100.0 < p; }
    // Draws one code unit of the bag uniformly, so a letter written seven times in a bag comes up
    // seven times as often as one written once.
    QChar letter(Text bag) { return QChar(bag[size_t(below(int(bag.size())))]); }
    // Uniform over the items; the reference points into the caller's table, which here is always a
    // constexpr array.
    template <typename T> const T& pick(std::span<const T> items) {
        return items[size_t(below(int(items.size())))];
    }
    // An index drawn by the given weights.
    int weighted(std::span<const int> weights) {
        // Sums the weights, draws x below the total, then walks the list subtracting each weight
        // until x falls inside one. With 55, 33, 12 the total is 100; x = 60 skips index 0 (60 ≥
        // 55, leaving 5) and lands on index 1 because 5 < 33.
        int total = 0;
        for (int w : weights)
            total += w;
        int x = below(total);
        for (size_t i = 0; i < weights.size(); ++i) {
            if (x < weights[i])
                return int(i);
            x -= weights[i];
        }
        return int(weights.size()) - 1;
    }

private:
    quint64 m_state;
};

// ------------------------------------------------------------ letters

// Letters repeated roughly by how often they open a Russian syllable.
constexpr Text kOnsetBag = u"нннннннтттттттсссссссррррррвввввввлллллкккккккммммммддддддпппппп"
                           u"ббббгггггзззжжхххцччччшшщфф";
// Two- and three-letter onsets that appendOnset uses in place of a single letter; each entry is
// equally likely.
constexpr Text kClusters[] = {u"ст", u"пр", u"тр", u"кр", u"гр", u"бр", u"др", u"вр",
                              u"пл", u"бл", u"кл", u"гл", u"сл", u"сп", u"ск", u"см",
                              u"сн", u"зв", u"св", u"тв", u"дв", u"кв", u"хл", u"хр",
                              u"зд", u"шк", u"чт", u"вз", u"мн", u"сх", u"жд", u"стр"};
// Vowel weights by repetition; ё is absent, so it enters words only through the replacement in
// spell.
constexpr Text kVowelBag = u"ааааааааоооооооооооеееееееееииииииииуууууыыыяяяю";
// Only used for a syllable with no onset, which happens only at the start of a stem or short word.
constexpr Text kInitialVowelBag = u"ааааооооиииуууэээе";
// Closes every stem, every root and half of the short words; kInnerCodaBag is the smaller set that
// may close a syllable inside a stem.
constexpr Text kCodaBag = u"ннннттттссссррррввлллкккммдддппбгзжхцчшщ";
constexpr Text kInnerCodaBag = u"нннррлллссй";
// Both cases are listed so isVowel also works on capitalised names; this is the set stressMarks
// treats as stressable.
constexpr Text kVowels = u"аеёиоуыэюяАЕЁИОУЫЭЮЯ";

bool isVowel(QChar c) {
    return kVowels.find(char16_t(c.unicode())) != Text::npos;
}

// Russian spelling: no ы after г к х ж ш ч щ, no я or ю after ж ш ч щ ц.
void applySpellingRules(QString& w) {
    // The loop starts at the second letter because each rule looks at the letter before. Each
    // replacement swaps one vowel for another, so a change never alters the test for the next
    // letter. Examples: кы becomes ки, жя becomes жа, цю becomes цу.
    static constexpr Text kVelarsAndHushers = u"гкхжшчщ";
    static constexpr Text kHushersAndTs = u"жшчщц";
    for (qsizetype i = 1; i < w.size(); ++i) {
        const char16_t prev = char16_t(w.at(i - 1).unicode());
        const char16_t c = char16_t(w.at(i).unicode());
        if (c == u'ы' && kVelarsAndHushers.find(prev) != Text::npos)
            w[i] = QChar(u'и');
        else if (c == u'я' && kHushersAndTs.find(prev) != Text::npos)
            w[i] = QChar(u'а');
        else if (c == u'ю' && kHushersAndTs.find(prev) != Text::npos)
            w[i] = QChar(u'у');
    }
}

void appendOnset(Random& r, QString& s) {
    // About one onset in six is a cluster from kClusters; the rest are single weighted letters.
    if (r.percent(16))
        s += view(r.pick(std::span<const Text>(kClusters)));
    else
        s += r.letter(kOnsetBag);
}

// One to four consonant-vowel syllables, closed by a consonant so that any
// ending can follow.
QString makeStem(Random& r, int syllables) {
    // With two syllables this gives onset and vowel, a 12% chance of an inner coda, onset and
    // vowel, then the closing consonant. The result is four to ten letters, since a first syllable
    // may be a lone vowel and a cluster may be three letters.
    QString s;
    for (int i = 0; i < syllables; ++i) {
        // Only the first syllable may be a bare vowel, 8% of the time.
        if (i == 0 && r.percent(8)) {
            s += r.letter(kInitialVowelBag);
        } else {
            appendOnset(r, s);
            s += r.letter(kVowelBag);
        }
        if (i + 1 < syllables && r.percent(12))
            s += r.letter(kInnerCodaBag);
    }
    s += r.letter(kCodaBag);
    return s;
}

// ------------------------------------------------------------ parts of speech

enum class Kind {
    Noun,
    Verb,
    Adjective,
    Adverb,
    Pronoun,
    Numeral,
    Preposition,
    Conjunction,
    Particle,
    Phrase,
    // Name is in no kParts entry; spell switches a noun to it, and fillMeanings then draws from
    // kNames.
    Name
};

// Empty endings leave the bare stem, and repeated entries count as weights: five of the thirteen
// masculine picks add nothing.
constexpr Text kMasculine[] = {u"",   u"",   u"",    u"",   u"",   u"ник", u"тель",
                               u"ец", u"ок", u"ист", u"ар", u"ёр", u"ин"};
// The "а" ending is four of the twelve entries; this table also supplies the ending of the second
// word of every phrase.
constexpr Text kFeminine[] = {u"а",  u"а",   u"а",  u"а",    u"я", u"ость",
                              u"ка", u"ция", u"ия", u"ница", u"ь", u"ина"};
constexpr Text kNeuter[] = {u"о", u"о", u"е", u"ие", u"ство", u"ние", u"ло", u"ище"};
constexpr Text kPlural[] = {u"ы", u"и", u"ки"};
constexpr Text kVerb[] = {u"ать",   u"ать",  u"ять",   u"ить",   u"ить",  u"еть",
                          u"овать", u"нуть", u"аться", u"иться", u"ывать"};
constexpr Text kAdjective[] = {u"ый",   u"ый",  u"ий",   u"ой",  u"ный",
                               u"ский", u"ной", u"ивый", u"ьный"};
constexpr Text kAdverb[] = {u"о", u"о", u"о", u"е", u"ски", u"ом"};
// A single empty ending marks the parts that spell builds with shortWord instead of from a stem
// and ending.
constexpr Text kNoEnding[] = {u""};

struct PartOfSpeech {
    // Stored as it stands in the WordSex column.
    Text wordSex;
    Kind kind;
    // Drawn uniformly by spell, so duplicated entries act as weights.
    std::span<const Text> endings;
    // Set only for masculine and feminine nouns; spell may then capitalise such a word and treat
    // it as a name.
    bool canBeName = false;
};

// In the proportions of the demo words.
constexpr PartOfSpeech kParts[] = {
    {u"名 阳", Kind::Noun, kMasculine, true},
    {u"名 阴", Kind::Noun, kFeminine, true},
    {u"名 中", Kind::Noun, kNeuter},
    {u"名 复", Kind::Noun, kPlural},
    {u"动", Kind::Verb, kVerb},
    {u"形", Kind::Adjective, kAdjective},
    {u"副", Kind::Adverb, kAdverb},
    {u"代", Kind::Pronoun, kNoEnding},
    {u"数", Kind::Numeral, kNoEnding},
    {u"前", Kind::Preposition, kNoEnding},
    {u"连", Kind::Conjunction, kNoEnding},
    {u"语气", Kind::Particle, kNoEnding},
    {u"短语", Kind::Phrase, kNoEnding},
};
// Weights for the entries of kParts in the same order; they sum to 990. A masculine noun comes up
// 220 times in 990, about 22%, and a plural noun about 1.5%.
constexpr int kPartWeights[] = {220, 170, 100, 15, 180, 120, 80, 20, 20, 15, 10, 10, 30};
// Keeps one weight per part; a part added without a weight fails to compile.
static_assert(std::size(kParts) == std::size(kPartWeights));

// ------------------------------------------------------------ meanings

struct Gloss {
    // Stored in NativeMeanings; the first chosen one also appears in memory help and examples.
    Text zh;
    // Stored in EnglishMeanings.
    const char* en;
};

// Besides noun words, makeRoots takes 60% of root meanings from this list and the rest from
// kVerbs.
constexpr Gloss kNouns[] = {
    {u"书", "book"},         {u"桌子", "table"},    {u"房子", "house"},      {u"城市", "city"},
    {u"学校", "school"},     {u"老师", "teacher"},  {u"学生", "student"},    {u"朋友", "friend"},
    {u"工作", "work"},       {u"时间", "time"},     {u"问题", "question"},   {u"国家", "country"},
    {u"语言", "language"},   {u"水", "water"},      {u"火车", "train"},      {u"飞机", "aeroplane"},
    {u"医院", "hospital"},   {u"商店", "shop"},     {u"街道", "street"},     {u"窗户", "window"},
    {u"门", "door"},         {u"天气", "weather"},  {u"季节", "season"},     {u"早晨", "morning"},
    {u"晚上", "evening"},    {u"家庭", "family"},   {u"孩子", "child"},      {u"母亲", "mother"},
    {u"父亲", "father"},     {u"兄弟", "brother"},  {u"姐妹", "sister"},     {u"医生", "doctor"},
    {u"工程师", "engineer"}, {u"工厂", "factory"},  {u"机器", "machine"},    {u"河", "river"},
    {u"山", "mountain"},     {u"湖", "lake"},       {u"海", "sea"},          {u"森林", "forest"},
    {u"花", "flower"},       {u"树", "tree"},       {u"鸟", "bird"},         {u"狗", "dog"},
    {u"猫", "cat"},          {u"马", "horse"},      {u"面包", "bread"},      {u"牛奶", "milk"},
    {u"茶", "tea"},          {u"咖啡", "coffee"},   {u"钱", "money"},        {u"价格", "price"},
    {u"报纸", "newspaper"},  {u"杂志", "magazine"}, {u"信", "letter"},       {u"电话", "telephone"},
    {u"电脑", "computer"},   {u"音乐", "music"},    {u"电影", "film"},       {u"剧院", "theatre"},
    {u"画", "picture"},      {u"颜色", "colour"},   {u"声音", "voice"},      {u"思想", "thought"},
    {u"历史", "history"},    {u"文化", "culture"},  {u"经济", "economy"},    {u"科学", "science"},
    {u"艺术", "art"},        {u"体育", "sport"},    {u"比赛", "match"},      {u"胜利", "victory"},
    {u"和平", "peace"},      {u"战争", "war"},      {u"自由", "freedom"},    {u"幸福", "happiness"},
    {u"爱情", "love"},       {u"生活", "life"},     {u"健康", "health"},     {u"心", "heart"},
    {u"手", "hand"},         {u"头", "head"},       {u"眼睛", "eye"},        {u"道路", "road"},
    {u"桥", "bridge"},       {u"广场", "square"},   {u"村庄", "village"},    {u"首都", "capital"},
    {u"边界", "border"},     {u"社会", "society"},  {u"政府", "government"}, {u"法律", "law"},
    {u"权利", "right"},      {u"任务", "task"},     {u"目的", "aim"},        {u"结果", "result"},
    {u"原因", "reason"},     {u"方法", "method"},   {u"经验", "experience"}, {u"知识", "knowledge"},
    {u"能力", "ability"},    {u"机会", "chance"},   {u"消息", "news"},       {u"会议", "meeting"},
    {u"假期", "holiday"},    {u"旅行", "journey"},  {u"礼物", "present"},    {u"衣服", "clothes"},
    {u"鞋", "shoe"},         {u"帽子", "hat"},      {u"房间", "room"},       {u"厨房", "kitchen"},
    {u"床", "bed"},          {u"椅子", "chair"},    {u"灯", "lamp"},         {u"钥匙", "key"},
    {u"镜子", "mirror"},     {u"钟", "clock"},      {u"大学", "university"}, {u"图书馆", "library"},
    {u"课", "lesson"},       {u"练习", "exercise"}, {u"词", "word"},         {u"句子", "sentence"},
    {u"故事", "story"},      {u"歌", "song"},       {u"农民", "peasant"},    {u"工人", "worker"},
    {u"士兵", "soldier"},    {u"作家", "writer"},   {u"诗人", "poet"},       {u"演员", "actor"},
    {u"地址", "address"},    {u"车站", "station"},  {u"机场", "airport"},
};
constexpr Gloss kVerbs[] = {
    {u"读", "to read"},        {u"写", "to write"},        {u"说", "to speak"},
    {u"听", "to listen"},      {u"看", "to look"},         {u"知道", "to know"},
    {u"想", "to think"},       {u"爱", "to love"},         {u"喜欢", "to like"},
    {u"工作", "to work"},      {u"学习", "to study"},      {u"休息", "to rest"},
    {u"走", "to walk"},        {u"跑", "to run"},          {u"飞", "to fly"},
    {u"游泳", "to swim"},      {u"开始", "to begin"},      {u"结束", "to finish"},
    {u"回答", "to answer"},    {u"问", "to ask"},          {u"帮助", "to help"},
    {u"打开", "to open"},      {u"关上", "to close"},      {u"买", "to buy"},
    {u"卖", "to sell"},        {u"付钱", "to pay"},        {u"等待", "to wait"},
    {u"寻找", "to look for"},  {u"发现", "to discover"},   {u"记住", "to remember"},
    {u"忘记", "to forget"},    {u"理解", "to understand"}, {u"解释", "to explain"},
    {u"建造", "to build"},     {u"准备", "to prepare"},    {u"决定", "to decide"},
    {u"参加", "to take part"}, {u"感觉", "to feel"},       {u"相信", "to believe"},
    {u"希望", "to hope"},      {u"笑", "to laugh"},        {u"哭", "to cry"},
    {u"唱", "to sing"},        {u"跳舞", "to dance"},      {u"睡觉", "to sleep"},
    {u"吃", "to eat"},         {u"喝", "to drink"},        {u"住", "to live"},
    {u"返回", "to return"},    {u"出发", "to set off"},    {u"到达", "to arrive"},
    {u"离开", "to leave"},     {u"带来", "to bring"},      {u"寄", "to send"},
    {u"拿", "to take"},        {u"给", "to give"},         {u"放", "to put"},
    {u"站", "to stand"},       {u"坐", "to sit"},          {u"躺", "to lie"},
    {u"穿", "to wear"},        {u"洗", "to wash"},         {u"做饭", "to cook"},
    {u"画", "to draw"},        {u"计算", "to count"},      {u"检查", "to check"},
    {u"改变", "to change"},    {u"保护", "to protect"},    {u"研究", "to research"},
    {u"翻译", "to translate"}, {u"讨论", "to discuss"},    {u"出现", "to appear"},
};
constexpr Gloss kAdjectives[] = {
    {u"大的", "big"},         {u"小的", "small"},         {u"新的", "new"},
    {u"旧的", "old"},         {u"好的", "good"},          {u"坏的", "bad"},
    {u"美丽的", "beautiful"}, {u"高的", "tall"},          {u"低的", "low"},
    {u"长的", "long"},        {u"短的", "short"},         {u"快的", "fast"},
    {u"慢的", "slow"},        {u"热的", "hot"},           {u"冷的", "cold"},
    {u"温暖的", "warm"},      {u"年轻的", "young"},       {u"聪明的", "clever"},
    {u"愉快的", "cheerful"},  {u"重要的", "important"},   {u"有趣的", "interesting"},
    {u"困难的", "difficult"}, {u"容易的", "easy"},        {u"干净的", "clean"},
    {u"安静的", "quiet"},     {u"强壮的", "strong"},      {u"虚弱的", "weak"},
    {u"富有的", "rich"},      {u"贫穷的", "poor"},        {u"红色的", "red"},
    {u"蓝色的", "blue"},      {u"绿色的", "green"},       {u"白色的", "white"},
    {u"黑色的", "black"},     {u"俄罗斯的", "Russian"},   {u"中国的", "Chinese"},
    {u"现代的", "modern"},    {u"古老的", "ancient"},     {u"必要的", "necessary"},
    {u"可能的", "possible"},  {u"自由的", "free"},        {u"主要的", "main"},
    {u"简单的", "simple"},    {u"复杂的", "complicated"}, {u"亲爱的", "dear"},
    {u"幸福的", "happy"},     {u"悲伤的", "sad"},         {u"深的", "deep"},
};
constexpr Gloss kAdverbs[] = {
    {u"很", "very"},        {u"快地", "quickly"},  {u"慢慢地", "slowly"},  {u"好", "well"},
    {u"今天", "today"},     {u"明天", "tomorrow"}, {u"昨天", "yesterday"}, {u"现在", "now"},
    {u"总是", "always"},    {u"从不", "never"},    {u"经常", "often"},     {u"有时", "sometimes"},
    {u"这里", "here"},      {u"那里", "there"},    {u"很远", "far"},       {u"附近", "near"},
    {u"早", "early"},       {u"晚", "late"},       {u"一起", "together"},  {u"大概", "probably"},
    {u"当然", "of course"}, {u"仍然", "still"},    {u"已经", "already"},   {u"马上", "at once"},
};
constexpr Gloss kPronouns[] = {
    {u"我", "I"},    {u"你", "you"},    {u"他", "he"},        {u"她", "she"},
    {u"我们", "we"}, {u"他们", "they"}, {u"这个", "this"},    {u"那个", "that"},
    {u"谁", "who"},  {u"什么", "what"}, {u"自己", "oneself"}, {u"每个", "every"},
};
constexpr Gloss kNumerals[] = {
    {u"一", "one"},     {u"二", "two"},      {u"三", "three"},     {u"四", "four"},
    {u"五", "five"},    {u"十", "ten"},      {u"一百", "hundred"}, {u"一千", "thousand"},
    {u"第一", "first"}, {u"第二", "second"}, {u"一半", "half"},
};
constexpr Gloss kPrepositions[] = {
    {u"在……里", "in"}, {u"在……上", "on"},     {u"从", "from"},
    {u"到", "to"},     {u"和……一起", "with"}, {u"关于", "about"},
    {u"为了", "for"},  {u"没有", "without"},  {u"在……之后", "after"},
};
constexpr Gloss kConjunctions[] = {
    {u"和", "and"}, {u"但是", "but"}, {u"或者", "or"}, {u"因为", "because"}, {u"如果", "if"},
};
constexpr Gloss kParticles[] = {
    {u"吗（疑问语气）", "question particle"},
    {u"难道", "really"},
    {u"不", "not"},
    {u"就", "just"},
};
constexpr Gloss kPhrases[] = {
    {u"你好", "hello"},
    {u"谢谢", "thank you"},
    {u"再见", "goodbye"},
    {u"没关系", "never mind"},
    {u"请进", "come in"},
    {u"早上好", "good morning"},
    {u"生日快乐", "happy birthday"},
    {u"祝你健康", "bless you"},
    {u"当然可以", "certainly"},
    {u"一路平安", "bon voyage"},
};
// Only words that spell turned into names use these, and such a word always gets exactly one
// meaning.
constexpr Gloss kNames[] = {
    {u"（地名）", "place name"},
    {u"（人名）", "personal name"},
    {u"（河名）", "river name"},
};

// Maps every Kind to its meaning list; the final return can be reached only by a value outside the
// enum.
std::span<const Gloss> glossesFor(Kind kind) {
    switch (kind) {
    case Kind::Noun:
        return kNouns;
    case Kind::Verb:
        return kVerbs;
    case Kind::Adjective:
        return kAdjectives;
    case Kind::Adverb:
        return kAdverbs;
    case Kind::Pronoun:
        return kPronouns;
    case Kind::Numeral:
        return kNumerals;
    case Kind::Preposition:
        return kPrepositions;
    case Kind::Conjunction:
        return kConjunctions;
    case Kind::Particle:
        return kParticles;
    case Kind::Phrase:
        return kPhrases;
    case Kind::Name:
        return kNames;
    }
    return kNouns;
}

// ------------------------------------------------------------ morphemes

struct MorphemeGroup {
    // Spelling variants of one morpheme, split on blanks by flattenPrefixes and
    // insertMorphemeGroups. Each variant becomes its own factor row under the group's shared
    // meaning.
    Text factors; // blank-separated
    Text zh;
};

// Written to FactorGroup with class P; spell glues a variant straight onto a root, and
// applySpellingRules then runs over the whole word.
constexpr MorphemeGroup kPrefixGroups[] = {
    {u"без бес", u"无，没有"},
    {u"в во", u"向内，进入"},
    {u"вз вс", u"向上"},
    {u"воз вос", u"向上；返回"},
    {u"вы", u"向外"},
    {u"до", u"到，达到"},
    {u"за", u"开始；在……后面"},
    {u"из ис", u"从……出来"},
    {u"на", u"在……上；达到"},
    {u"над", u"在……之上"},
    {u"не", u"不，非"},
    {u"о об", u"关于；周围"},
    {u"от", u"离开"},
    {u"пере", u"重新；越过"},
    {u"по", u"稍微；按照"},
    {u"под", u"在……下"},
    {u"пре", u"非常；过度"},
    {u"пред", u"在……之前"},
    {u"при", u"靠近；附加"},
    {u"про", u"经过；透过"},
    {u"раз рас", u"分开；分散"},
    {u"с со", u"一起；从……下来"},
    {u"у", u"离开；去除"},
};
// Written to FactorGroup with class S only as a catalogue; spell takes a word's suffix column from
// the ending it drew, not from this table.
constexpr MorphemeGroup kSuffixGroups[] = {
    {u"ость", u"表示抽象名词"}, {u"тель", u"……者，……的人"},
    {u"ник", u"……的人，……物"},  {u"ец", u"……的人"},
    {u"ист", u"……家"},          {u"ция", u"表示行为、过程"},
    {u"ние", u"表示行为"},      {u"ство", u"表示状态、性质"},
    {u"ка", u"指小；阴性"},     {u"ница", u"阴性名词；场所"},
    {u"ный", u"形容词后缀"},    {u"ский", u"……的"},
    {u"ать ять", u"动词后缀"},  {u"ить", u"动词后缀"},
    {u"ёр", u"……的人"},
};

struct Prefix {
    QString text;
    // Index into kPrefixGroups, shared by every variant of that group.
    int group;
};

struct Root {
    QString text;
    // A noun or verb meaning taken at random, used in memory help texts and in the root's group
    // row.
    QString zh;
};

// Yields one entry per variant, in table order: "без бес" yields без and бес, both with group 0.
QList<Prefix> flattenPrefixes() {
    QList<Prefix> out;
    for (int g = 0; g < int(std::size(kPrefixGroups)); ++g)
        for (const QString& f :
             view(kPrefixGroups[g].factors).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            out.append({f, g});
    return out;
}

// Roots recur across words so that the root pages find families of words.
QList<Root> makeRoots(Random& r, int count) {
    QList<Root> roots;
    QSet<QString> seen;
    const std::span<const Gloss> nouns(kNouns);
    const std::span<const Gloss> verbs(kVerbs);
    // Stops after count roots or after 20 tries per wanted root, whichever comes first, so many
    // collisions can leave fewer roots than asked for.
    for (int attempts = 0; roots.size() < count && attempts < count * 20; ++attempts) {
        QString root;
        appendOnset(r, root);
        root += r.letter(kVowelBag);
        // Most roots have one syllable; 20% get a second one before the closing consonant.
        if (r.percent(20)) {
            appendOnset(r, root);
            root += r.letter(kVowelBag);
        }
        root += r.letter(kCodaBag);
        // Spelling rules run before the duplicate check, so two draws that become the same after
        // correction count as one root.
        applySpellingRules(root);
        if (seen.contains(root))
            continue;
        seen.insert(root);
        // 60% take a noun meaning, the rest a verb meaning.
        const Gloss& g = r.percent(60) ? r.pick(nouns) : r.pick(verbs);
        roots.append({root, view(g.zh).toString()});
    }
    return roots;
}

// ------------------------------------------------------------ rows

struct WordRow {
    QString word;
    QString phonetic;
    QString wordSex;
    // All chosen Chinese meanings joined with a full-width semicolon; en uses "; ".
    QString zh;
    QString en;
    // The first chosen Chinese meaning alone, used in memory help and examples.
    QString firstZh;
    // Prefix, root, root2 and suffix stay empty for syllable-built words and become NULL on
    // insert.
    QString prefix;
    QString root;
    QString rootZh;
    // A second root that follows the first after a linking о, in about 4% of morpheme-built words.
    QString root2;
    QString suffix;
    QString memoryHelp;
    QString synonyms;
    QString examples;
    // A, B, C or empty, the empty case written as NULL; lesson rows always get NULL.
    QString learnLevel;
    int showCount = 0;
    bool changed = false;
    int greFrequency = 0;
    // From 1 to 5 once describe has run; it also scales the chance of each list flag.
    int frequencyLevel = 3;
    // One flag per list column, bound in the order of schema::listFlagColumns(). insertWords binds
    // all 20, so the INSERT's placeholders match only when that function yields 20 names.
    bool flags[20] = {};
};

// The stressed letters as the card reads them: 1-based positions separated by
// commas, the last letter written -1.
QString stressMarks(Random& r, const QString& w) {
    QList<int> vowels;
    for (qsizetype i = 0; i < w.size(); ++i)
        if (isVowel(w.at(i)))
            vowels.append(int(i));
    // A word with no vowel still gets a mark, on its last letter.
    if (vowels.isEmpty())
        return QStringLiteral("-1");
    // The first ё, in either case, is the stress when there is one; otherwise a random vowel is.
    int stressed = int(w.indexOf(QChar(u'ё'), 0, Qt::CaseInsensitive));
    if (stressed < 0)
        stressed = vowels.at(r.below(int(vowels.size())));
    QList<int> marks{stressed};
    // Only words of at least 10 letters with at least 3 vowels may get a second mark, 10% of the
    // time, and only when it is more than two letters from the first. The sort keeps the positions
    // ascending.
    if (w.size() >= 10 && vowels.size() >= 3 && r.percent(10)) {
        const int second = vowels.at(r.below(int(vowels.size())));
        if (std::abs(second - stressed) > 2)
            marks.append(second);
        std::sort(marks.begin(), marks.end());
    }
    QStringList out;
    for (int m : marks)
        out << (m == w.size() - 1 ? QStringLiteral("-1") : QString::number(m + 1));
    return out.join(QLatin1Char(','));
}

void fillMeanings(Random& r, WordRow& row, Kind kind) {
    const std::span<const Gloss> pool = glossesFor(kind);
    // One, two or three meanings, with chances 55, 33 and 12 in a hundred.
    static constexpr int kCountWeights[] = {55, 33, 12};
    // Capped at the list size so the distinct-draw loop below can finish; names always take one.
    const int count =
        kind == Kind::Name ? 1 : std::min(int(pool.size()), r.weighted(kCountWeights) + 1);
    QList<int> chosen;
    // Redraws until count distinct indexes are found and keeps them in draw order, so firstZh is
    // the first one drawn.
    while (chosen.size() < count) {
        const int i = r.below(int(pool.size()));
        if (!chosen.contains(i))
            chosen.append(i);
    }
    QStringList zh;
    QStringList en;
    for (int i : chosen) {
        zh << view(pool[size_t(i)].zh).toString();
        en << QLatin1String(pool[size_t(i)].en);
    }
    row.firstZh = zh.first();
    row.zh = zh.join(QStringLiteral("；"));
    row.en = en.join(QStringLiteral("; "));
}

class WordMaker {
public:
    // There is one root per 25 words, clamped to 40..20000: 100 000 words give 4000 roots, and 500
    // words give 40.
    WordMaker(Random& r, int wordCount)
        : m_r(r), m_prefixes(flattenPrefixes()),
          m_roots(makeRoots(r, std::clamp(wordCount / 25, 40, 20000))) {
        m_seen.reserve(wordCount);
    }

    // Read by makeSyntheticDatabase after all words are made, for the root groups.
    const QList<Root>& roots() const { return m_roots; }

    // earlier holds the rows made so far and serves only as the pool for synonyms.
    WordRow make(const QList<WordRow>& earlier) {
        WordRow row;
        // The part of speech is drawn once per word and kept through every spelling try.
        const PartOfSpeech& part = kParts[size_t(m_r.weighted(kPartWeights))];
        Kind kind = part.kind;
        row.wordSex = view(part.wordSex).toString();
        // Words are mostly unique; a few homographs are as real as in any
        // dictionary, so give up after some tries.
        for (int attempt = 0; attempt < 8; ++attempt) {
            // The columns and kind are reset each try because spell fills them only on some paths
            // and may switch kind to Name.
            row.prefix.clear();
            row.root.clear();
            row.root2.clear();
            row.suffix.clear();
            kind = part.kind;
            row.word = spell(part, row, kind);
            if (row.word.size() < 2 || row.word.size() > 16)
                continue;
            if (!m_seen.contains(row.word))
                break;
        }
        // Only an eighth try of bad length reaches here; the word falls back to a two-syllable
        // stem with no morpheme columns and the drawn part's kind.
        if (row.word.size() < 2 || row.word.size() > 16) {
            row.word = makeStem(m_r, 2);
            row.prefix.clear();
            row.root.clear();
            row.root2.clear();
            row.suffix.clear();
            kind = part.kind;
        }
        // Recorded even when it is a duplicate; the set keeps one copy.
        m_seen.insert(row.word);

        // The order of these draws from the shared Random fixes the output: stress first, then
        // meanings, then the description.
        row.phonetic = stressMarks(m_r, row.word);
        fillMeanings(m_r, row, kind);
        describe(row, earlier);
        return row;
    }

private:
    QString spell(const PartOfSpeech& part, WordRow& row, Kind& kind) {
        // A phrase is a short word, a blank and a stem with a feminine ending, so it contains a
        // space and never takes the morpheme or name path.
        if (part.kind == Kind::Phrase) {
            QString first = shortWord(m_r.percent(50) ? 1 : 2);
            QString second = makeStem(m_r, m_r.between(1, 2));
            second += view(m_r.pick(std::span<const Text>(kFeminine)));
            applySpellingRules(second);
            return first + QLatin1Char(' ') + second;
        }
        // Parts whose only ending is empty become short words: 70% have one syllable, the rest
        // two.
        if (part.endings.size() == 1 && part.endings[0].empty())
            return shortWord(m_r.percent(70) ? 1 : 2);

        const Text ending = m_r.pick(part.endings);
        QString w;
        // About 28% of nouns, verbs, adjectives and adverbs are built from morphemes; the rest
        // come from a stem of one to four syllables.
        const bool morphemes = (part.kind == Kind::Noun || part.kind == Kind::Verb ||
                                part.kind == Kind::Adjective || part.kind == Kind::Adverb) &&
                               m_r.percent(28);
        if (morphemes) {
            // 45% of morpheme-built words get a prefix variant.
            if (m_r.percent(45))
                row.prefix = m_prefixes.at(m_r.below(int(m_prefixes.size()))).text;
            const Root& root = m_roots.at(m_r.below(int(m_roots.size())));
            row.root = root.text;
            row.rootZh = root.zh;
            w = row.prefix + root.text;
            if (m_r.percent(4)) {
                row.root2 = m_roots.at(m_r.below(int(m_roots.size()))).text;
                w += QChar(u'о') + row.root2;
            }
        } else {
            // One to four syllables, with chances 25, 45, 22 and 8.
            static constexpr int kSyllableWeights[] = {25, 45, 22, 8};
            w = makeStem(m_r, m_r.weighted(kSyllableWeights) + 1);
        }
        w += view(ending);
        // The rules run on the whole word, so they also correct the seam where the ending meets
        // the stem.
        applySpellingRules(w);
        // The suffix is read back from the end of the word after the rules, so it matches the
        // stored word when the ending's first letter changed. A root ending in к plus ый becomes
        // кий, and the suffix is ий.
        if (morphemes && !ending.empty() && m_r.percent(70))
            row.suffix = w.right(qsizetype(ending.size()));
        // The morpheme columns must stay parts of the word, so only plain
        // words get a "ё" put in.
        if (!morphemes && !w.contains(QChar(u'ё')) && m_r.percent(4)) {
            // Swaps the first е for ё in 4% of plain words that have an е and no ё yet.
            const qsizetype e = w.indexOf(QChar(u'е'));
            if (e >= 0)
                w[e] = QChar(u'ё');
        }
        // Names of places and people.
        if (part.canBeName && row.prefix.isEmpty() && m_r.percent(2.5)) {
            // Capitalises the first letter and switches kind to Name, so fillMeanings uses kNames;
            // only words without a prefix qualify, at 2.5%.
            w[0] = w.at(0).toUpper();
            kind = Kind::Name;
        }
        return w;
    }

    // One or two syllables; the first is a bare vowel 15% of the time, and half the words end with
    // a consonant.
    QString shortWord(int syllables) {
        QString w;
        for (int i = 0; i < syllables; ++i) {
            if (i == 0 && m_r.percent(15))
                w += m_r.letter(kInitialVowelBag);
            else {
                appendOnset(m_r, w);
                w += m_r.letter(kVowelBag);
            }
        }
        if (m_r.percent(50))
            w += m_r.letter(kCodaBag);
        applySpellingRules(w);
        return w;
    }

    void describe(WordRow& row, const QList<WordRow>& earlier) {
        // Only morpheme-built words qualify, 30% of them. With prefix по, root вод glossed G,
        // suffix ка and first meaning M, the text is по- + вод（G） + -ка → M.
        if (!row.root.isEmpty() && m_r.percent(30)) {
            QString help;
            if (!row.prefix.isEmpty())
                help += row.prefix + QStringLiteral("- + ");
            help += row.root + QStringLiteral("（") + row.rootZh + QStringLiteral("）");
            if (!row.suffix.isEmpty())
                help += QStringLiteral(" + -") + row.suffix;
            row.memoryHelp = help + QStringLiteral(" → ") + row.firstZh;
        }
        // 8% of rows name an earlier row's word as a synonym; the first row never does.
        if (!earlier.isEmpty() && m_r.percent(8))
            row.synonyms = earlier.at(m_r.below(int(earlier.size()))).word;
        if (m_r.percent(15)) {
            static constexpr Text kExamples[][2] = {
                {u"Это %1.", u"这是%2。"},
                {u"Я часто вспоминаю слово «%1».", u"我常常想起“%2”这个词。"},
                {u"Где %1?", u"%2在哪里？"},
                {u"Мы говорили про %1.", u"我们谈到了%2。"},
            };
            QStringList lines;
            // 30% of the rows with examples get two lines, joined by a newline.
            const int n = m_r.percent(30) ? 2 : 1;
            for (int i = 0; i < n; ++i) {
                const auto& ex = kExamples[m_r.below(int(std::size(kExamples)))];
                // Each line is the Russian template filled with the word, then the Chinese
                // template filled with the first meaning. QString::arg fills the lowest-numbered
                // marker, so %2 in the Chinese text still takes firstZh.
                lines << view(ex[0]).toString().arg(row.word) + QLatin1Char(' ') +
                             view(ex[1]).toString().arg(row.firstZh);
            }
            row.examples = lines.join(QLatin1Char('\n'));
        }

        // Draws 0–11 give A, 12–21 give B, 22–39 give C and 40–99 give no level, that is 12%, 10%,
        // 18% and 60%.
        const int level = m_r.below(100);
        row.learnLevel = level < 12   ? QStringLiteral("A")
                         : level < 22 ? QStringLiteral("B")
                         : level < 40 ? QStringLiteral("C")
                                      : QString();
        // Rows with no level are mostly unseen, and 10% get 1–3 showings. Rows with a level get 1
        // plus a product of three draws, from 1 up to 126, and exactly 1 whenever either of the
        // first two factors is 0 (11 cases in 36).
        if (row.learnLevel.isEmpty())
            row.showCount = m_r.percent(10) ? m_r.between(1, 3) : 0;
        else
            row.showCount = 1 + m_r.below(6) * m_r.below(6) * m_r.between(1, 5);
        row.changed = m_r.percent(3);
        // Zero is written as NULL by insertWords.
        row.greFrequency = m_r.percent(10) ? m_r.between(1, 12) : 0;
        static constexpr int kFrequencyWeights[] = {15, 25, 25, 20, 15};
        // Levels 1 to 5, with chances 15, 25, 25, 20 and 15.
        row.frequencyLevel = m_r.weighted(kFrequencyWeights) + 1;

        // Common words are in more lists.
        static constexpr double kListPercent[20] = {30, 20, 12, 15, 8, 10, 12, 10, 5, 100,
                                                    2,  2,  1,  1,  1, 1,  4,  3,  2, 1};
        static constexpr double kFrequencyFactor[5] = {1.6, 1.3, 1.0, 0.7, 0.4};
        for (int i = 0; i < 20; ++i) {
            // Index 9 is always set. Other lists scale with the frequency level: list 0 is 30 ×
            // 1.6 = 48% at level 1 and 30 × 0.4 = 12% at level 5.
            const double p =
                i == 9 ? 100.0 : kListPercent[i] * kFrequencyFactor[row.frequencyLevel - 1];
            row.flags[i] = m_r.percent(p);
        }
    }

    // A reference to the caller's generator, so WordMaker's draws and the lesson draws in
    // makeSyntheticDatabase advance one sequence.
    Random& m_r;
    QList<Prefix> m_prefixes;
    QList<Root> m_roots;
    // Every word made so far, for the uniqueness check.
    QSet<QString> m_seen;
};

// Empty strings go in as NULL, not as empty text.
QVariant textOrNull(const QString& s) {
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// rows and lessons are parallel: lessons.at(i) is row i's lesson code, or empty for a plain row.
void insertWords(Database& db, const QList<WordRow>& rows, const QList<QString>& lessons) {
    QStringList columns = {QStringLiteral("WordID"),         QStringLiteral("Word"),
                           QStringLiteral("PhoneticSymbol"), QStringLiteral("WordSex"),
                           QStringLiteral("NativeMeanings"), QStringLiteral("EnglishMeanings"),
                           QStringLiteral("LearnLevel"),     QStringLiteral("ShowCount"),
                           QStringLiteral("IsChanged"),      QStringLiteral("Prefix"),
                           QStringLiteral("Root"),           QStringLiteral("Root_"),
                           QStringLiteral("Suffix_"),        QStringLiteral("MemoryHelp"),
                           QStringLiteral("SynonymWords"),   QStringLiteral("ExampleItems"),
                           QStringLiteral("Lesson"),         QStringLiteral("IsLesson"),
                           QStringLiteral("GREFrequency"),   QStringLiteral("WordFrequencyLevel")};
    // Twenty fixed columns, then the list flag columns; one numbered placeholder is made per
    // column.
    columns << schema::listFlagColumns();
    QStringList marks;
    for (int i = 1; i <= columns.size(); ++i)
        marks << QStringLiteral("?%1").arg(i);
    Statement insert =
        db.prepare(QStringLiteral("INSERT INTO Words (%1) VALUES (%2)")
                       .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));

    // One prepared statement is bound, run and reset for each row; WordID is the 1-based row
    // position.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const WordRow& row = rows.at(i);
        const bool lesson = !lessons.at(i).isEmpty();
        int p = 1;
        insert.bind(p++, qint64(i + 1));
        insert.bind(p++, row.word);
        insert.bind(p++, row.phonetic);
        insert.bind(p++, row.wordSex);
        insert.bind(p++, row.zh);
        insert.bind(p++, row.en);
        // Lesson rows carry no learning state: a NULL level and a show count of zero.
        insert.bind(p++, textOrNull(lesson ? QString() : row.learnLevel));
        insert.bind(p++, lesson ? 0 : row.showCount);
        insert.bind(p++, row.changed ? 1 : 0);
        insert.bind(p++, textOrNull(row.prefix));
        insert.bind(p++, textOrNull(row.root));
        insert.bind(p++, textOrNull(row.root2));
        insert.bind(p++, textOrNull(row.suffix));
        insert.bind(p++, textOrNull(row.memoryHelp));
        insert.bind(p++, textOrNull(row.synonyms));
        insert.bind(p++, textOrNull(row.examples));
        insert.bind(p++, textOrNull(lessons.at(i)));
        insert.bind(p++, lesson ? 1 : 0);
        // A GRE frequency of zero goes in as NULL.
        insert.bind(p++, row.greFrequency > 0 ? QVariant(row.greFrequency) : QVariant());
        insert.bind(p++, row.frequencyLevel);
        // Lesson rows belong to no list, as in the delivered data: the word
        // lists leave them out and the lesson order lists only them.
        for (bool flag : row.flags)
            insert.bind(p++, flag && !lesson ? 1 : 0);
        insert.run();
        insert.reset();
    }
}

// Group ids run from 1 across the prefix groups, then the roots, then the suffix groups, so a
// root's id depends on how many prefix groups come before it.
void insertMorphemeGroups(Database& db, const QList<Root>& roots) {
    Statement group = db.prepare(
        QStringLiteral("INSERT INTO FactorGroup (GroupID, Class, FactorString, NativeMeanings) "
                       "VALUES (?1, ?2, ?3, ?4)"));
    Statement factor =
        db.prepare(QStringLiteral("INSERT INTO WordFactor (GroupID, Factor) VALUES (?1, ?2)"));
    int id = 0;
    // Adds one FactorGroup row, then one WordFactor row per variant under the same id; both
    // statements are reset after each run so they can be bound again.
    auto add = [&](const QString& kind, const QStringList& factors, const QString& shown,
                   const QString& zh) {
        ++id;
        group.bind(1, id).bind(2, kind).bind(3, shown).bind(4, zh);
        group.run();
        group.reset();
        for (const QString& f : factors) {
            factor.bind(1, id).bind(2, f);
            factor.run();
            factor.reset();
        }
    };
    for (const MorphemeGroup& g : kPrefixGroups) {
        const QStringList factors =
            view(g.factors).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The display text puts a dash after each variant, e.g. "без-, бес-".
        add(QStringLiteral("P"), factors, factors.join(QStringLiteral("-, ")) + QLatin1Char('-'),
            view(g.zh).toString());
    }
    for (const Root& r : roots)
        add(QStringLiteral("R"), {r.text}, QLatin1Char('-') + r.text + QLatin1Char('-'), r.zh);
    for (const MorphemeGroup& g : kSuffixGroups) {
        const QStringList factors =
            view(g.factors).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The display text puts a dash before each variant, e.g. "-ать, -ять".
        add(QStringLiteral("S"), factors, QLatin1Char('-') + factors.join(QStringLiteral(", -")),
            view(g.zh).toString());
    }
}

// Drops the indexes of Words and returns the statements that made them.
QStringList dropWordIndexes(Database& db) {
    QStringList names;
    QStringList statements;
    {
        // Indexes with no sql are the ones SQLite creates itself for key constraints; they cannot
        // be dropped or recreated by a statement, so they are left alone.
        Statement st = db.prepare(QStringLiteral("select name, sql from sqlite_master where "
                                                 "type = 'index' and tbl_name = 'Words' and "
                                                 "sql is not null"));
        // All names are read, and the reading statement's scope ends, before any DROP runs.
        while (st.step()) {
            names << st.text(0);
            statements << st.text(1);
        }
    }
    for (const QString& name : names)
        db.exec(QStringLiteral("DROP INDEX [%1]").arg(name));
    return statements;
}

} // namespace

void makeSyntheticDatabase(const QString& path, int wordCount, quint32 seed) {
    // Zero is accepted and yields no words, but still the morpheme groups with their 40 roots.
    if (wordCount < 0)
        throw SqlError(QStringLiteral("a word count cannot be negative"));
    // Removes the file and any journal, WAL or shared-memory file beside it, so Create starts from
    // nothing.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));

    Random r(seed);
    WordMaker maker(r, wordCount);
    // About one row in a hundred is lesson material, after the words as the
    // demo data has it; a lesson row repeats a word of the lists.
    const int lessonRows = wordCount / 100;
    const int plainRows = wordCount - lessonRows;
    QList<WordRow> rows;
    rows.reserve(wordCount);
    // One entry per final row, empty for the plain rows, which come first.
    QList<QString> lessons(wordCount);
    // Each new row sees every row before it as a synonym candidate.
    for (int i = 0; i < plainRows; ++i)
        rows.append(maker.make(rows));
    // Lessons of 15 to 35 rows coded "K" + two-digit lesson + three-digit
    // position; the last lesson number takes what is left.
    const int perLesson = std::max(25, (lessonRows + 98) / 99);
    int lesson = 1;
    int position = 0;
    int size = r.between(perLesson * 3 / 5, perLesson * 7 / 5);
    for (int i = 0; i < lessonRows; ++i) {
        // After lesson 99 the number stops growing, and every remaining row goes into that lesson.
        if (position == size && lesson < 99) {
            ++lesson;
            position = 0;
            size = r.between(perLesson * 3 / 5, perLesson * 7 / 5);
        }
        ++position;
        // Copies a random plain row, morpheme columns and flags included; insertWords clears its
        // learning state and list flags.
        WordRow row = rows.at(r.below(plainRows));
        // Lesson 3, position 7 gives K03007.
        lessons[plainRows + i] = QStringLiteral("K%1%2")
                                     .arg(lesson, 2, 10, QLatin1Char('0'))
                                     .arg(position, 3, 10, QLatin1Char('0'));
        rows.append(std::move(row));
    }

    Database db(path, Database::OpenMode::Create, 0);
    // Words are UTF-16 in the program; so is the file, like the demo database.
    db.exec(QStringLiteral("PRAGMA encoding = 'UTF-16le'"));
    // This connection only fills a new file: a bigger cache and no syncs until
    // the end keep 100 000 rows within seconds.
    db.exec(QStringLiteral("PRAGMA cache_size = -131072"));
    db.exec(QStringLiteral("PRAGMA synchronous = OFF"));
    schema::create(db);

    // Everything up to commit is one transaction, so the rows, indexes and groups are written
    // together.
    Transaction tx(db);
    // Building the word indexes once over the loaded table is several times
    // cheaper than keeping twenty of them up to date row by row (each step
    // of each is a collation compare); they come back exactly as the schema
    // made them.
    const QStringList indexes = dropWordIndexes(db);
    insertWords(db, rows, lessons);
    // The same random key the program gives imported words.
    db.exec(QStringLiteral(
        "UPDATE Words SET RandomNo = Int((999999 - 100000 + 1) * Rnd(WordID) + 1000000), "
        "Length = Len(Word)"));
    // The indexes are recreated after both the bulk insert and the UPDATE, so neither one pays
    // per-row index upkeep.
    for (const QString& sql : indexes)
        db.exec(sql);
    // The groups come from the roots this maker generated, the same ones the words were built
    // from.
    insertMorphemeGroups(db, maker.roots());
    tx.commit();
}
