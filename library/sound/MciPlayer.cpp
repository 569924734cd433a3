/*
 * Implements the MciPlayer functions over an array of MCI_OPEN_PARMSA slots; each slot holds an
 * MCI device id once its file is open. Open allocates the array and opens every name, and
 * ChangeSound reopens a single slot. Play and Stop move m_nCurrent, and Close and Destroy free the
 * array. Every MCI command goes through g_pfnSend, and every entry point first checks m_bUsable,
 * doing nothing when it is false.
 */
#include "library/sound/MciPlayer.h"

#include <new>
#include <string>

#include "library/core/Log.h"
#include "library/core/PathUtil.h"

namespace {

// These start as the real winmm functions; the setters put them back when given null.
MciSendCommandProc g_pfnSend = mciSendCommandA;
MidiOutCountProc g_pfnMidiOutCount = midiOutGetNumDevs;

MCIERROR Send(MCIDEVICEID wDeviceId, UINT uMsg, DWORD_PTR dwFlags, void* lpParam)
{
    return g_pfnSend(wDeviceId, uMsg, dwFlags, reinterpret_cast<DWORD_PTR>(lpParam));
}

bool IsUsable(const MciPlayer* lpPlayer)
{
    // A null player counts as unusable, so the public functions report success on it.
    return lpPlayer && lpPlayer->m_bUsable;
}

// The caller's slot exists: a slot outside the array would be written past its end.
bool HasSlot(const MciPlayer* lpPlayer, int32_t nSlot)
{
    // m_lpSlots is null after Close, which makes every slot index fail.
    return lpPlayer->m_lpSlots && nSlot >= 0 && nSlot < lpPlayer->m_nSlotCount;
}

MCIERROR OpenSlot(MCI_OPEN_PARMSA& slot, const char* szDeviceType, const char* szFileName)
{
    // The device reads the file while it plays: it gets the full path.
    const std::string strFile = ProjectPath(szFileName);
    slot.lpstrDeviceType = szDeviceType;
    slot.lpstrElementName = strFile.c_str();
    const MCIERROR nError = Send(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, &slot);
    // Restores the caller's name so that the slot never keeps a pointer into the destroyed
    // strFile.
    slot.lpstrElementName = szFileName;
    return nError;
}

MCIERROR CloseDevice(MCIDEVICEID wDeviceId)
{
    MCI_GENERIC_PARMS parms = {};
    return Send(wDeviceId, MCI_CLOSE, 0, &parms);
}

}  // namespace

MciSendCommandProc SetMciSendCommand(MciSendCommandProc pfnSend)
{
    MciSendCommandProc pfnOld = g_pfnSend;
    // Returning the old function lets a test restore it afterwards.
    g_pfnSend = pfnSend ? pfnSend : mciSendCommandA;
    return pfnOld;
}

MidiOutCountProc SetMidiOutCount(MidiOutCountProc pfnCount)
{
    MidiOutCountProc pfnOld = g_pfnMidiOutCount;
    g_pfnMidiOutCount = pfnCount ? pfnCount : midiOutGetNumDevs;
    return pfnOld;
}

void MciPlayer::Init(MciPlayer* lpPlayer)
{
    // Only these two fields are set; the slot pointer and the slot count are left as they are.
    lpPlayer->m_bUsable = true;
    lpPlayer->m_nCurrent = -1;
}

bool MciPlayer::Open(MciPlayer* lpPlayer, const char* szDeviceType, const char* const* lpNames)
{
    if (!IsUsable(lpPlayer)) return true;
    Close(lpPlayer);
    int32_t nCount = 0;
    while (lpNames && lpNames[nCount]) ++nCount;
    // At least one element is allocated so an empty list still gets an array. The ()
    // value-initialises every slot, so each device id starts at 0.
    MCI_OPEN_PARMSA* lpSlots = new (std::nothrow) MCI_OPEN_PARMSA[nCount > 0 ? nCount : 1]();
    // If the allocation fails, the player has already been closed and holds no slots.
    if (!lpSlots) return false;
    for (int32_t i = 0; i < nCount; ++i) {
        // A slot whose open fails is zeroed again, and its device id of 0 marks it as holding no
        // device.
        if (OpenSlot(lpSlots[i], szDeviceType, lpNames[i]) != 0) lpSlots[i] = MCI_OPEN_PARMSA{};
    }
    lpPlayer->m_lpSlots = lpSlots;
    lpPlayer->m_nCurrent = -1;
    lpPlayer->m_nSlotCount = nCount;
    return true;
}

bool ChangeSound(MciPlayer* lpPlayer, int32_t nSlot, const char* szDeviceType, const char* szFileName)
{
    if (!IsUsable(lpPlayer)) return true;
    if (!HasSlot(lpPlayer, nSlot)) return false;
    Stop(lpPlayer, 0);
    MCI_OPEN_PARMSA& slot = lpPlayer->m_lpSlots[nSlot];
    const bool bSequencer = lstrcmpA(szDeviceType, "sequencer") == 0;
    if (bSequencer) {
        // One sequencer at a time: every slot lets its device go.
        for (int32_t i = 0; i < lpPlayer->m_nSlotCount; ++i) CloseDevice(lpPlayer->m_lpSlots[i].wDeviceID);
    } else if (slot.wDeviceID != 0) {
        if (CloseDevice(slot.wDeviceID) != 0) EcLog("MCI_CLOSE失敗！ %d", nSlot);
        // The slot is cleared whether or not the close succeeded.
        slot = MCI_OPEN_PARMSA{};
    }
    // Without a MIDI output a sequencer opens and "plays" silently: refused as an
    // open that failed.
    if ((bSequencer && g_pfnMidiOutCount() == 0) || OpenSlot(slot, szDeviceType, szFileName) != 0) {
        EcLog("ChangeSound失敗！ %s", szFileName);
        return false;
    }
    return true;
}

