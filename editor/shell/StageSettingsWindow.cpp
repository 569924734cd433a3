/*
 * Builds and runs the modeless stage settings sheet: three pages over one StageData, each binding
 * a field table to its controls. The shared page procedure refits the sheet when a page is
 * activated, refreshes that page's enables and routes PSN_APPLY to the page. Only the basic page
 * acts on apply, and it hands the work to the sheet. The sheet stores the basic page (resize
 * included) and both advanced pages twice, recomputes the hit level's derived values and flags the
 * stage modified. Destroying the basic page stops the music preview and fires the sheet's closing
 * hook.
 */
#include "editor/shell/StageSettingsWindow.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

#include "datamodel/DatabaseSet.h"
#include "datamodel/EditConfig.h"
#include "datamodel/PathTable.h"
#include "datamodel/StageSettingsTables.h"
#include "editor/controls/EditorObjects.h"
#include "editor/controls/NumberedNames.h"
#include "editor/controls/PaletteColour.h"
#include "editor/dataeditors/RecordListPopup.h"
#include "editor/dataeditors/SheetFit.h"
#include "editor/recordlist/RecordListConfigs.h"
#include "editor/shell/StageResize.h"
#include "editor/shell/StageSettingsIds.h"
#include "editor/shell/StageUndo.h"
#include "library/core/MessageBox.h"
#include "library/core/PathUtil.h"
#include "library/core/Log.h"
#include "library/window/FileDialog.h"

namespace {
const char* const SHEET_TITLE = "ステージの設定";
const char* const MSG_BGM_FAILED = "読み込み失敗！";
// The record-list configuration used both for the background list's description (constructor) and
// for its commands (AttachOwnControls).
const int32_t BACKGROUND_LIST_CONFIG = 25;

int32_t ChooseBackgroundFile(HWND hOwner, char* szFile, size_t nSize)
{
    // The explicit \0 separates the description from the pattern, and the literal's own terminator
    // adds the second \0 that ends the filter list.
    static const char FILTER[] = "BitmapFile ( *.bmp )\0*.bmp\0";
    return OpenFileDialog(hOwner, szFile, nSize, "bmp\\back\\", "ビットマップの選択", FILTER, "bmp", 0, nullptr);
}

// "○" or "‐" for shown from the start, then the colour number or the image file.
void BackgroundRowText(StringEx& strOut, int32_t, StageBackgroundRecord* lpLayer)
{
    std::string strText = lpLayer->m_bShown ? "○" : "‐";
    if (lpLayer->m_bColourFill) {
        char szColour[32];
        // For example, a shown layer filling with colour 3 reads "○ 色番号3".
        std::snprintf(szColour, sizeof(szColour), " 色番号%d", static_cast<int>(lpLayer->m_nColour));
        strText += szColour;
    } else {
        strText += " " + lpLayer->m_strImage;
    }
    strOut.Set(strText.c_str());
}
}  // namespace

// ---- The common page ----

StageSettingsPage::StageSettingsPage(WORD wTemplateId, StageSettingsWindow* lpSheet, WindowGroup* lpGroup,
                                     StageData& stage)
    : FieldSheetPage(wTemplateId, lpGroup), m_lpSheetWindow(lpSheet), m_Stage(stage)
{
}

LRESULT StageSettingsPage::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // HandleMessage sees every message first. Its result is returned unless one of the cases below
    // returns on its own.
    const int32_t nHandled = HandleMessage(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_DESTROY:
        OnDestroy();
        break;
    case WM_NOTIFY: {
        const NMHDR* lpHeader = reinterpret_cast<const NMHDR*>(lParam);
        if (!lpHeader) break;
        // On activation the sheet first refits to this page. The enables are refreshed only once
        // the page has loaded its controls.
        if (lpHeader->code == PSN_SETACTIVE && m_lpSheetWindow) m_lpSheetWindow->FitPage(this);
        if (lpHeader->code == PSN_SETACTIVE && m_bInitialised) UpdateEnables();
        if (lpHeader->code == PSN_APPLY) {
            OnApply();
            // PSNRET_NOERROR tells the sheet that the apply succeeded. Every page answers this
            // way, but only the basic page's OnApply does anything.
            SetWindowLongPtrA(hWnd, DWLP_MSGRESULT, PSNRET_NOERROR);
            return TRUE;
        }
        break;
    }
    default:
        break;
    }
    return nHandled ? 1 : 0;
}

