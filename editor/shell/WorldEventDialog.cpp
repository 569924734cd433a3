/*
 * Edits one world event through a working copy. The constructor copies the event into m_Work, or
 * keeps a default one when there is no event, and makes sure it has at least one page. It mirrors
 * the pages into m_cgWorkPages for the record list, while m_Page is the page the field controls
 * edit. OnOwnCommand routes list, browse and rename commands, reloads the controls when the
 * current page moves, stores changed controls into the page and redraws the preview. On OK,
 * CanStore commits the page, and AfterStore runs the undo push before copying m_Work over the
 * event.
 */
#include "editor/shell/WorldEventDialog.h"

#include <utility>

#include "datamodel/GValInfo.h"
#include "datamodel/WorldMapVocabulary.h"
#include "editor/commands/VariableRename.h"
#include "editor/controls/BoundCombo.h"
#include "editor/controls/NumberedNames.h"
#include "editor/controls/StandardSurfaces.h"
#include "editor/dataeditors/DatabasePage.h"
#include "editor/dataeditors/ElementList.h"
#include "editor/dataeditors/FilePage.h"
#include "editor/dataeditors/RecordListPopup.h"
#include "editor/recordlist/RecordListConfigs.h"
#include "editor/recordlist/RecordListRowTexts.h"
#include "editor/shell/StageDocument.h"
#include "editor/shell/WorldMapIds.h"
#include "library/window/GlobalPalette.h"

namespace {
// The row of RecordListConfigs of the pages.
const int32_t LIST_WORLD_EVENT_PAGES = 24;
// One cell of the event sheet and of the preview, in pixels, in both directions.
const int32_t CELL_SIZE = 32;
const char* const NO_VARIABLE_CAPTION = "変数条件なし";
const FileChoice STAGE_CHOICE = {"data\\stg4", "ステージファイルの選択", "StageFile ( *.stg4_* )\0*.stg4_*\0",
                                 "stg4_*"};

// The controls that only a world has.
const WORD WorldOnlyIds[] = {IDC_EVENT_WORLD_NO, IDC_EVENT_WORLD_NAME, IDC_EVENT_STAGE,
                             IDC_EVENT_PASS,     IDC_EVENT_PLAY_AFTER, IDC_EVENT_GAME_CLEAR};
}  // namespace

WorldEventDialog::WorldEventDialog(WindowBase* lpOwner, WindowGroup* lpGroup, WorldEventHolder holder,
                                   UndoPush fnPushUndo)
    : FieldDialog(IDD_WORLD_EVENT, lpOwner, 1, lpGroup, lpOwner, TRUE),
      m_Holder(holder),
      m_fnPushUndo(std::move(fnPushUndo))
{
    if (m_Holder.m_lpEvent) m_Work = *m_Holder.m_lpEvent;
    // An event shows at least one page.
    if (m_Work.m_cgPages.empty()) m_Work.m_cgPages.push_back(WorldEventPage());
    m_cgWorkPages.assign(m_Work.m_cgPages.begin(), m_Work.m_cgPages.end());
    SetDescFromConfig(&m_cgList.m_Desc, *FindRecordListConfig(LIST_WORLD_EVENT_PAGES), &m_Work.m_cgPages,
                      &m_cgWorkPages, &m_Page, WorldEventPageRowText);
    m_cgPreview.m_Desc.Set(IDC_EVENT_PREVIEW, CELL_SIZE, CELL_SIZE);
    BuildGraphicNames(&m_Locals.m_cgGraphicNames);
    BuildVariableNames(&m_Locals.m_cgVariableNames);
}

INT_PTR WorldEventDialog::Run(WindowBase* lpOwner, WindowGroup* lpGroup, WorldEventHolder holder,
                              UndoPush fnPushUndo, int32_t nFlags)
{
    WorldEventDialog dlg(lpOwner, lpGroup, holder, std::move(fnPushUndo));
    return dlg.DoModal(nFlags);
}

