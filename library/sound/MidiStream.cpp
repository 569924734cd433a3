#include "library/sound/MidiStream.h"

#include <cstring>

#include "library/core/Log.h"
#include "library/sound/MidiDevice.h"
#include "library/core/StringUtil.h"

namespace {
const size_t EVENT_HEADER_SIZE = 3 * sizeof(DWORD);  // delta, stream id, event word

// Serialises the state shared by the player thread and the caller's thread.
class StateLock {
public:
    explicit StateLock(CRITICAL_SECTION& cs) : m_cs(cs) { EnterCriticalSection(&m_cs); }
    ~StateLock() { LeaveCriticalSection(&m_cs); }
    StateLock(const StateLock&) = delete;
    StateLock& operator=(const StateLock&) = delete;

private:
    CRITICAL_SECTION& m_cs;
};

uint32_t ReadBE32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// One event of the image as the stream buffer takes it.
struct StreamEvent {
    uint32_t nDelta;
    uint32_t nConsumed;      // image bytes, delta included
    bool bSend;              // false: consumed without being sent
    bool bEndOfTrack;
    DWORD dwEvent;
    const uint8_t* lpLong;   // the bytes of a system-exclusive message (status first)
    uint32_t nLongLength;
    uint32_t BufferBytes() const { return static_cast<uint32_t>(EVENT_HEADER_SIZE) + ((nLongLength + 3) & ~3u); }
};

// Decodes the event at p (the image's own events, so they are well formed; a
// damaged one ends the piece). False when nothing can be decoded.
bool DecodeEvent(const uint8_t* p, uint32_t nAvailable, StreamEvent& ev)
{
    ev = StreamEvent{};
    int n = ReadVarLen(p, nAvailable, ev.nDelta);
    if (!n || static_cast<uint32_t>(n) >= nAvailable) return false;
    const uint8_t* e = p + n;
    uint32_t nLeft = nAvailable - n;
    uint8_t cStatus = e[0];
    ev.bSend = true;
    if (cStatus == 0xFF) {
        uint32_t nLen = 0;
        int k = nLeft >= 2 ? ReadVarLen(e + 2, nLeft - 2, nLen) : 0;
        if (!k || nLen > nLeft - 2 - k) return false;
        ev.nConsumed = n + 2 + k + nLen;
        if (e[1] == 0x51 && nLen == 3) {
            const uint8_t* t = e + 2 + k;
            ev.dwEvent = (DWORD(MEVT_TEMPO) << 24) | (DWORD(t[0]) << 16) | (DWORD(t[1]) << 8) | t[2];
        } else if (e[1] == 0x2F) {
            ev.dwEvent = MEVT_F_CALLBACK | MIDI_END_OF_TRACK_EVENT;
            ev.bEndOfTrack = true;
        } else {
            ev.bSend = false;
        }
    } else if (cStatus == 0xF0 || cStatus == 0xF7) {
        uint32_t nLen = 0;
        int k = ReadVarLen(e + 1, nLeft - 1, nLen);
        if (!k || nLen > nLeft - 1 - k || nLen >= 0x00FFFFFF) return false;
        ev.nConsumed = n + 1 + k + nLen;
        ev.nLongLength = nLen + 1;
        ev.dwEvent = MEVT_F_LONG | ev.nLongLength;
        ev.lpLong = e;  // the status byte, then (after the length) the data
    } else {
        uint32_t nData = (cStatus >= 0xC0 && cStatus <= 0xDF) ? 1 : 2;
        if (nLeft < 1 + nData) return false;
        ev.nConsumed = n + 1 + nData;
        ev.dwEvent = cStatus | (DWORD(e[1]) << 8);
        if (nData == 2) ev.dwEvent |= DWORD(e[2]) << 16;
    }
    return true;
}

// Writes the status byte and the data of a system-exclusive message (the length
// between them is not part of what the device sends).
void CopyLongBytes(uint8_t* out, const StreamEvent& ev)
{
    out[0] = ev.lpLong[0];
    uint32_t nLen = 0;
    int k = ReadVarLen(ev.lpLong + 1, 4, nLen);
    memcpy(out + 1, ev.lpLong + 1 + k, ev.nLongLength - 1);
}
}  // namespace