// ---- The basic page ----

bool (*StageBasicPage::PlayBgm)(const char* szPath) = PlayBgmPreview;

StageBasicPage::StageBasicPage(StageSettingsWindow* lpSheet, WindowGroup* lpGroup, StageData& stage, StageUndo& undo)
    : StageSettingsPage(IDD_STAGE_BASIC, lpSheet, lpGroup, stage), m_Undo(undo)
{
    // Size and directions start from the stage and the configuration, and live in m_Locals until
    // Apply.
    m_Locals.m_nWidth = stage.m_nWidth;
    m_Locals.m_nHeight = stage.m_nHeight;
    m_Locals.m_nResizeDirX = EditorConfig.m_nResizeDirX;
    m_Locals.m_nResizeDirY = EditorConfig.m_nResizeDirY;
    // PlayChosenBgm uses the combo index directly as the database index and skips index 0, the
    // "なし" entry.
    BuildNumberedNameList(&m_Locals.m_cgBgmNames, &ProjectDatabases.m_cgBgm, "なし", 0, 3, 0);
    const RecordListConfig& list = *FindRecordListConfig(BACKGROUND_LIST_CONFIG);
    SetDescFromConfig<StageBackgroundRecord>(&m_cgBackgrounds.m_Desc, list, &stage.m_cgBackground,
                                             &m_cgBackgroundWork, &m_BackgroundEdit, BackgroundRowText);
}

StageBasicPage::~StageBasicPage() = default;

LRESULT StageBasicPage::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    RecordListCtrl<StageBackgroundRecord>& list = m_cgBackgrounds.m_Ctrl;
    // Only the background list's context menu is taken here, and only after loading. Any other
    // context menu goes to the common handler.
    if (uMsg == WM_CONTEXTMENU && m_bInitialised && list.m_hWnd && reinterpret_cast<HWND>(wParam) == list.m_hWnd) {
        PopupListMenu(list, hWnd, lParam, []() {});
        return TRUE;
    }
    return StageSettingsPage::MsgProc(hWnd, uMsg, wParam, lParam);
}

void StageBasicPage::BindFields()
{
    // The basic table writes into both the stage and m_Locals, so the size and the directions land
    // in the working values.
    m_Fields.Bind(StageBasicFields, &m_Stage, &m_Locals);
}

void StageBasicPage::AttachOwnControls()
{
    AttachOne(&m_cgBackgrounds);
    ConfigureCommands(&m_cgBackgrounds.m_Ctrl, *FindRecordListConfig(BACKGROUND_LIST_CONFIG));
}

void StageBasicPage::AfterLoad()
{
    // Both reports are drawn from the edits that the load has just filled, because EditValue reads
    // the controls.
    m_cgBackgrounds.m_Ctrl.SetCurSel(0, TRUE);
    ShowMemoryReport();
    ShowHiddenWidths();
}

void StageBasicPage::UpdateEnables()
{
    if (!HasWindow()) return;
    // Each edge's check enables its limit field and its hidden-width label. The limit ids step by
    // two per edge, and the labels by one.
    for (int32_t i = 0; i < EDGE_COUNT; ++i) {
        const BOOL bOn = IsDlgButtonChecked(m_hWnd, IDC_STAGE_LIMIT_ON + i) == BST_CHECKED;
        m_Fields.Enable(static_cast<WORD>(IDC_STAGE_LIMIT + 2 * i), bOn);
        EnableWindow(GetDlgItem(m_hWnd, IDC_STAGE_HIDDEN + i), bOn);
    }
    const BOOL bTime = IsDlgButtonChecked(m_hWnd, IDC_STAGE_TIME_LIMIT_ON) == BST_CHECKED;
    m_Fields.Enable(IDC_STAGE_TIME_LIMIT, bTime);
    m_Fields.Enable(IDC_STAGE_WARNING_TIME, bTime);
    // The ranking flags are enabled only while the no-wait box is unchecked.
    const BOOL bRanking = IsDlgButtonChecked(m_hWnd, IDC_STAGE_NO_WAIT) != BST_CHECKED;
    for (int32_t i = 0; i < RANKING_FLAG_COUNT; ++i) m_Fields.Enable(static_cast<WORD>(IDC_STAGE_RANKING + i), bRanking);
}

int32_t StageBasicPage::EditValue(WORD wId)
{
    BOOL bRead = FALSE;
    // bRead is ignored, so an empty or non-numeric edit counts as 0.
    return static_cast<int32_t>(GetDlgItemInt(m_hWnd, wId, &bRead, TRUE));
}

