/*
 * Builds the condition list page of the probe sheet and logs what it shows. The page starts with
 * two condition records and attaches an AppearanceConditionList to them at init. It logs the
 * list's rows at init and after each command the list takes. A message posted to itself at init
 * logs the list's place and row metrics once the init is over.
 */
#include "tools/editorprobe/ProbeConditions.h"

#include <string>

#include "datamodel/ConditionVocabulary.h"
#include "tests/editor/support/EditorHostRecorder.h"
#include "tools/editorprobe/ProbeLog.h"
#include "tools/editorprobe/ProbeRecordList.h"

namespace {
// A condition of the given kind and value on left variable 1; every other field keeps its default.
ConditionRecord FirstCondition(int8_t cKind, int32_t nValue)
{
    ConditionRecord c;
    c.m_kind = cKind;
    c.m_leftVar = 1;
    c.m_value = nValue;
    return c;
}
}  // namespace

DialogBase* ProbeCreateConditionPage(const ProbePageDef& def, WindowBase* lpOwner, WindowGroup* lpGroup)
{
    // The stage editor as the condition dialogs see it: working on characters.
    static kstest::EditorHostRecorder s_Host;
    s_Host.m_nPaletteKind = 1;
    return new ProbeConditionPage(def, lpOwner, lpGroup);
}

ProbeConditionPage::ProbeConditionPage(const ProbePageDef& def, WindowBase* lpOwner, WindowGroup* lpGroup)
    : DialogBase(def.wTemplate, lpOwner, 2, lpGroup), m_Def(def)
{
    // Two starting rows: a character-variable condition with value 5, and a distance condition
    // with value 3.
    m_Conditions.push_back(FirstCondition(CONDITION_CHARA_VARIABLE, 5));
    m_Conditions.push_back(FirstCondition(CONDITION_DISTANCE, 3));
}

ProbeConditionPage::~ProbeConditionPage()
{
    DestroyModeless();
}

LRESULT ProbeConditionPage::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const int32_t nHandled = HandleMessage(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    // TRUE keeps the dialog manager's default focus handling.
    case WM_INITDIALOG: return TRUE;
    // Posted from OnInitDialog, so it is handled only after init has returned and the page is up.
    case WM_PROBE_SHOWN:
        LogPlaces();
        ProbeLog("shown %s", m_Def.szName);
        return TRUE;
    case WM_CONTEXTMENU:
        if (reinterpret_cast<HWND>(wParam) == GetDlgItem(hWnd, IDC_CONDITION_LIST))
            ProbeLog("%s popup", m_Def.szName);
        // The list's answer is returned whether or not the popup was logged; the log line applies
        // only to the condition list's own window.
        return m_List.OnContextMenu(hWnd, wParam, lParam);
    // The list is told before the window goes; the common handling's result is still returned
    // below.
    case WM_DESTROY: m_List.OnDestroy(); break;
    default: break;
    }
    return nHandled;
}

void ProbeConditionPage::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnInitDialog(wParam, lParam);
    // Keys registered again with a new window would be translated twice.
    m_cgAccel.clear();
    m_List.Attach(this, &m_Conditions, CharaConditionList);
    LogRows();
    PostMessageA(m_hWnd, WM_PROBE_SHOWN, 0, 0);
    ProbeLog("init %s", m_Def.szName);
    m_bInitialised = 1;
}

void ProbeConditionPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    DialogBase::OnCommand(wParam, lParam);
    const ListAnswer eAnswer = m_List.OnCommand(wParam);
    // Commands the list does not own, and notifications of the list box itself, are not logged. A
    // command the list does own logs its id and the answer as a number, then the rows that follow
    // it.
    if (eAnswer == LIST_NOT_MINE || LOWORD(wParam) == IDC_CONDITION_LIST) return;
    ProbeLog("%s conditions command %u %d", m_Def.szName, LOWORD(wParam), static_cast<int>(eAnswer));
    LogRows();
}

void ProbeConditionPage::LogRows()
{
    HWND hList = GetDlgItem(m_hWnd, IDC_CONDITION_LIST);
    const int nRows = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < nRows; ++i) {
        // One byte more than the text length, for the terminating null that LB_GETTEXT writes.
        std::string strRow(static_cast<size_t>(SendMessageA(hList, LB_GETTEXTLEN, i, 0)) + 1, '\0');
        SendMessageA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(&strRow[0]));
        ProbeLog("row %s %d %s", m_Def.szName, i, strRow.c_str());
    }
}

void ProbeConditionPage::LogPlaces()
{
    HWND hList = GetDlgItem(m_hWnd, IDC_CONDITION_LIST);
    const std::string strPlace = std::string(m_Def.szName) + ".records";
    ProbeLogPlace(strPlace.c_str(), hList);
    POINT ptClient = {0, 0};
    // The list's client origin in screen coordinates, logged as the top of its first row.
    ClientToScreen(hList, &ptClient);
    // Unless the list is scrolled, row N's top lies at top + N × height; for example, a height of
    // 16 and a top of 300 put row 2 at 332.
    ProbeLog("rows %s %d %ld", m_Def.szName, static_cast<int>(SendMessageA(hList, LB_GETITEMHEIGHT, 0, 0)), ptClient.y);
}
