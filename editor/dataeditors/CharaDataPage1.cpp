/*
 * Runs the first character data page, with its condition list and one preview. The constructor
 * wires seven handlers and binds the edited character; BindFields fills the inheritance names
 * before binding CharaDataFields1. The control kind decides whether group 4's controls and the
 * clone count are enabled, each group only while its own box is unticked. Stepping, changing the
 * source and changing the control kind each reapply that. After a source change, a placed or
 * default target also gets the control kind box disabled.
 */
#include "editor/dataeditors/CharaDataPage1.h"

#include "editor/dataeditors/BlockDataFields.h"
#include "editor/dataeditors/CharaDataIds.h"
#include "editor/dataeditors/CharaPreview.h"

namespace {
// Indexed by page 1 group 0..8, in the same numbering as CharaRows1. ApplyControlKind walks entry
// 4 and stops at the first zero id.
const InheritGroupControlList CharaGroupControls1[CHARA_PAGE1_GROUPS] = {
    {{IDC_CHARA1_NAME}},
    {{IDC_CHARA1_CONTROL, IDC_CHARA1_PLAYER}},
    {{IDC_CHARA1_FACTION}},
    {{IDC_CHARA1_ID}},
    {{IDC_CONDITION_LIST, IDC_CONDITION_INSERT, IDC_CONDITION_EDIT, IDC_CONDITION_DELETE, IDC_CHARA1_JUDGE,
      IDC_CHARA1_LATCH}},
    {{IDC_CHARA1_RIGHT}},
    {{IDC_CHARA1_CLONES}},
    {{IDC_CHARA1_SHIFT_X, IDC_CHARA1_SHIFT_X_CLONE, IDC_CHARA1_MIRROR_X}},
    {{IDC_CHARA1_SHIFT_Y, IDC_CHARA1_SHIFT_Y_CLONE, IDC_CHARA1_MIRROR_Y}},
};

// The controls only a computer-controlled character has, with the group whose box
// leaves them alone.
const int32_t CONTROL_KIND_GROUP_A = 4;
const int32_t CONTROL_KIND_GROUP_B = 6;
// Group 1 holds the control kind and player combos; it is the only group GroupLocked can report as
// locked.
const int32_t CONTROL_KIND_GROUP = 1;
}  // namespace

CharaDataPage1::CharaDataPage1(WindowBase* lpOwner, WindowGroup* lpGroup)
    : PaletteDataPageOf(IDD_CHARA_DATA_1, lpOwner, lpGroup, 0, nullptr)
{
    // Seven slots match CHARA_PAGE1_HANDLER_COUNT; the facing box redraws the preview, and the
    // clone count has a slot with no action of its own.
    m_Handlers[0].Set(HANDLER_BUTTON, IDC_PDATA_BACK, &CharaDataPage1::OnStepBack);
    m_Handlers[1].Set(HANDLER_BUTTON, IDC_PDATA_FORWARD, &CharaDataPage1::OnStepForward);
    m_Handlers[2].Set(HANDLER_COMBO, IDC_PDATA_INHERIT_KIND, &CharaDataPage1::OnCharaInheritKind);
    m_Handlers[3].Set(HANDLER_COMBO, IDC_PDATA_INHERIT_INDEX, &CharaDataPage1::OnCharaInheritIndex);
    m_Handlers[4].Set(HANDLER_COMBO, IDC_CHARA1_CONTROL, &CharaDataPage1::OnControlKind);
    m_Handlers[5].Set(HANDLER_CHECK, IDC_CHARA1_RIGHT, &CharaDataPage1::OnRedrawPreview);
    m_Handlers[6].Set(HANDLER_VALUE, IDC_CHARA1_CLONES, &CharaDataPage1::OnNothing);
    m_lpHandlers = m_Handlers;
    m_nHandlers = CHARA_PAGE1_HANDLER_COUNT;
    BindRecord(PaletteDataKind<cEdChara>::Edited(CurrentEditorHost().DataEdit()));
}

CharaDataPage1::~CharaDataPage1()
{
    DestroyModeless();
}

void CharaDataPage1::BindFields()
{
    // Kind 1 lists the common character palette and kind 2 the stage one; any other kind leaves
    // the name list as it was. The list is filled before Bind takes m_Locals.
    if (const CheckedVector<cEdChara>* lpSource = m_Work.m_cInheritKind == 1   ? &ProjectCommonPalette.m_cgChara
                                                  : m_Work.m_cInheritKind == 2 ? &OpenStage.m_cgCharaPalette
                                                                               : nullptr)
        BuildNumberedNameListSkipFirst(&m_Locals.cgInheritNames, lpSource);
    m_Fields.Bind(CharaDataFields1, &m_Work, &m_Locals);
}

// The sources a target offers (as on the block page); attaching sets a combo's items
// from its row, so these follow every attach.
void CharaDataPage1::SetTargetItems()
{
    // Only the inheritance combo depends on the target on this page; it is skipped if absent from
    // the bound table.
    if (auto* lpCombo = m_Fields.FindAs<BoundCombo<int8_t>>(IDC_PDATA_INHERIT_KIND))
        lpCombo->SetItems(InheritSourceItems(Target()));
}

