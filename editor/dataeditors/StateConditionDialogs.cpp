/*
 * Binds the state and distance condition dialogs to a condition record. For the second state
 * condition, the state list is built for the character or system owner before binding.
 * UpdateEnables rebuilds that list when the subject combo crosses between the two owners. The
 * value list follows the chosen state row through RefreshValues, and m_lpValueRow remembers the
 * row the list was last built from, so it is rebuilt only on a real change. The third state dialog
 * builds its subject list and binds; the distance dialog only binds, after SetNewDefaults seeds a
 * new record.
 */
#include "editor/dataeditors/StateConditionDialogs.h"

#include "datamodel/FlowVocabulary.h"

namespace {
// A character's states are offered from row 1, the system's from row 0.
const int32_t FIRST_CHARA_STATE = 1;
const int32_t NEW_DISTANCE = 10;

// The row the first combo item stands for. For a character this is 1, so its row 0 is never
// offered.
int32_t FirstState(bool bSystem)
{
    return bSystem ? 0 : FIRST_CHARA_STATE;
}

void BuildStateList(CheckedVector<StringEx>* lpList, bool bSystem)
{
    const int32_t nFirst = FirstState(bSystem);
    const int32_t nCount = StateListCount(bSystem ? OWNER_SYSTEM : OWNER_SELF);
    // With nCount rows and a first row of 1, the list holds nCount - 1 names and item k is row k +
    // 1. That is why the combo is given FirstState as its offset.
    lpList->Resize(nCount - nFirst);
    for (int32_t i = nFirst; i < nCount; ++i)
        (*lpList)[i - nFirst].Set(StateListRow(bSystem ? OWNER_SYSTEM : OWNER_SELF, i)->m_strName.c_str());
}

void BuildValueList(CheckedVector<StringEx>* lpList, const StateRow* lpRow)
{
    // A null row yields an empty list, which RefreshValues treats as nothing to choose and
    // disables.
    const int32_t nCount = lpRow ? static_cast<int32_t>(lpRow->m_vValueNames.size()) : 0;
    lpList->Resize(nCount);
    for (int32_t i = 0; i < nCount; ++i) (*lpList)[i].Set(lpRow->m_vValueNames[static_cast<size_t>(i)].c_str());
}
}  // namespace

void StatusCondition2Dialog::SetNewDefaults(ConditionRecord& condition)
{
    condition.m_leftStatus = FIRST_CHARA_STATE;
}

void StatusCondition2Dialog::BindFields()
{
    BuildSubjectList(&m_Locals.cgSubjects, m_Context.eSubjects, TRUE);
    // The lists start as the condition's values want them, so that its values load.
    const int32_t nOwner = m_lpCondition ? m_lpCondition->m_leftOwner : OWNER_SELF;
    // Records the owner the state list was built for, so UpdateEnables rebuilds only when the
    // subject crosses to or from the system.
    m_bSystemStates = nOwner == OWNER_SYSTEM;
    BuildStateList(&m_Locals.cgStates, m_bSystemStates);
    // Remembered so that RefreshValues rebuilds the value list only when the chosen row differs
    // from this one.
    m_lpValueRow = m_lpCondition ? StateListRow(nOwner, m_lpCondition->m_leftStatus) : nullptr;
    BuildValueList(&m_Locals.cgValues, m_lpValueRow);
    // Bound only after all three lists exist, so each combo can find its stored item.
    m_Fields.Bind(StatusCondition2Fields, m_lpCondition, &m_Locals);
}

void StatusCondition2Dialog::AttachOwnControls()
{
    // The first item of each list stands for its first row or value.
    if (auto* lpStates = m_Fields.FindAs<BoundCombo<int8_t>>(IDC_STATE_KIND)) lpStates->m_nMin = FirstState(m_bSystemStates);
    // A state row's values start at its own m_nMin; with no row they start at 0.
    if (auto* lpValues = m_Fields.FindAs<BoundCombo<int16_t>>(IDC_STATE_VALUE))
        lpValues->m_nMin = m_lpValueRow ? m_lpValueRow->m_nMin : 0;
}

void StatusCondition2Dialog::UpdateEnables()
{
    auto* lpSubjects = m_Fields.FindAs<BoundCombo<int8_t>>(IDC_STATE_SUBJECT);
    // A missing subject combo counts as a character subject.
    const bool bSystem = lpSubjects && lpSubjects->GetCurData() == OWNER_SYSTEM;
    if (bSystem != m_bSystemStates) {
        m_bSystemStates = bSystem;
        BuildStateList(&m_Locals.cgStates, bSystem);
        // bByUser is false until m_bInitialised is set, so rebuilds during setup are not passed as
        // user changes.
        ShowComboItems(m_Fields.FindAs<BoundCombo<int8_t>>(IDC_STATE_KIND), &m_Locals.cgStates, FirstState(bSystem),
                       m_bInitialised != 0);
    }
    // Runs on every update, because the chosen state can change without the subject changing.
    RefreshValues(m_bInitialised != 0);
}

void StatusCondition2Dialog::RefreshValues(bool bByUser)
{
    auto* lpStates = m_Fields.FindAs<BoundCombo<int8_t>>(IDC_STATE_KIND);
    auto* lpValues = m_Fields.FindAs<BoundCombo<int16_t>>(IDC_STATE_VALUE);
    if (!lpStates || !lpValues) return;
    // StateListRow may give null here, which empties the value list.
    const StateRow* lpRow = StateListRow(m_bSystemStates ? OWNER_SYSTEM : OWNER_SELF, lpStates->GetCurData());
    if (lpRow != m_lpValueRow) {
        m_lpValueRow = lpRow;
        BuildValueList(&m_Locals.cgValues, lpRow);
        ShowComboItems(lpValues, &m_Locals.cgValues, lpRow ? lpRow->m_nMin : 0, bByUser);
    }
    const bool bValues = m_Locals.cgValues.Count() > 0;
    if (!bValues && lpValues->m_lpData) {
        // Nothing to choose: the stored value stays as it is.
        lpValues->m_bKept = 1;
        // The copy comes from the bound member itself, not from a combo position, since the empty
        // combo has no item to hold it.
        lpValues->m_KeptValue = *lpValues->m_lpData;
    }
    lpValues->Enable(bValues);
}

void StatusCondition3Dialog::BindFields()
{
    BuildSubjectList(&m_Locals.cgSubjects, m_Context.eSubjects, FALSE);
    m_Fields.Bind(StatusCondition3Fields, m_lpCondition, &m_Locals);
}

void DistanceConditionDialog::SetNewDefaults(ConditionRecord& condition)
{
    condition.m_value = NEW_DISTANCE;
}

void DistanceConditionDialog::BindFields()
{
    m_Fields.Bind(DistanceConditionFields, m_lpCondition);
}
