/*
 * Chooses a condition's kind and runs that kind's dialog from three parallel tables indexed by
 * kind value: button, template and dialog class. Slot 0 of each is empty, and IsKind keeps kind
 * values 1 to 7 as the only ones that reach them. OnInitDialog labels the buttons and may disable
 * the distance kind; for an existing condition it sends itself a click on that condition's kind
 * button. OnCommand routes a kind click to OnKindButton, which sets the kind, runs the kind's
 * dialog modally, puts the old kind back when the result is 0, and ends the chooser with that
 * result.
 */
#include "editor/dataeditors/ConditionDialog.h"

#include <new>

#include "datamodel/ConditionVocabulary.h"
#include "datamodel/PaletteSizes.h"
#include "datamodel/VocabularyTable.h"
#include "editor/controls/DialogHolder.h"
#include "editor/controls/EditorHost.h"
#include "editor/dataeditors/ConditionIds.h"
#include "editor/dataeditors/StateConditionDialogs.h"
#include "editor/dataeditors/StatusConditionDialog.h"
#include "editor/dataeditors/VariableConditionDialogs.h"
#include "library/core/MessageBox.h"

namespace {

// Each table has KIND_COUNT entries indexed by the kind value itself.
const int32_t KIND_COUNT = CONDITION_KIND_COUNT;  // the empty record 0 and kinds 1 to 7
const WORD KIND_BUTTONS[KIND_COUNT] = {0,
                                       IDC_CONDITION_KIND_1,
                                       IDC_CONDITION_KIND_2,
                                       IDC_CONDITION_KIND_3,
                                       IDC_CONDITION_KIND_4,
                                       IDC_CONDITION_KIND_5,
                                       IDC_CONDITION_KIND_6,
                                       IDC_CONDITION_KIND_7};
const WORD KIND_TEMPLATES[KIND_COUNT] = {0,
                                         IDD_COMMON_VAR_CONDITION,
                                         IDD_STAGE_VAR_CONDITION,
                                         IDD_CHARA_VAR_CONDITION,
                                         IDD_STATUS_CONDITION,
                                         IDD_STATUS_CONDITION2,
                                         IDD_STATUS_CONDITION3,
                                         IDD_DISTANCE_CONDITION};

// The dialog is made in mode 1 and centred; the holder keeps the pointer while the modal loop
// runs, and a failed allocation calls OutOfMemoryExit and gives 0.
template <class D>
INT_PTR RunKindDialog(WORD wTemplateId, const ConditionContext& context, WindowBase* lpOwner, WindowGroup* lpGroup,
                      BoundControl* lpList)
{
    DialogHolder holder;
    D* lpDialog = new (std::nothrow) D(wTemplateId, lpOwner, 1, context, lpGroup, lpList, TRUE);
    holder.m_lpDialog = lpDialog;
    if (!lpDialog) {
        OutOfMemoryExit();
        return 0;
    }
    INT_PTR nResult = lpDialog->DoModal(0);
    SafeDelete(&holder.m_lpDialog);
    // -1: the dialog could not be made; nothing was stored.
    return nResult == -1 ? 0 : nResult;
}

// Each row is RunKindDialog made for one dialog class, so a kind's dialog is chosen by indexing
// rather than by a switch.
typedef INT_PTR (*KindDialogRunner)(WORD, const ConditionContext&, WindowBase*, WindowGroup*, BoundControl*);
const KindDialogRunner KIND_RUNNERS[KIND_COUNT] = {nullptr,
                                                   RunKindDialog<CommonVarConditionDialog>,
                                                   RunKindDialog<StageVarConditionDialog>,
                                                   RunKindDialog<CharaVarConditionDialog>,
                                                   RunKindDialog<StatusConditionDialog>,
                                                   RunKindDialog<StatusCondition2Dialog>,
                                                   RunKindDialog<StatusCondition3Dialog>,
                                                   RunKindDialog<DistanceConditionDialog>};

bool IsKind(int32_t nKind)
{
    // Kinds 1 to 7; 0 and any other value have no button or dialog.
    return nKind >= CONDITION_COMMON_VARIABLE && nKind <= CONDITION_DISTANCE;
}

}  // namespace

INT_PTR OpenConditionKindDialog(int32_t nKind, const ConditionContext& context, WindowBase* lpOwner,
                                WindowGroup* lpGroup, BoundControl* lpList)
{
    // A kind outside 1 to 7 returns 0 before any table is read, so the lookup below never meets
    // slot 0.
    if (!IsKind(nKind)) return 0;
    return KIND_RUNNERS[nKind](KIND_TEMPLATES[nKind], context, lpOwner, lpGroup, lpList);
}

