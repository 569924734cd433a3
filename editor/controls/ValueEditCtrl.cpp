/*
 * Binds an edit control, and optionally its up-down control, to a numeric value of type T. The
 * edit is subclassed so that typed and IME characters pass a filter. ReadValue turns the text into
 * a value held to the type's limits; it keeps partial input in m_strPending and marks an emptied
 * field in m_bEmpty. ShowValue clamps the value to the range and writes it; OnChange, OnEndEdit
 * and OnNotify call it while typing, on leaving and on spin clicks, and m_bBusy stops re-entry.
 */
#include "editor/controls/ValueEditCtrl.h"

#include <imm.h>

#include <cstdio>
#include <cstdlib>

#include "editor/controls/ValueEditFilter.h"
#include "library/window/DialogBase.h"

// The window property that holds the owning object, through which ValueEditWndProc routes
// messages; every instantiation uses this one name.
const char* const VALUE_EDIT_PROPERTY = "CTRL_EDITVAL_CLASS";

namespace {
const int VALUE_TEXT_BUFFER_SIZE = 1024;
}  // namespace

// A null window reads as empty; longer text is cut to 1023 characters.
std::string ReadEditText(HWND hWnd)
{
    char buf[VALUE_TEXT_BUFFER_SIZE] = {};
    if (hWnd) GetWindowTextA(hWnd, buf, sizeof buf);
    return buf;
}

// The format is built first: 2 decimals give "%.2lf", so 3.14159 becomes "3.14".
std::string FormatDecimals(double dValue, int32_t nDecimals)
{
    char szFormat[32];
    std::snprintf(szFormat, sizeof szFormat, "%%.%dlf", nDecimals);
    char buf[512];
    std::snprintf(buf, sizeof buf, szFormat, dValue);
    return buf;
}

// Rounds through the same text the edit would show, so the value read equals the value written
// back.
double RoundToDecimals(double dValue, int32_t nDecimals)
{
    return std::atof(FormatDecimals(dValue, nDecimals).c_str());
}

template <class T>
void ValueEditCtrl<T>::Attach(DialogBase* lpDialog, const ValueEditDesc<T>& desc)
{
    BoundControl::Attach(lpDialog, desc.wId);
    // The templates give these edits ES_NUMBER, which would refuse '-' and '.'.
    RemoveStyle(ES_NUMBER);
    m_lpData = desc.lpData;
    m_Min = desc.min;
    m_Max = desc.max;
    m_Step = desc.step;
    // m_nDecimals is derived from the step and sets both the rounding on read and the format on
    // display.
    m_nDecimals = DecimalPlacesOf(static_cast<double>(m_Step));
    if (desc.wSpinId != 0) {
        SpinDesc<T> spin = {desc.wSpinId, m_hWnd, m_lpData, m_Step, m_Min, m_Max};
        m_Spin.Attach(lpDialog, spin);
        // The up-down control must never write the edit's text itself.
        m_Spin.RemoveStyle(UDS_SETBUDDYINT);
    }
    m_nTypeCode = ValueTypeCodeOf<T>();
    m_bFractional = (m_nTypeCode == VALUE_TYPE_DOUBLE || m_nTypeCode == VALUE_TYPE_FLOAT) ? 1 : 0;
    Subclass();
    SetValue(m_lpData ? *m_lpData : static_cast<T>(0));
}

template <class T>
void ValueEditCtrl<T>::Subclass()
{
    // Handles three cases: the window is already this object's subclass, it is another object's
    // subclass of the same window, or it is a fresh window.
    if (!m_hWnd) return;
    WNDPROC pfnCurrent = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC));
    if (pfnCurrent == ValueEditWndProc && GetPropA(m_hWnd, VALUE_EDIT_PROPERTY) == this) return;
    if (pfnCurrent == ValueEditWndProc) {
        // Subclassed by another object of this type: this one takes the window over.
        auto* pOther = static_cast<ValueEditCtrl<T>*>(GetPropA(m_hWnd, VALUE_EDIT_PROPERTY));
        // Taking over the other object's saved procedure keeps the chain ending at the edit's own
        // procedure instead of at ValueEditWndProc.
        m_lpfnOldWndProc = pOther ? pOther->m_lpfnOldWndProc : nullptr;
        SetPropA(m_hWnd, VALUE_EDIT_PROPERTY, this);
        return;
    }
    // The property is set before the procedure is swapped, so the first message routed to
    // ValueEditWndProc already finds this object.
    SetPropA(m_hWnd, VALUE_EDIT_PROPERTY, this);
    m_lpfnOldWndProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ValueEditWndProc)));
}

template <class T>
void ValueEditCtrl<T>::Unsubclass()
{
    // A window that outlives its object must not reach it through the subclass.
    if (!m_hWnd || !m_lpfnOldWndProc || !IsWindow(m_hWnd)) return;
    // Only the object that the window's property names restores the window; an object that was
    // taken over leaves the window to its successor.
    if (GetPropA(m_hWnd, VALUE_EDIT_PROPERTY) != this) return;
    SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_lpfnOldWndProc));
    RemovePropA(m_hWnd, VALUE_EDIT_PROPERTY);
    m_lpfnOldWndProc = nullptr;
}

