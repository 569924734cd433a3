/*
 * Page 3 of the character data window binds the stats, body attack, defence, action condition,
 * group, score and carried item to the working copy, maps its inheritance groups to their controls
 * and keeps enables in step with the values. ApplyControlKind enables the action, group, score and
 * item sets for a computer character only, and OnActRange and OnGroupFlag tie the group controls
 * to the action range and the group check. Like page 2, each handler returns early when its
 * control is off or its group's box is ticked.
 */
#include "editor/dataeditors/CharaDataPage3.h"

#include "datamodel/DatabaseSet.h"
#include "editor/controls/NumberedNames.h"
#include "editor/dataeditors/CharaDataIds.h"

namespace {
// Row n lists the controls of inheritance group n; the GROUP_ constants below index rows 9 to 12.
const InheritGroupControlList CharaGroupControls3[CHARA_PAGE3_GROUPS] = {
    {{IDC_CHARA3_HP}},
    {{IDC_CHARA3_SP}},
    {{IDC_CHARA3_BODY_RANGE}},
    {{IDC_CHARA3_BODY_POWER}},
    {{IDC_CHARA3_BODY_IMPACT}},
    {{IDC_CHARA3_BODY_EFFECT}},
    {{IDC_CHARA3_DEFENSE}},
    {{IDC_CHARA3_IMPACT_RESIST}},
    {{IDC_CHARA3_INERTIA}},
    {{IDC_CHARA3_ACT_RANGE, IDC_CHARA3_ACT_JUDGE}},
    {{IDC_CHARA3_GROUP, IDC_CHARA3_GROUP_NO}},
    {{IDC_CHARA3_SCORE}},
    {{IDC_CHARA3_HOLD_ITEM}},
};

const int32_t GROUP_ACT_RANGE = 9;
const int32_t GROUP_GROUP = 10;
const int32_t GROUP_SCORE = 11;
const int32_t GROUP_HOLD_ITEM = 12;
// The action range value for "全範囲", which leaves no group to set.
const int8_t ACT_RANGE_ALL = 3;
}  // namespace

// The 2 matches the page index SyncPages skips for this page.
CharaDataPage3::CharaDataPage3(WindowBase* lpOwner, WindowGroup* lpGroup,
                               CheckedVector<cEdChara>* lpFirstPalette)
    : CharaLaterPage(IDD_CHARA_DATA_3, lpOwner, lpGroup, 2, lpFirstPalette)
{
    m_Handlers[0].Set(HANDLER_BUTTON, IDC_PDATA_BACK, &CharaDataPage3::OnStepBack);
    m_Handlers[1].Set(HANDLER_BUTTON, IDC_PDATA_FORWARD, &CharaDataPage3::OnStepForward);
    m_Handlers[2].Set(HANDLER_COMBO, IDC_CHARA3_ACT_RANGE, &CharaDataPage3::OnActRange);
    m_Handlers[3].Set(HANDLER_CHECK, IDC_CHARA3_GROUP, &CharaDataPage3::OnGroupFlag);
    m_Handlers[4].Set(HANDLER_CHECK, IDC_CHARA3_HOLD_ITEM, &CharaDataPage3::OnNothing);
    m_lpHandlers = m_Handlers;
    m_nHandlers = CHARA_PAGE3_HANDLER_COUNT;
    BindRecord(PaletteDataKind<cEdChara>::Edited(CurrentEditorHost().DataEdit()));
}

CharaDataPage3::~CharaDataPage3()
{
    DestroyModeless();
}

void CharaDataPage3::BindFields()
{
    // The effect names, with a "なし" entry, are built before Bind so the bound fields find their
    // items.
    BuildNumberedNameList(&m_Locals.cgEffectNames, &ProjectDatabases.m_cgEffect, "なし", 0, 2, 0);
    m_Fields.Bind(CharaDataFields3, &m_Work, &m_Locals);
}

void CharaDataPage3::AttachPageControls()
{
    m_Preview.m_Desc.Set(IDC_CHARA3_PREVIEW, CHARA_PREVIEW_SIZE, CHARA_PREVIEW_SIZE);
    AttachOneUnlisted(&m_Preview);
}

const InheritGroupControlList* CharaDataPage3::GroupControls(int32_t nGroup) const
{
    return nGroup >= 0 && nGroup < CHARA_PAGE3_GROUPS ? &CharaGroupControls3[nGroup] : nullptr;
}

void CharaDataPage3::ApplyControlKind()
{
    // Each set is enabled only for a computer character, and left alone while its group is
    // inherited.
    if (!HasWindow()) return;
    EnableForComputer(GROUP_ACT_RANGE, {IDC_CHARA3_ACT_RANGE, IDC_CHARA3_ACT_JUDGE});
    EnableForComputer(GROUP_GROUP, {IDC_CHARA3_GROUP, IDC_CHARA3_GROUP_NO});
    EnableForComputer(GROUP_SCORE, {IDC_CHARA3_SCORE});
    EnableForComputer(GROUP_HOLD_ITEM, {IDC_CHARA3_HOLD_ITEM});
}

// "全範囲" acts everywhere: no group is needed, so the group flag is cleared.
void CharaDataPage3::OnActRange()
{
    if (ControlOff(IDC_CHARA3_ACT_RANGE) || BoxTicked(GROUP_ACT_RANGE)) return;
    if (m_Work.m_cActRange == ACT_RANGE_ALL) {
        // CheckDlgButton sends no click notification, so the working copy's group flag is cleared
        // by hand as well.
        CheckDlgButton(m_hWnd, IDC_CHARA3_GROUP, BST_UNCHECKED);
        m_Work.m_bGroup = 0;
        EnableControl(IDC_CHARA3_GROUP, FALSE);
        EnableControl(IDC_CHARA3_GROUP_NO, FALSE);
    } else {
        EnableControl(IDC_CHARA3_GROUP, TRUE);
        // Outside "全範囲" the group number follows the group check box.
        EnableControl(IDC_CHARA3_GROUP_NO, IsDlgButtonChecked(m_hWnd, IDC_CHARA3_GROUP) == BST_CHECKED);
    }
}

void CharaDataPage3::OnGroupFlag()
{
    if (ControlOff(IDC_CHARA3_GROUP) || BoxTicked(GROUP_GROUP)) return;
    EnableControl(IDC_CHARA3_GROUP_NO, IsDlgButtonChecked(m_hWnd, IDC_CHARA3_GROUP) == BST_CHECKED);
}

void CharaDataPage3::OnPaint()
{
    if (!m_bInitialised || !HasWindow()) return;
    // One preview, drawn from the working copy.
    DrawCharaPreview(m_Preview, m_Work);
}
