/*
 * Builds and runs the database property sheet. Build makes each tab's page from DatabaseTabs in
 * tab order and keeps it twice: in the per-tab array that PageOfTab, SaveAll and the destructor
 * use, and in the sheet's page list that the sheet shows. It then creates the sheet, titles it and
 * fits the first page. CurrentPage maps the sheet's active index back through that page list, and
 * the idle step and the preview query both go through CurrentPage.
 */
#include "editor/dataeditors/DatabaseWindow.h"


#include "datamodel/DatabaseSet.h"
#include "editor/dataeditors/AnimePage.h"
#include "editor/dataeditors/AnimeSetPage.h"
#include "editor/dataeditors/EffectKindPage.h"
#include "editor/dataeditors/EffectPage.h"
#include "editor/dataeditors/FilePage.h"
#include "editor/dataeditors/SheetFit.h"
#include "editor/dataeditors/SwordTypePage.h"
#include "library/core/MessageBox.h"
#include "library/window/WindowGroup.h"

namespace {
const char* const DATABASE_TITLE = "データベース";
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
    // The sheet's windows are destroyed before the pages they show are deleted; each slot is
    // nulled, so PageOfTab gives null afterwards.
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
        // A tab without a maker keeps a null slot and adds nothing to m_cgPages, so sheet indices
        // then run behind tab numbers; this is why CurrentPage indexes m_cgPages and not
        // m_lpTabPages.
        if (!tab.pfnCreate) continue;
        DatabasePage* lpPage = tab.pfnCreate(m_lpParent, m_lpGroup);
        // A failed allocation goes to OutOfMemoryExit and returns before the sheet is created;
        // pages already made stay in m_lpTabPages for the destructor.
        if (!lpPage) {
            OutOfMemoryExit();
            return;
        }
        m_lpTabPages[nTab] = lpPage;
        m_cgPages.push_back(lpPage);
    }
    Create();
    // Without a sheet window nothing is titled or fitted.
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
    // The databases are written only after both flush passes, so the files hold what the second
    // pass stored.
    return ProjectDatabases.SaveAll();
}

void DatabaseWindow::OnSheetEnded()
{
    if (m_hSheetWnd) PostMessageA(m_hSheetWnd, WM_NULL, 0, 0);
}

void DatabaseWindow::FitPage(HWND hPage, WORD wTemplateId)
{
    FitSheetToPage(m_hSheetWnd, hPage, wTemplateId, &m_PageSize);
}

DatabasePage* DatabaseWindow::PageOfTab(int32_t nTab) const
{
    // A tab outside 0..9, such as -1 or 10, gives null just as an empty tab does.
    return nTab >= 0 && nTab < DATABASE_TAB_COUNT ? m_lpTabPages[nTab] : nullptr;
}

DatabasePage* DatabaseWindow::CurrentPage()
{
    // A sheet the user closed has no current page until the routing deletes it.
    if (!m_hSheetWnd || !SendMessageA(m_hSheetWnd, PSM_GETCURRENTPAGEHWND, 0, 0)) return nullptr;
    const int32_t nIndex = GetActivePage();
    // An index the page list does not hold, for example -1 from GetActivePage, gives null rather
    // than reading past the list.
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