template <class T>
T ValueEditCtrl<T>::ReadValue()
{
    std::string strText = ReadEditText(m_hWnd);
    // Both empty text and text that cleaning leaves empty give EmptyValue with m_bEmpty set.
    if (strText.empty()) {
        m_strPending.Set(nullptr);
        m_bEmpty = 1;
        return EmptyValue();
    }
    std::string strClean = CleanNumberText(strText.c_str());
    T value = m_bFractional ? ReadFractional(strClean) : ReadInteger(strClean);
    if (strClean.empty()) {
        m_bEmpty = 1;
        return EmptyValue();
    }
    m_bEmpty = 0;
    return value;
}

template <class T>
T ValueEditCtrl<T>::ReadFractional(const std::string& strClean)
{
    // The cleaned text is kept as typed, so "1.5" being extended to "1.50" is not rewritten while
    // the user types it.
    m_strPending.Set(strClean.c_str());
    return static_cast<T>(RoundToDecimals(std::atof(strClean.c_str()), m_nDecimals));
}

template <class T>
T ValueEditCtrl<T>::ReadInteger(const std::string& strClean)
{
    const int32_t nValue = ParseSaturatedInt(strClean.c_str());
    m_strPending.Set(nullptr);
    // A lone "-" stays shown as "-"; "-00" reads as 0 and is shown as "-0" by the branch below.
    if (strClean == "-") {
        m_strPending.Set("-");
    } else if (!strClean.empty() && strClean[0] == '-' && ParseSaturatedInt(strClean.c_str() + 1) == nValue) {
        // Only a minus before zeros reads the same without its sign: "-0" stays.
        FormatString(m_strPending, "-%d", nValue);
    }
    const int64_t nMax = ValueTypeMaxOfCode(m_nTypeCode);
    const int64_t nMin = ValueTypeMinOfCode(m_nTypeCode);
    // A value beyond the type's limits is clamped and the pending text dropped, so the clamped
    // number is written instead of the sign text.
    if (nValue > nMax) {
        m_strPending.Set(nullptr);
        return static_cast<T>(nMax);
    }
    if (nValue < nMin) {
        m_strPending.Set(nullptr);
        return static_cast<T>(nMin);
    }
    return static_cast<T>(nValue);
}

