/*
 * Hosts one list of frame records on two kinds of dialogs: the sheet's page, which owns the
 * frames, and a modal dialog opened from that page over the same vector. Both dialogs send their
 * messages through Answer and their commands to a ProbeRecordHost, which hands them to the list
 * control and logs the vector afterwards. The page saves the list into its frames before the modal
 * runs and loads them back once it ends, so the two lists never show different frames while both
 * are open.
 */
#include "tools/editorprobe/ProbeRecordList.h"

#include <windowsx.h>

#include <string>

#include "tools/editorprobe/ProbeLog.h"
#include "tools/editorprobe/ProbeRecordListIds.h"

ProbeRecordHost::ProbeRecordHost(const char* szName, CheckedVector<AnimeFrameRecord>* lpSource) : m_szName(szName)
{
    // The list edits lpSource through m_Work and m_Edit; the host is built before any window
    // exists, and Attach binds it to a dialog later.
    m_cgList.m_Desc.Set(IDC_PROBE_RECORDS, lpSource, &m_Work, &m_Edit, TRUE, AnimeFrameRowText, FALSE, 1, 99, 0, 1,
                        FALSE);
}

void ProbeRecordHost::Attach(DialogBase* lpDialog)
{
    lpDialog->AttachOne(&m_cgList);
    // Table 108 and menu 115 are the frame lists' keys and popup menu, as the header says.
    m_cgList.m_Ctrl.SetCommandTables(108, 115, 1, 1);
    m_cgList.m_Ctrl.SetCurSel(0, TRUE);
    m_cgList.m_Ctrl.RestoreSelection();
    LogVector();
    // The places once the window stands where it is shown (a sheet moves its page
    // after the page initialised).
    PostMessageA(lpDialog->m_hWnd, WM_PROBE_SHOWN, 0, 0);
}

void ProbeRecordHost::LogPlaces()
{
    std::string strPlace = std::string(m_szName) + ".records";
    HWND hList = m_cgList.m_Ctrl.m_hWnd;
    ProbeLogPlace(strPlace.c_str(), hList);
    // Where the rows are: their height and the screen line of the first row's top.
    POINT ptClient = {0, 0};
    ClientToScreen(hList, &ptClient);
    // LB_GETITEMHEIGHT with index 0 gives the height of every row in a list whose rows all share
    // one height.
    ProbeLog("rows %s %d %ld", m_szName, static_cast<int>(SendMessageA(hList, LB_GETITEMHEIGHT, 0, 0)), ptClient.y);
}

void ProbeRecordHost::OnCommand(WPARAM wParam)
{
    RecordListCtrl<AnimeFrameRecord>& list = m_cgList.m_Ctrl;
    if (LOWORD(wParam) == IDC_PROBE_RECORDS) {
        // Other notifications from the list control itself are dropped and not logged.
        if (HIWORD(wParam) == LBN_SELCHANGE) list.ReadSelection();
    } else {
        BOOL bDone = list.HandleAccelCommand(wParam);
        if (!bDone) bDone = list.HandlePopupCommand(wParam);
        // Logs the result even when neither handler took the id, with DONE as 0; the vector is
        // logged only after a command that was handled.
        ProbeLog("%s list command %u %d", m_szName, LOWORD(wParam), bDone);
        if (bDone) LogVector();
    }
    list.RestoreSelection();
}

void ProbeRecordHost::OnContextMenu(HWND hOwner, LPARAM lParam)
{
    POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    RecordListCtrl<AnimeFrameRecord>& list = m_cgList.m_Ctrl;
    // A click that lands on no row shows no menu and logs nothing.
    if (!list.SelectAtPoint(&pt)) return;
    ProbeLog("%s popup row %d", m_szName, list.m_nCurRow);
    // With no TPM_RETURNCMD flag the chosen item comes back to hOwner as WM_COMMAND, which reaches
    // OnCommand and HandlePopupCommand.
    TrackPopupMenu(list.m_hPopupMenu, TPM_RIGHTBUTTON, pt.x, pt.y, 0, hOwner, nullptr);
}

void ProbeRecordHost::LogVector()
{
    std::string strLine = std::string("vector ") + m_szName;
    // For the starting frames this gives "vector page3 1 2 3".
    for (int32_t i = 0; i < m_Work.Count(); ++i) strLine += " " + std::to_string(m_Work[i].m_nFrame);
    ProbeLog("%s", strLine.c_str());
}

