/*
 * Implements the voice page's box rules without widgets: the mode the three speech boxes give, the
 * boxes after a click, and the check that sound was switched on with nothing to pronounce.
 */
#include "sound/TtsMode.h"

TtsMode WorkOutTtsMode(const TtsBoxes& boxes) {
    TtsMode mode = TtsOff;
    if (boxes.never)
        mode = TtsNever;
    if (boxes.fallback)
        mode = TtsFallback;
    if (boxes.only)
        mode = TtsOnly;
    return mode;
}

TtsBoxes AfterTtsBoxClick(TtsBoxes boxes, int clicked, bool ticked) {
    // Indexes 0, 1 and 2 map to never, fallback and only; any other index returns the boxes
    // unchanged. Ticking 1 on {never} gives {fallback} alone.
    bool* box[] = {&boxes.never, &boxes.fallback, &boxes.only};
    if (clicked < 0 || clicked > 2)
        return boxes;
    *box[clicked] = ticked;
    if (ticked) {
        for (int i = 0; i < 3; ++i) {
            if (i != clicked)
                *box[i] = false;
        }
    }
    return boxes;
}

MeaningBoxes AfterMeaningBoxClick(MeaningBoxes boxes, bool fullClicked) {
    // Only the clicked side clears the other, and only when that side ends ticked.
    if (fullClicked && boxes.full)
        boxes.shortened = false;
    else if (!fullClicked && boxes.shortened)
        boxes.full = false;
    return boxes;
}

bool SoundNeedsAMode(bool soundTicked, const TtsBoxes& tts, const MeaningBoxes& meaning) {
    return soundTicked && !tts.never && !tts.fallback && !tts.only && !meaning.full &&
           !meaning.shortened;
}
