#pragma once
// The modeless and modal windows of the probe: a tool dialog, the pages of the
// sheet and the sheet itself, and a modal dialog. Each writes every command it
// receives to the probe's log under its own name.
#include <windows.h>

#include <cstdint>

#include "library/window/DialogBase.h"
#include "library/window/PropertySheetWindow.h"
#include "library/window/WindowGroup.h"

// One page of the probe's sheet: its template, its name in the log and the keys it
// registers: its own table, and a table of one of its controls that applies only
// while that control has the focus. A page of another class is made by pfnCreate.
struct ProbePageDef {
    WORD wTemplate;
    const char* szName;
    WORD wOwnKeys;   // 0: none
    WORD wFocusId;   // 0: no control with keys of its own
    WORD wFocusKeys;
    DialogBase* (*pfnCreate)(const ProbePageDef& def, WindowBase* lpOwner, WindowGroup* lpGroup);
};

// The sheet's pages in tab order (ProbePages.cpp). Adding a page is one row there.
extern const ProbePageDef g_ProbePages[];
extern const int32_t g_nProbePages;

// Registers the window's own keys and those of one control, fills a list control with
// a few rows and logs where the controls are ("place NAME.list ...", "place NAME.edit ...").
void ProbeSetUpWindow(DialogBase& dlg, const char* szName, WORD wOwnKeys, WORD wFocusId, WORD wFocusKeys);
// "place NAME.list ..." and "place NAME.edit ..." of the controls the window has.
void ProbeLogControls(HWND hDlg, const char* szName);

// A page that logs its commands as "NAME command ID CODE".
class ProbePage : public DialogBase {
public:
    ProbePage(const ProbePageDef& def, WindowBase* lpOwner, WindowGroup* lpGroup);
    ~ProbePage() override;
    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;

    const ProbePageDef& m_Def;
};

// The modeless sheet of g_ProbePages over the parent, held in *lpHolder; the routing
// deletes it once the user has closed it.
class ProbeSheet : public PropertySheetWindow {
public:
    ProbeSheet(WindowBase* lpParent, WindowGroup* lpGroup, ProbeSheet** lpHolder);
    ~ProbeSheet() override;
    // "place sheet ...", "place tabN ..." of every tab and the places of the controls
    // of every page shown so far.
    void LogPlaces();
};

// The modeless tool dialog ("dialog" in the log), placed at a screen point.
class ProbeDialog : public DialogOf<ProbeDialog> {
public:
    ProbeDialog(WindowBase* lpOwner, WindowGroup* lpGroup, int32_t x, int32_t y);
    ~ProbeDialog() override;
    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// The modal dialog ("modal" in the log): OK ends it with 1, Cancel with 0.
class ProbeModal : public DialogOf<ProbeModal> {
public:
    ProbeModal(WindowBase* lpOwner, WindowGroup* lpGroup);
    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
};
