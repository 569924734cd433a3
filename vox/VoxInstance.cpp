#include "vox/VoxInstance.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace {
VoxInstance* Self(VoxObject* lpVox)
{
    return static_cast<VoxInstance*>(lpVox);
}

int32_t __stdcall VoxOpen(VoxObject* lpVox, const char* szPath) { return Self(lpVox)->Open(szPath); }
int32_t __stdcall VoxPlay(VoxObject* lpVox) { return Self(lpVox)->Play(); }
int32_t __stdcall VoxStop(VoxObject* lpVox) { return Self(lpVox)->Stop(); }
int32_t __stdcall VoxClose(VoxObject* lpVox) { return Self(lpVox)->Close(); }
int32_t __stdcall VoxSetLoop(VoxObject* lpVox, int32_t nCount) { return Self(lpVox)->SetLoop(nCount); }
int32_t __stdcall VoxIsPlaying(VoxObject* lpVox) { return Self(lpVox)->IsPlaying(); }
int32_t __stdcall VoxSetVolume(VoxObject* lpVox, int32_t nPercent) { return Self(lpVox)->SetVolume(nPercent); }
int32_t __stdcall VoxPlayedFrames(VoxObject* lpVox) { return Self(lpVox)->PlayedFrames(); }
int32_t __stdcall VoxLoopsDone(VoxObject* lpVox) { return Self(lpVox)->LoopsDone(); }
void __stdcall VoxDestroy(VoxObject* lpVox) { delete Self(lpVox); }

const VoxVtbl VOX_TABLE = {VoxOpen,      VoxPlay,         VoxStop,         VoxClose,     VoxSetLoop,
                           VoxIsPlaying, VoxSetVolume,    VoxPlayedFrames, VoxLoopsDone, VoxDestroy};
}  // namespace

