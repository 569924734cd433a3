#pragma once
// Test media built in code: PCM WAV files and standard MIDI files.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace kstest {

inline std::vector<uint8_t> BigEndian32(uint32_t v)
{
    return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
}

// A RIFF WAVE file with a 16-byte "fmt " chunk and the samples as its "data".
inline std::vector<uint8_t> MakeWav(uint16_t wFormatTag, uint16_t nChannels, uint32_t nRate, uint16_t nBits,
                                    const std::vector<uint8_t>& samples)
{
    uint16_t nBlockAlign = static_cast<uint16_t>(nChannels * nBits / 8);
    ByteBuilder b;
    b.Raw("RIFF", 4).I32(static_cast<int32_t>(4 + 8 + 16 + 8 + samples.size())).Raw("WAVE", 4);
    b.Raw("fmt ", 4).I32(16).I16(static_cast<int16_t>(wFormatTag)).I16(static_cast<int16_t>(nChannels));
    b.I32(static_cast<int32_t>(nRate)).I32(static_cast<int32_t>(nRate * nBlockAlign));
    b.I16(static_cast<int16_t>(nBlockAlign)).I16(static_cast<int16_t>(nBits));
    b.Raw("data", 4).I32(static_cast<int32_t>(samples.size())).Append(samples);
    return b.Data();
}

// The fields of a "fmt " chunk, free to contradict each other.
struct WavFormat {
    uint16_t wFormatTag;
    uint16_t nChannels;
    uint32_t nRate;
    uint32_t nByteRate;
    uint16_t nBlockAlign;
    uint16_t nBits;
};

// A consistent PCM format.
inline WavFormat PcmFormat(uint16_t nChannels, uint32_t nRate, uint16_t nBits)
{
    uint16_t nBlockAlign = static_cast<uint16_t>(nChannels * nBits / 8);
    return WavFormat{1, nChannels, nRate, nRate * nBlockAlign, nBlockAlign, nBits};
}

// The 16-byte body of a "fmt " chunk.
inline std::vector<uint8_t> FmtBody(const WavFormat& f)
{
    ByteBuilder b;
    b.I16(static_cast<int16_t>(f.wFormatTag)).I16(static_cast<int16_t>(f.nChannels));
    b.I32(static_cast<int32_t>(f.nRate)).I32(static_cast<int32_t>(f.nByteRate));
    b.I16(static_cast<int16_t>(f.nBlockAlign)).I16(static_cast<int16_t>(f.nBits));
    return b.Data();
}

// One chunk of a RIFF file: its id, its body and the size its header states (the
// body's own size unless given).
struct RiffChunk {
    std::string id;
    std::vector<uint8_t> body;
    int64_t nStatedSize = -1;
};

// A RIFF WAVE file of the chunks in order, each body of odd size followed by a pad
// byte. The RIFF size counts what follows it unless nRiffSize is given.
inline std::vector<uint8_t> MakeRiff(const std::vector<RiffChunk>& chunks, int64_t nRiffSize = -1)
{
    ByteBuilder body;
    for (const RiffChunk& c : chunks) {
        uint32_t nSize = c.nStatedSize >= 0 ? static_cast<uint32_t>(c.nStatedSize) : static_cast<uint32_t>(c.body.size());
        body.Raw(c.id.data(), 4).I32(static_cast<int32_t>(nSize)).Append(c.body);
        if (c.body.size() & 1) body.I8(0);
    }
    ByteBuilder b;
    uint32_t nSize = nRiffSize >= 0 ? static_cast<uint32_t>(nRiffSize) : static_cast<uint32_t>(4 + body.Size());
    b.Raw("RIFF", 4).I32(static_cast<int32_t>(nSize)).Raw("WAVE", 4).Append(body.Data());
    return b.Data();
}

// n bytes of 8-bit silence.
inline std::vector<uint8_t> Silence8(size_t n)
{
    return std::vector<uint8_t>(n, 0x80);
}

// A sine tone as 16-bit mono samples.
inline std::vector<uint8_t> Tone16(double dFrequency, uint32_t nRate, double dSeconds, double dAmplitude)
{
    size_t n = static_cast<size_t>(nRate * dSeconds);
    std::vector<uint8_t> out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        int16_t s = static_cast<int16_t>(dAmplitude * 32767.0 * std::sin(2.0 * 3.14159265358979 * dFrequency * i / nRate));
        out.push_back(static_cast<uint8_t>(s & 0xFF));
        out.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
    }
    return out;
}

// A standard MIDI file: the header, then one "MTrk" chunk per track of raw bytes.
inline std::vector<uint8_t> MakeMidi(uint16_t nFormat, uint16_t nDivision, const std::vector<std::vector<uint8_t>>& tracks)
{
    ByteBuilder b;
    b.Raw("MThd", 4).Bytes({0, 0, 0, 6});
    b.Bytes({uint8_t(nFormat >> 8), uint8_t(nFormat), uint8_t(tracks.size() >> 8), uint8_t(tracks.size()),
             uint8_t(nDivision >> 8), uint8_t(nDivision)});
    for (const std::vector<uint8_t>& track : tracks) {
        b.Raw("MTrk", 4).Append(BigEndian32(static_cast<uint32_t>(track.size()))).Append(track);
    }
    return b.Data();
}

// The image header the reader writes before its merged events.
inline std::vector<uint8_t> MidiImageHeader(uint16_t nDivision, uint32_t nTrackLength)
{
    ByteBuilder b;
    b.Raw("MThd", 4).Bytes({0, 0, 0, 6, 0, 0, 0, 1, uint8_t(nDivision >> 8), uint8_t(nDivision)});
    b.Raw("MTrk", 4).Append(BigEndian32(nTrackLength));
    return b.Data();
}

}  // namespace kstest
