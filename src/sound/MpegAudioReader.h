#pragma once

#include <QString>
#include <QtGlobal>

class QIODevice;

// What the program knows of an MPEG audio (MP3) file: the tags around the
// audio (ID3v2 at the start, ID3v1 and Lyrics3 at the end), the first frame's
// header, a Xing or VBRI header in that frame, and from them the bit rate,
// sample rate and playing time.
//
// The reader looks at the tag areas and at blocks of 3458 bytes (twice the
// longest possible frame) from the end of the ID3v2 tag on, until it finds a
// frame whose successor starts with a valid header too. It never loads the
// whole of a longer file, and every look into a block is bounds-checked, so a
// damaged or hostile file can only make it find nothing.
//
// Auto-play and the exports read one file per word, so reading a file costs
// as few system calls as it can: one read of its head (which holds a whole
// recording of a few seconds), and for a longer file its size and one read of
// the tail.
class MpegAudioReader {
public:
    MpegAudioReader() { Reset(); }

    // How much of a file is read at once from its start. Most recordings (a
    // word or a sentence: 8 s at 32 kbit/s, 2 s at 128) are wholly in it, and
    // a longer file has its tags and first frames there. Copying a few
    // kilobytes more costs less than the two calls (the size and the tail)
    // it saves.
    static constexpr qint64 kFileHeadSize = 32768;

    // Reads the file; true when a frame was found (Found()). A file that
    // cannot be opened (missing, a folder, not a regular file) gives false
    // without a read error, and Opened() tells it from a file that opened.
    bool ReadFromFile(const QString& path);
    // The same on a device opened for reading with random access (a QFile,
    // a QBuffer). The device's position is left anywhere.
    bool ReadFromDevice(QIODevice& device);
    // Version index 1, layer index 0, channel mode index 4, all else zero.
    void Reset();

    bool Found() const { return m_found; }
    // The last read got at the data: the file was there and opened, whether
    // or not it holds MPEG audio.
    bool Opened() const { return m_opened; }
    // An opened file failed to read or seek: an unexpected failure that the
    // callers report, as opposed to a file that simply is not MPEG audio.
    bool ReadFailed() const { return m_readFailed; }
    qint64 FileLength() const { return m_fileLength; }

    // Header bits of the first frame.
    int VersionIndex() const { return m_versionIndex; }         // 0 2.5, 1 ?, 2 MPEG 2, 3 MPEG 1
    int LayerIndex() const { return m_layerIndex; }             // 0 ?, 1 III, 2 II, 3 I
    int ChannelModeIndex() const { return m_channelModeIndex; } // 0..3, 4 when nothing found
    int BitRateIndex() const { return m_bitRateIndex; }
    int SampleRateIndex() const { return m_sampleRateIndex; }
    int PaddingBit() const { return m_paddingBit; }
    QString VersionText() const;
    QString LayerText() const;
    QString ChannelModeText() const;

    qint64 FramePosition() const { return m_framePosition; }
    qint64 AudioStart() const { return m_audioStart; }
    qint64 AudioEnd() const { return m_audioEnd; }

    // Xing or VBRI header in the first frame, with its frame and byte counts.
    bool Vbr() const { return m_vbr; }
    quint32 Frames() const { return m_frames; }
    quint32 Bytes() const { return m_bytes; }

    // kbit/s: from the Xing or VBRI counts, else from the first frame's header
    // (the second's when the first is a CBR stream's "Info" frame).
    int BitRate() const { return m_bitRate; }
    int SampleRate() const { return m_sampleRate; } // Hz
    double DurationMs() const { return m_durationMs; }
    // Found, BitRate within 8 ... 448 and DurationMs at least 0.1.
    bool Valid() const { return m_valid; }

    // The tags seen around the audio.
    qint64 Id3v2Size() const { return m_id3v2Size; } // whole tag, header included
    bool HasId3v1() const { return m_hasId3v1; }
    int Lyrics3Version() const { return m_lyrics3Version; } // 0 none, 1 or 2
    qint64 Lyrics3Size() const { return m_lyrics3Size; }

    // Length in bytes of the frame whose four header bytes are given, or 0
    // when they are not a valid header. Exposed for tests and tools.
    static int FrameLength(const unsigned char* header);
    static bool IsValidHeader(const unsigned char* header);

    // Where the bytes come from: a file read directly, or a device.
    class Source;

private:
    bool readFrom(Source& source);
    bool readTags(Source& source);
    bool findFirstFrame(Source& source);
    void readVbrHeader(const unsigned char* block, qint64 blockLength, qint64 p);
    void computeResults();
    bool readAt(Source& source, qint64 offset, char* data, qint64 size, qint64* got);

    bool m_found;
    bool m_opened;
    bool m_readFailed;
    qint64 m_fileLength;
    int m_versionIndex;
    int m_layerIndex;
    int m_channelModeIndex;
    int m_bitRateIndex;
    int m_sampleRateIndex;
    int m_paddingBit;
    int m_nextBitRateIndex; // of the frame after the first
    bool m_infoFrame;       // the first frame holds an "Info" header
    qint64 m_framePosition;
    qint64 m_audioStart;
    qint64 m_audioEnd;
    bool m_vbr;
    quint32 m_frames;
    quint32 m_bytes;
    int m_bitRate;
    int m_sampleRate;
    double m_durationMs;
    bool m_valid;
    qint64 m_id3v2Size;
    bool m_hasId3v1;
    int m_lyrics3Version;
    qint64 m_lyrics3Size;
};
