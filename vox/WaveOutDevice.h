#pragma once
// WaveOutDevice: the wave output of one player, opened on first use and opened again
// only when the format changes. Four buffers rotate; the device signals an event
// whenever one comes back.
#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <vector>

class WaveOutDevice {
public:
    static const int BUFFER_COUNT = 4;
    static const uint32_t BUFFER_FRAMES = 4096;

    WaveOutDevice();
    ~WaveOutDevice();
    WaveOutDevice(const WaveOutDevice&) = delete;
    WaveOutDevice& operator=(const WaveOutDevice&) = delete;

    // Opens the device for 16-bit PCM of this rate and channel count, unless it is
    // open for it already. False when there is no device.
    bool Ensure(uint32_t nRate, uint32_t nChannels);
    void Close();

    HANDLE DoneEvent() const { return m_hDone; }
    uint32_t Channels() const { return m_nChannels; }
    int16_t* Samples(int nBuffer) { return m_Samples[nBuffer].data(); }
    WAVEHDR& Header(int nBuffer) { return m_Headers[nBuffer]; }

    // Queues buffer nBuffer with nFrames frames of its samples.
    bool Write(int nBuffer, uint32_t nFrames);
    // True while the buffer is with the device.
    bool IsQueued(int nBuffer) const;
    // Stops output and takes every buffer back.
    void Reset();

private:
    HWAVEOUT m_hWaveOut;
    HANDLE m_hDone;
    uint32_t m_nRate;
    uint32_t m_nChannels;
    WAVEHDR m_Headers[BUFFER_COUNT];
    std::vector<int16_t> m_Samples[BUFFER_COUNT];
};
