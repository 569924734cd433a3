// The item data window over a recorder as the stage editor: its sheet built over a
// hidden owner in a group of its own, the pages driven by messages, the sheet's
// buttons pressed: page 2's fields written back, its boxes offered only with a
// source, the command list (rows of any kind byte, the clipboard across openings,
// a cancelled insert), the sound heard when chosen, and page 1's condition list.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datamodel/ConditionVocabulary.h"
#include "datamodel/DatabaseSet.h"
#include "datamodel/PaletteData.h"
#include "datamodel/StageData.h"
#include "editor/commands/CommandChooser.h"
#include "editor/controls/EditorObjects.h"
#include "editor/dataeditors/ItemDataFields.h"
#include "editor/dataeditors/ItemDataIds.h"
#include "editor/dataeditors/ItemDataWindow.h"
#include "library/core/MessageBox.h"
#include "library/core/SerializableRecord.h"
#include "library/sound/MciPlayer.h"
#include "library/window/WindowGroup.h"
#include "tests/editor/dataeditors/DataEditorTestSupport.h"
#include "tests/editor/dataeditors/DatabaseWindowFixture.h"
#include "tests/editor/dataeditors/PaletteDataWindowTest.h"
#include "tests/editor/support/EditorHostRecorder.h"
#include "tests/editor/support/FieldTableWalk.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace dataeditortest;

void PrepareItemWalk(cEdItem& item, PaletteDataLocals& locals)
{
    ProjectCommonPalette.m_cgItem.resize(1000);
    OpenStage.m_cgItemPalette.resize(1000);
    locals.cgInheritNames.Resize(999);
    for (int32_t i = 0; i < locals.cgInheritNames.Count(); ++i)
        FormatString(locals.cgInheritNames[i], "%03d", i + 1);
}

const bool s_ItemWalk1 = kstest::WalkFieldTable("ItemDataPage1", IDD_ITEM_DATA_1, ItemPage1Fields, PrepareItemWalk);
const bool s_ItemWalk2 = kstest::WalkFieldTable("ItemDataPage2", IDD_ITEM_DATA_2, ItemPage2Fields, PrepareItemWalk);
// The cell is where a placed item lies; the conditions and commands are the pages' lists.
const bool s_ItemFields = kstest::WalkRecordFields<cEdItem>(
    {FieldsOf<cEdItem>::Member<&cEdItem::m_nCellX>(), FieldsOf<cEdItem>::Member<&cEdItem::m_nCellY>()});

CommandRecord ItemCommand(int32_t nKind)
{
    CommandRecord command;
    command.m_family = 1;
    command.m_kind = static_cast<int8_t>(nKind);
    return command;
}

// A palette of entry 0 and entries "1".."n-1", each of graphic i.
CheckedVector<cEdItem> NamedItems(int n, const char* szPrefix)
{
    CheckedVector<cEdItem> items(n);
    for (int i = 0; i < n; ++i) {
        items[i].m_strName = std::string(szPrefix) + std::to_string(i);
        items[i].m_nGraphicNo = static_cast<int16_t>(i + 1);
    }
    return items;
}

// Counts the sounds the preview starts.
class MciRecorder {
public:
    MciRecorder() : m_pfnOld(SetMciSendCommand(Send)) { s_nPlays = 0; }
    ~MciRecorder() { SetMciSendCommand(m_pfnOld); }
    static int s_nPlays;

private:
    static MCIERROR WINAPI Send(MCIDEVICEID, UINT uMsg, DWORD_PTR, DWORD_PTR dwParam)
    {
        if (uMsg == MCI_OPEN) reinterpret_cast<MCI_OPEN_PARMSA*>(dwParam)->wDeviceID = 7;
        if (uMsg == MCI_PLAY) ++s_nPlays;
        return 0;
    }
    MciSendCommandProc m_pfnOld;
};
int MciRecorder::s_nPlays = 0;

class ItemDataWindowTest : public PaletteDataWindowTest<ItemDataWindow, cEdItem> {
protected:
    void SetUp() override
    {
        PaletteDataWindowTest::SetUp();
        ProjectCommonPalette.m_cgItem = NamedItems(4, "c");
        OpenStage.m_cgItemPalette = NamedItems(4, "s");
        OpenStage.m_cgItem.Reset(4, cEdItem());
        EditorConfig.m_nItemDataPage = 0;
        ItemCommandClipboard.clear();
        ConditionClipboard.clear();
        kstest::MessageBoxLog::Get().Clear();
    }

