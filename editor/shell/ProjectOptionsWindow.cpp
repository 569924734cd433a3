/*
 * Builds the project options sheet and its two pages over the one ProjectOptionData record they
 * share. CreatePages makes both pages, names them as the sheet's carriers and creates the sheet.
 * On PSN_SETACTIVE a page has the sheet resized to it, and on PSN_APPLY it hands off to ApplyFrom,
 * so one press runs ApplyAll once: both pages are stored twice and the record is written to the
 * project option path. The general page also opens data windows on the default block, character
 * and item records, and its WM_DESTROY starts the sheet's closing step.
 */
#include "editor/shell/ProjectOptionsWindow.h"

#include <new>

#include "datamodel/PathTable.h"
#include "editor/controls/EditorHost.h"
#include "editor/dataeditors/BlockDataWindow.h"
#include "editor/dataeditors/CharaDataWindow.h"
#include "editor/dataeditors/ItemDataKind.h"
#include "editor/dataeditors/ItemDataWindow.h"
#include "editor/dataeditors/SheetFit.h"
#include "editor/shell/ProjectOptionsFields.h"
#include "editor/shell/ProjectOptionsIds.h"
#include "library/core/MessageBox.h"
#include "library/core/PathUtil.h"
#include "library/window/FileDialog.h"

namespace {
const char* const SHEET_TITLE = "プロジェクトオプション";

// Returns OpenFileDialog's result, with nonzero taken as a chosen file. The filter's explicit "\0"
// plus the literal's own terminator give the double null that ends a common dialog filter list.
int32_t ChooseProgramFile(HWND hOwner, char* szFile, size_t nSize)
{
    static const char FILTER[] = "ExeFile ( *.exe )\0*.exe\0";
    return OpenFileDialog(hOwner, szFile, nSize, ".\\", "ゲームプログラムの選択", FILTER, "exe", 0, nullptr);
}
}  // namespace

// ---- The common page ----

ProjectOptionsPage::ProjectOptionsPage(WORD wTemplateId, ProjectOptionsWindow* lpSheet, WindowGroup* lpGroup,
                                       ProjectOptionData& options)
    : FieldSheetPage(wTemplateId, lpGroup), m_lpSheetWindow(lpSheet), m_Options(options)
{
}

// HandleMessage sees every message first, and a nonzero result becomes 1. WM_INITDIALOG answers
// TRUE whatever the field table returned.
LRESULT ProjectOptionsPage::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const int32_t nHandled = HandleMessage(hWnd, uMsg, wParam, lParam);
    LRESULT nResult = nHandled ? 1 : 0;
    switch (uMsg) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_NOTIFY: {
        const NMHDR* lpHeader = reinterpret_cast<const NMHDR*>(lParam);
        // This runs each time a page becomes current, so switching tabs grows the sheet to that
        // page's template.
        if (lpHeader && lpHeader->code == PSN_SETACTIVE && m_lpSheetWindow) m_lpSheetWindow->FitPage(this);
        if (lpHeader && lpHeader->code == PSN_APPLY) {
            // A page that is not the applier gets true from ApplyFrom and answers as applied. A
            // page with no sheet also answers as applied.
            AnswerApply(hWnd, !m_lpSheetWindow || m_lpSheetWindow->ApplyFrom(this));
            nResult = TRUE;
        }
        break;
    }
    default:
        break;
    }
    return nResult;
}

// ---- The general page ----

ProjectGeneralPage::ProjectGeneralPage(ProjectOptionsWindow* lpSheet, WindowGroup* lpGroup,
                                       ProjectOptionData& options)
    : ProjectOptionsPage(IDD_PROJECT_GENERAL, lpSheet, lpGroup, options)
{
}

// Each slot is null unless a data window is open, and deleting null does nothing.
ProjectGeneralPage::~ProjectGeneralPage()
{
    delete m_lpBlockDataWindow;
    delete m_lpCharaDataWindow;
    delete m_lpItemDataWindow;
}

LRESULT ProjectGeneralPage::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const LRESULT nResult = ProjectOptionsPage::MsgProc(hWnd, uMsg, wParam, lParam);
    // Only the general page reports WM_DESTROY, after its own handling. OnPageDestroyed runs the
    // closing step only on its first call.
    if (uMsg == WM_DESTROY && m_lpSheetWindow) m_lpSheetWindow->OnPageDestroyed();
    return nResult;
}

void ProjectGeneralPage::BindFields()
{
    m_Fields.Bind(ProjectGeneralFields, &m_Options);
}

void ProjectGeneralPage::UpdateEnables()
{
    if (!HasWindow()) return;
    // This reads the check's live state, not the record, so the edit follows the box before
    // anything is stored.
    m_Fields.Enable(IDC_PRJ_GAME_PATH, IsDlgButtonChecked(m_hWnd, IDC_PRJ_FIND_GAME) != BST_CHECKED);
}

