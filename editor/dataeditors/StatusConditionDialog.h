#pragma once
// StatusConditionDialog ("ステータス条件", kind 4): a left side compared with a right
// side. The left side is a status of a subject (its kinds follow the subject: the
// character's statuses, or the system's values) or a common or stage variable; the
// right side a constant, a random value between two bounds, another status or a
// variable. A new condition starts on variable 1 on both sides.
//
// Enabling follows the operands: the left subject and status kind for a status, the
// scope for a variable; on the right only the controls of the chosen operand. A
// variable combo shows the eight character variables where its side's status is
// "キャラ変数" (without "_"), the variables of its side's scope where the side is a
// variable (with "_", which renames in memory only), and is disabled otherwise.
//
// The left status decides the range of the constant and of the random bounds (its
// change range, "マーク番号" -121 to 119), and "％で指定" is offered only for a status
// with a maximum ("HP", "SP"): it is cleared where it is not offered. When the left
// status kind really changed since the dialog before last looked, the three values
// are held to the new range at once.
#include <windows.h>

#include <cstdint>

#include "editor/dataeditors/ConditionFields.h"
#include "editor/dataeditors/ConditionKindDialog.h"

class StatusConditionDialog : public ConditionKindDialog<StatusConditionDialog> {
public:
    StatusConditionDialog(WORD wTemplateId, WindowBase* lpOwner, int32_t nMode, const ConditionContext& context,
                          WindowGroup* lpGroup, BoundControl* lpPlaceOver, BOOL bCenter);

    void UpdateEnables() override;
    static void SetNewDefaults(ConditionRecord& condition);

    // The left status whose range the values were last held to, process-wide: -1
    // before any, else the status row (system values after the character statuses).
    static int32_t s_nLastLeftStatusKind;

protected:
    void BindFields() override;
    void OnOwnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // What a side's variable combo lists.
    enum VariableList : int32_t {
        VARIABLES_CHARA = 0,
        VARIABLES_COMMON = 1,
        VARIABLES_STAGE = 2,
    };
    // One side's controls and what its lists show now.
    struct Side {
        WORD wType, wSubject, wKind, wScope, wVariable, wRename;
        int8_t cStatusType;  // the operand type that makes the side a status
        int8_t cVariableType;  // the operand type that makes the side a variable
        CheckedVector<StringEx>* lpKinds;
        CheckedVector<StringEx>* lpVariables;
        bool bSystemKinds;
        int32_t nVariables;
    };

    int32_t ComboValue(WORD wId);
    // The side's status kinds follow its subject; its variable combo its operand.
    void RefreshKinds(Side& side);
    void RefreshVariable(Side& side);
    void BuildVariables(Side& side);
    void ShowVariables(Side& side, int32_t nVariables, bool bByUser);
    // The range and "％で指定" of the left status.
    void ApplyLeftStatus();
    void OnRename(Side& side);

    StatusConditionLocals m_Locals;
    Side m_Left;
    Side m_Right;
    int32_t m_bInRule = 0;
};
