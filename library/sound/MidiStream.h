#pragma once
// MidiStream: plays a standard MIDI file through the Windows MIDI stream interface.
// The merged image of MidiFile is fed to the MIDI mapper in two 24000-byte buffers
// in rotation. The last event of every buffer carries the callback flag; the
// position callback that the device posts to the stream's own player thread when
// that event plays is the signal to refill the buffer just returned, or, at the end
// of the piece, to stop and rewind and, when looping, to start again.
//
// The player thread and the caller's thread share the stream's state under one lock.
// A stream whose file could not be loaded, or whose device could not be opened, does
// nothing at all. Failing device calls go to both logs as "Midi %s <call> %s".
#include <windows.h>
#include <mmsystem.h>

#include <cstdint>

#include "library/sound/MidiFile.h"

class MidiDevice;

const uint32_t MIDI_BUFFER_SIZE = 24000;
const uint8_t MIDI_BUFFER_COUNT = 2;

// The event word of the end of track in a stream buffer (below the callback flag).
const DWORD MIDI_END_OF_TRACK_EVENT = 0x2FFF;

enum MidiStreamState { MIDI_STOPPED = 0, MIDI_PLAYING = 1, MIDI_PAUSED = 2 };

class MidiStream : public MidiFile {
public:
    // Loads and converts the file; when that succeeded, opens the device
    // (CurrentMidiDevice) and queues the first buffer.
    explicit MidiStream(const char* szPath);
    ~MidiStream() override;

    bool Open();
    // Fills the header's buffer with the events from image offset nSource on;
    // returns the number of image bytes consumed.
    uint32_t FillBuffer(uint32_t nSource, MIDIHDR* lpHeader);
    void Out();
    void Restart(int32_t bLoop);
    void Pause(int32_t nMode);  // 0 stop and rewind, 1 pause a playing stream
    void Close();

    // The text of a multimedia error code, in one static buffer; 0 leaves it unchanged.
    static const char* ErrorText(MMRESULT nCode);

    // True while the file is loaded and the device open: the stream can play.
    bool IsOpen() const { return m_bOpen; }
    int32_t State() const { return m_nState; }
    uint32_t Position() const { return m_nPosition; }
    uint32_t EndPosition() const;
    int32_t CurrentBuffer() const { return m_nCurrent; }
    MIDIHDR* Header(int32_t nIndex) const { return m_lpHeaders ? &m_lpHeaders[nIndex] : nullptr; }
    HMIDISTRM StreamHandle() const { return m_hStream; }
    DWORD ThreadId() const { return m_dwThreadId; }
    HANDLE ThreadHandle() const { return m_hThread; }
    // Device messages the player thread has handled so far.
    LONG HandledMessages() const { return m_nHandledMessages; }

private:
    static DWORD WINAPI PlayerThread(LPVOID lpParam);
    void OnPositionCallback(MIDIHDR* lpHeader);
    void OnBufferDone();
    bool StartThread();
    void EndThread();
    void FreeBuffers();
    bool Check(MMRESULT nResult, const char* szCall);

    int32_t m_nCurrent;
    HMIDISTRM m_hStream;
    MIDIHDR* m_lpHeaders;
    uint8_t m_cBufferCount;
    uint32_t m_nBufferSize;
    uint32_t m_nPosition;
    volatile int32_t m_nState;
    HANDLE m_hThread;
    int32_t m_bLoop;

    DWORD m_dwThreadId;
    MidiDevice* m_pDevice;
    bool m_bOpen;
    // Delta time of events that were consumed without being sent (meta events other
    // than tempo, oversized system-exclusive messages): it is added to the next event
    // sent, so that the events after them keep their time.
    uint32_t m_nCarriedDelta;
    volatile LONG m_nHandledMessages;
    CRITICAL_SECTION m_csState;
};
