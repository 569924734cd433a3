#pragma once
// KeyConditionDialog ("キー条件"): edits one key condition of a flow, the element
// editor of the flow page's key-condition list: the state of each of the 19 keys,
// the input window of the pressed keys and how the keys combine. OK stores every
// control into the condition; Cancel, Escape and the close box store nothing.
//
// The input window: the to-frame edit's minimum follows the from-frame edit (so a
// from frame raised above the to frame raises the to frame with it), and both edits
// are disabled while "1～∞" is ticked.
#include <windows.h>

#include <cstdint>

#include "datamodel/KeyConditionRecord.h"
#include "editor/controls/FieldDialog.h"
#include "editor/recordlist/RecordListCtrl.h"

class KeyConditionDialog : public FieldDialog<KeyConditionDialog> {
public:
    // As the list's element editor constructs it: the template, the page that owns
    // the list, the mode (1 modal), the edit context {condition, new flag, four words
    // this dialog leaves alone}, the window group, and the control it opens over
    // (centred on it with bCenter).
    KeyConditionDialog(WORD wTemplateId, WindowBase* lpOwner, int32_t nMode, EditContext* lpContext,
                       WindowGroup* lpGroup, BoundControl* lpPlaceOver, BOOL bCenter);

    // The input-window rule.
    void UpdateEnables() override;

protected:
    void BindFields() override;

private:
    EditContext m_Context = {};
    KeyConditionRecord* m_lpCondition = nullptr;
    int32_t m_bInRule = 0;
};
