/*
 * Binds an edit control to a std::string and filters every change of its text against a line count
 * and a per-line limit counted in characters or in bytes. Setup attaches the control, loads the
 * string and runs OnChange once with m_bSetup set. OnChange reads the text and the selection,
 * hands them to FilterEditText together with the last accepted text, writes the result back and
 * remembers it in m_strLast. Edit positions are converted to and from byte offsets, because an
 * edit may count in characters.
 */
#include "library/window/BoundEdit.h"

#include <algorithm>

#include "library/core/DbcsText.h"
#include "library/core/StringEx.h"
#include "library/window/DialogBase.h"
#include "library/window/DlgItemString.h"
#include "library/core/StringUtil.h"

void BoundEditDesc::Set(WORD wId, std::string* lpStr, int32_t nLimit, int32_t bCount)
{
    nId = wId;
    lpString = lpStr;
    // One byte more than the limit. For example, nLimit 10 gives a buffer size of 11; when
    // counting, 10 characters per line, otherwise 0, which Setup turns into the default.
    nBufferSize = nLimit + 1;
    nCharsPerLine = bCount ? nLimit : 0;
    nMaxLines = 1;
    bCountChars = bCount;
}

void BoundEditDesc::SetMultiLine(WORD wId, std::string* lpStr, int32_t bCount, int32_t nPerLine, int32_t nLines)
{
    nId = wId;
    lpString = lpStr;
    // A zero buffer size makes Setup fall back to EDIT_DEFAULT_BUFFER_SIZE.
    nBufferSize = 0;
    bCountChars = bCount;
    nCharsPerLine = nPerLine;
    nMaxLines = nLines;
}

void BoundEdit::Setup(DialogBase* lpDialog, const BoundEditDesc& desc)
{
    m_nValueType = 2;
    BoundControl::Attach(lpDialog, static_cast<WORD>(desc.nId));
    m_lpString = desc.lpString;
    m_nBufferSize = desc.nBufferSize ? desc.nBufferSize : EDIT_DEFAULT_BUFFER_SIZE;
    m_nCharsPerLine = desc.nCharsPerLine ? desc.nCharsPerLine : EDIT_DEFAULT_CHARS_PER_LINE;
    m_nMaxLines = desc.nMaxLines ? desc.nMaxLines : EDIT_DEFAULT_MAX_LINES;
    m_bCountChars = desc.bCountChars;
    std::copy(desc.nUser, desc.nUser + 4, m_nUser);
    // The string is put into the control before m_strLast is set, so the filter's first run
    // compares against the bound value. With m_bSetup set, the filter knows that the text is the
    // program's own, and OnChange leaves the selection alone.
    LoadToControl();
    m_strLast = m_lpString ? *m_lpString : std::string();
    m_bSetup = 1;
    OnChange();
    m_bSetup = 0;
}

void BoundEdit::LoadToControl()
{
    if (m_lpString) SetDlgItemString(m_hParentWnd, m_wId, *m_lpString);
}

void BoundEdit::StoreFromControl()
{
    if (m_lpString) ReadControl(*m_lpString);
}

void BoundEdit::SetText(const char* szText)
{
    std::string strText = szText ? szText : "";
    SetDlgItemString(m_hParentWnd, m_wId, strText);
    // m_strLast takes the new text before the filter runs, so the filter compares against it and
    // not against the text the control held before.
    m_strLast = strText;
    m_bSetup = 1;
    OnChange();
    m_bSetup = 0;
}

void BoundEdit::GetTextTo(std::string* lpText) const
{
    if (lpText) ReadControl(*lpText);
}

void BoundEdit::GetTextTo(StringEx* lpText) const
{
    if (!lpText) return;
    std::string strText;
    ReadControl(strText);
    lpText->Set(strText.c_str());
}

int32_t BoundEdit::ReadLimit() const
{
    // Counting characters allows for every character taking two bytes. For example, a buffer size
    // of 11 gives 21 bytes when counting and 11 otherwise.
    return m_bCountChars ? 2 * m_nBufferSize - 1 : m_nBufferSize;
}

EditLimits BoundEdit::Limits() const
{
    return EditLimits{m_nCharsPerLine, m_nMaxLines, m_bCountChars};
}

void BoundEdit::ReadControl(std::string& strText) const
{
    // The read is held to the work buffer, and a text cut at the limit never ends in
    // half a double-byte character.
    int32_t nLimit = std::min<int32_t>(ReadLimit(), static_cast<int32_t>(FORMAT_BUFFER_SIZE));
    GetDlgItemString(m_hParentWnd, m_wId, strText, nLimit);
    strText.resize(DbcsSafeLength(strText.data(), strText.size()));
}