void StageBasicPage::ShowHiddenWidths()
{
    const int32_t nWidth = EditValue(IDC_STAGE_WIDTH), nHeight = EditValue(IDC_STAGE_HEIGHT);
    // The limits as the stage would clamp them; a size below one screen hides nothing.
    const int32_t nLeft = std::min(EditValue(IDC_STAGE_LIMIT + 2 * EDGE_LEFT), nWidth - SCREEN_CELLS_X);
    const int32_t nRight = std::min(EditValue(IDC_STAGE_LIMIT + 2 * EDGE_RIGHT), nWidth - 1);
    const int32_t nTop = std::min(EditValue(IDC_STAGE_LIMIT + 2 * EDGE_TOP), nHeight - SCREEN_CELLS_Y);
    const int32_t nBottom = std::min(EditValue(IDC_STAGE_LIMIT + 2 * EDGE_BOTTOM), nHeight - 1);
    const int32_t nHidden[EDGE_COUNT] = {nLeft, nWidth - nRight - 1, nTop, nHeight - nBottom - 1};
    for (int32_t i = 0; i < EDGE_COUNT; ++i) {
        char szText[40];
        std::snprintf(szText, sizeof(szText), "隠れる幅 %d(bl)", static_cast<int>(std::max(0, nHidden[i])));
        SetDlgItemTextA(m_hWnd, IDC_STAGE_HIDDEN + i, szText);
    }
}

void StageBasicPage::ShowMemoryReport()
{
    // The history would hold the old size's objects: it goes while the sheet is open.
    m_Undo.Release();
    // The figures weigh the typed size, not the stage's stored size.
    const StageMemoryFigures figures =
        StageMemoryReport(m_Stage, EditValue(IDC_STAGE_WIDTH), EditValue(IDC_STAGE_HEIGHT));
    SetDlgItemTextA(m_hWnd, IDC_STAGE_MEMORY, MemoryReportText(figures).c_str());
    SetDlgItemTextA(m_hWnd, IDC_STAGE_UNDO_WARNING, UndoWarningText(figures, m_Stage.m_nUndoDepth).c_str());
}

void StageBasicPage::PlayChosenBgm()
{
    const int32_t nEntry = static_cast<int32_t>(SendDlgItemMessageA(m_hWnd, IDC_STAGE_BGM, CB_GETCURSEL, 0, 0));
    // This rejects CB_ERR (-1), index 0 ("なし") and any index past the end of the music database.
    if (nEntry <= 0 || nEntry >= ProjectDatabases.m_cgBgm.Count()) return;
    if (!PlayBgm(ProjectDatabases.m_cgBgm[nEntry].m_strPath.c_str())) ErrorBoxF(MSG_BGM_FAILED);
}

void StageBasicPage::OnOwnCommand(WPARAM wParam, LPARAM lParam)
{
    const WORD wId = LOWORD(wParam), wCode = HIWORD(wParam);
    RecordListCtrl<StageBackgroundRecord>& list = m_cgBackgrounds.m_Ctrl;
    switch (wId) {
    case IDC_STAGE_BGM_PLAY:
        if (wCode == BN_CLICKED) PlayChosenBgm();
        return;
    case IDC_STAGE_BACKGROUND_INSERT:
        // Insert, edit and double-click all share m_BackgroundHolder, so a single background
        // dialog serves each way of opening one.
        if (wCode == BN_CLICKED)
            list.InsertAndEdit<BackgroundDialog>(&m_BackgroundHolder, IDD_STAGE_BACKGROUND, m_lpGroup, 0, TRUE);
        return;
    case IDC_STAGE_BACKGROUND_EDIT:
        if (wCode == BN_CLICKED)
            list.EditCurrent<BackgroundDialog>(&m_BackgroundHolder, IDD_STAGE_BACKGROUND, m_lpGroup, 0, TRUE);
        return;
    case IDC_STAGE_BACKGROUND_DELETE:
        if (wCode == BN_CLICKED) list.DeleteSelected(list.GetCurSel(), FALSE);
        return;
    case IDC_STAGE_BACKGROUNDS:
        if (wCode == LBN_SELCHANGE) list.ReadSelection();
        if (wCode == LBN_DBLCLK)
            list.EditCurrent<BackgroundDialog>(&m_BackgroundHolder, IDD_STAGE_BACKGROUND, m_lpGroup, 0, TRUE);
        return;
    case IDC_STAGE_WIDTH:
    case IDC_STAGE_HEIGHT:
        // EN_CHANGE fires on each keystroke, so the history is released and both reports are
        // redone while the user is typing.
        if (wCode == EN_CHANGE) {
            ShowMemoryReport();
            ShowHiddenWidths();
        }
        return;
    default:
        break;
    }
    // Clicking any edge's check, or touching any id in the limit range, redraws the hidden widths.
    if ((wId >= IDC_STAGE_LIMIT_ON && wId < IDC_STAGE_LIMIT_ON + EDGE_COUNT) ||
        (wId >= IDC_STAGE_LIMIT && wId < IDC_STAGE_LIMIT + 2 * EDGE_COUNT)) {
        ShowHiddenWidths();
        return;
    }
    // Any other command is offered to the list as an accelerator first, then as a popup menu
    // command.
    if (!list.HandleAccelCommand(wParam)) list.HandlePopupCommand(wParam);
}