MidiStream::MidiStream(const char* szPath)
    : MidiFile(szPath),
      m_nCurrent(0),
      m_hStream(nullptr),
      m_lpHeaders(nullptr),
      m_cBufferCount(MIDI_BUFFER_COUNT),
      m_nBufferSize(MIDI_BUFFER_SIZE),
      m_nPosition(MIDI_IMAGE_HEADER_SIZE),
      m_nState(MIDI_STOPPED),
      m_hThread(nullptr),
      m_bLoop(0),
      m_dwThreadId(0),
      m_pDevice(&CurrentMidiDevice()),
      m_bOpen(false),
      m_nCarriedDelta(0),
      m_nHandledMessages(0)
{
    InitializeCriticalSection(&m_csState);
    if (HasImage()) Open();
}

MidiStream::~MidiStream()
{
    Close();
    DeleteCriticalSection(&m_csState);
}

uint32_t MidiStream::EndPosition() const
{
    if (m_Image.size() < MIDI_IMAGE_HEADER_SIZE) return MIDI_IMAGE_HEADER_SIZE;
    uint64_t nEnd = uint64_t(MIDI_IMAGE_HEADER_SIZE) + ReadBE32(&m_Image[18]);
    return nEnd > m_Image.size() ? static_cast<uint32_t>(m_Image.size()) : static_cast<uint32_t>(nEnd);
}

bool MidiStream::Check(MMRESULT nResult, const char* szCall)
{
    if (nResult == MMSYSERR_NOERROR) return true;
    ReportLogBoth("Midi %s %s %s", Path(), szCall, ErrorText(nResult));
    return false;
}

const char* MidiStream::ErrorText(MMRESULT nCode)
{
    static char s_szText[512];
    if (nCode == 0) return s_szText;
    if (midiOutGetErrorTextA(nCode, s_szText, sizeof s_szText) != MMSYSERR_NOERROR) {
        BoundedFormat(s_szText, sizeof s_szText, "MMRESULT %u", static_cast<unsigned>(nCode));
    }
    return s_szText;
}

bool MidiStream::Open()
{
    StateLock lock(m_csState);
    if (m_bOpen || !HasImage()) return m_bOpen;
    m_nCurrent = 0;
    m_lpHeaders = new MIDIHDR[m_cBufferCount]();
    for (uint8_t i = 0; i < m_cBufferCount; ++i) {
        m_lpHeaders[i].lpData = new char[m_nBufferSize]();
        m_lpHeaders[i].dwBufferLength = m_nBufferSize;
        m_lpHeaders[i].dwUser = i;
    }
    if (!StartThread()) {
        ReportLogBoth("Midi %s Open %s", Path(), "スレッドを開始できません");
        FreeBuffers();
        return false;
    }
    if (!Check(m_pDevice->Open(&m_hStream, m_dwThreadId), "Open")) {
        m_hStream = nullptr;
        EndThread();
        FreeBuffers();
        return false;
    }
    DWORD dwDivision = (DWORD(m_Image[12]) << 8) | m_Image[13];
    Check(m_pDevice->SetTimeDivision(m_hStream, dwDivision), "Property");
    m_nPosition = MIDI_IMAGE_HEADER_SIZE;
    m_nCarriedDelta = 0;
    m_nState = MIDI_STOPPED;
    m_bOpen = true;
    Out();
    return true;
}