void WorldEventDialog::BuildGraphicNames(CheckedVector<StringEx>* lpOut)
{
    // A sheet 256 pixels high gives 8 rows, named "1" to "8"; a height below one cell gives an
    // empty list.
    const int32_t nRows = StandardSurfaces[STANDARD_WORLD_EVENT].m_nHeight / CELL_SIZE;
    lpOut->Resize(nRows > 0 ? nRows : 0);
    for (int32_t i = 0; i < nRows; ++i) FormatString((*lpOut)[i], "%d", i + 1);
}

void WorldEventDialog::BuildVariableNames(CheckedVector<StringEx>* lpOut)
{
    BuildNumberedNameList(lpOut, &GValInfo, NO_VARIABLE_CAPTION, 0, 3, 0);
}

void WorldEventDialog::BindFields()
{
    m_Fields.Bind(WorldEventPageFields, &m_Page, &m_Locals);
    m_NameFields.Bind(WorldEventNameFields, &m_Work);
}

void WorldEventDialog::AttachOwnControls()
{
    ControlReload reload(m_nReloading);
    m_NameFields.Attach(this);
    AttachOne(&m_cgList);
    ConfigureCommands(&m_cgList.m_Ctrl, *FindRecordListConfig(LIST_WORLD_EVENT_PAGES));
    m_cgList.m_Ctrl.SetCurSel(0, TRUE);
    AttachOne(&m_cgPreview);
}

void WorldEventDialog::UpdateEnables()
{
    auto* lpVariable = m_Fields.FindAs<BoundCombo<int32_t>>(IDC_EVENT_VARIABLE);
    // Variable 0 is the no-condition entry, so the value and comparison have nothing to apply to.
    const BOOL bVariable = lpVariable && lpVariable->GetCurData() != 0;
    m_Fields.Enable(IDC_EVENT_VALUE, bVariable);
    m_Fields.Enable(IDC_EVENT_COMPARE, bVariable);
    auto* lpType = m_Fields.FindAs<BoundCombo<int32_t>>(IDC_EVENT_TYPE);
    // A missing type combo counts as a world, which leaves the world controls enabled.
    const BOOL bWorld = !lpType || lpType->GetCurData() == WORLD_EVENT_WORLD;
    for (WORD wId : WorldOnlyIds) m_Fields.Enable(wId, bWorld);
    if (bWorld || !HasWindow()) return;
    // A road or a wall has no world: its number is 0 (setting it only when it differs
    // raises no further change).
    BOOL bRead = FALSE;
    const UINT nShown = GetDlgItemInt(m_hWnd, IDC_EVENT_WORLD_NO, &bRead, FALSE);
    if (!bRead || nShown != 0) SetDlgItemInt(m_hWnd, IDC_EVENT_WORLD_NO, 0, FALSE);
}

LRESULT WorldEventDialog::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = FieldDialog::MsgProc(hWnd, uMsg, wParam, lParam);
    // Handled after the base, and only for the page list once the dialog is up; the callback
    // reloads the controls for the page the menu leaves current.
    if (uMsg == WM_CONTEXTMENU && m_bInitialised && reinterpret_cast<HWND>(wParam) == m_cgList.m_Ctrl.m_hWnd) {
        PopupListMenu(m_cgList.m_Ctrl, hWnd, lParam, [this]() { ShowPage(); });
        return TRUE;
    }
    return lResult;
}

void WorldEventDialog::OnOwnCommand(WPARAM wParam, LPARAM)
{
    RecordListCtrl<WorldEventPage>& list = m_cgList.m_Ctrl;
    // Commands raised while the controls are being refilled under m_nReloading are ignored, so a
    // reload never writes into the page.
    if (m_bInitialised && !m_nReloading && HasWindow()) {
        const WORD wId = LOWORD(wParam);
        const WORD wCode = HIWORD(wParam);
        // "削除" takes the page the controls show, not every selected one.
        const bool bMoved = RunCurrentElementCommand(list, IDC_EVENT_PAGES, IDC_EVENT_INSERT, IDC_EVENT_DELETE,
                                                     wParam, ElementDelete::CurrentOnly);
        if (wCode == BN_CLICKED && wId == IDC_EVENT_BROWSE)
            ChooseFileInto(*this, m_Fields, IDC_EVENT_STAGE, STAGE_CHOICE);
        if (wCode == BN_CLICKED && wId == IDC_EVENT_RENAME) RenameChosenVariable();
        // The controls show the page the list made current, so that the next change
        // is stored into that page and not with another's values.
        if (bMoved) ShowPage();
        // Runs after ShowPage, so a change is stored into the page now shown.
        if (ChangedControlId(wParam)) StorePage();
        // The preview cell depends only on the graphic row and the world number, so other controls
        // need no redraw.
        if (wId == IDC_EVENT_GRAPHIC || wId == IDC_EVENT_WORLD_NO || bMoved) DrawPreview();
    }
    // The base turned the list's drawing off; showing its selection turns it on.
    if (list.m_hWnd) list.RestoreSelection();
}