BOOL MciPlayer::Play(HWND hNotify, MciPlayer* lpPlayer, int32_t nSlot, int32_t bNotify, int32_t bKeepPosition,
                     DWORD nFrom)
{
    if (!IsUsable(lpPlayer)) return TRUE;
    if (!HasSlot(lpPlayer, nSlot)) return FALSE;
    // Stopping rewinds the slot, so replaying the current slot with bKeepPosition starts from the
    // beginning.
    if (lpPlayer->m_nCurrent != -1) Stop(lpPlayer, 0);
    MCI_PLAY_PARMS parms = {};
    DWORD dwFlags = 0;
    if (bNotify) {
        parms.dwCallback = reinterpret_cast<DWORD_PTR>(hNotify);
        dwFlags |= MCI_NOTIFY;
    }
    // Without MCI_FROM, MCI plays from wherever the device stands.
    if (!bKeepPosition) {
        parms.dwFrom = nFrom;
        dwFlags |= MCI_FROM;
    }
    MCIERROR mr = Send(lpPlayer->m_lpSlots[nSlot].wDeviceID, MCI_PLAY, dwFlags, &parms);
    // The slot becomes current even when MCI_PLAY fails, so the next Stop still targets it.
    lpPlayer->m_nCurrent = nSlot;
    return mr == 0;
}

void Stop(MciPlayer* lpPlayer, int32_t bPause)
{
    // A current slot outside the array is left alone; m_nCurrent is not reset in that case.
    if (!IsUsable(lpPlayer) || lpPlayer->m_nCurrent == -1 || !HasSlot(lpPlayer, lpPlayer->m_nCurrent)) return;
    const int32_t nSlot = lpPlayer->m_nCurrent;
    const MCIDEVICEID wDeviceId = lpPlayer->m_lpSlots[nSlot].wDeviceID;
    if (!bPause) {
        MCI_GENERIC_PARMS parms = {};
        MCIERROR mr = Send(wDeviceId, MCI_STOP, 0, &parms);
        if (mr != 0) {
            EcLog("Stop失敗！ mr = %8x stop =%d", static_cast<unsigned>(mr), nSlot);
        } else {
            EcLog("Stop成功！ mr = %8x stop =%d", 0u, nSlot);
        }
        MCI_SEEK_PARMS seek = {};
        // The rewind's result is ignored.
        Send(wDeviceId, MCI_SEEK, MCI_SEEK_TO_START, &seek);
    } else {
        MCI_GENERIC_PARMS parms = {};
        // A pause keeps the position, so a later Play with bKeepPosition resumes from there.
        Send(wDeviceId, MCI_PAUSE, 0, &parms);
    }
    lpPlayer->m_nCurrent = -1;
}

void MciPlayer::Close(MciPlayer* lpPlayer)
{
    if (!IsUsable(lpPlayer)) return;
    for (int32_t i = 0; i < lpPlayer->m_nSlotCount; ++i) {
        // Only slots with a device are closed.
        if (lpPlayer->m_lpSlots[i].wDeviceID != 0) CloseDevice(lpPlayer->m_lpSlots[i].wDeviceID);
    }
    delete[] lpPlayer->m_lpSlots;
    lpPlayer->m_lpSlots = nullptr;
    lpPlayer->m_nSlotCount = 0;
    lpPlayer->m_nCurrent = -1;
}

void MciPlayer::Destroy(MciPlayer* lpPlayer)
{
    Close(lpPlayer);
    // Close has to run while the player is still usable, because it does nothing otherwise.
    if (lpPlayer) lpPlayer->m_bUsable = false;
}

int32_t MciPlayer::PlayFile(HWND hNotify, MciPlayer* lpPlayer, int32_t nSlot, char* szFileName, DWORD nFrom)
{
    if (!IsUsable(lpPlayer)) return 1;
    char szExt[MAX_PATH];
    // A name without an extension returns 0 and stops nothing.
    if (!GetExtension(szExt, szFileName)) return 0;
    if (lstrcmpA(szExt, "mid") == 0 || lstrcmpA(szExt, "MID") == 0) {
        char szSource[MAX_PATH];
        // ReplaceExtension writes into szFileName, so it reads from a copy; lstrcpynA truncates to
        // 260 bytes and always terminates the copy.
        lstrcpynA(szSource, szFileName, sizeof szSource);
        ReplaceExtension(szFileName, szSource, "mid");
        if (!ChangeSound(lpPlayer, nSlot, "sequencer", szFileName)) return 0;
        // MIDI plays with a notification to the window; WAV plays without one.
        return Play(hNotify, lpPlayer, nSlot, 1, 0, nFrom) ? 1 : 0;
    }
    if (lstrcmpA(szExt, "wav") == 0 || lstrcmpA(szExt, "WAV") == 0) {
        if (!ChangeSound(lpPlayer, nSlot, "waveaudio", szFileName)) return 0;
        return Play(hNotify, lpPlayer, nSlot, 0, 0, nFrom) ? 1 : 0;
    }
    return 0;
}