void StageBasicPage::LoadSize()
{
    // This reloads the size edits from m_Locals. A size field with no binding is skipped.
    if (BoundControl* lpWidth = m_Fields.Find(IDC_STAGE_WIDTH)) lpWidth->LoadToControl();
    if (BoundControl* lpHeight = m_Fields.Find(IDC_STAGE_HEIGHT)) lpHeight->LoadToControl();
}

void StageBasicPage::Apply()
{
    // A page that was never shown, or not yet loaded, stores nothing, and the configuration is
    // left untouched too.
    if (!m_bInitialised || !HasWindow()) return;
    Store();
    EditorConfig.m_nResizeDirX = m_Locals.m_nResizeDirX;
    EditorConfig.m_nResizeDirY = m_Locals.m_nResizeDirY;
    // A failed save is only logged. The resize still goes ahead.
    if (!EditorConfig.Save(PathTable[PATH_EDIT_CONFIG]))
        ReportLog("%s が保存できませんでした！", PathTable[PATH_EDIT_CONFIG]);
    const StageResizeResult result = ResizeStage(m_Stage, m_Undo, m_Locals.m_nWidth, m_Locals.m_nHeight,
                                                 m_Locals.m_nResizeDirX, m_Locals.m_nResizeDirY, this, m_lpGroup);
    // A refused size is not asked for again by the second store of the apply: the
    // edits show the size the stage kept.
    if (result == RESIZE_NO_MEMORY) {
        m_Locals.m_nWidth = m_Stage.m_nWidth;
        m_Locals.m_nHeight = m_Stage.m_nHeight;
    }
    // The edits and both reports are redrawn from the size the stage now has, or from the size
    // just restored after a refusal.
    LoadSize();
    ShowMemoryReport();
    ShowHiddenWidths();
}

void StageBasicPage::OnApply()
{
    if (m_lpSheetWindow) m_lpSheetWindow->OnApply();
}

void StageBasicPage::OnDestroy()
{
    // This stops the preview so the music does not outlive the sheet, then runs the closing hook
    // that the opener set.
    EditorBgm.Stop();
    if (m_lpSheetWindow && m_lpSheetWindow->m_pfnClosed) m_lpSheetWindow->m_pfnClosed();
}

// ---- The advanced pages ----

StageAdvancedPage::StageAdvancedPage(StageSettingsWindow* lpSheet, WindowGroup* lpGroup, StageData& stage)
    : StageSettingsPage(IDD_STAGE_ADVANCED, lpSheet, lpGroup, stage)
{
}

void StageAdvancedPage::BindFields()
{
    m_Fields.Bind(StageAdvancedFields, &m_Stage);
}

void StageAdvancedPage::UpdateEnables()
{
    if (!HasWindow()) return;
    // Check i enables field i across all VANISH_PAIR_COUNT pairs, which is 5 rules x 4 sides = 20.
    for (int32_t i = 0; i < VANISH_PAIR_COUNT; ++i)
        m_Fields.Enable(static_cast<WORD>(IDC_STAGE_VANISH + i),
                        IsDlgButtonChecked(m_hWnd, IDC_STAGE_VANISH_ON + i) == BST_CHECKED);
}

StageAdvancedPage2::StageAdvancedPage2(StageSettingsWindow* lpSheet, WindowGroup* lpGroup, StageData& stage)
    : StageSettingsPage(IDD_STAGE_ADVANCED2, lpSheet, lpGroup, stage)
{
}

