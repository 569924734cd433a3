#pragma once
// DialogBase: the base of every dialog of both programs. A WindowBase built from a
// dialog template that keeps the list of bound controls its deriving class attached,
// routes control notifications, scroll messages, key strokes and WM_NOTIFY to them,
// can run modally while hiding or disabling its owner's group, and can give itself a
// horizontal and a vertical scroll bar of its own.
//
// Use: the deriving class sets m_lpfnDlgProc to its static dialog procedure (which
// forwards to MsgProc), calls Init, then DoModal. Its OnInitDialog calls
// DialogBase::OnInitDialog first, attaches its controls, adds them to the control list,
// calls LoadControls and sets m_bInitialised. Its OnCommand calls AcceptCommand, then
// DialogBase::OnCommand, then handles its own identifiers; the accepting command calls
// StoreControls and End.
#include <windows.h>

#include <cstdint>

#include "library/window/BitmapControl.h"
#include "library/window/BoundControl.h"
#include "library/core/CheckedContainers.h"
#include "library/window/KeyboardHook.h"
#include "library/window/ScrollBarControl.h"
#include "library/window/WindowBase.h"

// DoModal flags: what happens to the owner's group while the dialog runs.
const int32_t DIALOG_HIDE_OWNER = 2;
const int32_t DIALOG_DISABLE_OWNER = 4;

// Control identifiers of the dialogs' own scroll bars (0 until set; the Editor uses
// 1008 and 1009, the Game none).
extern WORD DialogHScrollBarId;
extern WORD DialogVScrollBarId;
void SetScrollBarIds(WORD wHorizontal, WORD wVertical);

class DialogBase : public WindowBase {
public:
    DialogBase() = default;
    // Init with the template, the owner object, the caller value (the dialog's kind) and
    // the owner's group.
    DialogBase(WORD wResourceId, WindowBase* lpOwner, int32_t nWindowKind, WindowGroup* lpGroup);
    ~DialogBase() override;

    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    int32_t HandleMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void Refresh() override { RefreshLists(); }
    // The standard set-up on WM_INITDIALOG; deriving dialogs call it first.
    virtual void OnInitDialog(WPARAM wParam, LPARAM lParam);

    void Init(WORD wResourceId, WindowBase* lpOwner, int32_t nWindowKind, WindowGroup* lpGroup);
    // Runs the dialog modally; its end result. 0 at once when its window exists.
    INT_PTR DoModal(int32_t nFlags);
    // Stores the result, empties the control list and ends the dialog (EndDialog when
    // modal, DestroyWindow when modeless).
    void End(INT_PTR nResult);
    // Shows and enables the owner's group again as the dialog flags say.
    void RestoreOwner();
    void LoadControls();
    void StoreControls();
    void RefreshLists();
    // Appends a control to the control list (the dialog does not own it).
    void AddControl(BoundControl* lpControl) { m_cgControls.push_back(lpControl); }

    // Attaching groups of controls with their own descriptors, in index order. The
    // listed forms append each control to the control list after its attach; the
    // unlisted forms (a page bound to another record attaches its groups again) leave
    // the list alone. The list points into the vectors, so a vector is never resized
    // while its controls are listed.
    template <class TGroup>
    void AttachControls(CheckedVector<TGroup>* lpGroups)
    {
        for (int32_t i = 0; i < lpGroups->Count(); ++i) AttachOne(&(*lpGroups)[i]);
    }
    template <class TGroup>
    void AttachControlsUnlisted(CheckedVector<TGroup>* lpGroups)
    {
        for (int32_t i = 0; i < lpGroups->Count(); ++i) AttachOneUnlisted(&(*lpGroups)[i]);
    }
    template <class TGroup>
    void AttachOne(TGroup* lpGroup)
    {
        lpGroup->Attach(this);
        AddControl(&lpGroup->m_Ctrl);
    }
    template <class TGroup>
    void AttachOneUnlisted(TGroup* lpGroup)
    {
        lpGroup->Attach(this);
    }
    bool HasWindow() const { return m_hWnd && IsWindow(m_hWnd); }

    int32_t m_bModeless = 0;
    int32_t m_nDlgFlags = 0;
    WNDPROC m_lpfnOldWndProc = nullptr;
    INT_PTR m_nEndResult = 0;
    cHook m_Hook;
    WindowBase* m_lpOwner = nullptr;
    ControlGroup<BitmapControl> m_cgFocus;  // takes the focus back from the own scroll bars
    ControlGroup<ScrollBarControl> m_cgHScroll;
    ControlGroup<ScrollBarControl> m_cgVScroll;
    int32_t m_nUserValue = 0;
    CheckedVector<BoundControl*> m_cgControls;

private:
    void Subclass();
    void AttachOwnScrollBar(ControlGroup<ScrollBarControl>& bar, WORD wId, int32_t nBarType);
    void LayOutScrollBars();
    void OnKeyDown(WPARAM wParam, LPARAM lParam);
    void OnOwnScroll(ScrollBarControl& bar, WPARAM wParam);
    void OnScrollMessage(UINT uMsg, WPARAM wParam, LPARAM lParam);
    void KeepFocusOffScrollBars();

    HWND m_hSubclassedWnd = nullptr;
};

// The window procedure installed on every dialog window: passes every message on to
// the dialog's previous procedure.
LRESULT CALLBACK DialogSubclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// The window property that keeps a dialog window's DialogBase.
extern const char* const DIALOG_PROPERTY;