    void Open(int32_t nTarget, cEdItem* lpRecord, int32_t nIndex = 0)
    {
        OpenWindow(nTarget, lpRecord, nIndex);
        ASSERT_NE(nullptr, m_lpWindow->Page1());
        ASSERT_NE(nullptr, m_lpWindow->Page1()->m_hWnd);
        m_lpHost->m_Calls.clear();
    }
    void ShowPage(int nPage)
    {
        m_lpWindow->SetActivePage(nPage);
        Pump();
    }
    HWND Page1Wnd() const { return m_lpWindow->Page1()->m_hWnd; }
    HWND Page2Wnd() const { return m_lpWindow->Page2()->m_hWnd; }
    // The rows of page 2's command list, the terminator row left out.
    std::vector<std::string> CommandRows() { return RecordRows(Page2Wnd(), IDC_ITEM_COMMAND_LIST); }
    // A list command from the list's keys, with the list focused.
    void ListKey(HWND hPage, int nListId, WORD wCommand)
    {
        SetFocus(GetDlgItem(hPage, nListId));
        SendMessageA(hPage, WM_COMMAND, MAKEWPARAM(wCommand, 1), 0);
        Pump();
    }
    void SelectRows(HWND hPage, int nListId, int nFirst, int nLast)
    {
        HWND hList = GetDlgItem(hPage, nListId);
        SendMessageA(hList, LB_SETSEL, FALSE, -1);
        SendMessageA(hList, LB_SELITEMRANGE, TRUE, MAKELPARAM(nFirst, nLast));
        SendMessageA(hList, LB_SETCARETINDEX, nFirst, 0);
        SendMessageA(hPage, WM_COMMAND, MAKEWPARAM(nListId, LBN_SELCHANGE), reinterpret_cast<LPARAM>(hList));
        Pump();
    }
};

TEST_F(ItemDataWindowTest, OpenedOnPageTwoTheTakeTypeAndSizeAreWrittenBack)
{
    EditorConfig.m_nItemDataPage = 1;
    Open(EDIT_TARGET_STAGE_PALETTE, &OpenStage.m_cgItemPalette[2], 2);
    EXPECT_EQ(Text(m_lpWindow->m_hSheetWnd), "アイテムデータ");
    ASSERT_NE(nullptr, m_lpWindow->Page2()->m_hWnd);
    EXPECT_EQ(m_lpWindow->GetActivePage(), 1);
    EXPECT_EQ(ItemText(Page2Wnd(), IDC_PDATA_NUMBER), "No.2");
    EXPECT_EQ(ItemText(Page2Wnd(), IDC_ITEM_TAKE_TYPE), "1回だけ取れる");
    PickItem(Page2Wnd(), IDC_ITEM_TAKE_TYPE, 1);
    PickItem(Page2Wnd(), IDC_ITEM_GIANT, 1);
    EXPECT_EQ(ItemText(Page2Wnd(), IDC_ITEM_GIANT), "×4");
    dbtest::LoadSampleArt();
    m_lpWindow->Page2()->OnPaint();
    Shot(Page2Wnd(), "item_data_page2.png");
    Press(PSBTN_OK);
    EXPECT_EQ(nullptr, m_lpWindow);
    EXPECT_EQ(OpenStage.m_cgItemPalette[2].m_cTakeType, 1);
    EXPECT_EQ(OpenStage.m_cgItemPalette[2].m_cGiant, 2);
    EXPECT_EQ(OpenStage.m_cgItemPalette[2].m_strName, "s2");
    EXPECT_EQ(EditorConfig.m_nItemDataPage, 1);
    ASSERT_FALSE(m_lpHost->m_Calls.empty());
    EXPECT_EQ(m_lpHost->m_Calls[0], "StageModified");
    EXPECT_EQ(m_lpHost->m_Calls.back(), "OnItemDataClosed");
}