void StageAdvancedPage2::BindFields()
{
    m_Fields.Bind(StageAdvanced2Fields, &m_Stage);
}

void StageAdvancedPage2::UpdateEnables()
{
    if (!HasWindow()) return;
    for (int32_t i = 0; i < HIT_DISPLAY_COUNT; ++i) {
        const LRESULT nShown = SendDlgItemMessageA(m_hWnd, HitDisplayIds[i], CB_GETCURSEL, 0, 0);
        // Index 0 and CB_ERR (-1) both disable the colour combo.
        m_Fields.Enable(HitColourIds[i], nShown > 0);
    }
}

void StageAdvancedPage2::AfterLoad()
{
    // The defaults are appended to whatever text the label already holds.
    for (const HitRangeBox& box : HitRangeBoxes) {
        char szLabel[128] = {};
        GetDlgItemTextA(m_hWnd, box.wLabel, szLabel, sizeof(szLabel));
        char szDefaults[32];
        // wPosition 0 means the box has no position combo, so the position word is left out.
        if (box.wPosition)
            std::snprintf(szDefaults, sizeof(szDefaults), " (%d,%d,%s)", static_cast<int>(box.nDefaultWidth),
                          static_cast<int>(box.nDefaultHeight), RangePositionShortNames[box.bFlying ? 0 : 1]);
        else
            std::snprintf(szDefaults, sizeof(szDefaults), " (%d,%d)", static_cast<int>(box.nDefaultWidth),
                          static_cast<int>(box.nDefaultHeight));
        SetDlgItemTextA(m_hWnd, box.wLabel, (std::string(szLabel) + szDefaults).c_str());
    }
}

// ---- The sheet ----

StageSettingsWindow::StageSettingsWindow(WindowBase* lpOwner, WindowGroup* lpGroup, StageData& stage,
                                         StageUndo& undo, int32_t& nStageModified)
    : PropertySheetWindow(1, lpOwner, lpGroup), m_Stage(stage), m_Undo(undo), m_nStageModified(nStageModified)
{
    m_lpKey = this;
}

StageSettingsWindow::~StageSettingsWindow()
{
    // Destroy runs before the pages are deleted, so their WM_DESTROY handling, closing hook
    // included, still finds them alive.
    Destroy();
    delete m_lpBasic;
    delete m_lpAdvanced;
    delete m_lpAdvanced2;
}

void StageSettingsWindow::CreatePages()
{
    m_lpBasic = new (std::nothrow) StageBasicPage(this, m_lpGroup, m_Stage, m_Undo);
    m_lpAdvanced = new (std::nothrow) StageAdvancedPage(this, m_lpGroup, m_Stage);
    m_lpAdvanced2 = new (std::nothrow) StageAdvancedPage2(this, m_lpGroup, m_Stage);
    // Failing any one allocation exits the editor. The pages are pushed in tab order after this
    // check.
    if (!m_lpBasic || !m_lpAdvanced || !m_lpAdvanced2) {
        OutOfMemoryExit();
        return;
    }
    m_cgPages.push_back(m_lpBasic);
    m_cgPages.push_back(m_lpAdvanced);
    m_cgPages.push_back(m_lpAdvanced2);
    Create();
    // If creation fails, the pages stay owned by the sheet and the destructor deletes them.
    if (!m_hSheetWnd) return;
    SetWindowTextA(m_hSheetWnd, SHEET_TITLE);
    // The sheet sizes its pages in its own font's units, the pages lay out in theirs:
    // it grows at once to the largest page (the three share one font), so that no page
    // is cut at its right edge and the sheet keeps its size from tab to tab.
    for (const DialogBase* lpPage : {static_cast<const DialogBase*>(m_lpBasic),
                                     static_cast<const DialogBase*>(m_lpAdvanced),
                                     static_cast<const DialogBase*>(m_lpAdvanced2)})
        FitSheetToPage(m_hSheetWnd, m_lpBasic->m_hWnd, lpPage->m_wResourceId, &m_PageSize);
    // After growing, the sheet is moved back inside the work area.
    KeepSheetInWorkArea(m_hSheetWnd);
}

void StageSettingsWindow::FitPage(const DialogBase* lpPage)
{
    // A page with no window is skipped. m_PageSize carries the size from the first fit.
    if (lpPage && lpPage->m_hWnd) FitSheetToPage(m_hSheetWnd, lpPage->m_hWnd, lpPage->m_wResourceId, &m_PageSize);
}