void BoundEdit::OnChange()
{
    // Writing the filtered text back raises EN_UPDATE again; this flag makes that nested call
    // return at once instead of filtering again.
    if (m_bBusy) return;
    m_bBusy = 1;
    EditState now;
    ReadControl(now.strText);
    ReadSelection(now.strText, now.nSelStart, now.nSelEnd);
    m_nSelStart = now.nSelStart;
    m_nSelEnd = now.nSelEnd;

    // The high bit of GetAsyncKeyState means that Backspace is held down at this moment, which
    // tells the filter the change was a deletion.
    bool bBackspace = (GetAsyncKeyState(VK_BACK) & 0x8000) != 0;
    EditState result = FilterEditText(now, m_strLast, Limits(), m_bSetup != 0, bBackspace);

    SetDlgItemString(m_hParentWnd, m_wId, result.strText);
    // During set-up the selection is not forced, so loading a text leaves the caret where the edit
    // puts it.
    if (!m_bSetup) WriteSelection(result.strText, result.nSelStart, result.nSelEnd);
    m_strLast = result.strText;
    m_bBusy = 0;
}

void BoundEdit::ReadSelection(const std::string& strText, int32_t& nStart, int32_t& nEnd) const
{
    DWORD dwStart = 0;
    DWORD dwEnd = 0;
    // EM_GETSEL reports positions in the control's own units; they become byte offsets into the
    // text read just before.
    if (m_hWnd) SendMessageA(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
    nStart = EditPosToBytes(strText, static_cast<int32_t>(dwStart));
    nEnd = EditPosToBytes(strText, static_cast<int32_t>(dwEnd));
}

void BoundEdit::WriteSelection(const std::string& strText, int32_t nStart, int32_t nEnd) const
{
    if (!m_hWnd) return;
    SendMessageA(m_hWnd, EM_SETSEL, static_cast<WPARAM>(BytesToEditPos(strText, nStart)),
                 static_cast<LPARAM>(BytesToEditPos(strText, nEnd)));
}

bool EditPositionsCountBytes()
{
    // -1 means the edit has not been probed yet; afterwards the value stays 1 (bytes) or 0
    // (characters) for the whole process.
    static int s_nBytes = -1;
    if (s_nBytes < 0) {
        // One double-byte character: its end lies at 2 when positions count bytes.
        HWND hEdit = CreateWindowExA(0, "EDIT", "\x83\x41", WS_POPUP, 0, 0, 16, 16, nullptr, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
        DWORD dwStart = 0;
        DWORD dwEnd = 0;
        if (hEdit) {
            SendMessageA(hEdit, EM_SETSEL, 0, -1);
            SendMessageA(hEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
            DestroyWindow(hEdit);
        }
        // When no probe window can be made, positions are taken as bytes, so both conversions pass
        // values through unchanged.
        s_nBytes = (!hEdit || dwEnd == 2) ? 1 : 0;
    }
    return s_nBytes == 1;
}

int32_t EditPosToBytes(const std::string& strText, int32_t nPos)
{
    if (nPos <= 0) return 0;
    if (EditPositionsCountBytes()) return nPos;
    const int32_t nSize = static_cast<int32_t>(strText.size());
    int32_t nBytes = 0;
    int32_t nChars = 0;
    // Walks one character at a time, two bytes for a double-byte pair. For "a", a pair, "b" and
    // nPos 2: the walk reaches byte 1 after "a" and byte 3 after the pair, so the result is 3.
    for (; nChars < nPos && nBytes < nSize; ++nChars) nBytes += IsDbcsPair(strText.c_str() + nBytes) ? 2 : 1;
    // Positions past the end of the text count one byte each. With the 4-byte text above and nPos
    // 5, the walk stops at 3 characters and 4 bytes, so the result is 4 + 2 = 6.
    return nBytes + (nPos - nChars);
}

int32_t BytesToEditPos(const std::string& strText, int32_t nBytes)
{
    if (nBytes <= 0) return 0;
    if (EditPositionsCountBytes()) return nBytes;
    const int32_t nSize = static_cast<int32_t>(strText.size());
    int32_t i = 0;
    int32_t nUnits = 0;
    // Counts characters up to the byte offset. For "a", a pair, "b" and 3 bytes, the result is 2
    // units. An offset of 2, which falls inside the pair, also gives 2, because the pair is
    // stepped over whole and max(0, 2 - 3) adds nothing.
    for (; i < nBytes && i < nSize; ++nUnits) i += IsDbcsPair(strText.c_str() + i) ? 2 : 1;
    return nUnits + std::max(0, nBytes - i);
}