void ProjectGeneralPage::OnOwnCommand(WPARAM wParam, LPARAM)
{
    // Only button clicks act; other notifications from the same controls are ignored.
    if (HIWORD(wParam) != BN_CLICKED) return;
    switch (LOWORD(wParam)) {
    case IDC_PRJ_BROWSE_GAME: return BrowseProgram();
    case IDC_PRJ_DEFAULT_BLOCK: return OpenDefaultRecord(&m_lpBlockDataWindow, &m_Options.m_DefBlock);
    case IDC_PRJ_DEFAULT_CHARA: return OpenDefaultRecord(&m_lpCharaDataWindow, &m_Options.m_DefChara);
    case IDC_PRJ_DEFAULT_ITEM: return OpenDefaultRecord(&m_lpItemDataWindow, &m_Options.m_DefItem);
    default: return;
    }
}

void ProjectGeneralPage::BrowseProgram()
{
    // The buffer starts empty, so the dialog opens with no file name. A cancelled dialog, or a
    // path MakeRelativePath rejects, leaves the edit's text unchanged.
    char szFile[MAX_PATH] = {};
    // Only a path relative to the project folder is taken; another drive's is not.
    if (ChooseProgramFile(m_hWnd, szFile, sizeof(szFile)) && MakeRelativePath(szFile))
        SetDlgItemTextA(m_hWnd, IDC_PRJ_GAME_PATH, szFile);
}

// The data window of the kind on the default record (edit target 3), held in the
// page's slot: a window held before goes first (its closing step enables the group),
// and the group is disabled while the new one is open.
template <class TWindow, class TRecord>
void ProjectGeneralPage::OpenDefaultRecord(TWindow** lpSlot, TRecord* lpRecord)
{
    // The old window goes before the group is disabled below. Deleting it afterwards would let its
    // closing step enable the group again while the new window is open.
    delete *lpSlot;
    *lpSlot = nullptr;
    // The edit target and record are set before the window is constructed, so that window opens on
    // the options' default record of this kind.
    DataEditState& state = CurrentEditorHost().DataEdit();
    state.m_nEditTarget = EDIT_TARGET_DEFAULT;
    PaletteDataKind<TRecord>::Edited(state) = lpRecord;
    if (m_lpGroup) m_lpGroup->Enable(FALSE);
    TWindow* lpWindow = new (std::nothrow) TWindow(this, m_lpGroup, lpSlot);
    if (!lpWindow) {
        OutOfMemoryExit();
        return;
    }
    *lpSlot = lpWindow;
    lpWindow->Build();
}

// ---- The inheritance page ----

InheritDefaultsPage::InheritDefaultsPage(ProjectOptionsWindow* lpSheet, WindowGroup* lpGroup,
                                         ProjectOptionData& options)
    : ProjectOptionsPage(IDD_INHERIT_DEFAULTS, lpSheet, lpGroup, options)
{
    // The values of the "ステージ→配置" combos' items, made once for every page.
    StagePlaceKindValues();
}

void InheritDefaultsPage::BindFields()
{
    m_Fields.Bind(InheritDefaultsFields, &m_Options);
}

// ---- The sheet ----

ProjectOptionsWindow::ProjectOptionsWindow(WindowBase* lpOwner, WindowGroup* lpGroup, ProjectOptionData& options)
    : SettingsSheet(lpOwner, lpGroup), m_Options(options)
{
}

// Destroy comes before the pages are deleted. The general page's WM_DESTROY then reaches
// OnPageDestroyed on a sheet that still exists.
ProjectOptionsWindow::~ProjectOptionsWindow()
{
    Destroy();
    delete m_lpGeneral;
    delete m_lpInherit;
}

void ProjectOptionsWindow::CreatePages()
{
    // The general page is made first and becomes the first carrier. It therefore applies whenever
    // it has a window.
    m_lpGeneral = new (std::nothrow) ProjectGeneralPage(this, m_lpGroup, m_Options);
    m_lpInherit = new (std::nothrow) InheritDefaultsPage(this, m_lpGroup, m_Options);
    if (!m_lpGeneral || !m_lpInherit) {
        OutOfMemoryExit();
        return;
    }
    m_cgPages.push_back(m_lpGeneral);
    m_cgPages.push_back(m_lpInherit);
    SetCarriers(m_lpGeneral, m_lpInherit);
    Create();
    // Without a sheet window there is nothing to title, fit or move.
    if (!m_hSheetWnd) return;
    SetWindowTextA(m_hSheetWnd, SHEET_TITLE);
    // The first page became current while the sheet was made, before it was known.
    FitPage(m_lpGeneral);
    // The sheet is kept in the work area after the fit, because the fit may have grown it past the
    // screen edge.
    KeepSheetInWorkArea(m_hSheetWnd);
}

bool ProjectOptionsWindow::ApplyAll()
{
    // The path comes from PathTable. A failed write returns false, and the page then keeps the
    // sheet open.
    StorePagesTwice({m_lpGeneral, m_lpInherit});
    return SaveRecord(m_Options, PathTable[PATH_PRJ_OPTION]);
}

void ProjectOptionsWindow::FitPage(const DialogBase* lpPage)
{
    // A page that was never shown has no window yet and is skipped. m_PageSize keeps the last
    // fitted size across pages.
    if (!lpPage || !lpPage->m_hWnd) return;
    const SIZE before = m_PageSize;
    FitSheetToPage(m_hSheetWnd, lpPage->m_hWnd, lpPage->m_wResourceId, &m_PageSize);
    // The buttons moved over each other's old places: the sheet is painted anew whole.
    if (before.cx != m_PageSize.cx || before.cy != m_PageSize.cy)
        RedrawWindow(m_hSheetWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}
