/*
 * Runs the sword type page. The base page lists and binds the sword type records. This code adds a
 * positions list that works directly on the frames of the record being edited, with its element
 * commands opening the position dialog, and two browse buttons that choose bitmaps into the path
 * fields. The constructor describes the positions list and buttons, and AttachPageControls binds
 * and attaches them once the window exists. OnPageCommand handles browse clicks first, then the
 * positions list's commands, applying the main list's edit after a position command.
 */
#include "editor/dataeditors/SwordTypePage.h"

#include <new>

#include "datamodel/DatabaseSet.h"
#include "editor/dataeditors/ElementList.h"
#include "editor/dataeditors/FilePage.h"
#include "editor/dataeditors/SwordPositionDialog.h"
#include "editor/dataeditors/SwordTypeFields.h"
#include "editor/dataeditors/SwordTypeIds.h"
#include "editor/recordlist/RecordListRowTexts.h"

namespace {
// The rows of RecordListConfigs: the sword types and the positions of one.
const int32_t LIST_SWORD_TYPES = 13;
const int32_t LIST_SWORD_POSITIONS = 14;

const FileChoice SWORD_CHOICE = {"bmp\\sword\\", "ビットマップの選択", BitmapFileFilter, "bmp"};

// The positions list, its insert, edit and delete buttons, and the template its element editor
// opens.
const ElementListIds POSITION_LIST = {IDC_SWORD_POSITIONS, IDC_SWORD_INSERT, IDC_SWORD_EDIT, IDC_SWORD_DELETE,
                                      IDD_SWORD_POSITION};
const WORD BUTTON_IDS[] = {IDC_SWORD_BROWSE_LEFT, IDC_SWORD_BROWSE_RIGHT, IDC_SWORD_INSERT, IDC_SWORD_EDIT,
                           IDC_SWORD_DELETE};
}  // namespace

SwordTypePage::SwordTypePage(WindowBase* lpOwner, WindowGroup* lpGroup)
    : DatabasePageOf(IDD_SWORD_TYPE_PAGE, lpOwner, lpGroup, &ProjectDatabases.m_cgSwordType,
                     *FindRecordListConfig(LIST_SWORD_TYPES), RecordNameRowText<SwordTypeRecord>)
{
    // The positions of the sword type being edited: the list works on them directly.
    CheckedVector<SwordFrameRecord>* lpNoSource = nullptr;
    SwordFrameRecord* lpNoEditor = nullptr;
    SetDescFromConfig(&m_cgPositions.m_Desc, *FindRecordListConfig(LIST_SWORD_POSITIONS), lpNoSource,
                      &Editor().m_cgFrame, lpNoEditor, SwordFrameRowText);
    // Each button group takes its id in BUTTON_IDS order.
    for (size_t i = 0; i < sizeof BUTTON_IDS / sizeof BUTTON_IDS[0]; ++i) m_cgButtons[i].m_Desc.Set(BUTTON_IDS[i]);
}

DatabasePage* CreateSwordTypePage(WindowBase* lpOwner, WindowGroup* lpGroup)
{
    // The nothrow form yields null when allocation fails, as the declaration promises.
    return new (std::nothrow) SwordTypePage(lpOwner, lpGroup);
}

SwordFrameRecord* SwordTypePage::CurrentPosition()
{
    CheckedVector<SwordFrameRecord>& cgFrames = Editor().m_cgFrame;
    // Gives -1 until the positions list window exists, so no position is offered before then.
    const int32_t nIndex = Positions().m_hWnd ? Positions().GetCurDataIndex() : -1;
    // The range check keeps a stale list row from pointing past the frames.
    return nIndex >= 0 && nIndex < cgFrames.Count() ? &cgFrames[nIndex] : nullptr;
}

void SwordTypePage::AttachPageControls()
{
    m_Fields.Bind(SwordTypeFields, &Editor());
    m_Fields.Attach(this);
    // The fields are bound to the edited record and attached before the positions list and
    // buttons.
    AttachOne(&m_cgPositions);
    ConfigureCommands(&Positions(), *FindRecordListConfig(LIST_SWORD_POSITIONS));
    for (size_t i = 0; i < sizeof BUTTON_IDS / sizeof BUTTON_IDS[0]; ++i) AttachOne(&m_cgButtons[i]);
}

void SwordTypePage::UpdateControls()
{
    // The name shown by the program is no command of the user's.
    ControlReload reload(m_nReloading);
    // The reload guard lasts for this scope, so the name written from the left path is not taken
    // as the user's edit.
    UpdateNameFromPath(*this, m_Fields, IDC_SWORD_PATH_LEFT);
}

PageCommandEnd SwordTypePage::OnPageCommand(WPARAM wParam, LPARAM)
{
    const WORD wId = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && (wId == IDC_SWORD_BROWSE_LEFT || wId == IDC_SWORD_BROWSE_RIGHT)) {
        const WORD wPathId = wId == IDC_SWORD_BROWSE_LEFT ? IDC_SWORD_PATH_LEFT : IDC_SWORD_PATH_RIGHT;
        // A refused choice stops the command; any other outcome lets handling go on.
        if (ChooseFileInto(*this, m_Fields, wPathId, SWORD_CHOICE) == FILE_CHOICE_REFUSED) return PAGE_COMMAND_STOP;
        return PAGE_COMMAND_GO_ON;
    }
    // The main list's keys and popup come first (the page's tail); the positions'
    // answer only while they have the focus.
    if (RunElementListCommand<SwordPositionDialog>(Positions(), &m_PositionHolder, m_lpGroup, POSITION_LIST, wParam))
        List().ApplyEdit();
    return PAGE_COMMAND_GO_ON;
}

LRESULT SwordTypePage::OnPageMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT lResult)
{
    // Only a menu for the positions list, on an initialised page, that no earlier handler answered
    // is taken. The empty callback adds no action after the menu.
    if (uMsg == WM_CONTEXTMENU && !lResult && reinterpret_cast<HWND>(wParam) == Positions().m_hWnd &&
        m_bInitialised) {
        PopupListMenu(Positions(), hWnd, lParam, []() {});
        return TRUE;
    }
    return lResult;
}