VoxInstance::VoxInstance()
    : m_fp(nullptr),
      m_lpDecoder(nullptr),
      m_nRate(0),
      m_nChannels(0),
      m_hThread(nullptr),
      m_hStop(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      m_nLoop(0),
      m_nLoopsLeft(0),
      m_bAtEnd(false),
      m_bPlaying(0),
      m_nVolume(100),
      m_nPlayedFrames(0),
      m_nLoopsDone(0)
{
    lpVtbl = &VOX_TABLE;
}

VoxInstance::~VoxInstance()
{
    Close();
    m_Device.Close();
    if (m_hStop) CloseHandle(m_hStop);
}

int32_t VoxInstance::Open(const char* szPath)
{
    Close();
    if (!szPath) return 0;
    m_fp = fopen(szPath, "rb");
    if (!m_fp) return 0;
    int nError = 0;
    m_lpDecoder = stb_vorbis_open_file(m_fp, 0, &nError, nullptr);
    stb_vorbis_info info = {};
    if (m_lpDecoder) info = stb_vorbis_get_info(m_lpDecoder);
    if (!m_lpDecoder || info.channels <= 0 || info.sample_rate == 0) {
        Close();
        return 0;
    }
    m_nRate = info.sample_rate;
    m_nChannels = info.channels >= 2 ? 2 : 1;
    m_bAtEnd = false;
    return 1;
}

int32_t VoxInstance::Play()
{
    if (!m_lpDecoder || !m_hStop) return 0;
    if (m_hThread) {
        if (m_bPlaying) return 1;
        JoinThread();  // the worker has finished the file and is on its way out
    }
    if (m_bAtEnd) {
        stb_vorbis_seek_start(m_lpDecoder);
        m_bAtEnd = false;
    }
    if (!m_Device.Ensure(m_nRate, m_nChannels)) return 0;
    m_nLoopsLeft = m_nLoop;
    m_nPlayedFrames = 0;
    m_nLoopsDone = 0;
    ResetEvent(m_hStop);
    m_bPlaying = 1;
    m_hThread = CreateThread(nullptr, 0, ThreadMain, this, 0, nullptr);
    if (!m_hThread) m_bPlaying = 0;
    return m_hThread ? 1 : 0;
}

int32_t VoxInstance::Stop()
{
    JoinThread();
    if (m_lpDecoder) stb_vorbis_seek_start(m_lpDecoder);
    m_bAtEnd = false;
    return 1;
}

int32_t VoxInstance::Close()
{
    Stop();
    if (m_lpDecoder) stb_vorbis_close(m_lpDecoder);
    m_lpDecoder = nullptr;
    if (m_fp) fclose(m_fp);
    m_fp = nullptr;
    return 1;
}

int32_t VoxInstance::SetLoop(int32_t nCount)
{
    m_nLoop = nCount < 0 ? 0 : nCount;
    return 1;
}

int32_t VoxInstance::SetVolume(int32_t nPercent)
{
    if (nPercent < 0) nPercent = 0;
    if (nPercent > 100) nPercent = 100;
    InterlockedExchange(&m_nVolume, nPercent);
    return nPercent;
}

// Tells the worker to stop (it resets the output) and waits for it.
void VoxInstance::JoinThread()
{
    if (!m_hThread) return;
    SetEvent(m_hStop);
    WaitForSingleObject(m_hThread, INFINITE);
    CloseHandle(m_hThread);
    m_hThread = nullptr;
    m_bPlaying = 0;
}

DWORD WINAPI VoxInstance::ThreadMain(LPVOID lpParam)
{
    static_cast<VoxInstance*>(lpParam)->Run();
    return 0;
}

// Keeps every buffer of the device filled until the file (with its loops) ends or
// the player is told to stop.
void VoxInstance::Run()
{
    uint32_t nQueued[WaveOutDevice::BUFFER_COUNT] = {};
    bool bEnded = false;
    HANDLE hWaits[2] = {m_hStop, m_Device.DoneEvent()};
    for (;;) {
        bool bAnyQueued = false;
        for (int i = 0; i < WaveOutDevice::BUFFER_COUNT; ++i) {
            if (nQueued[i] && m_Device.IsQueued(i)) {
                bAnyQueued = true;
                continue;
            }
            if (nQueued[i]) InterlockedExchangeAdd(&m_nPlayedFrames, static_cast<LONG>(nQueued[i]));
            nQueued[i] = 0;
            if (bEnded) continue;
            uint32_t nFrames = Decode(m_Device.Samples(i), WaveOutDevice::BUFFER_FRAMES);
            if (nFrames == 0 || !m_Device.Write(i, nFrames)) {
                bEnded = true;
                continue;
            }
            nQueued[i] = nFrames;
            bAnyQueued = true;
        }
        if (bEnded && !bAnyQueued) {
            m_bAtEnd = true;
            break;
        }
        if (WaitForMultipleObjects(2, hWaits, FALSE, 200) == WAIT_OBJECT_0) {
            m_Device.Reset();
            break;
        }
    }
    m_bPlaying = 0;
}

// Decodes up to nFrames frames; at the end of the file starts it again while loops
// are left. A file that gives no frames at all ends at once even when looping.
uint32_t VoxInstance::Decode(int16_t* lpOut, uint32_t nFrames)
{
    uint32_t nGot = 0;
    bool bJustRestarted = false;
    while (nGot < nFrames) {
        int n = stb_vorbis_get_samples_short_interleaved(m_lpDecoder, static_cast<int>(m_nChannels),
                                                         lpOut + nGot * m_nChannels,
                                                         static_cast<int>((nFrames - nGot) * m_nChannels));
        if (n > 0) {
            nGot += static_cast<uint32_t>(n);
            bJustRestarted = false;
            continue;
        }
        if (m_nLoopsLeft == 0 || bJustRestarted || !stb_vorbis_seek_start(m_lpDecoder)) break;
        if (m_nLoopsLeft != VOX_LOOP_ENDLESS) --m_nLoopsLeft;
        InterlockedIncrement(&m_nLoopsDone);
        bJustRestarted = true;
    }
    ApplyVolume(lpOut, nGot * m_nChannels);
    return nGot;
}

void VoxInstance::ApplyVolume(int16_t* lpSamples, uint32_t nCount) const
{
    LONG nVolume = m_nVolume;
    if (nVolume >= 100) return;
    for (uint32_t i = 0; i < nCount; ++i) lpSamples[i] = static_cast<int16_t>(lpSamples[i] * nVolume / 100);
}
