#pragma once
// WindowGroup: the windows that a modal dialog hides or disables while it runs. The
// first list holds window objects whose windows exist while the group is in use
// (modeless dialogs append themselves when they initialise); the second holds windows
// that may not exist yet (the Editor keeps its property sheets there).
#include <windows.h>

#include <cstdint>

#include "library/core/CheckedContainers.h"

class PropertySheetWindow;
class WindowBase;

// An entry of the second list: where a window keeps its handle (null until the
// window exists), and for the Editor's sheets the sheet object and the address of the
// variable that holds it.
struct GroupSheetEntry {
    HWND* lpWnd;
    PropertySheetWindow* lpSheet;
    void* lpHolder;
};

class WindowGroup {
public:
    // SW_SHOW (non-zero) or SW_HIDE on every window of the first list and on every
    // existing window of the second.
    void Show(int32_t bShow);
    // Clears (non-zero) or sets WS_DISABLED in the style of the same windows; the style
    // bit is changed directly and no WM_ENABLE is sent.
    void Enable(int32_t bEnable);
    // Appends a sheet to the second list: the sheet object, the address of the variable
    // that holds it (the routing deletes a closed sheet through it and clears it), and
    // where the sheet keeps its window handle (null: the sheet is neither shown, hidden
    // nor disabled with the group).
    void RegisterDataWindow(PropertySheetWindow* lpSheet, void* lpHolder, HWND* lpSheetWnd = nullptr);

    // The Editor's routing of a queued message before it is translated and dispatched:
    // accelerators of the active window, deletion of a sheet the user closed, dialog
    // keys of the modeless windows and of the sheets. TRUE when consumed.
    BOOL RouteMessage(MSG* lpMsg);

    CheckedVector<WindowBase*> m_cgWindows;
    CheckedList<GroupSheetEntry> m_cgSheets;
};
