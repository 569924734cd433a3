#pragma once
// The state and distance conditions:
//   StatusCondition2Dialog ("ステータス条件2", kind 5): a state of a subject compared
//     with one of the state's values. A character's states are offered from "透明" on
//     (position p is state p + 1), the system's states (the scroll kinds) from row 0;
//     the values are the chosen state's, the first standing for its minimum. A state
//     without value names shows an empty, disabled value combo that leaves the stored
//     value as it was. A new condition starts on state 1.
//   StatusCondition3Dialog ("ステータス条件3", kind 6): whether a character state of a
//     subject holds.
//   DistanceConditionDialog ("距離条件", kind 7): within or outside a distance (0 to 40
//     half blocks) measured along an axis. A new condition starts at 10.
#include <windows.h>

#include "datamodel/StateRow.h"
#include "editor/dataeditors/ConditionFields.h"
#include "editor/dataeditors/ConditionKindDialog.h"

class StatusCondition2Dialog : public ConditionKindDialog<StatusCondition2Dialog> {
public:
    using ConditionKindDialog::ConditionKindDialog;
    static void SetNewDefaults(ConditionRecord& condition);

    // The states follow the subject, the values the state.
    void UpdateEnables() override;

protected:
    void BindFields() override;
    void AttachOwnControls() override;

private:
    // The value names of the chosen state into the value combo.
    void RefreshValues(bool bByUser);

    StateConditionLocals m_Locals;
    bool m_bSystemStates = false;
    const StateRow* m_lpValueRow = nullptr;
};

class StatusCondition3Dialog : public ConditionKindDialog<StatusCondition3Dialog> {
public:
    using ConditionKindDialog::ConditionKindDialog;

protected:
    void BindFields() override;

private:
    StateConditionLocals m_Locals;
};

class DistanceConditionDialog : public ConditionKindDialog<DistanceConditionDialog> {
public:
    using ConditionKindDialog::ConditionKindDialog;
    static void SetNewDefaults(ConditionRecord& condition);

protected:
    void BindFields() override;
};