// A step on page 2 and OK from there: the entry stepped to keeps its own name.
TEST_F(ItemDataWindowTest, SteppingOnPageTwoAndOkKeepsEachEntrysFields)
{
    Open(EDIT_TARGET_COMMON_PALETTE, &ProjectCommonPalette.m_cgItem[1], 1);
    ShowPage(1);
    PickItem(Page2Wnd(), IDC_ITEM_TAKE_TYPE, 2);
    Click(Page2Wnd(), IDC_PDATA_FORWARD);
    Pump();
    EXPECT_EQ(ItemText(Page2Wnd(), IDC_PDATA_NUMBER), "No.2");
    PickItem(Page2Wnd(), IDC_ITEM_TAKE_TYPE, 1);
    Press(PSBTN_OK);
    EXPECT_EQ(ProjectCommonPalette.m_cgItem[1].m_cTakeType, 2);
    EXPECT_EQ(ProjectCommonPalette.m_cgItem[2].m_cTakeType, 1);
    EXPECT_EQ(ProjectCommonPalette.m_cgItem[1].m_strName, "c1");
    EXPECT_EQ(ProjectCommonPalette.m_cgItem[2].m_strName, "c2");
    ASSERT_FALSE(m_lpHost->m_Calls.empty());
    EXPECT_EQ(m_lpHost->m_Calls[0], "CommonPaletteModified");
}

TEST_F(ItemDataWindowTest, PlacedItemOkPushesOneItemUndoLevelFirst)
{
    cEdItem& placed = OpenStage.m_cgItem[1];
    placed.m_nGraphicNo = 3;
    Open(EDIT_TARGET_PLACED, &placed);
    SetDlgItemTextA(Page1Wnd(), IDC_ITEM_NAME, "鍵");
    Pump();
    dbtest::LoadSampleArt();
    m_lpWindow->Page1()->OnPaint();
    Shot(Page1Wnd(), "item_data_page1.png");
    Press(PSBTN_OK);
    EXPECT_EQ(placed.m_strName, "鍵");
    ASSERT_GE(m_lpHost->m_Calls.size(), 2u);
    EXPECT_EQ(m_lpHost->m_Calls[0], "PushUndo 4");
    EXPECT_EQ(m_lpHost->m_Calls[1], "StageModified");
}

// "継承↓" takes the source entry's commands and locks the list and its buttons.
TEST_F(ItemDataWindowTest, TickingTheCommandsBoxTakesTheSourcesCommandsAndLocksTheList)
{
    ProjectCommonPalette.m_cgItem[2].m_cgCommand.push_back(ItemCommand(2));
    ProjectCommonPalette.m_cgItem[2].m_cgCommand.push_back(ItemCommand(3));
    cEdItem& placed = OpenStage.m_cgItem[0];
    placed.m_nGraphicNo = 1;
    placed.m_cInheritKind = 1;
    placed.m_nInheritIndex = 2;
    placed.m_bbInherit.Resize(ITEM_INHERIT_GROUP_COUNT);
    placed.m_cgCommand.push_back(ItemCommand(4));
    Open(EDIT_TARGET_PLACED, &placed);
    ShowPage(1);
    EXPECT_TRUE(Enabled(Page2Wnd(), IDC_PDATA_INHERIT_BOX_0 + 4));
    EXPECT_EQ(CommandRows().size(), 1u);
    ToggleCheck(Page2Wnd(), IDC_PDATA_INHERIT_BOX_0 + 4);
    Pump();
    for (int nId : {IDC_ITEM_COMMAND_LIST, IDC_ITEM_COMMAND_INSERT, IDC_ITEM_COMMAND_EDIT, IDC_ITEM_COMMAND_DELETE})
        EXPECT_FALSE(Enabled(Page2Wnd(), nId)) << nId;
    EXPECT_EQ(m_lpWindow->Page2()->Work().m_cgCommand.Count(), 2);
    EXPECT_EQ(CommandRows().size(), 2u);
    Press(PSBTN_OK);
    ASSERT_EQ(placed.m_cgCommand.Count(), 2);
    EXPECT_EQ(placed.m_cgCommand[0].m_kind, 2);
}

