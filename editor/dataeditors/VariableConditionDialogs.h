#pragma once
// The variable conditions: a common variable (kind 1, "コモン変数条件"), a stage
// variable (kind 2, "ステージ変数条件") or one of the eight character variables (kind 3,
// "キャラ変数条件") compared with a value (-999999 to 999999). A new condition starts on
// variable 1.
//
// "_" renames the chosen variable ("変数名の入力", 12 bytes; nothing chosen beeps): a
// common variable's new name is saved to data\GValInfo.dat at once, a stage
// variable's changes the open stage's names (the stage is then modified).
#include <windows.h>

#include "editor/dataeditors/ConditionFields.h"
#include "editor/dataeditors/ConditionKindDialog.h"

// Kinds 1 and 2: the variable combo over the names of one scope, with its rename.
template <class T>
class ScopeVariableConditionDialog : public ConditionKindDialog<T> {
public:
    ScopeVariableConditionDialog(WORD wTemplateId, WindowBase* lpOwner, int32_t nMode, const ConditionContext& context,
                                 WindowGroup* lpGroup, BoundControl* lpPlaceOver, BOOL bCenter, int32_t nScope,
                                 WORD wVariableId, const FieldTable<ConditionRecord, VariableConditionLocals>& table);
    static void SetNewDefaults(ConditionRecord& condition) { condition.m_leftVar = 1; }

protected:
    void BindFields() override;
    void OnOwnCommand(WPARAM wParam, LPARAM lParam) override;
    // After a rename (the common variables save their names).
    virtual void OnRenamed() {}

    VariableConditionLocals m_Locals;

private:
    int32_t m_nScope;
    WORD m_wVariableId;
    const FieldTable<ConditionRecord, VariableConditionLocals>& m_Table;
};

class CommonVarConditionDialog : public ScopeVariableConditionDialog<CommonVarConditionDialog> {
public:
    CommonVarConditionDialog(WORD wTemplateId, WindowBase* lpOwner, int32_t nMode, const ConditionContext& context,
                             WindowGroup* lpGroup, BoundControl* lpPlaceOver, BOOL bCenter);

protected:
    void OnRenamed() override;
};

class StageVarConditionDialog : public ScopeVariableConditionDialog<StageVarConditionDialog> {
public:
    StageVarConditionDialog(WORD wTemplateId, WindowBase* lpOwner, int32_t nMode, const ConditionContext& context,
                            WindowGroup* lpGroup, BoundControl* lpPlaceOver, BOOL bCenter);
};

class CharaVarConditionDialog : public ConditionKindDialog<CharaVarConditionDialog> {
public:
    using ConditionKindDialog::ConditionKindDialog;
    static void SetNewDefaults(ConditionRecord& condition) { condition.m_leftVar = 1; }

protected:
    void BindFields() override;
};