ConditionDialog::ConditionDialog(WORD wTemplateId, WindowBase* lpOwner, int32_t nMode, EditContext* lpContext,
                                 WindowGroup* lpGroup, BoundControl* lpPlaceOver, BOOL bCenter)
    : DialogOf(wTemplateId, lpOwner, nMode, lpGroup, lpPlaceOver, bCenter), m_Context(ConditionContextOf(lpContext)),
      m_lpPlaceOver(lpPlaceOver)
{
    // All eight records are filled, slot 0 with zeros.
    for (int32_t i = 0; i < KIND_COUNT; ++i) m_Buttons[i].Set(KIND_BUTTONS[i], KIND_TEMPLATES[i]);
}

WORD ConditionDialog::ButtonOfKind(int32_t nKind)
{
    return IsKind(nKind) ? KIND_BUTTONS[nKind] : 0;
}

LRESULT ConditionDialog::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // WM_CLOSE ends with 0 whether or not the base handled it; returning TRUE for WM_INITDIALOG
    // lets Windows set the default focus.
    const int32_t nHandled = HandleMessage(hWnd, uMsg, wParam, lParam);
    if (uMsg == WM_CLOSE) {
        End(0);
        return 1;
    }
    if (uMsg == WM_INITDIALOG) return TRUE;
    if (!nHandled) return 0;
    // The page's lists show the kind a button set.
    if (m_bInitialised && m_lpOwner) m_lpOwner->Refresh();
    return 1;
}

void ConditionDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnInitDialog(wParam, lParam);
    ShowWindow(GetDlgItem(m_hWnd, IDC_DATA_PICTURE), SW_HIDE);
    // Labels come from ConditionKindNames by kind value, with CONDITION_KIND_COUNT as the table's
    // bound.
    for (int32_t i = CONDITION_COMMON_VARIABLE; i <= CONDITION_DISTANCE; ++i)
        SetDlgItemTextA(m_hWnd, m_Buttons[i].wButtonId, TableText(ConditionKindNames, CONDITION_KIND_COUNT, i));
    // Distance conditions only for characters, the objects that move.
    if (!m_Context.bFlowCondition && CurrentEditorHost().PaletteKind() != PALETTE_CHARA)
        EnableWindow(GetDlgItem(m_hWnd, m_Buttons[CONDITION_DISTANCE].wButtonId), FALSE);
    // m_bInitialised is set before the click below, so refreshes made during the kind's dialog
    // reach the owner.
    LoadControls();
    m_bInitialised = 1;
    // A new condition, or no condition at all, leaves the chooser shown.
    if (m_Context.bNew || !m_Context.lpCondition) return;
    // An existing condition goes straight to its kind's dialog; the chooser ends with
    // it before it is shown.
    const WORD wButton = ButtonOfKind(m_Context.lpCondition->m_kind);
    // SendMessageA is synchronous: the whole kind dialog runs inside OnInitDialog; an unknown
    // stored kind gives no button and leaves the chooser shown.
    if (wButton)
        SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(wButton, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(m_hWnd, wButton)));
}

void ConditionDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (!AcceptCommand(wParam)) return;
    DialogBase::OnCommand(wParam, lParam);
    const WORD wId = LOWORD(wParam);
    // Only clicks pick a kind or cancel.
    if (HIWORD(wParam) != BN_CLICKED) return;
    for (int32_t i = CONDITION_COMMON_VARIABLE; i <= CONDITION_DISTANCE; ++i) {
        if (wId != m_Buttons[i].wButtonId) continue;
        OnKindButton(i);
        return;
    }
    // Cancel ends with 0, so a new condition is deleted by its list.
    if (wId == IDC_DATA_CANCEL || wId == IDCANCEL) End(0);
}

void ConditionDialog::OnKindButton(int32_t nKind)
{
    // The kind is the condition's as soon as it is chosen, so that the page's list
    // shows it while the kind's dialog runs; a cancelled dialog gives the condition
    // its kind back (a new one is deleted by its list).
    ConditionRecord* lpCondition = m_Context.lpCondition;
    // With no condition there is nothing to set or restore.
    const int8_t cKindBefore = lpCondition ? lpCondition->m_kind : CONDITION_NONE;
    if (lpCondition) lpCondition->m_kind = static_cast<int8_t>(nKind);
    if (m_lpOwner) m_lpOwner->Refresh();
    // The chooser owns the kind's dialog, so it is disabled while that runs: a second
    // kind button cannot open a second dialog on the same condition.
    const INT_PTR nResult = OpenConditionKindDialog(nKind, m_Context, this, m_lpGroup, m_lpPlaceOver);
    // Result 0 restores the kind taken before the button; for a new condition that is the kind it
    // was inserted with.
    if (!nResult && lpCondition) lpCondition->m_kind = cKindBefore;
    End(nResult);
}
