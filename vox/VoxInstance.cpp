/*
 * Implements the player behind the VoxVtbl table, whose entries cast the object back to
 * VoxInstance and call the matching member. Play starts a worker thread (ThreadMain, then Run)
 * that fills the device's buffers through Decode and queues each buffer again once it has played.
 * The caller's thread stops the worker with the manual-reset stop event and JoinThread. Open,
 * Stop, Close and DecodeAll join the worker before they touch the stream. The threads share the
 * volume and the counters, which change only through Interlocked calls, and also m_bPlaying and
 * m_bAtEnd.
 */
#include "vox/VoxInstance.h"

#include <vector>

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

// The order must match the fields 0 to 9 of VoxVtbl, because a C caller reaches each member only
// by its position in the table.
const VoxVtbl VOX_TABLE = {VoxOpen,      VoxPlay,         VoxStop,         VoxClose,     VoxSetLoop,
                           VoxIsPlaying, VoxSetVolume,    VoxPlayedFrames, VoxLoopsDone, VoxDestroy};
}  // namespace

// m_hStop is a manual-reset event that starts unsignalled; if it cannot be created, Play returns
// 0.
VoxInstance::VoxInstance()
    : m_hThread(nullptr),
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
    // The worker is joined here before the member destructors tear down the stream and the device
    // it uses.
    Close();
    m_Device.Close();
    if (m_hStop) CloseHandle(m_hStop);
}

int32_t VoxInstance::Open(const char* szPath)
{
    Close();
    if (!m_Stream.Open(szPath)) return 0;
    m_bAtEnd = false;
    return 1;
}

int32_t VoxInstance::Play()
{
    if (!m_Stream.IsOpen() || !m_hStop) return 0;
    // A thread handle with m_bPlaying at 0 is a worker that has left Run, so JoinThread only
    // collects it.
    if (m_hThread) {
        if (m_bPlaying) return 1;
        JoinThread();  // the worker has finished the file and is on its way out
    }
    // A finished or failed stream stands at its end, so playing again starts from the beginning;
    // if the file cannot be reopened, it stays closed and Play gives 0.
    if (m_bAtEnd || m_Stream.Failed()) {
        Rewind();
        if (!m_Stream.IsOpen()) return 0;
    }
    if (!m_Device.Ensure(m_Stream.Rate(), m_Stream.Channels())) return 0;
    // Each Play counts its loops afresh from m_nLoop, so a SetLoop made during playback takes
    // effect at the next Play.
    m_nLoopsLeft = m_nLoop;
    m_nPlayedFrames = 0;
    m_nLoopsDone = 0;
    // The event is manual-reset, so a stop signal left over from an earlier JoinThread would make
    // the new worker quit at once.
    ResetEvent(m_hStop);
    // m_bPlaying is set before the thread exists, so a worker that ends immediately cannot have
    // its 0 overwritten afterwards.
    m_bPlaying = 1;
    m_hThread = CreateThread(nullptr, 0, ThreadMain, this, 0, nullptr);
    if (!m_hThread) m_bPlaying = 0;
    return m_hThread ? 1 : 0;
}

int32_t VoxInstance::Stop()
{
    JoinThread();
    if (m_Stream.IsOpen()) Rewind();
    return 1;
}

int32_t VoxInstance::Close()
{
    JoinThread();
    m_Stream.Close();
    m_bAtEnd = false;
    return 1;
}

int32_t VoxInstance::SetLoop(int32_t nCount)
{
    // A negative count plays the file once, and VOX_LOOP_ENDLESS passes through unchanged.
    m_nLoop = nCount < 0 ? 0 : nCount;
    return 1;
}

int32_t VoxInstance::SetVolume(int32_t nPercent)
{
    if (nPercent < 0) nPercent = 0;
    if (nPercent > 100) nPercent = 100;
    // The worker reads the volume as it decodes, so a change reaches only buffers decoded later;
    // 150, for example, becomes 100.
    InterlockedExchange(&m_nVolume, nPercent);
    return nPercent;
}

