#pragma once
// BoundControl: wraps one control of a dialog template and binds it to a value of the
// program. LoadToControl writes the value into the control, StoreFromControl reads it
// back. The dialog keeps pointers to its attached controls in its control list and
// routes notifications to them by their kind.
#include <windows.h>

#include <cstdint>
#include <string>

#include "library/core/StringEx.h"

class DialogBase;

// Kinds of bound controls, by which the dialog routes notifications.
enum BoundControlKind : int32_t {
    CTRL_KIND_LABEL = 0,
    CTRL_KIND_BUTTON = 1,
    CTRL_KIND_VALUE_EDIT = 2,
    CTRL_KIND_EDIT = 3,
    CTRL_KIND_BITMAP = 4,
    CTRL_KIND_CHECK = 5,
    CTRL_KIND_RADIO = 6,
    CTRL_KIND_COMBO = 7,
    CTRL_KIND_LIST = 8,
    CTRL_KIND_SPIN = 9,
    CTRL_KIND_TRACKBAR = 10,
    CTRL_KIND_SCROLLBAR = 11,
};

class BoundControl {
public:
    BoundControl() = default;
    virtual ~BoundControl() = default;
    BoundControl(const BoundControl&) = default;
    // Assigning binds this control to the other's window: only the window handle, the
    // identifier and the tooltip text are copied.
    BoundControl& operator=(const BoundControl& other);

    virtual void Enable(BOOL bEnable) { EnableWindow(m_hWnd, bEnable); }
    virtual void LoadToControl() {}
    virtual void StoreFromControl() {}
    virtual void OnChange() {}
    // Non-zero when handled.
    virtual int32_t OnNotify(WPARAM wParam, NMHDR* lpHeader) { return 0; }
    virtual int32_t OnScroll(WPARAM wParam, LPARAM lParam) { return 0; }
    virtual void RestoreSelection() {}
    virtual void OnEndEdit() {}
    virtual void Redraw() {}
    virtual void OnKeyDown(WPARAM wVirtKey, LPARAM lKeyData, int32_t bCtrlDown) {}

    // True when the screen point lies on the control's window rectangle, its right and
    // bottom edges included.
    BOOL ContainsPoint(const POINT* lpScreenPoint) const;
    // Clears style bits of the control window (GWL_STYLE).
    void RemoveStyle(DWORD dwBits);
    // True when every one of the bits is set in the control's style.
    BOOL HasStyle(DWORD dwBits) const;
    BOOL IsEnabled() const;
    // The text through the owner dialog and the control's identifier.
    void SetItemText(const StringEx* lpText);
    // BM_GETCHECK of the control window: 0 unchecked, 1 checked, 2 indeterminate. Owners
    // read a check box with it without storing the bound value.
    int32_t GetCheckState() const;

    // Binds the control with identifier wId of the dialog's window (GetDlgItem; no
    // window when the template has none) and remembers its position.
    void Attach(DialogBase* lpDialog, WORD wId);
    // Remembers the control's screen position and its position in the dialog's client area.
    void SaveRect();
    void Show(BOOL bShow) { ShowWindow(m_hWnd, bShow ? SW_SHOW : SW_HIDE); }
    // Moves the control to (x, y) of the parent's client area keeping its size.
    void MoveWindowKeepSize(int32_t x, int32_t y);
    // Resizes the control in place.
    void SetSize(int32_t nWidth, int32_t nHeight);

    // The control window's text.
    void SetText(const char* szText);
    // The control window's text, at most 1023 bytes.
    void GetText(StringEx& strOut);
    // The control's text followed by szText (at most 5119 bytes in all).
    void AppendText(const char* szText);
    // Formats into a 1024-byte buffer (a longer text is cut), then AppendText.
    void AppendTextF(const char* szFormat, ...);

    HWND m_hWnd = nullptr;
    DialogBase* m_lpParent = nullptr;
    HWND m_hParentWnd = nullptr;
    int32_t m_nKind = CTRL_KIND_LABEL;  // each deriving class sets its own
    WORD m_wId = 0;
    int32_t m_nLeft = 0;  // screen position
    int32_t m_nTop = 0;
    int32_t m_nRelX = 0;  // position in the parent's client area
    int32_t m_nRelY = 0;
    int32_t m_bBusy = 0;
    std::string m_strTooltip;
    WNDPROC m_lpfnOldWndProc = nullptr;  // set by controls that subclass their window
    HMENU m_hPopupMenu = nullptr;         // the control's popup menu, none by default
};

// A bound control and the descriptor it is attached with. Dialogs keep their
// controls in groups (members or vectors of them) and attach them in OnInitDialog.
template <class TCtrl>
struct ControlGroup {
    TCtrl m_Ctrl;
    typename TCtrl::Desc m_Desc = {};

    void Attach(DialogBase* lpDialog) { m_Ctrl.Attach(lpDialog, m_Desc); }
};
