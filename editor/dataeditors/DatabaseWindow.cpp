#include "editor/dataeditors/DatabaseWindow.h"

#include <algorithm>
#include <cstring>

#include "datamodel/DatabaseSet.h"
#include "editor/dataeditors/AnimePage.h"
#include "editor/dataeditors/AnimeSetPage.h"
#include "editor/dataeditors/EffectKindPage.h"
#include "editor/dataeditors/EffectPage.h"
#include "editor/dataeditors/FilePage.h"
#include "editor/dataeditors/SwordTypePage.h"
#include "library/core/MessageBox.h"
#include "library/window/WindowGroup.h"

namespace {
const char* const DATABASE_TITLE = "データベース";
// The sheet's buttons that stand below the pages ("適用" and "ヘルプ" have these ids).
const int SHEET_BUTTON_IDS[] = {IDOK, IDCANCEL, 0x3021, IDHELP};

// The size of a dialog template in its dialog units (both forms of template).
SIZE TemplateUnits(HINSTANCE hInstance, WORD wTemplateId)
{
    SIZE size = {};
    HRSRC hInfo = FindResourceA(hInstance, MAKEINTRESOURCEA(wTemplateId), MAKEINTRESOURCEA(5));
    HGLOBAL hData = hInfo ? LoadResource(hInstance, hInfo) : nullptr;
    const BYTE* lpData = hData ? static_cast<const BYTE*>(LockResource(hData)) : nullptr;
    const DWORD dwBytes = hInfo ? SizeofResource(hInstance, hInfo) : 0;
    const DWORD EX_SIZE_OFFSET = 22;
    const DWORD SIZE_OFFSET = 14;
    if (!lpData || dwBytes < EX_SIZE_OFFSET + 4) return size;
    WORD wSignature = 0;
    memcpy(&wSignature, lpData + 2, sizeof wSignature);
    const DWORD dwOffset = wSignature == 0xFFFF ? EX_SIZE_OFFSET : SIZE_OFFSET;
    int16_t cx = 0;
    int16_t cy = 0;
    memcpy(&cx, lpData + dwOffset, sizeof cx);
    memcpy(&cy, lpData + dwOffset + 2, sizeof cy);
    size.cx = cx;
    size.cy = cy;
    return size;
}

SIZE WindowSize(HWND hWnd)
{
    RECT rc = {};
    GetWindowRect(hWnd, &rc);
    return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

// A child of the sheet moved (bMove) or grown by dx, dy.
void ShiftChild(HWND hParent, HWND hChild, int32_t dx, int32_t dy, bool bMove)
{
    if (!hChild) return;
    RECT rc = {};
    GetWindowRect(hChild, &rc);
    MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rc), 2);
    if (bMove) {
        SetWindowPos(hChild, nullptr, rc.left + dx, rc.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        SetWindowPos(hChild, nullptr, 0, 0, rc.right - rc.left + dx, rc.bottom - rc.top + dy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}
}  // namespace

// The tabs in their order; a page joins the window by naming its maker here.
const DatabaseTab DatabaseTabs[DATABASE_TAB_COUNT] = {
    {212, "基本アニメセット", 1159, CreateAnimeSetPage},
    {226, "アニメ", 1160, CreateAnimePage},
    {141, "キャラの専用bmp", 1054, CreateCharaExcBmpPage},
    {222, "ソードタイプ", 1207, CreateSwordTypePage},
    {211, "エフェクト", 1158, CreateEffectPage},
    {210, "キャラエフェクト", 1157, CreateCharaEffectPage},
    {235, "画面エフェクト", 1224, CreateScrEffectPage},
    {237, "ピクチャー", 1232, CreatePicturePage},
    {199, "効果音", 1057, CreateSoundPage},
    {220, "BGM", 1198, CreateBgmPage},
};

DatabaseWindow::DatabaseWindow(int32_t bModeless, WindowBase* lpOwner, WindowGroup* lpGroup,
                               DatabaseWindow** lpHolder)
    : PropertySheetWindow(bModeless, lpOwner, lpGroup)
{
    m_lpKey = static_cast<PropertySheetWindow*>(this);
    if (m_lpGroup) m_lpGroup->RegisterDataWindow(this, lpHolder, &m_hSheetWnd);
}

DatabaseWindow::~DatabaseWindow()
{
    Destroy();
    for (DatabasePage*& lpPage : m_lpTabPages) {
        delete lpPage;
        lpPage = nullptr;
    }
    m_cgPages.clear();
}

void DatabaseWindow::Build()
{
    for (int32_t nTab = 0; nTab < DATABASE_TAB_COUNT; ++nTab) {
        const DatabaseTab& tab = DatabaseTabs[nTab];
        if (!tab.pfnCreate) continue;
        DatabasePage* lpPage = tab.pfnCreate(m_lpParent, m_lpGroup);
        if (!lpPage) {
            OutOfMemoryExit();
            return;
        }
        m_lpTabPages[nTab] = lpPage;
        m_cgPages.push_back(lpPage);
    }
    Create();
    if (!m_hSheetWnd) return;
    SetWindowTextA(m_hSheetWnd, DATABASE_TITLE);
    // The first page became current while the sheet was made, before it was known.
    if (DatabasePage* lpPage = CurrentPage()) FitPage(lpPage->m_hWnd, lpPage->m_wResourceId);
}

int32_t DatabaseWindow::SaveAll()
{
    // A page may store into a database that another page reads while it stores (the
    // character-specific bitmaps), so every page stores twice.
    for (int32_t nPass = 0; nPass < 2; ++nPass) {
        for (DatabasePage* lpPage : m_lpTabPages)
            if (lpPage) lpPage->FlushList();
    }
    return ProjectDatabases.SaveAll();
}

void DatabaseWindow::OnSheetEnded()
{
    if (m_hSheetWnd) PostMessageA(m_hSheetWnd, WM_NULL, 0, 0);
}

void DatabaseWindow::FitPage(HWND hPage, WORD wTemplateId)
{
    if (!m_hSheetWnd || !hPage) return;
    const SIZE now = WindowSize(hPage);
    if (m_PageSize.cx == 0 && m_PageSize.cy == 0) m_PageSize = now;
    const SIZE units = TemplateUnits(reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hPage, GWLP_HINSTANCE)), wTemplateId);
    RECT rcNeed = {0, 0, units.cx, units.cy};
    MapDialogRect(hPage, &rcNeed);
    const int32_t dx = std::max<int32_t>(rcNeed.right - m_PageSize.cx, 0);
    const int32_t dy = std::max<int32_t>(rcNeed.bottom - m_PageSize.cy, 0);
    if (dx > 0 || dy > 0) {
        GrowSheet(dx, dy);
        m_PageSize.cx += dx;
        m_PageSize.cy += dy;
    }
    if (now.cx != m_PageSize.cx || now.cy != m_PageSize.cy)
        SetWindowPos(hPage, nullptr, 0, 0, m_PageSize.cx, m_PageSize.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void DatabaseWindow::GrowSheet(int32_t dx, int32_t dy)
{
    const SIZE sheet = WindowSize(m_hSheetWnd);
    SetWindowPos(m_hSheetWnd, nullptr, 0, 0, sheet.cx + dx, sheet.cy + dy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShiftChild(m_hSheetWnd, reinterpret_cast<HWND>(SendMessageA(m_hSheetWnd, PSM_GETTABCONTROL, 0, 0)), dx, dy, false);
    for (int nId : SHEET_BUTTON_IDS) ShiftChild(m_hSheetWnd, GetDlgItem(m_hSheetWnd, nId), dx, dy, true);
}

DatabasePage* DatabaseWindow::PageOfTab(int32_t nTab) const
{
    return nTab >= 0 && nTab < DATABASE_TAB_COUNT ? m_lpTabPages[nTab] : nullptr;
}

DatabasePage* DatabaseWindow::CurrentPage()
{
    // A sheet the user closed has no current page until the routing deletes it.
    if (!m_hSheetWnd || !SendMessageA(m_hSheetWnd, PSM_GETCURRENTPAGEHWND, 0, 0)) return nullptr;
    const int32_t nIndex = GetActivePage();
    if (nIndex < 0 || nIndex >= m_cgPages.Count()) return nullptr;
    return static_cast<DatabasePage*>(m_cgPages[nIndex]);
}

void DatabaseWindow::OnIdle(int32_t bAdvance)
{
    DatabasePage* lpPage = CurrentPage();
    if (lpPage && lpPage->HasWindow()) lpPage->OnIdleStep(bAdvance);
}

bool DatabaseWindow::PreviewRunning()
{
    DatabasePage* lpPage = CurrentPage();
    return lpPage && lpPage->HasWindow() && lpPage->HasMovingPreview();
}
