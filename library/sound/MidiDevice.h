#pragma once
// MidiDevice: the Windows MIDI stream calls the stream player makes, behind one
// interface, so that the player's states and buffers can be driven without a MIDI
// device. The system device calls straight through to winmm's midiStream* functions.
#include <windows.h>
#include <mmsystem.h>

class MidiDevice {
public:
    virtual ~MidiDevice() {}
    // Opens one stream on the MIDI mapper whose callbacks are posted to the thread.
    virtual MMRESULT Open(HMIDISTRM* phStream, DWORD dwThreadId) = 0;
    virtual MMRESULT SetTimeDivision(HMIDISTRM hStream, DWORD dwDivision) = 0;
    virtual MMRESULT PrepareHeader(HMIDISTRM hStream, MIDIHDR* lpHeader) = 0;
    virtual MMRESULT StreamOut(HMIDISTRM hStream, MIDIHDR* lpHeader) = 0;
    virtual MMRESULT Restart(HMIDISTRM hStream) = 0;
    virtual MMRESULT Stop(HMIDISTRM hStream) = 0;
    virtual MMRESULT Pause(HMIDISTRM hStream) = 0;
    virtual MMRESULT Reset(HMIDISTRM hStream) = 0;
    virtual MMRESULT UnprepareHeader(HMIDISTRM hStream, MIDIHDR* lpHeader) = 0;
    virtual MMRESULT Close(HMIDISTRM hStream) = 0;
};

// The device of the streams created from now on (the system device unless replaced).
MidiDevice& CurrentMidiDevice();

// Replaces the device of streams created from now on; null restores the system
// device. Returns the previous one.
MidiDevice* SetMidiDevice(MidiDevice* pDevice);
