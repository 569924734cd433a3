/*
 * Implements the six-page game-system settings sheet and its pages, all of which edit one shared
 * SystemData. The caller builds the sheet, then calls CreatePages, which makes the pages, opens
 * the sheet and sizes it once for the largest page. Every page runs its messages through the
 * common MsgProc: field binding first, then enable rules that follow checkboxes and combos, and a
 * repaint that keeps page 1's font preview current. Only the two carrier pages, General and Modes,
 * pass apply and destruction on to the sheet, whose ApplyAll stores all pages and writes the file.
 */
#include "editor/shell/SystemSettingsWindow.h"

#include <cstring>
#include <new>

#include "datamodel/DatabaseSet.h"
#include "datamodel/PathTable.h"
#include "datamodel/SystemOptionTables.h"
#include "editor/controls/EditorObjects.h"
#include "editor/controls/NumberedNames.h"
#include "editor/dataeditors/SheetFit.h"
#include "editor/shell/SystemSettingsIds.h"
#include "library/core/MessageBox.h"
#include "library/core/PathUtil.h"
#include "library/window/FileDialog.h"

namespace {
const char* const SHEET_TITLE = "システムの設定";
const char* const MSG_PLAY_FAILED = "読み込み失敗！";
const char* const FONT_SAMPLE = "abc ABC あいう 剣弾魔龍";

// The filter is one description and pattern pair, each ending in NUL, and the array's own closing
// NUL ends the list as the Win32 dialog requires.
int32_t ChooseSoundFile(HWND hOwner, char* szFile, size_t nSize)
{
    static const char FILTER[] = "WaveFile ( *.wav )\0*.wav\0";
    return OpenFileDialog(hOwner, szFile, nSize, "wave\\", "効果音の選択", FILTER, "wav", 0, nullptr);
}

void StopEditorMusic()
{
    EditorBgm.Stop();
}
}  // namespace

// ---- The common page ----

SystemSettingsPage::SystemSettingsPage(WORD wTemplateId, SystemSettingsWindow* lpSheet, WindowGroup* lpGroup,
                                       SystemData& data, int32_t bCarriesSheet)
    : FieldSheetPage(wTemplateId, lpGroup), m_lpSheetWindow(lpSheet), m_Data(data),
      m_bCarriesSheet(bCarriesSheet)
{
}

// HandleMessage runs before anything else, so field binding sees every message, including the ones
// handled below; any nonzero answer becomes 1.
LRESULT SystemSettingsPage::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const int32_t nHandled = HandleMessage(hWnd, uMsg, wParam, lParam);
    LRESULT nResult = nHandled ? 1 : 0;
    switch (uMsg) {
    case WM_INITDIALOG:
        // TRUE tells the dialog manager to give the default control the focus.
        return TRUE;
    case WM_DESTROY:
        // Only carrier pages report their destruction, so the sheet's closing step is not
        // triggered by the other four pages.
        if (m_bCarriesSheet && m_lpSheetWindow) m_lpSheetWindow->OnPageDestroyed();
        return nResult;
    case WM_NOTIFY: {
        const NMHDR* lpHeader = reinterpret_cast<const NMHDR*>(lParam);
        if (!lpHeader) break;
        // The page is fitted before its enables are refreshed, and enables run only once its
        // fields are bound.
        if (lpHeader->code == PSN_SETACTIVE && m_lpSheetWindow) m_lpSheetWindow->FitPage(this);
        if (lpHeader->code == PSN_SETACTIVE && m_bInitialised) UpdateEnables();
        if (lpHeader->code == PSN_APPLY && m_bCarriesSheet) {
            // With no sheet the apply is accepted; otherwise the sheet's ApplyFrom decides, and a
            // false result keeps the sheet open.
            AnswerApply(hWnd, !m_lpSheetWindow || m_lpSheetWindow->ApplyFrom(this));
            nResult = TRUE;
        }
        break;
    }
    default:
        break;
    }
    // Repainting after every message lets page 1's preview follow the font combo without waiting
    // for WM_PAINT.
    if (m_bInitialised && HasWindow()) OnPaint();
    return nResult;
}

bool SystemSettingsPage::Checked(WORD wId) const
{
    return IsDlgButtonChecked(m_hWnd, wId) == BST_CHECKED;
}

// ---- Page 1 ----

SystemGeneralPage::SystemGeneralPage(SystemSettingsWindow* lpSheet, WindowGroup* lpGroup, SystemData& data)
    : SystemTablePage(IDD_SYSTEM_GENERAL, SystemGeneralFields, lpSheet, lpGroup, data, 1)
{
}

