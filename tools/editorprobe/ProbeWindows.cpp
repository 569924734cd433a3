/*
 * Builds the probe's windows on the library's dialog classes: plain pages, the modeless tool
 * dialog, the modal dialog and the sheet that runs the pages. Each dialog sends its messages
 * through DialogAnswer, sets up keys and controls in OnInitDialog after the base class, and logs
 * its commands under its own name. The sheet makes one page per row of g_ProbePages before it
 * creates its window, registers itself with the window group through its holder, and deletes its
 * pages only after its window is gone.
 */
#include "tools/editorprobe/ProbeWindows.h"

#include <cstdio>

#include "tools/editorprobe/ProbeIds.h"
#include "tools/editorprobe/ProbeLog.h"

void ProbeSetUpWindow(DialogBase& dlg, const char* szName, WORD wOwnKeys, WORD wFocusId, WORD wFocusKeys)
{
    // The window's own table applies wherever the focus is in the dialog; the second table is
    // registered on the control, so it applies only while that control has the focus.
    if (wOwnKeys) dlg.AddAccelerators(dlg.m_hWnd, wOwnKeys);
    if (wFocusId) dlg.AddAccelerators(GetDlgItem(dlg.m_hWnd, wFocusId), wFocusKeys);
    // Any window with a control of id IDC_PROBE_LIST gets the same three rows, whether or not that
    // control has keys of its own.
    if (HWND hList = GetDlgItem(dlg.m_hWnd, IDC_PROBE_LIST)) {
        for (const char* szRow : {"一行目", "二行目", "三行目"})
            SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(szRow));
    }
    ProbeLogControls(dlg.m_hWnd, szName);
}

void ProbeLogControls(HWND hDlg, const char* szName)
{
    char szPlace[64];
    if (HWND hList = GetDlgItem(hDlg, IDC_PROBE_LIST)) {
        // The name is cut to fit the 64-byte buffer, together with its suffix.
        snprintf(szPlace, sizeof szPlace, "%s.list", szName);
        ProbeLogPlace(szPlace, hList);
    }
    if (HWND hEdit = GetDlgItem(hDlg, IDC_PROBE_EDIT)) {
        snprintf(szPlace, sizeof szPlace, "%s.edit", szName);
        ProbeLogPlace(szPlace, hEdit);
    }
}

namespace {
// The common answer of the probe's dialog procedures.
LRESULT DialogAnswer(DialogBase& dlg, HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    int32_t nHandled = dlg.HandleMessage(hWnd, uMsg, wParam, lParam);
    // Returning TRUE from WM_INITDIALOG lets the system set the default focus; every other message
    // returns the base handling's result.
    return uMsg == WM_INITDIALOG ? TRUE : nHandled;
}
}  // namespace

ProbePage::ProbePage(const ProbePageDef& def, WindowBase* lpOwner, WindowGroup* lpGroup)
    : DialogBase(def.wTemplate, lpOwner, 2, lpGroup), m_Def(def)
{
}

ProbePage::~ProbePage()
{
    DestroyModeless();
}

LRESULT ProbePage::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return DialogAnswer(*this, hWnd, uMsg, wParam, lParam);
}

void ProbePage::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnInitDialog(wParam, lParam);
    // Runs after the base initialisation, once the dialog's controls exist, so GetDlgItem can find
    // them.
    ProbeSetUpWindow(*this, m_Def.szName, m_Def.wOwnKeys, m_Def.wFocusId, m_Def.wFocusKeys);
    ProbeLog("init %s", m_Def.szName);
    m_bInitialised = 1;
}

void ProbePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnCommand(wParam, lParam);
    // Logged after the base handling, for every command, even one the base already handled.
    ProbeLog("%s command %u %u", m_Def.szName, LOWORD(wParam), HIWORD(wParam));
}

