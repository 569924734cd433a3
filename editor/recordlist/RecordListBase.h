#pragma once
// The part of the record list that does not depend on the element type: the row and
// selection state, the limits, the command ids and the terminator text. The one
// window procedure of all list boxes reaches a list through this part.
#include <windows.h>

#include <cstdint>

#include "editor/controls/EditorContainers.h"
#include "library/core/StringEx.h"
#include "library/window/BoundControl.h"

// The window property of a subclassed list box: its list object.
extern const char* const RECORD_LIST_PROPERTY;

// Command slots, in the order of both id arrays and of every table of them.
enum RecordListSlot : int32_t {
    LIST_SLOT_CUT = 0,
    LIST_SLOT_COPY = 1,
    LIST_SLOT_PASTE = 2,
    LIST_SLOT_NEW = 3,
    LIST_SLOT_INSERT = 4,
    LIST_SLOT_CLEAR = 5,
    LIST_SLOT_DELETE = 6,
    LIST_SLOT_COUNT = 7,
};

// The text of the terminator row: 64 '-'.
extern const char* const RECORD_LIST_TERMINATOR;

class RecordListBase : public BoundControl {
public:
    RecordListBase();
    ~RecordListBase() override;
    RecordListBase(const RecordListBase&) = delete;
    RecordListBase& operator=(const RecordListBase&) = delete;

    // List box queries: LB_GETANCHORINDEX, LB_GETCARETINDEX, LB_GETCOUNT.
    int32_t GetAnchorIndex() const;
    int32_t GetCaretIndex() const;
    int32_t GetCount() const;
    // The number of nonzero flags.
    static int32_t CountSelected(const CheckedVector<int32_t>& bbFlags);
    // LB_SETCURSEL with the stored current row (a single-selection list that lost the
    // focus shows its row again; an extended-selection list box ignores it).
    void OnEndEdit() override;
    // Where the popup menu opens when the keyboard asks for it (Shift+F10 or the menu
    // key): at the current row (the caret row of an extended selection), kept inside
    // the list box, in screen coordinates; FALSE without a list box.
    BOOL KeyboardMenuPoint(POINT* lpScreenPoint) const;
    // The ids of the seven slots, 0 turning a slot off.
    void SetAccelCommands(WORD wCut, WORD wCopy, WORD wPaste, WORD wNew, WORD wInsert, WORD wClear, WORD wDelete);
    void SetMenuCommands(WORD wCut, WORD wCopy, WORD wPaste, WORD wNew, WORD wInsert, WORD wClear, WORD wDelete);

    int32_t m_nCurRow = -1;
    int32_t m_nAnchorRow = -1;
    EditorVector<int32_t> m_bbSelected;
    int32_t m_nSavedRow = -1;
    EditorVector<int32_t> m_bbSavedSelected;
    int32_t m_nTopRow = 0;
    int32_t m_nDataMode = 1;
    BOOL m_bMultiSelect = FALSE;
    BOOL m_bNumbering = FALSE;
    int32_t m_nMinCount = 0;
    int32_t m_nMaxCount = 0;
    BOOL m_bAllowNoSel = FALSE;
    int32_t m_nFirstIndex = 0;
    int32_t m_nTermRows = 0;
    WORD m_wAccelIds[LIST_SLOT_COUNT];
    WORD m_wPopupIds[LIST_SLOT_COUNT];
    StringEx m_strTermText;

protected:
    LRESULT Send(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return SendMessageA(m_hWnd, uMsg, wParam, lParam);
    }
    // The rows' own height and the list box's border above its first row, for the hit
    // test: what the list box reports, since the dialog font decides both.
    int32_t RowHeight() const;
    int32_t TopBorder() const;
    // Subclasses the list box once per window (property first, then the procedure).
    void Subclass();
    // Loads the menu resource and keeps its first popup; frees a menu loaded before.
    void LoadPopupMenu(WORD wMenuId);
    // The module whose resources the owner uses.
    HINSTANCE OwnerInstance() const;

private:
    HMENU m_hLoadedMenu = nullptr;
};

// The subclass procedure of every list box: keeps the top row on WM_VSCROLL, restores
// the list box's own procedure at WM_DESTROY, and passes every message on.
LRESULT CALLBACK RecordListCtrlWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