void CharaDataPage1::AfterBind()
{
    m_Conditions.Rebind(&m_Work.m_cgAppearCond);
    if (HasWindow()) SetTargetItems();
}

void CharaDataPage1::AttachPageControls()
{
    SetTargetItems();
    m_Conditions.Attach(this, &m_Work.m_cgAppearCond, CharaConditionList);
    m_Preview.m_Desc.Set(IDC_CHARA1_PREVIEW, CHARA_PREVIEW_SIZE, CHARA_PREVIEW_SIZE);
    AttachOneUnlisted(&m_Preview);
}

void CharaDataPage1::AfterLoad()
{
    if (m_Conditions.List().m_hWnd) m_Conditions.List().SetCurSel(0, TRUE);
}

// After a control reload, the conditions are pointed at the record again and the first one is
// selected.
void CharaDataPage1::AfterReloadControls()
{
    m_Conditions.Rebind(&m_Work.m_cgAppearCond);
    AfterLoad();
}

bool CharaDataPage1::PageListCommand(WPARAM wParam)
{
    return m_Conditions.OnCommand(wParam) != LIST_REFUSED;
}

BOOL CharaDataPage1::OnContextMenu(HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    return m_Conditions.OnContextMenu(hWnd, wParam, lParam);
}

void CharaDataPage1::OnPageDestroy()
{
    m_Conditions.OnDestroy();
}

const InheritGroupControlList* CharaDataPage1::GroupControls(int32_t nGroup) const
{
    return nGroup >= 0 && nGroup < CHARA_PAGE1_GROUPS ? &CharaGroupControls1[nGroup] : nullptr;
}

// Without a source no group of any page inherits.
void CharaDataPage1::ClearInheritFlags()
{
    // Clears every flag of the array, including those shown on pages 2 and 3, not just page 1's
    // nine.
    for (int32_t i = 0; i < m_Work.m_bbInherit.Count(); ++i) m_Work.m_bbInherit[i] = 0;
}

// A placed character and the default record keep their control kind.
bool CharaDataPage1::GroupLocked(int32_t nGroup) const
{
    // Only group 1 can be locked, and only for placed or default targets; group 1 of a stage
    // palette entry stays free.
    const int32_t nTarget = Target();
    return nGroup == CONTROL_KIND_GROUP && (nTarget == EDIT_TARGET_PLACED || nTarget == EDIT_TARGET_DEFAULT);
}

void CharaDataPage1::LockControlKindBox()
{
    // Disables the box control only; the flag's tick is left as it is.
    if (GroupLocked(CONTROL_KIND_GROUP)) EnableControl(BoxId(CONTROL_KIND_GROUP), FALSE);
}

void CharaDataPage1::ApplyControlKind()
{
    // Without a window no control is touched. Control kind 0 disables group 4's controls and the
    // clone count, and any other value enables them. A ticked box for either group makes this skip
    // that group.
    if (!HasWindow()) return;
    const BOOL bComputer = m_Work.m_cControl != 0;
    if (!BoxTicked(CONTROL_KIND_GROUP_A)) {
        for (WORD wId : CharaGroupControls1[CONTROL_KIND_GROUP_A].wIds) {
            if (wId == 0) break;
            EnableControl(wId, bComputer);
        }
    }
    if (!BoxTicked(CONTROL_KIND_GROUP_B)) EnableControl(IDC_CHARA1_CLONES, bComputer);
}

void CharaDataPage1::OnStepBack()
{
    Step(-1);
    AfterStep();
}

void CharaDataPage1::OnStepForward()
{
    Step(1);
    AfterStep();
}

void CharaDataPage1::AfterStep()
{
    // The control kind is applied last, after the value handlers, so the enabled state follows the
    // record stepped to.
    if (m_Conditions.List().m_hWnd) m_Conditions.List().SetCurSel(0, TRUE);
    RunValueHandlers();
    ApplyControlKind();
}

void CharaDataPage1::OnCharaInheritKind()
{
    // The base handling runs first, then the lock and the control kind are applied on top of
    // whatever it enabled.
    OnInheritKind();
    LockControlKindBox();
    ApplyControlKind();
}

void CharaDataPage1::OnCharaInheritIndex()
{
    OnInheritIndex();
    ApplyControlKind();
}

void CharaDataPage1::OnControlKind()
{
    // The kind is applied only when ControlOff returns false for the control kind combo.
    if (!ControlOff(IDC_CHARA1_CONTROL)) ApplyControlKind();
}

void CharaDataPage1::OnRedrawPreview()
{
    // Repaints the preview at once when the facing box changes, but only after initialisation.
    if (m_bInitialised) OnPaint();
}

// The facing shown is the box's, before the page is stored.
void CharaDataPage1::OnPaint()
{
    if (!m_bInitialised || !HasWindow()) return;
    // The copy carries the box's facing, so m_Work's own facing is not changed for drawing.
    cEdChara shown = m_Work;
    shown.m_bFaceRight = IsDlgButtonChecked(m_hWnd, IDC_CHARA1_RIGHT) == BST_CHECKED ? 1 : 0;
    DrawCharaPreview(m_Preview, shown);
}
