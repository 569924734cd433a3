#pragma once
// MciPlayer: the Editor's sound preview. WAV files play through the MCI "waveaudio"
// device, MIDI files through the "sequencer"; one slot per file opened, at most one
// slot playing. A plain structure with functions that take it as their argument;
// while it is not usable (before Init, after Destroy) every operation does nothing
// and reports success. Failures are results, never messages; what went wrong goes
// to the debug log.
//
// Every MCI command goes through a replaceable mciSendCommandA, so that tests can
// record the commands and answer them.
#include <windows.h>
#include <mmsystem.h>

#include <cstdint>

typedef MCIERROR(WINAPI* MciSendCommandProc)(MCIDEVICEID wDeviceId, UINT uMsg, DWORD_PTR dwFlags,
                                             DWORD_PTR dwParam);
// Replaces the command function (null restores mciSendCommandA); returns the old one.
MciSendCommandProc SetMciSendCommand(MciSendCommandProc pfnSend);
// The number of MIDI output devices, asked before a sequencer is opened (MCI plays
// a sequencer on its own thread and would report success with nothing to play
// on). Replaceable like the command function; null restores midiOutGetNumDevs.
typedef UINT(WINAPI* MidiOutCountProc)();
MidiOutCountProc SetMidiOutCount(MidiOutCountProc pfnCount);

struct MciPlayer {
    bool m_bUsable;
    MCI_OPEN_PARMSA* m_lpSlots;  // a slot whose device id is 0 holds no open device
    int32_t m_nCurrent;          // the slot that plays, -1 for none
    int32_t m_nSlotCount;

    // Usable, no slot current.
    static void Init(MciPlayer* lpPlayer);
    // Closes what the player holds, then opens one slot per name of the
    // null-terminated list with the device type (a slot whose file cannot be opened
    // stays without a device). False only when the slots cannot be allocated. The
    // player keeps the names' and the type's pointers, not copies.
    static bool Open(MciPlayer* lpPlayer, const char* szDeviceType, const char* const* lpNames);
    // Plays the slot from nFrom (bKeepPosition 0) or where it stands, after stopping
    // the slot that plays; with bNotify the window hears when it ends. The slot
    // becomes current. TRUE when MCI accepted the play (or the player is unusable).
    static BOOL Play(HWND hNotify, MciPlayer* lpPlayer, int32_t nSlot, int32_t bNotify, int32_t bKeepPosition,
                     DWORD nFrom);
    // Closes every slot's device and frees the slots.
    static void Close(MciPlayer* lpPlayer);
    // Close, then not usable.
    static void Destroy(MciPlayer* lpPlayer);
    // Opens the file in the slot by its extension ("wav" or "WAV": waveaudio; "mid"
    // or "MID": sequencer, the extension rewritten to "mid" in the caller's 260-byte
    // buffer) and plays it from nFrom. 1 when it plays (or the player is unusable);
    // 0 for another extension (the sound that plays goes on), a file that cannot be
    // opened or a play that fails.
    static int32_t PlayFile(HWND hNotify, MciPlayer* lpPlayer, int32_t nSlot, char* szFileName, DWORD nFrom);
};

// Stops the sound that plays and opens the file in the slot; a "sequencer" file
// first closes the devices of every slot (they keep their other fields). False
// when the file cannot be opened, or for a sequencer when the machine has no MIDI
// output (logged "ChangeSound失敗！ %s").
bool ChangeSound(MciPlayer* lpPlayer, int32_t nSlot, const char* szDeviceType, const char* szFileName);
// Stops (and rewinds) or, with bPause, pauses the slot that plays; no slot is
// current afterwards. Nothing when none is.
void Stop(MciPlayer* lpPlayer, int32_t bPause);
