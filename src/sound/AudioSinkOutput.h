#pragma once

#include "sound/PcmOutput.h"

#include <memory>

// Plays samples on the default audio output through Qt Multimedia
// (QAudioSink), converting them when the device does not take 16-bit mono at
// their rate. A machine without a sound device, or a device that fails,
// plays nothing and says nothing.
//
// Programs that only render files need none, and do not load Qt Multimedia
// for it: this class is the only user of it in the speech code.
class AudioSinkOutput final : public PcmOutput {
public:
    AudioSinkOutput();
    ~AudioSinkOutput() override;
    void play(const PcmAudio& audio) override;
    void stop() override;

    // Whether samples are being played now.
    bool isPlaying() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