// "継承しない" on page 1 clears the flags of page 2 too: its boxes come clear and
// disabled.
TEST_F(ItemDataWindowTest, NoSourceOnPageOneClearsAndDisablesPageTwosBoxes)
{
    cEdItem& placed = OpenStage.m_cgItem[0];
    placed.m_nGraphicNo = 1;
    placed.m_cInheritKind = 2;
    placed.m_nInheritIndex = 1;
    placed.m_bbInherit.Resize(ITEM_INHERIT_GROUP_COUNT);
    for (int i = 0; i < ITEM_INHERIT_GROUP_COUNT; ++i) placed.m_bbInherit[i] = 1;
    Open(EDIT_TARGET_PLACED, &placed);
    PickItem(Page1Wnd(), IDC_PDATA_INHERIT_KIND, 0);
    Pump();
    ShowPage(1);
    for (int g = 0; g < ITEM_PAGE2_GROUP_COUNT; ++g) {
        EXPECT_EQ(IsDlgButtonChecked(Page2Wnd(), IDC_PDATA_INHERIT_BOX_0 + g), BST_UNCHECKED) << g;
        EXPECT_FALSE(Enabled(Page2Wnd(), IDC_PDATA_INHERIT_BOX_0 + g)) << g;
    }
    EXPECT_TRUE(Enabled(Page2Wnd(), IDC_ITEM_COMMAND_LIST));
    EXPECT_TRUE(Enabled(Page2Wnd(), IDC_ITEM_TAKE_TYPE));
    Press(PSBTN_OK);
    for (int i = 0; i < ITEM_INHERIT_GROUP_COUNT; ++i) EXPECT_EQ(placed.m_bbInherit[i], 0) << i;
}

// Every kind byte gets a row: the item kinds their lines, any other byte an empty row,
// and the Editor's main window is not asked to close.
TEST_F(ItemDataWindowTest, CommandsOfEveryKindByteAreListedWithoutABadIndex)
{
    kstest::MainWindowProbe probe;
    cEdItem& placed = OpenStage.m_cgItem[0];
    placed.m_nGraphicNo = 1;
    for (int nKind = 0; nKind < 256; ++nKind) placed.m_cgCommand.push_back(ItemCommand(nKind));
    EditorConfig.m_nItemDataPage = 1;
    Open(EDIT_TARGET_PLACED, &placed);
    const std::vector<std::string> rows = CommandRows();
    ASSERT_EQ(rows.size(), 256u);
    EXPECT_EQ(rows[0], "");
    EXPECT_NE(rows[1].find("フローの変更"), std::string::npos) << rows[1];
    EXPECT_NE(rows[21].find("コードの実行"), std::string::npos) << rows[21];
    for (int nKind = 22; nKind < 256; ++nKind) EXPECT_EQ(rows[nKind], "") << nKind;
    EXPECT_EQ(probe.TakeCloseRequests(), 0);
}

// Copied in one item's list, pasted into another's after the window was closed.
TEST_F(ItemDataWindowTest, CommandsCopiedInOneItemArePastedIntoAnotherAfterClosing)
{
    OpenStage.m_cgItemPalette[1].m_cgCommand.push_back(ItemCommand(2));
    OpenStage.m_cgItemPalette[1].m_cgCommand.push_back(ItemCommand(20));
    OpenStage.m_cgItemPalette[2].m_cgCommand.push_back(ItemCommand(5));
    EditorConfig.m_nItemDataPage = 1;
    Open(EDIT_TARGET_STAGE_PALETTE, &OpenStage.m_cgItemPalette[1], 1);
    SelectRows(Page2Wnd(), IDC_ITEM_COMMAND_LIST, 0, 1);
    ListKey(Page2Wnd(), IDC_ITEM_COMMAND_LIST, 40001);  // Ctrl+C
    Press(PSBTN_CANCEL);
    EXPECT_EQ(nullptr, m_lpWindow);
    ASSERT_EQ(ItemCommandClipboard.Count(), 2);
    EXPECT_TRUE(ConditionClipboard.empty());

    Open(EDIT_TARGET_STAGE_PALETTE, &OpenStage.m_cgItemPalette[2], 2);
    ASSERT_EQ(m_lpWindow->GetActivePage(), 1);
    SelectRows(Page2Wnd(), IDC_ITEM_COMMAND_LIST, 0, 0);
    ListKey(Page2Wnd(), IDC_ITEM_COMMAND_LIST, 40007);  // Ctrl+V
    const CheckedVector<CommandRecord>& work = m_lpWindow->Page2()->Commands().m_Work;
    ASSERT_EQ(work.Count(), 3);
    EXPECT_EQ(work[0].m_kind, 2);
    EXPECT_EQ(work[1].m_kind, 20);
    EXPECT_EQ(work[2].m_kind, 5);
    Press(PSBTN_OK);
    EXPECT_EQ(OpenStage.m_cgItemPalette[2].m_cgCommand.Count(), 3);
}

