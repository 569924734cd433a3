#pragma once
// A mono 16-bit PCM WAV file of a sine tone at half scale, for the programs that play
// a known sound to the null sink so that a recording can find it.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace kstest {

inline void PutLe16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

inline void PutLe32(std::vector<uint8_t>& out, uint32_t v)
{
    PutLe16(out, static_cast<uint16_t>(v));
    PutLe16(out, static_cast<uint16_t>(v >> 16));
}

inline bool WriteToneWav(const std::string& path, double dFrequency, uint32_t nRate, double dSeconds)
{
    const uint32_t nFrames = static_cast<uint32_t>(nRate * dSeconds);
    std::vector<uint8_t> wav = {'R', 'I', 'F', 'F'};
    PutLe32(wav, 36 + nFrames * 2);
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe32(wav, 16);
    PutLe16(wav, 1);          // PCM
    PutLe16(wav, 1);          // mono
    PutLe32(wav, nRate);
    PutLe32(wav, nRate * 2);  // bytes a second
    PutLe16(wav, 2);          // block alignment
    PutLe16(wav, 16);         // bits
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    PutLe32(wav, nFrames * 2);
    for (uint32_t i = 0; i < nFrames; ++i)
        PutLe16(wav, static_cast<uint16_t>(static_cast<int16_t>(
                         0.5 * 32767 * std::sin(2 * 3.14159265358979 * dFrequency * i / nRate))));
    FILE* fp = std::fopen(path.c_str(), "wb");
    if (!fp) return false;
    const bool bOk = std::fwrite(wav.data(), 1, wav.size(), fp) == wav.size();
    return std::fclose(fp) == 0 && bOk;
}

}  // namespace kstest
