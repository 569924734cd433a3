// Fuzz driver of the WAV reader: every input goes through DS_ReadWave, which needs no
// sound device. When a DirectSound device can be opened (the PulseAudio null sink of
// the test environment), every accepted input is also made into a static buffer, as
// the sound-effect table would load it. An accepted file whose data does not agree
// with its format counts as a crash. Real files as seeds: the WAV files of Debian's
// alsa-utils,
//   scripts/fuzz.sh wav 100000 2000 /usr/share/sounds/alsa
#include "library/sound/SoundEffects.h"

#include <dsound.h>

#include <cstdlib>
#include <cstring>

#include "tools/fuzz/FuzzHarness.h"

const char* const g_szFuzzKind = "wav";

namespace {

const DWORD BROKEN_INVARIANT = 0xE0574156;  // raised when an accepted file is inconsistent

void Put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, static_cast<uint16_t>(v));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

void PutChunk(std::vector<uint8_t>& out, const char* szId, const std::vector<uint8_t>& body)
{
    out.insert(out.end(), szId, szId + 4);
    Put32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() & 1) out.push_back(0);
}

std::vector<uint8_t> FormatBody(uint16_t nChannels, uint32_t nRate, uint16_t nBits, bool bWithSize)
{
    std::vector<uint8_t> body;
    uint16_t nBlockAlign = static_cast<uint16_t>(nChannels * nBits / 8);
    Put16(body, WAVE_FORMAT_PCM);
    Put16(body, nChannels);
    Put32(body, nRate);
    Put32(body, nRate * nBlockAlign);
    Put16(body, nBlockAlign);
    Put16(body, nBits);
    if (bWithSize) Put16(body, 0);
    return body;
}

// A RIFF WAVE file of the given chunks, the format first unless bDataFirst.
std::vector<uint8_t> Wave(uint16_t nChannels, uint32_t nRate, uint16_t nBits, size_t nFrames, bool bExtraChunks,
                          bool bDataFirst)
{
    std::vector<uint8_t> samples(nFrames * nChannels * (nBits / 8));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<uint8_t>(i * 37);
    std::vector<uint8_t> body = {'W', 'A', 'V', 'E'};
    if (bExtraChunks) PutChunk(body, "LIST", {'I', 'N', 'F', 'O', 'a'});
    if (bDataFirst) PutChunk(body, "data", samples);
    PutChunk(body, "fmt ", FormatBody(nChannels, nRate, nBits, bExtraChunks));
    if (bExtraChunks) PutChunk(body, "fact", {1, 2, 3, 4});
    if (!bDataFirst) PutChunk(body, "data", samples);
    if (bExtraChunks) PutChunk(body, "id3 ", {'I', 'D', '3'});
    std::vector<uint8_t> file = {'R', 'I', 'F', 'F'};
    Put32(file, static_cast<uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

HWND g_hWnd = nullptr;

// The device is released before the process ends, as the programs do at shut-down:
// Wine's sound driver can fault when a process exits with the device still open.
void ReleaseDevice()
{
    DS_Release();
    if (g_hWnd) DestroyWindow(g_hWnd);
    g_hWnd = nullptr;
}

// Opens the device once, on first use; false when the machine has none.
bool DeviceReady()
{
    static int s_nState = 0;  // 0 not tried, 1 ready, 2 none
    if (s_nState == 0) {
        g_hWnd = CreateWindowExA(0, "STATIC", "fuzz", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        s_nState = DS_Init(g_hWnd, 22050, 8, 1) ? 1 : 2;
        atexit(ReleaseDevice);
    }
    return s_nState == 1;
}

void Check(bool bHolds)
{
    if (!bHolds) RaiseException(BROKEN_INVARIANT, EXCEPTION_NONCONTINUABLE, 0, nullptr);
}

}  // namespace

void FuzzSeeds(std::vector<std::vector<uint8_t>>& seeds)
{
    seeds.push_back(Wave(1, 22050, 8, 64, false, false));
    seeds.push_back(Wave(2, 44100, 16, 48, true, false));
    seeds.push_back(Wave(1, 48000, 24, 40, false, true));
    seeds.push_back(Wave(2, 96000, 32, 32, true, true));
    seeds.push_back(Wave(1, 1000, 16, 3, true, false));
    seeds.push_back(Wave(2, 192000, 8, 7, false, false));
}

bool FuzzLoad(const char* szPath)
{
    WaveData wave;
    if (!DS_ReadWave(szPath, wave)) {
        Check(wave.m_lpData == nullptr && wave.m_nSize == 0);
        return false;
    }
    const WAVEFORMATEX& f = wave.m_Format;
    Check(f.wFormatTag == WAVE_FORMAT_PCM && (f.nChannels == 1 || f.nChannels == 2));
    Check(f.wBitsPerSample == 8 || f.wBitsPerSample == 16 || f.wBitsPerSample == 24 || f.wBitsPerSample == 32);
    Check(f.nBlockAlign == f.nChannels * f.wBitsPerSample / 8 && f.nAvgBytesPerSec == f.nSamplesPerSec * f.nBlockAlign);
    Check(f.nSamplesPerSec >= 1000 && f.nSamplesPerSec <= 192000 && f.cbSize == 0);
    Check(wave.m_lpData != nullptr && wave.m_nSize > 0 && wave.m_nSize % f.nBlockAlign == 0);
    volatile uint8_t cSum = 0;
    for (uint32_t i = 0; i < wave.m_nSize; i += 4096) cSum ^= wave.m_lpData[i];
    cSum ^= wave.m_lpData[wave.m_nSize - 1];
    DS_FreeWave(wave);
    if (DeviceReady()) {
        IDirectSoundBuffer* lpBuffer = nullptr;
        if (DS_LoadWave(&lpBuffer, szPath) && lpBuffer) lpBuffer->Release();
    }
    return true;
}