template <class T>
void ValueEditCtrl<T>::ShowValue(T value, BOOL bForce)
{
    bool bClamped = false;
    // Clamps to the control's range; a clamped value is always rewritten, even in a fractional
    // field.
    if (value < m_Min) {
        value = m_Min;
        bClamped = true;
    } else if (value > m_Max) {
        value = m_Max;
        bClamped = true;
    }
    // An emptied field stays empty while the user types.
    if (m_bEmpty) return;
    if (m_bFractional) {
        // A fractional field keeps what the user typed unless forced or clamped, and writes
        // nothing when there is no pending text.
        if (bForce || bClamped) WriteText(FormatDecimals(static_cast<double>(value), m_nDecimals).c_str());
        else if (m_strPending.HasText()) WriteText(m_strPending.SafeCStr());
        return;
    }
    if (!bForce && m_strPending.HasText()) {
        WriteText(m_strPending.SafeCStr());
        return;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d", static_cast<int>(value));
    WriteText(buf);
}

template <class T>
void ValueEditCtrl<T>::WriteText(const char* szText)
{
    if (m_hWnd) SetWindowTextA(m_hWnd, szText);
}

template <class T>
void ValueEditCtrl<T>::SetRange(T min, T max)
{
    m_Min = min;
    m_Max = max;
    // The new range affects only later ShowValue calls; the current text is not clamped again
    // here.
    if (m_Spin.m_hWnd) m_Spin.SetRange(min, max);
}

template <class T>
void ValueEditCtrl<T>::Enable(BOOL bEnable)
{
    if (m_hWnd) EnableWindow(m_hWnd, bEnable);
    if (m_Spin.m_hWnd) EnableWindow(m_Spin.m_hWnd, bEnable);
}

template <class T>
void ValueEditCtrl<T>::OnChange()
{
    // Also while busy: a text just written re-derives the pending text and the empty flag.
    ReadValue();
    // m_bBusy stops the change caused by this call's own WriteText from reformatting the text
    // again.
    if (m_bBusy || !m_hWnd) return;
    m_bBusy = 1;
    DWORD dwStart = 0;
    DWORD dwEnd = 0;
    // The selection is saved and restored so that rewriting the text leaves the caret where the
    // user was typing.
    SendMessageA(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
    T value = ReadValue();
    if (!m_bEmpty) ShowValue(value, FALSE);
    SendMessageA(m_hWnd, EM_SETSEL, dwStart, dwEnd);
    m_bBusy = 0;
}

template <class T>
void ValueEditCtrl<T>::OnEndEdit()
{
    if (m_bBusy) return;
    m_bBusy = 1;
    T value = ReadValue();
    // The flags are reset before SetValue so the committed EmptyValue is no longer held back by
    // the emptied state.
    if (m_bEmpty) {
        m_bEmpty = 0;
        m_strPending.Set(nullptr);
        SetValue(EmptyValue());
    } else {
        SetValue(value);
    }
    m_bBusy = 0;
}

namespace {
// value + step x delta, summed wide and held to the limits of the type.
template <class T>
T SteppedValue(T value, T step, int iDelta, int32_t nTypeCode, bool bFractional)
{
    // Fractional sums are not held to limits here. Integer sums use 64 bits, so an int32_t at its
    // maximum stepped up by 1 is held to the maximum its code gives instead of wrapping.
    if (bFractional) return static_cast<T>(static_cast<double>(value) + static_cast<double>(step) * iDelta);
    int64_t nSum = static_cast<int64_t>(value) + static_cast<int64_t>(step) * iDelta;
    const int64_t nMax = ValueTypeMaxOfCode(nTypeCode);
    const int64_t nMin = ValueTypeMinOfCode(nTypeCode);
    if (nSum > nMax) nSum = nMax;
    if (nSum < nMin) nSum = nMin;
    return static_cast<T>(nSum);
}
}  // namespace

template <class T>
int32_t ValueEditCtrl<T>::OnNotify(WPARAM wParam, NMHDR* lpHeader)
{
    // Only UDN_DELTAPOS from this edit's own spin is handled and returns 1; anything else returns
    // 0.
    if (!lpHeader || !m_Spin.m_hWnd || LOWORD(wParam) != m_Spin.m_wId) return 0;
    if (lpHeader->code != static_cast<UINT>(UDN_DELTAPOS)) return 0;
    const NMUPDOWN* lpUpDown = reinterpret_cast<const NMUPDOWN*>(lpHeader);
    // Steps from the edit's current text, not from the bound data, so an uncommitted typed value
    // is what moves; an empty field steps from EmptyValue.
    T value = SteppedValue(ReadValue(), m_Spin.m_Step, lpUpDown->iDelta, m_nTypeCode, m_bFractional != 0);
    m_bEmpty = 0;
    m_strPending.Set(nullptr);
    SetValue(value);
    return 1;
}

template <class T>
LRESULT ValueEditCtrl<T>::OnImeComposition(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    HIMC hImc = ImmGetContext(hWnd);
    if (!(lParam & GCS_RESULTSTR)) {
        ImmReleaseContext(hWnd, hImc);
        return CallWindowProcA(m_lpfnOldWndProc, hWnd, uMsg, wParam, lParam);
    }
    char buf[VALUE_TEXT_BUFFER_SIZE] = {};
    if (hImc) ImmGetCompositionStringA(hImc, GCS_RESULTSTR, buf, sizeof buf - 1);
    // Each number character goes through the same character filter as a typed one.
    for (char c : NumberCharsOfImeResult(buf)) SendMessageA(hWnd, WM_CHAR, static_cast<WPARAM>(c), 0);
    ImmReleaseContext(hWnd, hImc);
    // The composition message is not passed on, so only the filtered characters sent above reach
    // the edit.
    return 0;
}

template <class T>
LRESULT CALLBACK ValueEditCtrl<T>::ValueEditWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Messages for a window with no registered object, or whose object holds no saved procedure,
    // fall through to DefWindowProcA.
    auto* pEdit = static_cast<ValueEditCtrl<T>*>(GetPropA(hWnd, VALUE_EDIT_PROPERTY));
    WNDPROC pfnOld = pEdit ? pEdit->m_lpfnOldWndProc : nullptr;
    if (!pfnOld) return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_NCDESTROY:
        // The object may be attached again to a new window, which it subclasses afresh.
        SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnOld));
        RemovePropA(hWnd, VALUE_EDIT_PROPERTY);
        pEdit->m_lpfnOldWndProc = nullptr;
        break;
    case WM_CHAR:
        // Characters the filter rejects are swallowed before the edit sees them.
        if (!ValueEditPassesChar(static_cast<uint32_t>(wParam))) return 0;
        break;
    case WM_IME_COMPOSITION:
        return pEdit->OnImeComposition(hWnd, uMsg, wParam, lParam);
    default:
        break;
    }
    return CallWindowProcA(pfnOld, hWnd, uMsg, wParam, lParam);
}

// The member definitions live in this file, so these five types are the ones they are compiled
// for.
template class ValueEditCtrl<int8_t>;
template class ValueEditCtrl<uint8_t>;
template class ValueEditCtrl<int16_t>;
template class ValueEditCtrl<int32_t>;
template class ValueEditCtrl<double>;
