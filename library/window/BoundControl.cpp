/*
 * Binds one control window of a dialog by its identifier, remembers where it lies on screen and in
 * the dialog's client area, and moves, resizes and reads or writes its text. Attach has to run
 * first: it looks the window up with GetDlgItem and calls SaveRect, and MoveWindowKeepSize and
 * SetSize call SaveRect again so the remembered position follows the window.
 */
#include "library/window/BoundControl.h"

#include <cstdarg>

#include "library/core/Log.h"
#include "library/core/StringUtil.h"
#include "library/window/DialogBase.h"

// The parent, the kind and the remembered positions keep this object's own values.
BoundControl& BoundControl::operator=(const BoundControl& other)
{
    m_hWnd = other.m_hWnd;
    m_wId = other.m_wId;
    m_strTooltip = other.m_strTooltip;
    return *this;
}

void BoundControl::Attach(DialogBase* lpDialog, WORD wId)
{
    m_lpParent = lpDialog;
    m_hParentWnd = lpDialog ? lpDialog->m_hWnd : nullptr;
    m_wId = wId;
    m_strTooltip.clear();
    // Without a parent window there is nothing to look the identifier up in, so the control stays
    // without a window.
    m_hWnd = m_hParentWnd ? GetDlgItem(m_hParentWnd, wId) : nullptr;
    SaveRect();
}

void BoundControl::SaveRect()
{
    RECT rc;
    // When there is no window or its rectangle cannot be read, the remembered positions keep their
    // old values.
    if (!m_hWnd || !GetWindowRect(m_hWnd, &rc)) return;
    m_nLeft = rc.left;
    m_nTop = rc.top;
    if (!m_hParentWnd) return;
    // The position in the parent's client area, whatever frame the dialog has.
    POINT pt = {rc.left, rc.top};
    ScreenToClient(m_hParentWnd, &pt);
    m_nRelX = pt.x;
    m_nRelY = pt.y;
}

void BoundControl::SetSize(int32_t nWidth, int32_t nHeight)
{
    if (!m_hWnd) return;
    // SetWindowPos places a child window in its parent's client coordinates, so the position is
    // read afresh first; passing the remembered m_nRelX and m_nRelY then resizes the control
    // without moving it.
    SaveRect();
    SetWindowPos(m_hWnd, nullptr, m_nRelX, m_nRelY, nWidth, nHeight, SWP_NOZORDER);
}

void BoundControl::SetText(const char* szText)
{
    SetWindowTextA(m_hWnd, szText);
}

void BoundControl::GetText(StringEx& strOut)
{
    char buf[LOG_BUFFER_SIZE] = {};
    GetWindowTextA(m_hWnd, buf, sizeof buf);
    buf[sizeof buf - 1] = '\0';
    strOut.Set(buf);
}

void BoundControl::AppendText(const char* szText)
{
    StringEx strText;
    GetText(strText);
    // The text goes through "%s", so percent signs in szText are copied as they are and never read
    // as a format.
    AppendFormatString(strText, "%s", szText);
    SetText(strText.SafeCStr());
}

void BoundControl::AppendTextF(const char* szFormat, ...)
{
    char buf[LOG_BUFFER_SIZE];
    va_list args;
    va_start(args, szFormat);
    BoundedFormatV(buf, sizeof buf, szFormat, args);
    va_end(args);
    AppendText(buf);
}

void BoundControl::MoveWindowKeepSize(int32_t x, int32_t y)
{
    RECT rc;
    if (!m_hWnd || !GetWindowRect(m_hWnd, &rc)) return;
    SetWindowPos(m_hWnd, nullptr, x, y, rc.right - rc.left, rc.bottom - rc.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // Rereads the position after the move so that m_nLeft, m_nTop, m_nRelX and m_nRelY describe
    // the new place.
    SaveRect();
}
