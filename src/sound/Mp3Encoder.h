#pragma once

#include "sound/SpeechServer.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The MP3 formats speech is rendered in: constant bit rate, mono, with no
// Xing/Info frame, so that files can be joined frame to frame. A format's
// name is what Mp3ShortInfo reports for a file rendered in it.
struct Mp3Format {
    int bitRateKbps;
    int sampleRate; // Hz
    QString name;   // "32kBPS, 16kHz, Mono"
};

const QList<Mp3Format>& Mp3Formats();
// Format 2, "32kBPS, 16kHz, Mono": the pause files are made in it and the
// walkman export times its lyrics at 32 kbit/s.
inline constexpr int DefaultMp3Format = 2;

// The 128-byte ID3v1 tag that ends every rendered file: "TAG" and the title
// (what was said) in GBK, cut to the 30 bytes it has without splitting a
// character; a character GBK lacks becomes "?".
QByteArray Id3v1Tag(const QString& title);

// Encodes audio (resampled to the format's rate) into MPEG frames followed
// by Id3v1Tag(title). Throws SpeechError for a format index outside the list.
// Thread-safe: every call has its own encoder.
QByteArray EncodeMp3(const PcmAudio& audio, int formatIndex, const QString& title);

// Silence of ms milliseconds, to within half a frame (two frames at least),
// without a tag unless asked for: the pause files are joined whole.
QByteArray EncodeSilenceMp3(int ms, int formatIndex, bool withTag = false);

// Writes data to path all at once: a write that fails leaves no file and no
// part of one (an existing file is kept). Throws SpeechError naming the path
// and the reason.
void WriteMp3File(const QString& path, const QByteArray& data);