void WorldEventDialog::RenameChosenVariable()
{
    auto* lpVariable = m_Fields.FindAs<BoundCombo<int32_t>>(IDC_EVENT_VARIABLE);
    // With no combo, 0 goes to the rename, which then refuses it.
    const int32_t nVariable = lpVariable ? lpVariable->GetCurData() : 0;
    // No variable chosen (or one past the names): a beep and nothing else.
    if (!RenameVariableEntry(this, nVariable, VARIABLE_COMMON, nullptr, COMMON_NAME_SAVE_AT_ONCE)) return;
    // Rebuilds the names and hands them to the combo so the new name shows in it.
    BuildVariableNames(&m_Locals.m_cgVariableNames);
    if (lpVariable) lpVariable->SetItems(&m_Locals.m_cgVariableNames);
}

bool WorldEventDialog::CanStore()
{
    // Pending edits are committed before the page is stored, or their text would be lost.
    m_Fields.EndEdits();
    m_NameFields.EndEdits();
    StorePage();
    // OK is never refused.
    return true;
}

void WorldEventDialog::AfterStore()
{
    // The push runs before the event is overwritten, so the undo entry holds the map before the
    // change.
    if (m_fnPushUndo) m_fnPushUndo();
    if (m_Holder.m_lpEvent) *m_Holder.m_lpEvent = m_Work;
    StageDoc.m_bWorldMapModified = 1;
}

void WorldEventDialog::StorePage()
{
    for (int32_t i = 0; i < m_cgControls.Count(); ++i) {
        // List controls are skipped; the record list receives the edited page through ApplyEdit.
        if (m_cgControls[i]->m_nKind != CTRL_KIND_LIST) m_cgControls[i]->StoreFromControl();
    }
    m_cgList.m_Ctrl.ApplyEdit();
}

void WorldEventDialog::ShowPage()
{
    ControlReload reload(m_nReloading);
    // The list is left out so its selection and scroll position stay as they are.
    RefreshControlsExcept(&m_cgList.m_Ctrl);
    UpdateEnables();
}

POINT WorldEventDialog::PreviewCell() const
{
    // Graphic row 2 with world number 0 gives (32, 64); with world number 5 it gives (0, 64).
    POINT pt = {(m_Page.m_nWorldNo == 0 ? 1 : 0) * CELL_SIZE, m_Page.m_nGraphic * CELL_SIZE};
    return pt;
}

void WorldEventDialog::DrawPreview()
{
    // Paint can arrive before initialisation or after the window is gone.
    if (!m_bInitialised || !HasWindow()) return;
    GdiSurface& surface = m_cgPreview.m_Ctrl.m_Surface;
    if (!surface.m_hDC) return;
    surface.FillRgb(&GlobalPalette.m_Entries[0]);
    const GdiSurface& sheet = StandardSurfaces[STANDARD_WORLD_EVENT];
    const POINT ptCell = PreviewCell();
    if (sheet.m_hDC) surface.BltMasked(0, 0, CELL_SIZE, CELL_SIZE, sheet, ptCell.x, ptCell.y, 0);
    const GdiSurface& shown = m_cgPreview.m_Ctrl.m_WindowSurface;
    // The drawing goes to an off-screen surface first and is copied to the window surface only at
    // the end.
    if (shown.m_hDC) BitBlt(shown.m_hDC, 0, 0, surface.m_nWidth, surface.m_nHeight, surface.m_hDC, 0, 0, SRCCOPY);
}
