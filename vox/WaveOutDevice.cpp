/*
 * Owns one waveOut handle and BUFFER_COUNT sample buffers with their headers. Ensure opens the
 * device for a rate and channel count, with an event that the system signals as each buffer
 * finishes. The caller fills a buffer, queues it with Write, and polls IsQueued to learn when the
 * buffer is free again. Reset stops output and unprepares every header, and Close calls Reset
 * before closing the handle.
 */
#include "vox/WaveOutDevice.h"

#include <cstring>

// m_hDone is auto-reset, so each wait consumes one signal; if it cannot be created, Ensure
// refuses.
WaveOutDevice::WaveOutDevice() : m_hWaveOut(nullptr), m_hDone(CreateEventA(nullptr, FALSE, FALSE, nullptr)),
                                 m_nRate(0), m_nChannels(0)
{
    memset(m_Headers, 0, sizeof m_Headers);
}

WaveOutDevice::~WaveOutDevice()
{
    Close();
    if (m_hDone) CloseHandle(m_hDone);
}

bool WaveOutDevice::Ensure(uint32_t nRate, uint32_t nChannels)
{
    // The same format keeps the open device and its buffers.
    if (m_hWaveOut && m_nRate == nRate && m_nChannels == nChannels) return true;
    Close();
    if (!m_hDone) return false;
    WAVEFORMATEX format = {};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = static_cast<WORD>(nChannels);
    format.nSamplesPerSec = nRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = static_cast<WORD>(nChannels * 2);
    // For 44100 Hz stereo, nBlockAlign is 4 and nAvgBytesPerSec is 176400.
    format.nAvgBytesPerSec = nRate * format.nBlockAlign;
    if (waveOutOpen(&m_hWaveOut, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(m_hDone), 0, CALLBACK_EVENT) !=
        MMSYSERR_NOERROR) {
        m_hWaveOut = nullptr;
        return false;
    }
    m_nRate = nRate;
    m_nChannels = nChannels;
    for (int i = 0; i < BUFFER_COUNT; ++i) {
        // Zeroed headers mark every buffer as free for IsQueued.
        m_Samples[i].assign(size_t(BUFFER_FRAMES) * nChannels, 0);
        memset(&m_Headers[i], 0, sizeof m_Headers[i]);
    }
    return true;
}

void WaveOutDevice::Close()
{
    if (!m_hWaveOut) return;
    Reset();
    waveOutClose(m_hWaveOut);
    m_hWaveOut = nullptr;
    m_nRate = 0;
    m_nChannels = 0;
}

bool WaveOutDevice::Write(int nBuffer, uint32_t nFrames)
{
    WAVEHDR& header = m_Headers[nBuffer];
    // A finished buffer is unprepared before memset, because clearing the header would otherwise
    // drop its prepared state while the device still holds it.
    if (header.dwFlags & WHDR_PREPARED) waveOutUnprepareHeader(m_hWaveOut, &header, sizeof header);
    memset(&header, 0, sizeof header);
    header.lpData = reinterpret_cast<LPSTR>(m_Samples[nBuffer].data());
    // The length is in bytes, so 1000 stereo frames give 4000 bytes.
    header.dwBufferLength = nFrames * m_nChannels * 2;
    if (waveOutPrepareHeader(m_hWaveOut, &header, sizeof header) != MMSYSERR_NOERROR) return false;
    if (waveOutWrite(m_hWaveOut, &header, sizeof header) != MMSYSERR_NOERROR) {
        waveOutUnprepareHeader(m_hWaveOut, &header, sizeof header);
        return false;
    }
    return true;
}

bool WaveOutDevice::IsQueued(int nBuffer) const
{
    const WAVEHDR& header = m_Headers[nBuffer];
    // A header that was never written, or that Reset has cleared, counts as free.
    return (header.dwFlags & WHDR_PREPARED) && !(header.dwFlags & WHDR_DONE);
}

void WaveOutDevice::Reset()
{
    if (!m_hWaveOut) return;
    // waveOutReset marks every pending buffer done, so each one can then be unprepared.
    waveOutReset(m_hWaveOut);
    for (int i = 0; i < BUFFER_COUNT; ++i) {
        if (m_Headers[i].dwFlags & WHDR_PREPARED) {
            waveOutUnprepareHeader(m_hWaveOut, &m_Headers[i], sizeof m_Headers[i]);
        }
        m_Headers[i].dwFlags = 0;
    }
}
