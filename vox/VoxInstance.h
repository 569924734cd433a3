#pragma once
// VoxInstance: one player object of Vox.dll. The file is decoded (OggStream) on a
// worker thread of the player and streamed to the wave output, started again from
// its beginning as often as the loop count asks. A stream that fails while it plays
// ends the track; OggStream has reported it.
#include <windows.h>

#include <cstdint>
#include "vox/OggStream.h"
#include "vox/Vox.h"
#include "vox/WaveOutDevice.h"

class VoxInstance : public VoxObject {
public:
    VoxInstance();
    ~VoxInstance();
    VoxInstance(const VoxInstance&) = delete;
    VoxInstance& operator=(const VoxInstance&) = delete;

    int32_t Open(const char* szPath);
    int32_t Play();
    int32_t Stop();
    int32_t Close();
    int32_t SetLoop(int32_t nCount);
    int32_t IsPlaying() const { return m_bPlaying != 0; }
    int32_t SetVolume(int32_t nPercent);
    int32_t PlayedFrames() const { return m_nPlayedFrames; }
    int32_t LoopsDone() const { return m_nLoopsDone; }
    // Decodes the open file once to its end without the device (then rewinds it):
    // the frames decoded, or -1 when the stream failed or no file is open.
    int32_t DecodeAll();

private:
    static DWORD WINAPI ThreadMain(LPVOID lpParam);
    void Run();
    uint32_t Decode(int16_t* lpOut, uint32_t nFrames);
    void Rewind();
    void ApplyVolume(int16_t* lpSamples, uint32_t nCount) const;
    void JoinThread();

    OggStream m_Stream;
    WaveOutDevice m_Device;
    HANDLE m_hThread;
    HANDLE m_hStop;
    int32_t m_nLoop;
    int32_t m_nLoopsLeft;  // the worker's count while it plays
    bool m_bAtEnd;         // the file was played to its end
    volatile LONG m_bPlaying;
    volatile LONG m_nVolume;
    volatile LONG m_nPlayedFrames;
    volatile LONG m_nLoopsDone;
};