void StageSettingsWindow::ApplyAll()
{
    // The second run repeats every store over the stage as the first run's resize left it.
    // ResizeStage is called again with the same working size.
    for (int32_t nRun = 0; nRun < 2; ++nRun) {
        m_lpBasic->Apply();
        m_lpAdvanced->Store();
        m_lpAdvanced2->Store();
    }
    // The level's derived speeds and sub-steps follow the stored level.
    m_Stage.SetHitLevel(m_Stage.m_nHitLevel);
}

void StageSettingsWindow::OnApply()
{
    ApplyAll();
    // The stage is flagged on every apply, whether or not any value changed.
    m_nStageModified = 1;
}

// ---- The background dialog ----

BackgroundDialog::BackgroundDialog(WORD wTemplateId, WindowBase* lpOwner, int32_t nMode, WindowGroup* lpGroup,
                                   BoundControl* lpPlaceOver, BOOL bCenter)
    : FieldDialog(wTemplateId, lpOwner, nMode, lpGroup, lpPlaceOver, bCenter)
{
    // m_Spare gives the binding a target even with no current layer. Edits then go only to
    // m_Spare.
    m_lpLayer = &m_Spare;
    // An owner that is not a StageBasicPage keeps the spare.
    if (StageBasicPage* lpPage = dynamic_cast<StageBasicPage*>(lpOwner)) {
        const int32_t nIndex = lpPage->m_cgBackgrounds.m_Ctrl.GetCurDataIndex();
        // An out-of-range index, such as -1 with no selection, keeps the spare. Otherwise the
        // pointer points into m_cgBackgroundWork and holds only while that list is neither grown
        // nor shrunk.
        if (nIndex >= 0 && nIndex < lpPage->m_cgBackgroundWork.Count()) m_lpLayer = &lpPage->m_cgBackgroundWork[nIndex];
    }
}

void BackgroundDialog::BindFields()
{
    m_Fields.Bind(StageBackgroundFields, m_lpLayer);
}

void BackgroundDialog::UpdateEnables()
{
    // The colour-fill check decides which group of controls is live.
    const BOOL bColour = IsDlgButtonChecked(m_hWnd, IDC_BACKGROUND_COLOUR_FILL) == BST_CHECKED;
    m_Fields.Enable(IDC_BACKGROUND_COLOUR, bColour);
    const WORD imageIds[] = {IDC_BACKGROUND_FILE, IDC_BACKGROUND_SCROLL_X, IDC_BACKGROUND_SCROLL_Y,
                             IDC_BACKGROUND_AUTO_X, IDC_BACKGROUND_AUTO_Y};
    for (WORD wId : imageIds) m_Fields.Enable(wId, !bColour);
    EnableWindow(GetDlgItem(m_hWnd, IDC_BACKGROUND_BROWSE), !bColour);
}

void BackgroundDialog::OnOwnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_BACKGROUND_BROWSE && HIWORD(wParam) == BN_CLICKED) {
        char szFile[MAX_PATH] = {};
        // Only a path relative to the project folder is taken.
        if (ChooseBackgroundFile(m_hWnd, szFile, sizeof(szFile)) && MakeRelativePath(szFile))
            SetDlgItemTextA(m_hWnd, IDC_BACKGROUND_FILE, szFile);
    }
}

void BackgroundDialog::OnPaint()
{
    HWND hPicture = GetDlgItem(m_hWnd, IDC_BACKGROUND_PREVIEW);
    if (!hPicture) return;
    BOOL bRead = FALSE;
    // The preview follows the edit's current text, not the stored layer. A non-numeric entry reads
    // 0, and ClampPaletteIndex keeps the index inside the palette.
    const int32_t nShown = static_cast<int32_t>(GetDlgItemInt(m_hWnd, IDC_BACKGROUND_COLOUR, &bRead, TRUE));
    RECT rc;
    ::GetClientRect(hPicture, &rc);
    // A DC and a brush are taken fresh on every paint, and both are freed before returning.
    HDC hDC = GetDC(hPicture);
    HBRUSH hBrush = CreateSolidBrush(PaletteColour(ClampPaletteIndex(nShown)));
    FillRect(hDC, &rc, hBrush);
    DeleteObject(hBrush);
    ReleaseDC(hPicture, hDC);
}