// Tells the worker to stop (it resets the output) and waits for it.
void VoxInstance::JoinThread()
{
    if (!m_hThread) return;
    // The stop event wakes the worker's wait, and the worker resets the device before it returns.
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
    // nQueued[i] holds the frames handed to the device in buffer i, or 0 while that buffer is
    // free.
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
            // A buffer's frames count as played only once the device has finished it, so
            // PlayedFrames trails decoding by the buffers still in the queue.
            if (nQueued[i]) InterlockedExchangeAdd(&m_nPlayedFrames, static_cast<LONG>(nQueued[i]));
            nQueued[i] = 0;
            if (bEnded) continue;
            uint32_t nFrames = Decode(m_Device.Samples(i), WaveOutDevice::BUFFER_FRAMES);
            // No frames, or a write the device refuses, ends the track, but buffers already queued
            // still play out.
            if (nFrames == 0 || !m_Device.Write(i, nFrames)) {
                bEnded = true;
                continue;
            }
            nQueued[i] = nFrames;
            bAnyQueued = true;
        }
        // The loop exits only when every buffer has drained; m_bAtEnd then makes the next Play
        // rewind the file.
        if (bEnded && !bAnyQueued) {
            m_bAtEnd = true;
            break;
        }
        // WaitForMultipleObjects reports the lowest signalled index, so the stop event wins over
        // the done event; a done signal or the 200 ms timeout leads to another scan of the
        // buffers.
        if (WaitForMultipleObjects(2, hWaits, FALSE, 200) == WAIT_OBJECT_0) {
            m_Device.Reset();
            break;
        }
    }
    m_bPlaying = 0;
}

// The file from its beginning; a file that cannot be opened again stays closed.
void VoxInstance::Rewind()
{
    m_Stream.Rewind();
    m_bAtEnd = false;
}

// Decodes up to nFrames frames; at the end of the file starts it again while loops
// are left. A file that gives no frames at all ends at once even when looping, and a
// stream that fails ends the track there.
uint32_t VoxInstance::Decode(int16_t* lpOut, uint32_t nFrames)
{
    const uint32_t nChannels = m_Stream.Channels();
    uint32_t nGot = 0;
    // bJustRestarted stops a file that yields no frames from rewinding forever: with 3 loops left,
    // the first empty read rewinds (2 left), and the second empty read breaks.
    bool bJustRestarted = false;
    while (nGot < nFrames) {
        uint32_t n = m_Stream.Read(lpOut + nGot * nChannels, nFrames - nGot);
        if (n > 0) {
            nGot += n;
            bJustRestarted = false;
            continue;
        }
        if (m_Stream.Failed() || m_nLoopsLeft == 0 || bJustRestarted) break;
        m_Stream.Rewind();
        if (!m_Stream.IsOpen()) break;
        // The endless count is never decremented.
        if (m_nLoopsLeft != VOX_LOOP_ENDLESS) --m_nLoopsLeft;
        InterlockedIncrement(&m_nLoopsDone);
        bJustRestarted = true;
    }
    ApplyVolume(lpOut, nGot * nChannels);
    return nGot;
}

int32_t VoxInstance::DecodeAll()
{
    // DecodeAll reads the same stream as the worker, so the worker must be gone first.
    JoinThread();
    if (!m_Stream.IsOpen()) return -1;
    Rewind();
    // A single buffer is reused for every read, and its samples are discarded.
    std::vector<int16_t> samples(size_t(WaveOutDevice::BUFFER_FRAMES) * m_Stream.Channels());
    int64_t nTotal = 0;
    for (;;) {
        uint32_t n = m_Stream.Read(samples.data(), WaveOutDevice::BUFFER_FRAMES);
        nTotal += n;
        // Read returns fewer frames only at the end of the stream or on a failure.
        if (n < WaveOutDevice::BUFFER_FRAMES) break;
    }
    // Failed() is read before the rewind, because Close clears the failure flag.
    bool bFailed = m_Stream.Failed();
    Rewind();
    if (bFailed) return -1;
    // Totals beyond INT32_MAX are clamped to it.
    return nTotal > INT32_MAX ? INT32_MAX : static_cast<int32_t>(nTotal);
}

void VoxInstance::ApplyVolume(int16_t* lpSamples, uint32_t nCount) const
{
    // The volume is read once, so a concurrent SetVolume cannot change it partway through a
    // buffer; at 50 a sample of -30001 becomes -15000, since the division truncates toward zero.
    LONG nVolume = m_nVolume;
    if (nVolume >= 100) return;
    for (uint32_t i = 0; i < nCount; ++i) lpSamples[i] = static_cast<int16_t>(lpSamples[i] * nVolume / 100);
}
