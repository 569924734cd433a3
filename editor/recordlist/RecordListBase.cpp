#include "editor/recordlist/RecordListBase.h"

#include "library/window/DialogBase.h"

const char* const RECORD_LIST_PROPERTY = "CTRL_LIST_CLASS";
const char* const RECORD_LIST_TERMINATOR = "----------------------------------------------------------------";

RecordListBase::RecordListBase()
{
    m_nKind = CTRL_KIND_LIST;
    m_strTermText.Set(RECORD_LIST_TERMINATOR);
    SetAccelCommands(40009, 40001, 40007, 40002, 40033, 40008, 40032);
    // No popup menu carries a new item.
    SetMenuCommands(40038, 40039, 40040, 0, 40042, 40041, 40043);
}

RecordListBase::~RecordListBase()
{
    if (m_hLoadedMenu) DestroyMenu(m_hLoadedMenu);
    // A list box that outlives its list must not reach it through the subclass.
    if (m_hWnd && IsWindow(m_hWnd) && GetPropA(m_hWnd, RECORD_LIST_PROPERTY) == this) {
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_lpfnOldWndProc));
        RemovePropA(m_hWnd, RECORD_LIST_PROPERTY);
    }
}

int32_t RecordListBase::GetAnchorIndex() const { return static_cast<int32_t>(Send(LB_GETANCHORINDEX)); }

int32_t RecordListBase::GetCaretIndex() const { return static_cast<int32_t>(Send(LB_GETCARETINDEX)); }

int32_t RecordListBase::GetCount() const { return static_cast<int32_t>(Send(LB_GETCOUNT)); }

int32_t RecordListBase::CountSelected(const CheckedVector<int32_t>& bbFlags)
{
    int32_t nCount = 0;
    for (int32_t nFlag : bbFlags)
        if (nFlag) ++nCount;
    return nCount;
}

void RecordListBase::OnEndEdit() { Send(LB_SETCURSEL, static_cast<WPARAM>(m_nCurRow)); }

BOOL RecordListBase::KeyboardMenuPoint(POINT* lpScreenPoint) const
{
    if (!m_hWnd || !lpScreenPoint) return FALSE;
    RECT rcClient = {};
    GetClientRect(m_hWnd, &rcClient);
    const int32_t nRow = m_bMultiSelect ? GetCaretIndex() : static_cast<int32_t>(Send(LB_GETCURSEL));
    RECT rcRow = {rcClient.left, rcClient.top, rcClient.right, rcClient.top};
    if (nRow >= 0 && nRow < GetCount())
        Send(LB_GETITEMRECT, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&rcRow));
    // Below the row's left end, as a right click on it would open it; a row scrolled
    // out of sight gives the nearest edge of the list box.
    POINT pt = {rcRow.left + RowHeight() / 2, rcRow.bottom};
    if (pt.x > rcClient.right) pt.x = rcClient.right;
    if (pt.y < rcClient.top) pt.y = rcClient.top;
    if (pt.y > rcClient.bottom) pt.y = rcClient.bottom;
    if (!ClientToScreen(m_hWnd, &pt)) return FALSE;
    *lpScreenPoint = pt;
    return TRUE;
}

void RecordListBase::SetAccelCommands(WORD wCut, WORD wCopy, WORD wPaste, WORD wNew, WORD wInsert, WORD wClear,
                                      WORD wDelete)
{
    const WORD ids[LIST_SLOT_COUNT] = {wCut, wCopy, wPaste, wNew, wInsert, wClear, wDelete};
    for (int32_t i = 0; i < LIST_SLOT_COUNT; ++i) m_wAccelIds[i] = ids[i];
}

void RecordListBase::SetMenuCommands(WORD wCut, WORD wCopy, WORD wPaste, WORD wNew, WORD wInsert, WORD wClear,
                                     WORD wDelete)
{
    const WORD ids[LIST_SLOT_COUNT] = {wCut, wCopy, wPaste, wNew, wInsert, wClear, wDelete};
    for (int32_t i = 0; i < LIST_SLOT_COUNT; ++i) m_wPopupIds[i] = ids[i];
}

int32_t RecordListBase::RowHeight() const
{
    LRESULT nHeight = Send(LB_GETITEMHEIGHT, 0);
    // 12 dots is what the dialog font gave where the list box cannot say.
    return nHeight > 0 && nHeight != LB_ERR ? static_cast<int32_t>(nHeight) : 12;
}

int32_t RecordListBase::TopBorder() const
{
    RECT rcWindow;
    POINT ptClient = {0, 0};
    if (!GetWindowRect(m_hWnd, &rcWindow) || !ClientToScreen(m_hWnd, &ptClient)) return 2;
    return ptClient.y - rcWindow.top;
}

void RecordListBase::Subclass()
{
    if (!m_hWnd) return;
    // Once per window: a list attached again to the window it has keeps its
    // subclass, a list attached to a new window (its first one destroyed, as when a
    // modeless owner is opened again) subclasses that one.
    const WNDPROC pfnCurrent = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC));
    RecordListBase* pOwner = static_cast<RecordListBase*>(GetPropA(m_hWnd, RECORD_LIST_PROPERTY));
    if (pfnCurrent == RecordListCtrlWndProc) {
        if (pOwner == this) return;
        // Subclassed by another list object: this one takes the window over.
        m_lpfnOldWndProc = pOwner ? pOwner->m_lpfnOldWndProc : nullptr;
        SetPropA(m_hWnd, RECORD_LIST_PROPERTY, static_cast<HANDLE>(this));
        return;
    }
    // The property first: the new procedure finds the list through it from its first message.
    SetPropA(m_hWnd, RECORD_LIST_PROPERTY, static_cast<HANDLE>(this));
    m_lpfnOldWndProc = pfnCurrent;
    SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordListCtrlWndProc));
}

void RecordListBase::LoadPopupMenu(WORD wMenuId)
{
    if (m_hLoadedMenu) DestroyMenu(m_hLoadedMenu);
    m_hLoadedMenu = LoadMenuA(OwnerInstance(), MAKEINTRESOURCEA(wMenuId));
    m_hPopupMenu = m_hLoadedMenu ? GetSubMenu(m_hLoadedMenu, 0) : nullptr;
}

HINSTANCE RecordListBase::OwnerInstance() const
{
    if (m_lpParent && m_lpParent->m_hInstance) return m_lpParent->m_hInstance;
    return GetModuleHandleA(nullptr);
}

LRESULT CALLBACK RecordListCtrlWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    RecordListBase* pList = static_cast<RecordListBase*>(GetPropA(hWnd, RECORD_LIST_PROPERTY));
    if (!pList) return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    WNDPROC lpfnOld = pList->m_lpfnOldWndProc;
    if (uMsg == WM_DESTROY) {
        SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(lpfnOld));
        RemovePropA(hWnd, RECORD_LIST_PROPERTY);
    } else if (uMsg == WM_VSCROLL) {
        pList->m_nTopRow = static_cast<int32_t>(SendMessageA(hWnd, LB_GETTOPINDEX, 0, 0));
    }
    return CallWindowProcA(lpfnOld, hWnd, uMsg, wParam, lParam);
}
