#pragma once
// PropertySheetWindow: the base of the Editor's tabbed windows, a modeless property
// sheet whose tabs are DialogBase pages. The deriving window creates its page objects,
// appends them to m_cgPages, sets m_lpKey to itself, registers itself in the group's
// sheet list (RegisterDataWindow) and calls Create. The Editor's message routing deletes
// a sheet the user closed through the holder variable it registered. A deriving
// destructor calls Destroy before it deletes its pages, so no live page is freed.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <cstdint>

#include "library/core/CheckedContainers.h"
#include "library/window/DialogBase.h"

class WindowGroup;

class PropertySheetWindow {
public:
    PropertySheetWindow(int32_t bModeless, WindowBase* lpParent, WindowGroup* lpGroup);
    virtual ~PropertySheetWindow();
    PropertySheetWindow(const PropertySheetWindow&) = delete;
    PropertySheetWindow& operator=(const PropertySheetWindow&) = delete;

    // Builds one sheet page per listed page and opens the sheet (always modeless). A
    // sheet that cannot be opened shows "ウインドウの生成に失敗！" and closes the parent.
    void Create();
    LRESULT SetActivePage(int32_t nIndex);
    // The selected tab's index, -1 for none.
    int32_t GetActivePage();
    // OnPaint of the selected page; nothing when no tab is selected.
    void PaintActivePage();
    // Destroys the sheet window of a modeless sheet; its pages leave their group's
    // window list.
    void Destroy();

    int32_t m_bModeless = 0;
    HWND m_hParentWnd = nullptr;
    WindowBase* m_lpParent = nullptr;
    void* m_lpKey = nullptr;
    WindowGroup* m_lpGroup = nullptr;
    CheckedVector<DialogBase*> m_cgPages;
    HPROPSHEETPAGE* m_lpPageHandles = nullptr;
    HWND m_hSheetWnd = nullptr;

private:
    static void LeaveWindowList(DialogBase* lpPage);
};

// The sheet callback: takes the context-help button off the caption when the sheet
// has initialised.
int CALLBACK PropertySheetCallback(HWND hWnd, UINT uMsg, LPARAM lParam);

// The dialog procedure of every page: the page object comes with WM_INITDIALOG (the
// lParam of its sheet page) and is kept in a window property.
INT_PTR CALLBACK PropertySheetPageProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
