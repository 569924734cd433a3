#pragma once
// OggStream: one Ogg Vorbis file decoded by the reference decoder (vorbisfile) to
// 16-bit PCM. The file is read as a plain stream from its beginning: starting again
// opens it again, so the decoder never seeks in data it has not checked. Every
// refusal and every failure is one line of the report (VoxReport).
#include <cstdint>
#include <cstdio>

#include <windows.h>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

class OggStream {
public:
    OggStream();
    ~OggStream();
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    // Opens the file (closing the current one) and reads its headers. False when the
    // file is missing, is no Ogg Vorbis stream, or has a sample rate outside
    // VOX_MIN_RATE..VOX_MAX_RATE or a channel count other than 1 or 2. A file that
    // does not begin as an Ogg stream at all is refused without a report line: the
    // music manager tries such a file as MIDI next.
    bool Open(const char* szPath);
    void Close();
    // Opens the same file again at its beginning. False (after a report line) when it
    // can no longer be opened; the stream is then closed.
    bool Rewind();

    // Decodes up to nFrames frames, interleaved, into lpOut. Fewer frames only at the
    // end of the stream or when it fails; after a failure (reported once, Failed())
    // it gives no more frames until Rewind.
    uint32_t Read(int16_t* lpOut, uint32_t nFrames);

    bool IsOpen() const { return m_bOpen; }
    bool Failed() const { return m_bFailed; }
    uint32_t Rate() const { return m_nRate; }
    uint32_t Channels() const { return m_nChannels; }

private:
    bool OpenDecoder(bool bReportNotOgg);
    void Fail(const char* szWhat, long nCode);

    char m_szPath[MAX_PATH];
    FILE* m_fp;
    OggVorbis_File m_File;
    bool m_bOpen;
    bool m_bFailed;
    uint32_t m_nRate;
    uint32_t m_nChannels;
};
