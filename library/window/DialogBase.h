#pragma once
// DialogBase: the base of every dialog of both programs. A WindowBase built from a
// dialog template that keeps the list of bound controls its deriving class attached,
// routes control notifications, scroll messages, key strokes and WM_NOTIFY to them,
// can run modally while hiding or disabling its owner's group, and can give itself a
// horizontal and a vertical scroll bar of its own.
//
// Use: a dialog class derives from DialogOf<itself> (below), which gives it its static
// dialog procedure and its one live instance; it writes its message handler MsgProc
// (HandleMessage first, then its own messages), then is run with Init and DoModal (or
// created modeless with m_lpfnDlgProc and the modeless flag set). Its OnInitDialog calls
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

// How many drag calls have passed without a step, per direction, for every window of
// the process (AutoScroll).
struct AutoScrollCounters {
    int32_t nLeft;
    int32_t nRight;
    int32_t nUp;
    int32_t nDown;
};
extern AutoScrollCounters g_AutoScroll;

class PropertySheetWindow;

class DialogBase : public WindowBase {
public:
    DialogBase() = default;
    // Init with the template, the owner object, the caller value (the dialog's kind) and
    // the owner's group.
    DialogBase(WORD wResourceId, WindowBase* lpOwner, int32_t nWindowKind, WindowGroup* lpGroup);
    // The same, placed at a screen point, or over an owner window or an owner control
    // (centred in it, else at its top-left corner); Place clamps to the work area.
    DialogBase(WORD wResourceId, WindowBase* lpOwner, int32_t nWindowKind, WindowGroup* lpGroup, int32_t x,
               int32_t y);
    DialogBase(WORD wResourceId, WindowBase* lpOwner, int32_t nWindowKind, WindowGroup* lpGroup,
               WindowBase* lpPlaceOver, BOOL bCenter);
    DialogBase(WORD wResourceId, WindowBase* lpOwner, int32_t nWindowKind, WindowGroup* lpGroup,
               BoundControl* lpPlaceOver, BOOL bCenter);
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
    // Ends a modeless dialog whose window exists (End with 0) and takes it out of its
    // owner's group ("ウインドウの破棄に失敗！" when the group does not hold it; the
    // window is gone all the same). A modal dialog or one without a window: nothing.
    // The Editor's dialog and window destructors call it first, while the whole
    // object still exists; this destructor does not.
    void DestroyModeless();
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

    // Creates the dialog modeless (flags as DoModal's; the owner's group is restored
    // when the window is destroyed). A window that cannot be created ends the Editor
    // through SystemResourceExit.
    void CreateModeless(int32_t nFlags, BOOL bShow);
    void RefreshControls() { LoadControls(); }
    // LoadToControl on every listed control whose id differs from that control's.
    void RefreshControlsExcept(BoundControl* lpControl);
    // The id of the listed control that a WM_COMMAND changed, 0 for none.
    WORD ChangedControlId(WPARAM wParam);
    // One step of scrolling while the mouse drags beyond the view; the new positions go
    // to the outputs only when a step happened.
    void AutoScroll(int32_t* lpNewX, int32_t* lpNewY);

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
    PropertySheetWindow* m_lpSheet = nullptr;  // the sheet that owns a property-sheet page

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

// The toolkit's one-live-object convention written once: each dialog class T derives
// from DialogOf<T>, and the template keeps the class's single live instance (the
// object constructed last, until it is destroyed) and the class's static dialog
// procedure, which forwards every message to that instance's MsgProc. The procedure
// is m_lpfnDlgProc, the one DoModal hands to the dialog manager (and the one to give
// CreateDialogParamA or a property-sheet page). Messages that arrive while no instance lives are
// left to the dialog manager (FALSE).
template <class T>
class DialogOf : public DialogBase {
public:
    DialogOf() { Register(); }
    DialogOf(WORD wResourceId, WindowBase* lpOwner, int32_t nWindowKind, WindowGroup* lpGroup)
        : DialogBase(wResourceId, lpOwner, nWindowKind, lpGroup)
    {
        Register();
    }
    // With a placement pair: (x, y), (owner window, centre) or (owner control, centre).
    template <class TA, class TB>
    DialogOf(WORD wResourceId, WindowBase* lpOwner, int32_t nWindowKind, WindowGroup* lpGroup, TA a, TB b)
        : DialogBase(wResourceId, lpOwner, nWindowKind, lpGroup, a, b)
    {
        Register();
    }
    ~DialogOf() override
    {
        if (s_pLive == this) s_pLive = nullptr;
    }

    // The class's live instance, or null.
    static T* Live() { return static_cast<T*>(s_pLive); }

    static INT_PTR CALLBACK DlgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
    {
        DialogOf* pLive = s_pLive;
        if (!pLive) return FALSE;
        return static_cast<INT_PTR>(pLive->MsgProc(hWnd, uMsg, wParam, lParam));
    }

private:
    void Register()
    {
        s_pLive = this;
        m_lpfnDlgProc = DlgProc;
    }

    // A DialogOf pointer until the class's constructor has run, so the template never
    // casts an object that is not yet a T; Live casts when it is one.
    static DialogOf* s_pLive;
};

template <class T>
DialogOf<T>* DialogOf<T>::s_pLive = nullptr;

// The window procedure installed on every dialog window: passes every message on to
// the dialog's previous procedure.
LRESULT CALLBACK DialogSubclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// The window property that keeps a dialog window's DialogBase.
extern const char* const DIALOG_PROPERTY;
