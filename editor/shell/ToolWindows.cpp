#include "editor/shell/ToolWindows.h"

#include "datamodel/EditConfig.h"
#include "editor/shell/EditorIds.h"
#include "editor/shell/StageDocument.h"
#include "editor/shell/StageEditWindow.h"

PaletteWindow* PaletteWindowObjects[6] = {};

namespace {
const char* const PALETTE_CAPTIONS[PALETTE_WINDOW_COUNT] = {
    "[コモン]ブロックパレット",   "[コモン]キャラパレット",   "[コモン]アイテムパレット",
    "[ステージ]ブロックパレット", "[ステージ]キャラパレット", "[ステージ]アイテムパレット",
};
const int32_t GAP = 8;
const int32_t GROUP_BAR_OFFSET_Y = 80;

template <int N>
INT_PTR CALLBACK PaletteProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    PaletteWindow* p = PaletteWindowObjects[N];
    return p ? static_cast<INT_PTR>(p->MsgProc(hWnd, uMsg, wParam, lParam)) : FALSE;
}
const DLGPROC PALETTE_PROCS[PALETTE_WINDOW_COUNT] = {PaletteProc<0>, PaletteProc<1>, PaletteProc<2>,
                                                     PaletteProc<3>, PaletteProc<4>, PaletteProc<5>};

// The saved corner of a placement entry, else the given one.
POINT SavedOr(int32_t nConfigIndex, POINT ptDefault)
{
    const WindowPlacementRecord& place = EditorConfig.m_cgWindows[nConfigIndex];
    if (place.m_bStored) return POINT{place.m_nX, place.m_nY};
    return ptDefault;
}

void RememberPlace(HWND hWnd, int32_t nConfigIndex)
{
    RECT rc;
    if (!hWnd || IsIconic(hWnd) || !IsWindowVisible(hWnd) || !GetWindowRect(hWnd, &rc)) return;
    WindowPlacementRecord& place = EditorConfig.m_cgWindows[nConfigIndex];
    const int32_t bShown = place.m_bShown;
    place.RememberWindowRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    place.m_bShown = bShown;
}

RECT OwnerRect(WindowBase* lpOwner)
{
    RECT rc = {0, 0, 0, 0};
    if (lpOwner && lpOwner->m_hWnd) GetWindowRect(lpOwner->m_hWnd, &rc);
    return rc;
}
}  // namespace

PaletteWindow::PaletteWindow(WindowBase* lpOwner, WindowGroup* lpGroup, int32_t nIndex, int32_t nConfigIndex)
    : m_nIndex(nIndex), m_nConfigIndex(nConfigIndex)
{
    Init(IDD_PALETTE_WINDOW, lpOwner, 1, lpGroup);
    m_nScope = nIndex < PALETTE_WINDOW_STAGE_BLOCK ? PALETTE_SCOPE_COMMON : PALETTE_SCOPE_STAGE;
    m_nKind = nIndex % PALETTE_KIND_COUNT;
    PaletteWindowObjects[nIndex] = this;
    m_lpfnDlgProc = PALETTE_PROCS[nIndex];
    // Beside the stage window: the common palette at its top, the stage palette
    // below that.
    RECT rc = OwnerRect(lpOwner);
    POINT pt = {rc.right + GAP, rc.top + GAP};
    if (m_nScope == PALETTE_SCOPE_STAGE) pt.y += (rc.bottom - rc.top) / 2;
    pt = SavedOr(nConfigIndex, pt);
    m_nSavedX = pt.x;
    m_nSavedY = pt.y;
    m_strName = PALETTE_CAPTIONS[nIndex];
}

PaletteWindow::~PaletteWindow()
{
    RememberPlace(m_hWnd, m_nConfigIndex);
    DestroyModeless();
    if (PaletteWindowObjects[m_nIndex] == this) PaletteWindowObjects[m_nIndex] = nullptr;
}

void PaletteWindow::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnInitDialog(wParam, lParam);
    SetWindowTextA(m_hWnd, PALETTE_CAPTIONS[m_nIndex]);
    if (CurrentStageWindow) AddAccelerators(m_hWnd, IDR_STAGE_KEYS);
    m_bInitialised = 1;
}

// Keys of the stage window's table reach the stage window.
void PaletteWindow::OnCommand(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnCommand(wParam, lParam);
    if (CurrentStageWindow && CurrentStageWindow->m_hWnd && HIWORD(wParam) == 1)
        SendMessageA(CurrentStageWindow->m_hWnd, WM_COMMAND, wParam, 0);
}

void PaletteWindow::UpdatePenButtons() {}

LRESULT PaletteWindow::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    HandleMessage(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_CLOSE:
        return TRUE;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && CurrentStageWindow && CurrentStageWindow->m_hWnd)
            SendMessageA(CurrentStageWindow->m_hWnd, WM_KEYDOWN, wParam, lParam);
        return TRUE;
    default:
        return FALSE;
    }
}

GroupInfoBar::GroupInfoBar(WindowBase* lpOwner, WindowGroup* lpGroup)
    : DialogOf<GroupInfoBar>(IDD_GROUP_INFO, lpOwner, 1, lpGroup)
{
    RECT rc = OwnerRect(lpOwner);
    POINT pt = SavedOr(EDIT_WINDOW_GROUP_INFO, POINT{rc.left + GAP, rc.top - GROUP_BAR_OFFSET_Y});
    m_nSavedX = pt.x;
    m_nSavedY = pt.y;
    m_strName = "GroupInfoBar";
}

GroupInfoBar::~GroupInfoBar()
{
    RememberPlace(m_hWnd, EDIT_WINDOW_GROUP_INFO);
    DestroyModeless();
}

void GroupInfoBar::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnInitDialog(wParam, lParam);
    if (CurrentStageWindow) AddAccelerators(m_hWnd, IDR_STAGE_KEYS);
    m_bInitialised = 1;
}

void GroupInfoBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnCommand(wParam, lParam);
    if (CurrentStageWindow && CurrentStageWindow->m_hWnd && HIWORD(wParam) == 1)
        SendMessageA(CurrentStageWindow->m_hWnd, WM_COMMAND, wParam, 0);
}

LRESULT GroupInfoBar::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    HandleMessage(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_CLOSE:
        return TRUE;
    default:
        return FALSE;
    }
}