// The thread's message queue must exist before the device posts to it: keep posting
// WM_APP until the post is accepted.
bool MidiStream::StartThread()
{
    m_hThread = CreateThread(nullptr, 0, PlayerThread, this, 0, &m_dwThreadId);
    if (!m_hThread) return false;
    while (!PostThreadMessageA(m_dwThreadId, WM_APP, 0, 0)) {
        if (WaitForSingleObject(m_hThread, 0) == WAIT_OBJECT_0) {
            CloseHandle(m_hThread);
            m_hThread = nullptr;
            return false;
        }
        Sleep(1);
    }
    return true;
}

// Tells the player thread to end and waits for it, so that it never touches the
// stream after this.
void MidiStream::EndThread()
{
    if (!m_hThread) return;
    PostThreadMessageA(m_dwThreadId, WM_QUIT, 0, 0);
    WaitForSingleObject(m_hThread, INFINITE);
    CloseHandle(m_hThread);
    m_hThread = nullptr;
    m_dwThreadId = 0;
}

void MidiStream::FreeBuffers()
{
    if (!m_lpHeaders) return;
    for (uint8_t i = 0; i < m_cBufferCount; ++i) delete[] m_lpHeaders[i].lpData;
    delete[] m_lpHeaders;
    m_lpHeaders = nullptr;
}

uint32_t MidiStream::FillBuffer(uint32_t nSource, MIDIHDR* lpHeader)
{
    uint8_t* lpOut = reinterpret_cast<uint8_t*>(lpHeader->lpData);
    memset(lpOut, 0, m_nBufferSize);
    uint32_t nWritten = 0;
    uint32_t nLastEvent = 0;
    bool bAnyWritten = false;
    bool bEndWritten = false;
    uint32_t nPos = nSource;
    uint32_t nEnd = EndPosition();
    while (nPos < nEnd && !bEndWritten) {
        StreamEvent ev;
        if (!DecodeEvent(&m_Image[nPos], nEnd - nPos, ev)) {
            nPos = nEnd;
            break;
        }
        if (ev.bSend && ev.BufferBytes() > m_nBufferSize) {
            ReportLogBoth("Midi %s Out %s (%u)", Path(), "バッファより大きいシステムエクスクルーシブを省略",
                          static_cast<unsigned>(ev.nLongLength));
            ev.bSend = false;
        }
        if (!ev.bSend) {
            m_nCarriedDelta += ev.nDelta;
            nPos += ev.nConsumed;
            continue;
        }
        if (nWritten + ev.BufferBytes() > m_nBufferSize) break;  // starts the next buffer
        DWORD words[3] = {m_nCarriedDelta + ev.nDelta, 0, ev.dwEvent};
        memcpy(lpOut + nWritten, words, EVENT_HEADER_SIZE);
        if (ev.lpLong) CopyLongBytes(lpOut + nWritten + EVENT_HEADER_SIZE, ev);
        m_nCarriedDelta = 0;
        nLastEvent = nWritten;
        bAnyWritten = true;
        bEndWritten = ev.bEndOfTrack;
        nWritten += ev.BufferBytes();
        nPos += ev.nConsumed;
    }
    if (bAnyWritten && !bEndWritten) {
        DWORD* lpEvent = reinterpret_cast<DWORD*>(lpOut + nLastEvent + 2 * sizeof(DWORD));
        *lpEvent |= MEVT_F_CALLBACK;
    }
    lpHeader->dwFlags = 0;
    lpHeader->dwBytesRecorded = nWritten;
    lpHeader->lpNext = nullptr;
    lpHeader->reserved = 0;
    lpHeader->dwOffset = 0;
    memset(lpHeader->dwReserved, 0, sizeof lpHeader->dwReserved);
    return nPos - nSource;
}

void MidiStream::Out()
{
    StateLock lock(m_csState);
    if (!m_bOpen || m_nPosition >= EndPosition()) return;
    MIDIHDR* lpHeader = &m_lpHeaders[m_nCurrent];
    if (lpHeader->dwFlags & MHDR_INQUEUE) return;
    m_nPosition += FillBuffer(m_nPosition, lpHeader);
    if (lpHeader->dwBytesRecorded == 0) return;
    Check(m_pDevice->PrepareHeader(m_hStream, lpHeader), "Prepare");
    Check(m_pDevice->StreamOut(m_hStream, lpHeader), "Out");
    m_nCurrent = (m_nCurrent + 1) % m_cBufferCount;
}

