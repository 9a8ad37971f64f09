#pragma once

// How a word is pronounced, worked out from the three speech boxes of the
// voice page before each pronunciation.
enum TtsMode {
    TtsOff = 0,      // nothing is pronounced
    TtsNever = 1,    // 禁止TTS语音: recordings only
    TtsFallback = 2, // 允许TTS语音: the recording, else the speech engine
    TtsOnly = 3      // 仅TTS语音: the speech engine only
};

// The three speech boxes (CheckBox2, CheckBox3, CheckBox4).
struct TtsBoxes {
    bool never = false;
    bool fallback = false;
    bool only = false;
    bool operator==(const TtsBoxes&) const = default;
};

// The two boxes that read the Chinese meaning aloud (CheckBox5 full,
// CheckBox6 shortened).
struct MeaningBoxes {
    bool full = false;
    bool shortened = false;
    bool operator==(const MeaningBoxes&) const = default;
};

// Starts from TtsOff; each ticked box sets its mode in the order never,
// fallback, only, so a later box wins when several are ticked.
TtsMode WorkOutTtsMode(const TtsBoxes& boxes);

// The speech boxes after the learner clicked one of them (0 never, 1 fallback,
// 2 only) leaving it ticked or clear: ticking one clears the other two,
// clearing one leaves the others as they are.
TtsBoxes AfterTtsBoxClick(TtsBoxes boxes, int clicked, bool ticked);

// The meaning boxes after a click on CheckBox5 (fullClicked) or on
// CheckBox6/CheckBox7: the full meaning and the shortened one exclude each
// other. CheckBox7 shares CheckBox6's rule, which looks at CheckBox6's state.
MeaningBoxes AfterMeaningBoxClick(MeaningBoxes boxes, bool fullClicked);

// Ticking Sound_Chk while no speech or meaning box (CheckBox2 ... CheckBox6) is
// ticked would pronounce nothing: the learner is taken to the voice page to
// pick a mode.
bool SoundNeedsAMode(bool soundTicked, const TtsBoxes& tts, const MeaningBoxes& meaning);