SystemGeneralPage::~SystemGeneralPage()
{
    // The page owns the preview font, so deleting the page releases it.
    if (m_hPreviewFont) DeleteObject(m_hPreviewFont);
}

void SystemGeneralPage::UpdateEnables()
{
    if (!HasWindow()) return;
    m_Fields.Enable(IDC_SYS_EXTRA_LIFE_SCORE, Checked(IDC_SYS_EXTRA_LIFE));
}

void SystemGeneralPage::OnPaint()
{
    if (!HasWindow()) return;
    HWND hPicture = GetDlgItem(m_hWnd, IDC_SYS_FONT_PREVIEW);
    if (!hPicture) return;
    // CB_GETCURSEL gives CB_ERR (-1) when nothing is chosen; because m_nPreviewFace also starts at
    // -1, only the missing font forces the first build.
    const int32_t nFace = static_cast<int32_t>(SendDlgItemMessageA(m_hWnd, IDC_SYS_FONT, CB_GETCURSEL, 0, 0));
    if (!m_hPreviewFont || nFace != m_nPreviewFace) {
        // The new font is made first and the old one deleted only on success, so a failed
        // CreateFontA leaves the previous face drawable.
        HFONT hFont = CreateFontA(0, 16, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                  FontFaceName(nFace));
        if (!hFont) return;
        if (m_hPreviewFont) DeleteObject(m_hPreviewFont);
        m_hPreviewFont = hFont;
        m_nPreviewFace = nFace;
    }
    RECT rc;
    ::GetClientRect(hPicture, &rc);
    HDC hDC = GetDC(hPicture);
    if (!hDC) return;
    // Drawn off screen, then copied: the picture never shows a half-drawn frame.
    HDC hMem = CreateCompatibleDC(hDC);
    // GetClientRect's origin is 0,0, so right and bottom are the picture's width and height.
    HBITMAP hBitmap = CreateCompatibleBitmap(hDC, rc.right, rc.bottom);
    if (hMem && hBitmap) {
        HGDIOBJ hOldBitmap = SelectObject(hMem, hBitmap);
        FillRect(hMem, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        HGDIOBJ hOldFont = SelectObject(hMem, m_hPreviewFont);
        SetTextColor(hMem, RGB(255, 255, 255));
        SetBkMode(hMem, TRANSPARENT);
        TextOutA(hMem, 0, 1, FONT_SAMPLE, static_cast<int>(strlen(FONT_SAMPLE)));
        BitBlt(hDC, 0, 0, rc.right, rc.bottom, hMem, 0, 0, SRCCOPY);
        // The old objects go back into the memory DC before the bitmap and DC are deleted, because
        // a GDI object must not be deleted while it is selected.
        SelectObject(hMem, hOldFont);
        SelectObject(hMem, hOldBitmap);
    }
    // This cleanup also runs when only one of the DC and bitmap was created.
    if (hBitmap) DeleteObject(hBitmap);
    if (hMem) DeleteDC(hMem);
    ReleaseDC(hPicture, hDC);
}

// ---- Page 2 ----

SystemModesPage::SystemModesPage(SystemSettingsWindow* lpSheet, WindowGroup* lpGroup, SystemData& data)
    : SystemTablePage(IDD_SYSTEM_MODES, SystemModesFields, lpSheet, lpGroup, data, 1)
{
}

void SystemModesPage::UpdateEnables()
{
    if (!HasWindow()) return;
    for (const PlayModeIds& mode : PlayModeControls) {
        m_Fields.Enable(mode.wLives, !Checked(mode.wInfinite));
        const BOOL bRanking = Checked(mode.wRanking[0]);
        // wRanking[0] is the mode's ranking switch and entries 1 to RANKING_KIND_COUNT are its
        // kinds, so the array needs RANKING_KIND_COUNT + 1 ids.
        for (int32_t k = 1; k <= RANKING_KIND_COUNT; ++k) m_Fields.Enable(mode.wRanking[k], bRanking);
    }
    const BOOL bShared = Checked(IDC_SYS_SHARE_LIVES);
    for (WORD wId : {WORD(IDC_SYS_RETURN_TO_MAP), WORD(IDC_SYS_LIVES_ON_MAP)}) {
        // Without shared lives both map switches are cleared as well as disabled, so a stale check
        // is never stored.
        if (!bShared) CheckDlgButton(m_hWnd, wId, BST_UNCHECKED);
        m_Fields.Enable(wId, bShared);
    }
}

// ---- Page 3 ----

bool (*SystemStockPage::PlayBgm)(const char* szPath) = PlayBgmPreview;
// Both hooks default to the real previews; tests assign other functions.
int32_t (*SystemStockPage::PlayEffect)(HWND hNotify, const char* szPath) = PreviewSoundFile;

SystemStockPage::SystemStockPage(SystemSettingsWindow* lpSheet, WindowGroup* lpGroup, SystemData& data)
    : SystemTablePage(IDD_SYSTEM_STOCK, SystemStockFields, lpSheet, lpGroup, data)
{
    // The list starts with "なし" at index 0, so combo index n matches database entry n, and
    // PlayMusic never plays entry 0.
    BuildNumberedNameList(&m_Locals.m_cgBgmNames, &ProjectDatabases.m_cgBgm, "なし", 0, 3, 0);
}

void SystemStockPage::UpdateEnables()
{
    if (!HasWindow()) return;
    // Only selection 1 of the colour-mode combo enables the transparent red, green and blue
    // fields.
    const BOOL bColour = SendDlgItemMessageA(m_hWnd, IDC_SYS_COLOUR_MODE, CB_GETCURSEL, 0, 0) == 1;
    for (WORD wId : {WORD(IDC_SYS_TRANS_RED), WORD(IDC_SYS_TRANS_GREEN), WORD(IDC_SYS_TRANS_BLUE)})
        m_Fields.Enable(wId, bColour);
    // Each reset control's id is IDC_SYS_STOCK_RESET plus the index of its target in
    // StockTargetIds, so those ids must be consecutive and in the same order.
    for (int32_t i = 0; i < STOCK_TARGET_COUNT; ++i)
        m_Fields.Enable(static_cast<WORD>(IDC_SYS_STOCK_RESET + i), Checked(StockTargetIds[i]));
}

void SystemStockPage::OnOwnCommand(WPARAM wParam, LPARAM)
{
    // Only button clicks count; the first table entry whose id matches handles the click.
    if (HIWORD(wParam) != BN_CLICKED) return;
    const WORD wId = LOWORD(wParam);
    for (int32_t i = 0; i < MENU_BGM_COUNT; ++i)
        if (wId == MenuMusicControls[i].wPlay) return PlayMusic(i);
    for (int32_t i = 0; i < SYSTEM_SOUND_COUNT; ++i) {
        if (wId == SystemSoundControls[i].wBrowse) return BrowseSound(i);
        if (wId == SystemSoundControls[i].wPlay) return PlaySoundRow(i);
    }
}

void SystemStockPage::PlayMusic(int32_t nRow)
{
    const int32_t nEntry =
        static_cast<int32_t>(SendDlgItemMessageA(m_hWnd, MenuMusicControls[nRow].wCombo, CB_GETCURSEL, 0, 0));
    // Entry 0 ("なし") and CB_ERR are skipped, and so is any index at or past the database count;
    // with 5 entries, indices 1 to 4 play.
    if (nEntry <= 0 || nEntry >= ProjectDatabases.m_cgBgm.Count()) return;
    if (!PlayBgm(ProjectDatabases.m_cgBgm[nEntry].m_strPath.c_str())) ErrorBoxF(MSG_PLAY_FAILED);
}

void SystemStockPage::BrowseSound(int32_t nRow)
{
    char szFile[MAX_PATH] = {};
    // Only a path relative to the project folder is taken.
    if (ChooseSoundFile(m_hWnd, szFile, sizeof(szFile)) && MakeRelativePath(szFile))
        SetDlgItemTextA(m_hWnd, SystemSoundControls[nRow].wEdit, szFile);
}

void SystemStockPage::PlaySoundRow(int32_t nRow)
{
    char szFile[MAX_PATH] = {};
    GetDlgItemTextA(m_hWnd, SystemSoundControls[nRow].wEdit, szFile, sizeof(szFile));
    // An empty edit plays nothing; a failed effect preview shows its own message.
    if (szFile[0]) PlayEffect(m_hWnd, szFile);
}

// ---- Page 4 ----

SystemStatusPage::SystemStatusPage(SystemSettingsWindow* lpSheet, WindowGroup* lpGroup, SystemData& data)
    : SystemTablePage(IDD_SYSTEM_STATUS, SystemStatusFields, lpSheet, lpGroup, data)
{
}

void SystemStatusPage::UpdateEnables()
{
    if (!HasWindow()) return;
    for (const StatusItemIds& item : StatusItemControls) {
        const BOOL bShown = Checked(item.wShown);
        m_Fields.Enable(item.wSymbol, bShown);
        // A caption is enabled only while its item is shown and its symbol check is off.
        m_Fields.Enable(item.wCaption, bShown && !Checked(item.wSymbol));
        // A zero wDigits marks an item with no digits control.
        if (item.wDigits) m_Fields.Enable(item.wDigits, bShown);
    }
    for (const MenuRowIds& row : MenuRowControls) m_Fields.Enable(row.wText, Checked(row.wOffered));
}

// ---- Pages 5 and 6 ----

SystemTermsPage::SystemTermsPage(SystemSettingsWindow* lpSheet, WindowGroup* lpGroup, SystemData& data)
    : SystemTablePage(IDD_SYSTEM_TERMS, SystemTermsFields, lpSheet, lpGroup, data)
{
}

SystemIniPage::SystemIniPage(SystemSettingsWindow* lpSheet, WindowGroup* lpGroup, SystemData& data)
    : SystemTablePage(IDD_SYSTEM_INI, SystemIniFields, lpSheet, lpGroup, data)
{
}

// ---- The sheet ----

void (*SystemSettingsWindow::StopMusic)() = StopEditorMusic;

SystemSettingsWindow::SystemSettingsWindow(WindowBase* lpOwner, WindowGroup* lpGroup, SystemData& data)
    : SettingsSheet(lpOwner, lpGroup), m_Data(data)
{
}

SystemSettingsWindow::~SystemSettingsWindow()
{
    // The sheet window is destroyed before the pages it shows are deleted.
    Destroy();
    delete m_lpGeneral;
    delete m_lpModes;
    delete m_lpStock;
    delete m_lpStatus;
    delete m_lpTerms;
    delete m_lpIni;
}

void SystemSettingsWindow::CreatePages()
{
    // Each page gets the sheet and the shared data; if any allocation fails, OutOfMemoryExit runs
    // before anything is created.
    m_lpGeneral = new (std::nothrow) SystemGeneralPage(this, m_lpGroup, m_Data);
    m_lpModes = new (std::nothrow) SystemModesPage(this, m_lpGroup, m_Data);
    m_lpStock = new (std::nothrow) SystemStockPage(this, m_lpGroup, m_Data);
    m_lpStatus = new (std::nothrow) SystemStatusPage(this, m_lpGroup, m_Data);
    m_lpTerms = new (std::nothrow) SystemTermsPage(this, m_lpGroup, m_Data);
    m_lpIni = new (std::nothrow) SystemIniPage(this, m_lpGroup, m_Data);
    if (!m_lpGeneral || !m_lpModes || !m_lpStock || !m_lpStatus || !m_lpTerms || !m_lpIni) {
        OutOfMemoryExit();
        return;
    }
    // The order of m_cgPages is the order of the tabs, 1 to 6.
    for (DialogBase* lpPage : {static_cast<DialogBase*>(m_lpGeneral), static_cast<DialogBase*>(m_lpModes),
                               static_cast<DialogBase*>(m_lpStock), static_cast<DialogBase*>(m_lpStatus),
                               static_cast<DialogBase*>(m_lpTerms), static_cast<DialogBase*>(m_lpIni)})
        m_cgPages.push_back(lpPage);
    // The carriers are set before Create, so their messages can already reach the sheet.
    SetCarriers(m_lpGeneral, m_lpModes);
    Create();
    // If Create produced no window, the title and sizing steps are skipped.
    if (!m_hSheetWnd) return;
    SetWindowTextA(m_hSheetWnd, SHEET_TITLE);
    // The sheet sizes its pages in its own font's units, the pages lay out in theirs:
    // it grows at once to the largest page (the six share one font), so that no page is
    // cut at its right edge and the sheet keeps its size from tab to tab.
    for (int32_t i = 0; i < m_cgPages.Count(); ++i)
        FitSheetToPage(m_hSheetWnd, m_lpGeneral->m_hWnd, m_cgPages[i]->m_wResourceId, &m_PageSize);
    // The sheet is moved back inside the work area after it has grown.
    KeepSheetInWorkArea(m_hSheetWnd);
}

void SystemSettingsWindow::FitPage(const DialogBase* lpPage)
{
    // A page whose window does not exist yet is left for its PSN_SETACTIVE.
    if (lpPage && lpPage->m_hWnd) FitSheetToPage(m_hSheetWnd, lpPage->m_hWnd, lpPage->m_wResourceId, &m_PageSize);
}

bool SystemSettingsWindow::ApplyAll()
{
    StorePagesTwice({m_lpGeneral, m_lpModes, m_lpStock, m_lpStatus, m_lpTerms, m_lpIni});
    // The pages are stored into m_Data before the write, so the edits stay in memory even when the
    // save fails; the save's result is the apply's result.
    return SaveRecord(m_Data, PathTable[PATH_SYSTEM]);
}

void SystemSettingsWindow::BeforeClosed()
{
    // The call goes through the StopMusic pointer so tests can replace it.
    StopMusic();
}