void MidiStream::Restart(int32_t bLoop)
{
    StateLock lock(m_csState);
    if (!m_bOpen) return;
    m_bLoop = bLoop;
    if (m_nState == MIDI_PLAYING) return;
    Check(m_pDevice->Restart(m_hStream), "Restart");
    int32_t nOldState = m_nState;
    m_nState = MIDI_PLAYING;
    if (nOldState == MIDI_PAUSED) return;  // resumes where it paused
    if (m_nPosition < EndPosition()) Out();
}

void MidiStream::Pause(int32_t nMode)
{
    StateLock lock(m_csState);
    if (!m_bOpen) return;
    if (nMode == 0) {
        Check(m_pDevice->Stop(m_hStream), "Stop");
        m_nState = MIDI_STOPPED;
        m_nPosition = MIDI_IMAGE_HEADER_SIZE;
        m_nCarriedDelta = 0;
        Out();
    } else if (nMode == 1 && m_nState == MIDI_PLAYING) {
        Check(m_pDevice->Pause(m_hStream), "Pause");
        m_nState = MIDI_PAUSED;
    }
}

void MidiStream::Close()
{
    EndThread();
    StateLock lock(m_csState);
    if (m_bOpen) {
        Check(m_pDevice->Reset(m_hStream), "Reset");
        for (uint8_t i = 0; i < m_cBufferCount; ++i) {
            Check(m_pDevice->UnprepareHeader(m_hStream, &m_lpHeaders[i]), "Unprepare");
        }
        Check(m_pDevice->Close(m_hStream), "Close");
        m_hStream = nullptr;
        m_bOpen = false;
    }
    FreeBuffers();
}

// The callback of a flagged event: the end of the piece stops and rewinds (and starts
// again when looping); any other means the buffer that just finished can be refilled.
void MidiStream::OnPositionCallback(MIDIHDR* lpHeader)
{
    StateLock lock(m_csState);
    if (!m_bOpen) return;
    int32_t nIndex = -1;
    for (uint8_t i = 0; i < m_cBufferCount; ++i) {
        if (lpHeader == &m_lpHeaders[i]) nIndex = i;
    }
    if (nIndex < 0) return;
    DWORD dwOffset = lpHeader->dwOffset;
    if (dwOffset > m_nBufferSize - EVENT_HEADER_SIZE) return;
    DWORD dwEvent;
    memcpy(&dwEvent, lpHeader->lpData + dwOffset + 2 * sizeof(DWORD), sizeof dwEvent);
    if ((dwEvent & ~DWORD(MEVT_F_CALLBACK)) == MIDI_END_OF_TRACK_EVENT) {
        Pause(0);
        if (m_bLoop) Restart(1);
    } else if (m_nPosition < EndPosition()) {
        Out();
    }
}

// A buffer came back from the device. The position callback of its last event may
// have been handled while the buffer was still queued; refill it now in that case
// (Out does nothing when the buffer has already been refilled).
void MidiStream::OnBufferDone()
{
    StateLock lock(m_csState);
    if (m_bOpen && m_nPosition < EndPosition()) Out();
}

DWORD WINAPI MidiStream::PlayerThread(LPVOID lpParam)
{
    MidiStream* lpStream = static_cast<MidiStream*>(lpParam);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == MM_MOM_POSITIONCB) {
            lpStream->OnPositionCallback(reinterpret_cast<MIDIHDR*>(msg.lParam));
            InterlockedIncrement(&lpStream->m_nHandledMessages);
        } else if (msg.message == MM_MOM_DONE) {
            lpStream->OnBufferDone();
            InterlockedIncrement(&lpStream->m_nHandledMessages);
        }
    }
    return 0;
}
