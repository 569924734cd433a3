#pragma once
// A MIDI stream device for the tests: it records every call, keeps a copy of every
// buffer queued, and moves the header flags the way the system does. Playing is up
// to the test: it marks a buffer done and posts the device's messages itself.
#include <windows.h>
#include <mmsystem.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "library/sound/MidiDevice.h"

namespace kstest {

struct QueuedBuffer {
    MIDIHDR* lpHeader;
    std::vector<uint8_t> bytes;
};

class FakeMidiDevice : public MidiDevice {
public:
    MMRESULT m_nOpenResult = MMSYSERR_NOERROR;

    MMRESULT Open(HMIDISTRM* phStream, DWORD dwThreadId) override
    {
        Record("Open");
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_dwThreadId = dwThreadId;
        if (m_nOpenResult != MMSYSERR_NOERROR) return m_nOpenResult;
        *phStream = reinterpret_cast<HMIDISTRM>(static_cast<INT_PTR>(0x5150));
        return MMSYSERR_NOERROR;
    }
    MMRESULT SetTimeDivision(HMIDISTRM, DWORD dwDivision) override
    {
        return Record("TimeDiv " + std::to_string(dwDivision));
    }
    MMRESULT PrepareHeader(HMIDISTRM, MIDIHDR* lpHeader) override
    {
        lpHeader->dwFlags |= MHDR_PREPARED;
        return Record("Prepare " + std::to_string(lpHeader->dwUser));
    }
    MMRESULT StreamOut(HMIDISTRM, MIDIHDR* lpHeader) override
    {
        lpHeader->dwFlags = (lpHeader->dwFlags | MHDR_INQUEUE) & ~MHDR_DONE;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            const uint8_t* p = reinterpret_cast<const uint8_t*>(lpHeader->lpData);
            m_Queued.push_back(QueuedBuffer{lpHeader, std::vector<uint8_t>(p, p + lpHeader->dwBytesRecorded)});
            if (std::find(m_Live.begin(), m_Live.end(), lpHeader) == m_Live.end()) m_Live.push_back(lpHeader);
        }
        return Record("Out " + std::to_string(lpHeader->dwUser));
    }
    MMRESULT Restart(HMIDISTRM) override { return Record("Restart"); }
    MMRESULT Stop(HMIDISTRM) override
    {
        ReturnAll();
        return Record("Stop");
    }
    MMRESULT Pause(HMIDISTRM) override { return Record("Pause"); }
    MMRESULT Reset(HMIDISTRM) override
    {
        ReturnAll();
        return Record("Reset");
    }
    MMRESULT UnprepareHeader(HMIDISTRM, MIDIHDR* lpHeader) override
    {
        lpHeader->dwFlags &= ~MHDR_PREPARED;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Live.erase(std::remove(m_Live.begin(), m_Live.end(), lpHeader), m_Live.end());
        }
        return Record("Unprepare " + std::to_string(lpHeader->dwUser));
    }
    MMRESULT Close(HMIDISTRM) override { return Record("Close"); }

    // What the device does when a buffer has played: it is no longer queued.
    static void Complete(MIDIHDR* lpHeader) { lpHeader->dwFlags = (lpHeader->dwFlags & ~MHDR_INQUEUE) | MHDR_DONE; }

    std::vector<std::string> TakeCalls()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        std::vector<std::string> calls;
        calls.swap(m_Calls);
        return calls;
    }
    std::vector<QueuedBuffer> Queued()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Queued;
    }
    DWORD ThreadId()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_dwThreadId;
    }

private:
    MMRESULT Record(const std::string& call)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Calls.push_back(call);
        return MMSYSERR_NOERROR;
    }
    void ReturnAll()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (MIDIHDR* lpHeader : m_Live) {
            if (lpHeader->dwFlags & MHDR_INQUEUE) Complete(lpHeader);
        }
    }

    std::mutex m_Mutex;
    std::vector<std::string> m_Calls;
    std::vector<QueuedBuffer> m_Queued;
    std::vector<MIDIHDR*> m_Live;  // headers given to the device and not yet unprepared
    DWORD m_dwThreadId = 0;
};

// Installs a fake device for the streams created while it lives.
class ScopedMidiDevice {
public:
    explicit ScopedMidiDevice(MidiDevice* pDevice) : m_pOld(SetMidiDevice(pDevice)) {}
    ~ScopedMidiDevice() { SetMidiDevice(m_pOld); }

private:
    MidiDevice* m_pOld;
};

}  // namespace kstest
