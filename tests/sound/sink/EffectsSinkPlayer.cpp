// Plays WAV files as sound effects through DirectSound so that a recording of the
// sound device can show that they came out.
//   effects_sink_player tones: four tones, one after the other, as PCM of 8 bits
//     (440 Hz), 16 bits (550 Hz), 24 bits (770 Hz) and 32 bits (990 Hz);
//   effects_sink_player files <folder>: every *.wav of the folder, one after the other.
// Every file must load and its buffer must play to its end. Exit code 0 when all did.
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "library/core/MessageBox.h"
#include "library/sound/SoundEffects.h"

#include <dsound.h>

namespace {
int PrintBox(const char* szText, const char*, UINT)
{
    fprintf(stderr, "box: %s\n", szText);
    return IDOK;
}

void PutLE(std::vector<uint8_t>& out, uint32_t v, int nBytes)
{
    for (int i = 0; i < nBytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A stereo sine tone at half of full scale as PCM of nBits.
bool WriteTone(const std::string& path, int nBits, double dFrequency, uint32_t nRate, double dSeconds)
{
    uint32_t nFrames = static_cast<uint32_t>(nRate * dSeconds);
    int nBytes = nBits / 8;
    std::vector<uint8_t> samples;
    for (uint32_t i = 0; i < nFrames; ++i) {
        double d = 0.5 * std::sin(2 * 3.14159265358979 * dFrequency * i / nRate);
        uint32_t v;
        if (nBits == 8) {
            v = static_cast<uint32_t>(128 + std::lround(d * 127));
        } else {
            double dScale = std::ldexp(1.0, nBits - 1) - 1;
            v = static_cast<uint32_t>(static_cast<int32_t>(std::lround(d * dScale)));
        }
        PutLE(samples, v, nBytes);
        PutLE(samples, v, nBytes);
    }
    std::vector<uint8_t> wav = {'R', 'I', 'F', 'F'};
    PutLE(wav, static_cast<uint32_t>(36 + samples.size()), 4);
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLE(wav, 16, 4);
    PutLE(wav, 1, 2);
    PutLE(wav, 2, 2);
    PutLE(wav, nRate, 4);
    PutLE(wav, nRate * 2 * nBytes, 4);
    PutLE(wav, 2 * nBytes, 2);
    PutLE(wav, nBits, 2);
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    PutLE(wav, static_cast<uint32_t>(samples.size()), 4);
    wav.insert(wav.end(), samples.begin(), samples.end());
    FILE* fp = fopen(path.c_str(), "wb");
    if (!fp) return false;
    bool bOk = fwrite(wav.data(), 1, wav.size(), fp) == wav.size();
    return fclose(fp) == 0 && bOk;
}

// Loads one file as an effect and plays it to its end (or for at most 5 s).
bool PlayToEnd(const std::string& path)
{
    SoundEntry entry = {};
    if (!DS_CreateEntry(entry, path.c_str(), 1, 0) || entry.m_nCount != 1) {
        fprintf(stderr, "effects_sink_player: %s did not load\n", path.c_str());
        DS_ReleaseEntry(entry);
        return false;
    }
    IDirectSoundBuffer* lpBuffer = DS_GetBuffer(entry, 0);
    DSBCAPS caps = {};
    caps.dwSize = sizeof caps;
    lpBuffer->GetCaps(&caps);
    DS_Play(entry, 0);
    DWORD dwStart = GetTickCount(), dwStatus = DSBSTATUS_PLAYING, dwFurthest = 0;
    while ((dwStatus & DSBSTATUS_PLAYING) && GetTickCount() - dwStart < 5000) {
        Sleep(20);
        DWORD dwPlay = 0, dwWrite = 0;
        lpBuffer->GetCurrentPosition(&dwPlay, &dwWrite);
        if (dwPlay > dwFurthest) dwFurthest = dwPlay;
        lpBuffer->GetStatus(&dwStatus);
    }
    DWORD dwMs = GetTickCount() - dwStart;
    bool bEnded = !(dwStatus & DSBSTATUS_PLAYING);
    printf("effects_sink_player: %s %lu bytes, played %lu ms, furthest position %lu, %s\n", path.c_str(),
           static_cast<unsigned long>(caps.dwBufferBytes), static_cast<unsigned long>(dwMs),
           static_cast<unsigned long>(dwFurthest), bEnded ? "ended" : "STILL PLAYING");
    DS_ReleaseEntry(entry);
    return bEnded && dwFurthest > caps.dwBufferBytes / 2;
}

std::vector<std::string> WavFiles(const std::string& folder)
{
    std::vector<std::string> files;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "\\*.wav").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return files;
    do {
        files.push_back(folder + "\\" + fd.cFileName);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    return files;
}

int Fail(const char* szWhat)
{
    fprintf(stderr, "effects_sink_player: %s\n", szWhat);
    return 1;
}
}  // namespace

int main(int argc, char** argv)
{
    SetMessageBoxHandler(PrintBox);
    if (argc < 2) return Fail("usage: effects_sink_player tones | files <folder>");
    std::string mode = argv[1];
    std::vector<std::string> files;
    char szTemp[MAX_PATH];
    GetTempPathA(MAX_PATH, szTemp);
    if (mode == "tones") {
        struct Tone {
            int bits;
            double frequency;
            uint32_t rate;
        } tones[] = {{8, 440, 22050}, {16, 550, 44100}, {24, 770, 48000}, {32, 990, 96000}};
        for (const Tone& t : tones) {
            std::string path = std::string(szTemp) + "ks_sink_tone" + std::to_string(t.bits) + ".wav";
            if (!WriteTone(path, t.bits, t.frequency, t.rate, 0.6)) return Fail("cannot write a tone");
            files.push_back(path);
        }
    } else if (mode == "files" && argc > 2) {
        files = WavFiles(argv[2]);
        if (files.empty()) return Fail("no WAV files in the folder");
    } else {
        return Fail("unknown mode");
    }
    HWND hWnd = CreateWindowExA(0, "STATIC", "sink", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    if (!DS_Init(hWnd, 22050, 8, 1)) return Fail("DS_Init failed");
    // The device's stream to the sound server takes a moment to start: a silent
    // effect first, so that the first file is heard whole.
    std::string warmUp = std::string(szTemp) + "ks_sink_silence.wav";
    if (!WriteTone(warmUp, 16, 0.0, 22050, 1.5) || !PlayToEnd(warmUp)) return Fail("the silent effect did not play");
    DeleteFileA(warmUp.c_str());
    int nFailed = 0;
    for (const std::string& path : files) nFailed += PlayToEnd(path) ? 0 : 1;
    DS_Release();
    DestroyWindow(hWnd);
    if (mode == "tones") {
        for (const std::string& path : files) DeleteFileA(path.c_str());
    }
    return nFailed == 0 ? 0 : Fail("a file did not play");
}