namespace {
EditorVector<AnimeFrameRecord> FirstFrames()
{
    EditorVector<AnimeFrameRecord> frames;
    // Three records with frames 1, 2 and 3, each with time 1, so every page starts from the same
    // known vector.
    for (int32_t n = 1; n <= 3; ++n) {
        AnimeFrameRecord r;
        r.m_nFrame = n;
        r.m_nTime = 1;
        frames.push_back(r);
    }
    return frames;
}

LRESULT Answer(DialogBase& dlg, ProbeRecordHost& host, HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The base handling runs for every message, including the two the probe answers itself below.
    int32_t nHandled = dlg.HandleMessage(hWnd, uMsg, wParam, lParam);
    if (uMsg == WM_PROBE_SHOWN) {
        host.LogPlaces();
        if (HWND hOpen = GetDlgItem(hWnd, IDC_PROBE_OPEN_MODAL)) {
            std::string strPlace = std::string(host.m_szName) + ".open";
            ProbeLogPlace(strPlace.c_str(), hOpen);
        }
        ProbeLog("shown %s", host.m_szName);
        return TRUE;
    }
    // In WM_CONTEXTMENU, wParam is the window that was clicked, so only right clicks on the list
    // open its menu.
    if (uMsg == WM_CONTEXTMENU && reinterpret_cast<HWND>(wParam) == host.m_cgList.m_Ctrl.m_hWnd) {
        host.OnContextMenu(hWnd, lParam);
        return TRUE;
    }
    // Returning TRUE from WM_INITDIALOG lets the system set the default focus.
    return uMsg == WM_INITDIALOG ? TRUE : nHandled;
}
}  // namespace

DialogBase* ProbeCreateListPage(const ProbePageDef& def, WindowBase* lpOwner, WindowGroup* lpGroup)
{
    return new ProbeListPage(def, lpOwner, lpGroup);
}

ProbeListPage::ProbeListPage(const ProbePageDef& def, WindowBase* lpOwner, WindowGroup* lpGroup)
    : DialogBase(def.wTemplate, lpOwner, 2, lpGroup), m_Def(def), m_Frames(FirstFrames()),
      m_Host(def.szName, &m_Frames)
{
}

ProbeListPage::~ProbeListPage()
{
    DestroyModeless();
}

LRESULT ProbeListPage::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return Answer(*this, m_Host, hWnd, uMsg, wParam, lParam);
}

void ProbeListPage::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnInitDialog(wParam, lParam);
    // Drops key tables from an earlier window of this page before the list is attached, as
    // ProbeDialog does.
    m_cgAccel.clear();
    m_Host.Attach(this);
    ProbeLog("init %s", m_Def.szName);
    // Set last, once the list is attached and the page is logged.
    m_bInitialised = 1;
}

void ProbeListPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnCommand(wParam, lParam);
    if (LOWORD(wParam) == IDC_PROBE_OPEN_MODAL && HIWORD(wParam) == BN_CLICKED) {
        // Saves the list into m_Frames first, so that the modal starts from what the page shows.
        m_Host.m_cgList.m_Ctrl.StoreFromControl();
        ProbeListModal modal(this, &m_Frames);
        INT_PTR nResult = modal.DoModal(0);
        ProbeLog("listmodal result %d", static_cast<int>(nResult));
        // Reloads the page's list from m_Frames, which the modal changed only if it ended with OK.
        m_Host.m_cgList.m_Ctrl.LoadToControl();
        m_Host.m_cgList.m_Ctrl.RestoreSelection();
        m_Host.LogVector();
        return;
    }
    m_Host.OnCommand(wParam);
}

ProbeListModal::ProbeListModal(WindowBase* lpOwner, CheckedVector<AnimeFrameRecord>* lpFrames)
    : DialogOf(IDD_PROBE_LIST_MODAL, lpOwner, 1, nullptr, lpOwner, TRUE), m_Host("listmodal", lpFrames)
{
}

LRESULT ProbeListModal::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return Answer(*this, m_Host, hWnd, uMsg, wParam, lParam);
}

void ProbeListModal::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnInitDialog(wParam, lParam);
    m_Host.Attach(this);
    m_bInitialised = 1;
}

void ProbeListModal::OnCommand(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnCommand(wParam, lParam);
    if (LOWORD(wParam) == IDOK) {
        // Only OK stores the controls back into the source; Cancel ends with 0 and leaves the
        // frames as they were.
        StoreControls();
        End(1);
        return;
    }
    if (LOWORD(wParam) == IDCANCEL) {
        End(0);
        return;
    }
    m_Host.OnCommand(wParam);
}
