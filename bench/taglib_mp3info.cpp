// The yardstick of scripts/bench-mp3info.sh: TagLib reading each MP3 file's
// audio properties in its fast mode, printing the facts quorvel-cli mp3info
// prints (path, valid, ms, kbit/s, Hz, channel mode, VBR), one line a file.
#include <taglib/mpegfile.h>
#include <taglib/mpegproperties.h>
#include <taglib/xingheader.h>

#include <cstdio>

namespace {

const char* channelModeText(TagLib::MPEG::Header::ChannelMode mode) {
    switch (mode) {
    case TagLib::MPEG::Header::Stereo:
        return "Stereo";
    case TagLib::MPEG::Header::JointStereo:
        return "Joint Stereo";
    case TagLib::MPEG::Header::DualChannel:
        return "Dual Channel";
    case TagLib::MPEG::Header::SingleChannel:
        return "Mono";
    }
    return "Unknown";
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: bench-taglib-mp3info FILE...\n", stderr);
        return 2;
    }
    bool allValid = true;
    for (int i = 1; i < argc; ++i) {
        const TagLib::MPEG::File file(argv[i], true, TagLib::AudioProperties::Fast);
        const TagLib::MPEG::Properties* p = file.isValid() ? file.audioProperties() : nullptr;
        const bool valid = p && p->lengthInMilliseconds() > 0;
        allValid = allValid && valid;
        std::printf("%s\t%d\t%d\t%d\t%d\t%s\t%d\n", argv[i], valid ? 1 : 0,
                    p ? p->lengthInMilliseconds() : 0, p ? p->bitrate() : 0,
                    p ? p->sampleRate() : 0, valid ? channelModeText(p->channelMode()) : "Unknown",
                    p && p->xingHeader() ? 1 : 0);
    }
    return allValid ? 0 : 1;
}
