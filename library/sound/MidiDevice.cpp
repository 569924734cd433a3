/*
 * Forwards each MidiDevice call straight to winmm, casting the stream handle to HMIDIOUT wherever
 * the call takes an output handle. g_pDevice starts at the static system device. SetMidiDevice
 * swaps it and CurrentMidiDevice dereferences it, so a replacement device stays the caller's and
 * must outlive its use.
 */
#include "library/sound/MidiDevice.h"

namespace {
class SystemMidiDevice : public MidiDevice {
public:
    MMRESULT Open(HMIDISTRM* phStream, DWORD dwThreadId) override
    {
        UINT uDevice = MIDI_MAPPER;
        // One device id, the MIDI mapper, with callbacks posted as thread messages to dwThreadId
        // and an instance value of 0.
        return midiStreamOpen(phStream, &uDevice, 1, dwThreadId, 0, CALLBACK_THREAD);
    }
    MMRESULT SetTimeDivision(HMIDISTRM hStream, DWORD dwDivision) override
    {
        MIDIPROPTIMEDIV prop;
        prop.cbStruct = sizeof prop;
        prop.dwTimeDiv = dwDivision;
        // MIDIPROP_SET with MIDIPROP_TIMEDIV writes the division, and cbStruct must hold the
        // structure's size.
        return midiStreamProperty(hStream, reinterpret_cast<LPBYTE>(&prop), MIDIPROP_SET | MIDIPROP_TIMEDIV);
    }
    MMRESULT PrepareHeader(HMIDISTRM hStream, MIDIHDR* lpHeader) override
    {
        return midiOutPrepareHeader(reinterpret_cast<HMIDIOUT>(hStream), lpHeader, sizeof(MIDIHDR));
    }
    MMRESULT StreamOut(HMIDISTRM hStream, MIDIHDR* lpHeader) override
    {
        return midiStreamOut(hStream, lpHeader, sizeof(MIDIHDR));
    }
    MMRESULT Restart(HMIDISTRM hStream) override { return midiStreamRestart(hStream); }
    MMRESULT Stop(HMIDISTRM hStream) override { return midiStreamStop(hStream); }
    MMRESULT Pause(HMIDISTRM hStream) override { return midiStreamPause(hStream); }
    MMRESULT Reset(HMIDISTRM hStream) override { return midiOutReset(reinterpret_cast<HMIDIOUT>(hStream)); }
    MMRESULT UnprepareHeader(HMIDISTRM hStream, MIDIHDR* lpHeader) override
    {
        return midiOutUnprepareHeader(reinterpret_cast<HMIDIOUT>(hStream), lpHeader, sizeof(MIDIHDR));
    }
    MMRESULT Close(HMIDISTRM hStream) override { return midiStreamClose(hStream); }
};

SystemMidiDevice g_SystemDevice;
MidiDevice* g_pDevice = &g_SystemDevice;
}  // namespace

MidiDevice& CurrentMidiDevice()
{
    return *g_pDevice;
}

MidiDevice* SetMidiDevice(MidiDevice* pDevice)
{
    MidiDevice* pOld = g_pDevice;
    // Null restores the system device, so g_pDevice is never null.
    g_pDevice = pDevice ? pDevice : &g_SystemDevice;
    return pOld;
}
