/*
 * Edits one key condition through KeyConditionFields, bound directly on the condition held in the
 * edit context. UpdateEnables keeps the to-frame edit's minimum at the clamped from-frame value
 * and disables both edits while the unbounded box is ticked. m_bInRule stops the re-entry that the
 * to edit's own change would cause.
 */
#include "editor/dataeditors/KeyConditionDialog.h"

#include <algorithm>

#include "editor/dataeditors/KeyConditionFields.h"
#include "editor/dataeditors/KeyConditionIds.h"

namespace {
const int16_t FRAME_MAX = 999;
const int16_t FRAME_MIN = 1;
}  // namespace

KeyConditionDialog::KeyConditionDialog(WORD wTemplateId, WindowBase* lpOwner, int32_t nMode, EditContext* lpContext,
                                       WindowGroup* lpGroup, BoundControl* lpPlaceOver, BOOL bCenter)
    : FieldDialog(wTemplateId, lpOwner, nMode, lpGroup, lpPlaceOver, bCenter)
{
    // Without a context m_Context stays zeroed, m_lpCondition is null and Validate is skipped.
    if (lpContext) m_Context = *lpContext;
    m_lpCondition = static_cast<KeyConditionRecord*>(m_Context.lpElement);
    // A condition read from a short key list has all its slots before it is shown.
    if (m_lpCondition) m_lpCondition->Validate();
}

void KeyConditionDialog::BindFields()
{
    m_Fields.Bind(KeyConditionFields, m_lpCondition);
}

void KeyConditionDialog::UpdateEnables()
{
    // Writing the to frame's text sends its change notification back here.
    if (m_bInRule) return;
    m_bInRule = 1;
    auto* lpFrom = m_Fields.FindAs<ValueEditCtrl<int16_t>>(IDC_KEY_FROM);
    auto* lpTo = m_Fields.FindAs<ValueEditCtrl<int16_t>>(IDC_KEY_TO);
    BoundControl* lpUnbounded = m_Fields.Find(IDC_KEY_UNBOUNDED);
    if (lpFrom && lpTo && lpUnbounded) {
        // Clamped into 1..999: a from value of 0 gives a range of 1..999, and 1200 gives 999..999.
        const int16_t nFrom = std::min(std::max(lpFrom->ReadValue(), FRAME_MIN), FRAME_MAX);
        lpTo->SetRange(nFrom, FRAME_MAX);
        // Pulls the shown to value into its new range, so a from of 50 with a to of 20 shows a to
        // of 50.
        lpTo->OnChange();
        const BOOL bWindow = lpUnbounded->GetCheckState() == BST_UNCHECKED;
        lpFrom->Enable(bWindow);
        lpTo->Enable(bWindow);
    }
    // Cleared so the next change notification applies the rule again.
    m_bInRule = 0;
}
