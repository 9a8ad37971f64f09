#pragma once

class IniFile;

// The [Video] keys of "Quorvel.ini": the sound choices of the video page.
struct VideoKeys {
    int index = 0;        // Video_Grp: 0 录音控制, 1 音量控制
    int FormatWav = -1;   // item of FormatWav (format item + 1), -1 none
    int AudioInput = -1;  // item of AudioInput, -1 none
    int AudioVolume = 95; // 0 ... 100
    bool operator==(const VideoKeys&) const = default;
};

VideoKeys ReadVideoKeys(const IniFile& ini);
bool WriteVideoKeys(IniFile& ini, const VideoKeys& keys);