ProbeSheet::ProbeSheet(WindowBase* lpParent, WindowGroup* lpGroup, ProbeSheet** lpHolder)
    : PropertySheetWindow(1, lpParent, lpGroup)
{
    for (int32_t i = 0; i < g_nProbePages; ++i) {
        const ProbePageDef& def = g_ProbePages[i];
        // Rows with pfnCreate (the list and condition pages) get their own class, the others a
        // plain ProbePage; every page is owned by the parent, not by the sheet.
        m_cgPages.push_back(def.pfnCreate ? def.pfnCreate(def, lpParent, lpGroup)
                                          : new ProbePage(def, lpParent, lpGroup));
    }
    m_lpKey = this;
    // The group gets the holder so that it can delete the closed sheet; RunLoop notices this when
    // g_pProbeSheet becomes null.
    lpGroup->RegisterDataWindow(this, lpHolder, &m_hSheetWnd);
    Create();
    // If the sheet window could not be made, it gets no title, keeps its place and logs no "sheet
    // open".
    if (!m_hSheetWnd) return;
    SetWindowTextA(m_hSheetWnd, "ProbeSheet");
    // Moves the sheet to screen point (0, 330) and keeps its size and z-order.
    SetWindowPos(m_hSheetWnd, nullptr, 0, 330, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ProbeLog("sheet open");
}

ProbeSheet::~ProbeSheet()
{
    // The window goes before the pages it runs.
    Destroy();
    // Deletes the pages the constructor made, whichever function created them.
    for (int32_t i = 0; i < m_cgPages.Count(); ++i) delete m_cgPages[i];
    m_cgPages.clear();
    ProbeLog("sheet deleted");
}

void ProbeSheet::LogPlaces()
{
    ProbeLogPlace("sheet", m_hSheetWnd);
    HWND hTab = reinterpret_cast<HWND>(SendMessageA(m_hSheetWnd, PSM_GETTABCONTROL, 0, 0));
    for (int32_t i = 0; hTab && i < m_cgPages.Count(); ++i) {
        RECT rc = {};
        // TCM_GETITEMRECT gives the tab's rectangle in the tab control's client coordinates.
        SendMessageA(hTab, TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&rc));
        // A RECT is two POINTs, so mapping them to the screen (nullptr) turns the whole rectangle
        // into screen coordinates.
        MapWindowPoints(hTab, nullptr, reinterpret_cast<POINT*>(&rc), 2);
        // Tabs are numbered from 1 in the log: index 0 is "tab1".
        ProbeLog("place tab%d %ld %ld %ld %ld", i + 1, rc.left, rc.top, rc.right, rc.bottom);
    }
    // The pages shown so far (a page gets its window when its tab is first selected).
    for (int32_t i = 0; i < m_cgPages.Count() && i < g_nProbePages; ++i) {
        if (m_cgPages[i]->HasWindow()) ProbeLogControls(m_cgPages[i]->m_hWnd, g_ProbePages[i].szName);
    }
}

ProbeDialog::ProbeDialog(WindowBase* lpOwner, WindowGroup* lpGroup, int32_t x, int32_t y)
    : DialogOf(IDD_PROBE_DIALOG, lpOwner, 1, lpGroup, x, y)
{
}

ProbeDialog::~ProbeDialog()
{
    DestroyModeless();
}

LRESULT ProbeDialog::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_CLOSE) {
        ProbeLog("dialog close");
        // Only the window goes; the object stays, so ProbeOpenDialog can make a new window for it.
        // Returning TRUE keeps the default handling of WM_CLOSE from running.
        DestroyModeless();
        return TRUE;
    }
    return DialogAnswer(*this, hWnd, uMsg, wParam, lParam);
}

void ProbeDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnInitDialog(wParam, lParam);
    // Keys registered again with a new window would be translated twice.
    m_cgAccel.clear();
    ProbeSetUpWindow(*this, "dialog", IDR_DIALOG_KEYS, IDC_PROBE_LIST, IDR_LIST_KEYS);
    // The dialog's own place is logged after its controls' places.
    ProbeLogPlace("dialog", m_hWnd);
    m_bInitialised = 1;
}

void ProbeDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnCommand(wParam, lParam);
    ProbeLog("dialog command %u %u", LOWORD(wParam), HIWORD(wParam));
}

ProbeModal::ProbeModal(WindowBase* lpOwner, WindowGroup* lpGroup)
    : DialogOf(IDD_PROBE_MODAL, lpOwner, 1, lpGroup, lpOwner, TRUE)
{
}

LRESULT ProbeModal::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return DialogAnswer(*this, hWnd, uMsg, wParam, lParam);
}

void ProbeModal::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnInitDialog(wParam, lParam);
    ProbeLogPlace("modal", m_hWnd);
    m_bInitialised = 1;
}

void ProbeModal::OnCommand(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnCommand(wParam, lParam);
    // Each command is logged before OK or Cancel ends the dialog, so the closing command also
    // appears in the log.
    ProbeLog("modal command %u %u", LOWORD(wParam), HIWORD(wParam));
    if (LOWORD(wParam) == IDOK) End(1);
    else if (LOWORD(wParam) == IDCANCEL) End(0);
}
