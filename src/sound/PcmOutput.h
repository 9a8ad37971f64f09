#pragma once

#include "sound/SpeechServer.h"

// Where spoken samples are heard. Used on the GUI thread only. play() starts
// the samples and returns at once, cutting off what was playing; stop() cuts
// off what is playing. Neither fails: without a sound device nothing is
// heard.
class PcmOutput {
public:
    virtual ~PcmOutput() = default;
    virtual void play(const PcmAudio& audio) = 0;
    virtual void stop() = 0;
};
