#pragma once
// ConditionKindDialog: the shared form of the seven condition kind dialogs, each a
// field dialog (FieldDialog.h) over the condition of its context: OK stores every
// control into the condition and ends with IDOK; Cancel, Escape and the close box end
// with 0 and store nothing. A kind dialog is opened by the kind chooser as its owner
// (the chooser stays disabled meanwhile; the lists of the page below are redrawn
// through it), centred on the list that holds the condition.
//
// The combos of a kind dialog keep a stored value that none of their items shows (a
// variable past the names, a row of a damaged file) until the user picks an item.
// Where a combo's items follow another control (the status kinds follow the
// subject), a change of that control by the user fills the combo anew, and a value
// the new items do not show then moves to the first item.
#include <windows.h>

#include <cstdint>

#include "datamodel/ConditionRecord.h"
#include "editor/controls/BoundCombo.h"
#include "editor/controls/FieldDialog.h"
#include "editor/dataeditors/ConditionContext.h"
#include "library/core/CheckedContainers.h"
#include "library/core/StringEx.h"

template <class T>
class ConditionKindDialog : public FieldDialog<T> {
public:
    // The template, the owner page, the mode (1 modal), the context, the window
    // group, the control the dialog opens over (centred on it with bCenter).
    // A new condition gets its kind's defaults at once (T::SetNewDefaults).
    ConditionKindDialog(WORD wTemplateId, WindowBase* lpOwner, int32_t nMode, const ConditionContext& context,
                        WindowGroup* lpGroup, BoundControl* lpPlaceOver, BOOL bCenter)
        : FieldDialog<T>(wTemplateId, lpOwner, nMode, lpGroup, lpPlaceOver, bCenter), m_Context(context),
          m_lpCondition(context.lpCondition)
    {
        if (context.bNew && context.lpCondition) T::SetNewDefaults(*context.lpCondition);
    }

    // The kind's values of a new condition (none unless the kind has some).
    static void SetNewDefaults(ConditionRecord&) {}

protected:
    // Redraws the owner page's lists after every handled message (a command of a
    // dialog leaves the lists of the page below it without redrawing).
    void OnPaint() override
    {
        if (this->m_lpOwner) this->m_lpOwner->Refresh();
    }

    ConditionContext m_Context;
    ConditionRecord* m_lpCondition;
};

// The subjects of the context's list: the hero or the character forms, with or
// without "システム".
void BuildSubjectList(CheckedVector<StringEx>* lpList, ConditionSubjectForms eForms, BOOL bWithSystem);

// The rows of a string table (up to its empty row) as a name list.
void BuildTableList(CheckedVector<StringEx>* lpList, const char* const* lpTable);