// The chooser opens on "挿入"; closed without a choice, the list is as it was.
TEST_F(ItemDataWindowTest, AnInsertWhoseChooserIsCancelledLeavesTheList)
{
    cEdItem& placed = OpenStage.m_cgItem[0];
    placed.m_nGraphicNo = 1;
    placed.m_cgCommand.push_back(ItemCommand(2));
    EditorConfig.m_nItemDataPage = 1;
    Open(EDIT_TARGET_PLACED, &placed);
    const std::vector<std::string> before = CommandRows();
    bool bOpened = false;
    bool bEditorOpen = false;
    StepWhenUp<ItemCommandSelectDialog> step([&](HWND hDlg) {
        bOpened = true;
        bEditorOpen = m_lpWindow->Page2()->CommandEditorOpen();
        SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    Click(Page2Wnd(), IDC_ITEM_COMMAND_INSERT);
    Pump();
    EXPECT_TRUE(bOpened);
    EXPECT_TRUE(bEditorOpen);
    EXPECT_FALSE(m_lpWindow->Page2()->CommandEditorOpen());
    EXPECT_EQ(CommandRows(), before);
    EXPECT_EQ(m_lpWindow->Page2()->Commands().m_Work.Count(), 1);
}

TEST_F(ItemDataWindowTest, ADistanceConditionIsNotPastedOnPageOne)
{
    cEdItem& placed = OpenStage.m_cgItem[0];
    placed.m_nGraphicNo = 1;
    placed.m_cgAppearCond.resize(1);
    ConditionRecord distance;
    distance.m_kind = CONDITION_DISTANCE;
    ConditionClipboard.clear();
    ConditionClipboard.push_back(distance);
    Open(EDIT_TARGET_PLACED, &placed);
    SelectRows(Page1Wnd(), IDC_CONDITION_LIST, 0, 0);
    // The list focused first (its focus is a command of the page as well).
    SetFocus(GetDlgItem(Page1Wnd(), IDC_CONDITION_LIST));
    ForgetChanges();
    ASSERT_FALSE(ApplyEnabled());
    ListKey(Page1Wnd(), IDC_CONDITION_LIST, 40007);
    const auto& boxes = kstest::MessageBoxLog::Get().Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "「距離条件」の貼り付けはできません！");
    EXPECT_EQ(m_lpWindow->Page1()->Conditions().m_Work.Count(), 1);
    // Nothing changed: "適用" stays as it was.
    EXPECT_FALSE(ApplyEnabled());
    // A condition that may be pasted changes the list, and the sheet hears of it.
    ConditionClipboard.clear();
    ConditionClipboard.push_back(placed.m_cgAppearCond[0]);
    ListKey(Page1Wnd(), IDC_CONDITION_LIST, 40007);
    EXPECT_EQ(m_lpWindow->Page1()->Conditions().m_Work.Count(), 2);
    EXPECT_TRUE(ApplyEnabled());
    ConditionClipboard.clear();
}

// A paste the command list refuses (999 commands already) changes nothing and leaves
// "適用" as it was.
TEST_F(ItemDataWindowTest, ACommandPasteTheFullListRefusesLeavesApplyAsItWas)
{
    static int s_nBeeps;
    s_nBeeps = 0;
    BeepHandler pfnOld = SetBeepHandler([](UINT) { ++s_nBeeps; });
    cEdItem& placed = OpenStage.m_cgItem[0];
    placed.m_nGraphicNo = 1;
    placed.m_cgCommand.assign(999, ItemCommand(2));
    ItemCommandClipboard.push_back(ItemCommand(5));
    EditorConfig.m_nItemDataPage = 1;
    Open(EDIT_TARGET_PLACED, &placed);
    SelectRows(Page2Wnd(), IDC_ITEM_COMMAND_LIST, 0, 0);
    SetFocus(GetDlgItem(Page2Wnd(), IDC_ITEM_COMMAND_LIST));
    ForgetChanges();
    ListKey(Page2Wnd(), IDC_ITEM_COMMAND_LIST, 40007);
    SetBeepHandler(pfnOld);
    EXPECT_EQ(s_nBeeps, 1);
    EXPECT_EQ(m_lpWindow->Page2()->Commands().m_Work.Count(), 999);
    EXPECT_FALSE(ApplyEnabled());
}

// Stepping on page 1 shows each entry's groups as its own boxes say: "→" to an entry
// whose appearance is inherited locks the condition list and its buttons, "←" to a
// free entry frees them again.
TEST_F(ItemDataWindowTest, SteppingOnPageOneSetsTheGroupsEnablesFromTheNewEntry)
{
    const int appearance[] = {IDC_CONDITION_LIST, IDC_CONDITION_INSERT, IDC_CONDITION_EDIT, IDC_CONDITION_DELETE};
    cEdItem& inherited = OpenStage.m_cgItemPalette[2];
    inherited.m_cInheritKind = 1;
    inherited.m_nInheritIndex = 1;
    inherited.m_bbInherit.Resize(ITEM_INHERIT_GROUP_COUNT);
    inherited.m_bbInherit[1] = 1;
    Open(EDIT_TARGET_STAGE_PALETTE, &OpenStage.m_cgItemPalette[1], 1);
    for (int nId : appearance) EXPECT_TRUE(Enabled(Page1Wnd(), nId)) << nId;
    Click(Page1Wnd(), IDC_PDATA_FORWARD);
    Pump();
    for (int nId : appearance) EXPECT_FALSE(Enabled(Page1Wnd(), nId)) << nId;
    EXPECT_TRUE(Enabled(Page1Wnd(), IDC_ITEM_NAME));
    Click(Page1Wnd(), IDC_PDATA_BACK);
    Pump();
    for (int nId : appearance) EXPECT_TRUE(Enabled(Page1Wnd(), nId)) << nId;
}

// A sound chosen is heard; "なし" plays nothing.
TEST_F(ItemDataWindowTest, AChosenSoundIsHeardAndNoneIsSilent)
{
    ProjectDatabases.m_cgSound.Resize(3);
    for (int i = 1; i < 3; ++i) {
        ProjectDatabases.m_cgSound[i].m_strName = "音" + std::to_string(i);
        ProjectDatabases.m_cgSound[i].m_strPath = "wave\\s" + std::to_string(i) + ".wav";
    }
    MciRecorder mci;
    const char* szNames[2] = {"wave\\free.wav", nullptr};
    MciPlayer::Init(&SoundPreview);
    ASSERT_TRUE(MciPlayer::Open(&SoundPreview, "waveaudio", szNames));
    EditorConfig.m_nItemDataPage = 1;
    Open(EDIT_TARGET_STAGE_PALETTE, &OpenStage.m_cgItemPalette[1], 1);
    EXPECT_EQ(SendDlgItemMessageA(Page2Wnd(), IDC_ITEM_SOUND, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(ItemText(Page2Wnd(), IDC_ITEM_SOUND), "なし");
    PickItem(Page2Wnd(), IDC_ITEM_SOUND, 2);
    Pump();
    EXPECT_EQ(ItemText(Page2Wnd(), IDC_ITEM_SOUND), "02 音2");
    EXPECT_EQ(MciRecorder::s_nPlays, 1);
    PickItem(Page2Wnd(), IDC_ITEM_SOUND, 0);
    Pump();
    EXPECT_EQ(MciRecorder::s_nPlays, 1);
    Press(PSBTN_OK);
    MciPlayer::Destroy(&SoundPreview);
    EXPECT_EQ(OpenStage.m_cgItemPalette[1].m_nTakeSound, 0);
}

// A sound past the database (its records went) is kept through OK.
TEST_F(ItemDataWindowTest, AStoredSoundPastTheDatabaseIsKept)
{
    ProjectDatabases.m_cgSound.Resize(10);
    OpenStage.m_cgItemPalette[3].m_nTakeSound = 50;
    EditorConfig.m_nItemDataPage = 1;
    Open(EDIT_TARGET_STAGE_PALETTE, &OpenStage.m_cgItemPalette[3], 3);
    Press(PSBTN_OK);
    EXPECT_EQ(OpenStage.m_cgItemPalette[3].m_nTakeSound, 50);
}

}  // namespace
