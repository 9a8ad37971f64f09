/*
 * Copies a word row's trimmed columns into the shared AppState.JanWord and writes two small edits
 * back to the current list. FillJanWord reads the current list, while the two Dataset variants
 * share fillFrom, which differs only in the optional column it copies. Every fill path ends by
 * deriving both sound keys from the Word and PhoneticSymbol it has just set. CountShowing and
 * SetWordLevel each edit, set one value and post, cancelling on a SqlError.
 */
#include "learning/WordShow.h"

#include "settings/AppState.h"
#include "sound/SoundKey.h"
#include "store/CurrentList.h"
#include "store/Database.h"
#include "store/Dataset.h"

void FillJanWord(const CurrentList& list, AppState& state, bool withMeanFile) {
    TJanWord& jan = state.JanWord;
    auto field = [&list](const char* name) { return list.text(QLatin1String(name)).trimmed(); };
    jan.WaveFileName = field("WaveFileName");
    if (withMeanFile)
        jan.MeanFileName = field("MeanFileName");
    jan.Word = field("Word");
    jan.RowId = list.currentRowId();
    jan.WordSex = field("WordSex");
    jan.NativeMeanings = field("NativeMeanings");
    jan.EnglishMeanings = field("EnglishMeanings");
    // Only the first character is kept, so a stored level "AB" becomes "A"; an empty column gives
    // an empty level.
    jan.LearnLevel = field("LearnLevel").left(1);
    jan.Root = field("Root");
    jan.Root_ = field("Root_");
    jan.PhoneticSymbol = field("PhoneticSymbol");
    // Computed last, after Word and PhoneticSymbol are set, because both keys are derived from
    // them.
    jan.WordSoundKey = WordSoundKey(jan.Word);
    jan.SoundFolderKey = SoundFolderKey(state.LanguageId, jan.Word, jan.PhoneticSymbol);
}

namespace {

void fillFrom(const std::function<QString(const char*)>& field, qint64 rowId, AppState& state,
              bool withWordSex) {
    TJanWord& jan = state.JanWord;
    jan.Word = field("Word");
    jan.RowId = rowId;
    jan.WaveFileName = field("WaveFileName");
    jan.LearnLevel = field("LearnLevel").left(1);
    jan.Root = field("Root");
    jan.Root_ = field("Root_");
    jan.PhoneticSymbol = field("PhoneticSymbol");
    jan.NativeMeanings = field("NativeMeanings");
    jan.EnglishMeanings = field("EnglishMeanings");
    // Root-word rows pass false, so WordSex keeps whatever the previous word left in it;
    // MeanFileName is never touched on this path.
    if (withWordSex)
        jan.WordSex = field("WordSex");
    jan.WordSoundKey = WordSoundKey(jan.Word);
    jan.SoundFolderKey = SoundFolderKey(state.LanguageId, jan.Word, jan.PhoneticSymbol);
}

} // namespace

void FillJanWordFromRootWord(const Dataset& rootWords, AppState& state) {
    fillFrom(
        [&rootWords](const char* name) { return rootWords.text(QLatin1String(name)).trimmed(); },
        rootWords.currentRowId(), state, false);
}

void FillJanWordFromFoundWord(const Dataset& found, AppState& state) {
    fillFrom([&found](const char* name) { return found.text(QLatin1String(name)).trimmed(); },
             found.currentRowId(), state, true);
}

void CountShowing(CurrentList& list) {
    try {
        // Read before edit(); a null or non-numeric value converts to 0, so the first showing
        // stores 1.
        const int count = list.value(QStringLiteral("ShowCount")).toInt();
        list.edit();
        list.setValue(QStringLiteral("ShowCount"), count + 1);
        list.post();
    } catch (const SqlError&) {
        // The failure ends here after the cancel, so a count that cannot be stored is simply lost.
        list.cancel();
    }
}

bool SetWordLevel(CurrentList& list, AppState& state, const QString& level) {
    if (!list.isActive() || list.isEmpty())
        return false;
    try {
        list.edit();
        list.setValue(QStringLiteral("LearnLevel"), level);
        list.post();
    } catch (const SqlError&) {
        list.cancel();
        return false;
    }
    // JanWord changes only after the post has succeeded, so it never shows a level the list does
    // not hold.
    state.JanWord.LearnLevel = level;
    return true;
}
