#pragma once
// ConditionDialog ("条件"): the first step of a condition's edit, the element editor
// of the condition lists. It offers the seven condition kinds as buttons, each
// labelled with its kind's name; a button sets the condition's kind at once and
// opens that kind's dialog, and the chooser ends with that dialog's result (nonzero
// when the condition was stored). The list deletes a condition it inserted for the
// edit when the result is 0. An existing condition (not new) opens its kind's dialog
// at once, without the chooser showing; Cancel, Escape and the close box end with 0.
//
// "距離条件" is offered for appearance conditions only while the stage editor works on
// characters; for a flow's basic conditions always.
//
// The kind dialog's owner is the chooser, which stays disabled while it runs; the
// page's lists are redrawn through the chooser. It opens centred on the list.
#include <windows.h>

#include <cstdint>

#include "editor/dataeditors/ConditionContext.h"
#include "editor/recordlist/RecordListCtrl.h"
#include "library/window/DialogBase.h"

// The button of each kind and its dialog's template; record 0 is empty.
struct ConditionButtonRecord {
    WORD wButtonId;
    WORD wTemplateId;

    void Set(WORD wButton, WORD wTemplate)
    {
        wButtonId = wButton;
        wTemplateId = wTemplate;
    }
};

class ConditionDialog : public DialogOf<ConditionDialog> {
public:
    // As the list's element editor constructs it: the template, the page that owns
    // the list, the mode (1 modal), the edit context (ConditionContext.h), the window
    // group, and the list it opens over (centred on it with bCenter).
    ConditionDialog(WORD wTemplateId, WindowBase* lpOwner, int32_t nMode, EditContext* lpContext,
                    WindowGroup* lpGroup, BoundControl* lpPlaceOver, BOOL bCenter);

    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    // The kind's dialog redraws the lists through its owner, the chooser: they are
    // the page's.
    void Refresh() override
    {
        if (m_lpOwner) m_lpOwner->Refresh();
    }

    // The button of kind 1 to 7 (0 for another kind).
    static WORD ButtonOfKind(int32_t nKind);

private:
    void OnKindButton(int32_t nKind);

    ConditionContext m_Context;
    BoundControl* m_lpPlaceOver;
    ConditionButtonRecord m_Buttons[8];
};

// Runs the dialog of condition kind nKind (1 to 7) on the context's condition, owned
// by lpOwner (the chooser, disabled while it runs; the page's lists are redrawn through
// its Refresh), centred on the list: IDOK when the condition was stored, else 0 (also
// for a kind outside 1 to 7, which has no dialog).
INT_PTR OpenConditionKindDialog(int32_t nKind, const ConditionContext& context, WindowBase* lpOwner,
                                WindowGroup* lpGroup, BoundControl* lpList);
