#pragma once
// ConditionContext: the hand-over record of one condition's edit, given to the kind
// chooser (ConditionDialog) and copied into the kind dialog it opens: the condition,
// edited in place in its list; 1 when it was inserted just before (a new condition
// gets its kind's defaults); 1 when it is a basic condition of a flow, 0 when it is an
// appearance condition; and the subject forms its list names subjects by.
//
// A record list hands its element editor an EditContext; the condition's context
// travels in it: the element, the inserted flag, word 0 the flow flag, word 1 the
// subject forms.
#include <cstdint>

#include "datamodel/ConditionRecord.h"
#include "editor/commands/ConditionText.h"
#include "editor/recordlist/RecordListCtrl.h"

struct ConditionContext {
    ConditionRecord* lpCondition = nullptr;
    uint32_t bNew = 0;
    uint32_t bFlowCondition = 0;
    ConditionSubjectForms eSubjects = SUBJECT_FORMS_HERO;
};

inline EditContext ToEditContext(const ConditionContext& context)
{
    EditContext edit = {};
    edit.lpElement = context.lpCondition;
    edit.nInserted = context.bNew;
    edit.nWords[0] = context.bFlowCondition;
    edit.nWords[1] = static_cast<uint32_t>(context.eSubjects);
    return edit;
}

inline ConditionContext ConditionContextOf(const EditContext* lpEdit)
{
    ConditionContext context;
    if (!lpEdit) return context;
    context.lpCondition = static_cast<ConditionRecord*>(lpEdit->lpElement);
    context.bNew = lpEdit->nInserted ? 1 : 0;
    context.bFlowCondition = lpEdit->nWords[0] ? 1 : 0;
    context.eSubjects = lpEdit->nWords[1] == SUBJECT_FORMS_CHARA ? SUBJECT_FORMS_CHARA : SUBJECT_FORMS_HERO;
    return context;
}
