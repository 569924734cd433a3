// The flow page: as page "4" of the character data window over a recorder as the
// stage editor, and as the item flow change's "フローデータ" on its own, driven by
// messages to its real controls and by scripts inside the nested modal loops of its
// lists' dialogs (choosers, command dialogs, condition and key-condition dialogs).
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/CommandKinds.h"
#include "datamodel/ConditionVocabulary.h"
#include "datamodel/FlowLevelVocabulary.h"
#include "datamodel/PaletteData.h"
#include "datamodel/StageData.h"
#include "editor/commands/CommandChooser.h"
#include "editor/commands/CommandContext.h"
#include "editor/commands/CommandDefinition.h"
#include "editor/commands/CommandDialog.h"
#include "editor/commands/CommandDialogIds.h"
#include "editor/dataeditors/CharaDataWindow.h"
#include "editor/dataeditors/ConditionIds.h"
#include "editor/dataeditors/FlowPage.h"
#include "editor/dataeditors/FlowPageIds.h"
#include "editor/dataeditors/ItemCommandList.h"
#include "editor/dataeditors/ItemDataIds.h"
#include "editor/dataeditors/ItemDataWindow.h"
#include "editor/dataeditors/KeyConditionIds.h"
#include "editor/recordlist/RecordListConfigs.h"
#include "library/core/MessageBox.h"
#include "tests/editor/commands/CommandTestSupport.h"
#include "tests/editor/dataeditors/DataEditorTestSupport.h"
#include "tests/editor/dataeditors/PaletteDataWindowTest.h"
#include "tests/editor/support/FieldTableWalk.h"
#include "tests/text/ScreenShot.h"

namespace {

using namespace dataeditortest;
using cmdtest::CentreOf;
using cmdtest::DialogScript;

const bool s_FlowWalk = kstest::WalkFieldTable("FlowPage", IDD_FLOW_PAGE, FlowPageFields);
// The three vectors are the page's inner lists.
const bool s_FlowFields = kstest::WalkRecordFields<FlowRecord>({});

const int FLOW_PAGE = 3;
const WORD CMD_CUT = 40009;
const WORD CMD_PASTE = 40007;
const WORD CMD_COND_PASTE = 40017;  // Ctrl+V of the basic conditions

int s_nBeeps = 0;

std::vector<std::string> Rows(HWND hPage, int nListId)
{
    return RecordRows(hPage, nListId);
}

// A list command from the list's keys or popup menu, with the list focused.
void ListCommand(HWND hPage, int nListId, WORD wCommand)
{
    SetFocus(GetDlgItem(hPage, nListId));
    SendMessageA(hPage, WM_COMMAND, MAKEWPARAM(wCommand, 1), 0);
}

void SelectRow(HWND hPage, int nListId, int nRow)
{
    HWND hList = GetDlgItem(hPage, nListId);
    SendMessageA(hList, LB_SETSEL, FALSE, -1);
    SendMessageA(hList, LB_SETSEL, TRUE, nRow);
    SendMessageA(hList, LB_SETCARETINDEX, nRow, 0);
    SendMessageA(hPage, WM_COMMAND, MAKEWPARAM(nListId, LBN_SELCHANGE), reinterpret_cast<LPARAM>(hList));
}

// Rows picked together, as shift-clicks do, the caret on the last.
void SelectRows(HWND hPage, int nListId, std::vector<int> rows)
{
    HWND hList = GetDlgItem(hPage, nListId);
    SendMessageA(hList, LB_SETSEL, FALSE, -1);
    for (int nRow : rows) SendMessageA(hList, LB_SETSEL, TRUE, nRow);
    SendMessageA(hList, LB_SETCARETINDEX, rows.back(), 0);
    SendMessageA(hPage, WM_COMMAND, MAKEWPARAM(nListId, LBN_SELCHANGE), reinterpret_cast<LPARAM>(hList));
}

std::vector<int> SelectedRows(HWND hPage, int nListId)
{
    HWND hList = GetDlgItem(hPage, nListId);
    std::vector<int> rows;
    const int nCount = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < nCount; ++i)
        if (SendMessageA(hList, LB_GETSEL, i, 0) > 0) rows.push_back(i);
    return rows;
}

// A flow of n waits lasting mark, mark + 1, ..., with as many conditions and key
// conditions: each element tells by its row where it came from.
FlowRecord MarkedFlow(int n, int nMark)
{
    FlowRecord flow;
    for (int i = 0; i < n; ++i) {
        CommandRecord wait;
        wait.m_kind = CMD_WAIT;
        wait.m_time = static_cast<int16_t>(nMark + i);
        flow.m_commands.push_back(wait);
        ConditionRecord condition;
        condition.m_kind = CONDITION_DISTANCE;
        condition.m_value = (nMark + i) % 41;
        flow.m_conditions.push_back(condition);
        KeyConditionRecord keys;
        keys.m_holdFrom = static_cast<int16_t>(nMark + i);
        keys.m_holdTo = static_cast<int16_t>(nMark + i);
        flow.m_keyConditions.push_back(keys);
    }
    return flow;
}

std::vector<int> Times(const CheckedVector<CommandRecord>& commands)
{
    std::vector<int> times;
    for (const CommandRecord& command : commands) times.push_back(command.m_time);
    return times;
}

// The line a new command of the kind shows once its dialog's OK stored it untouched.
std::string PresetLine(int8_t cFamily, int32_t nKind)
{
    CommandRecord command;
    command.m_family = cFamily;
    command.m_kind = static_cast<int8_t>(nKind);
    CommandContext context{&command, 1};
    CommandDialog dialog(IDD_WAIT_COMMAND, nullptr, 1, &context, nullptr, static_cast<BoundControl*>(nullptr), 0);
    StringEx strLine;
    if (cFamily == COMMAND_FAMILY_CHARA) FindRecordListConfig(21)->pfnCommandRowText(strLine, 0, &command);
    else ItemCommandRowText(strLine, 0, &command);
    return strLine.SafeCStr();
}

// Every kind of the family inserted through the list's Ctrl+I: OK untouched leaves
// one row, the kind's preset line (the row is deleted again); Cancel leaves no row.
void InsertEveryKind(HWND hPage, int nList, WORD wInsertKey, int nDelete, int8_t cFamily, int32_t nKinds)
{
    for (int32_t nKind = 1; nKind < nKinds; ++nKind) {
        const CommandDefinition* lpRow = CommandDefinitionOf(cFamily, nKind);
        ASSERT_NE(lpRow, nullptr) << nKind;
        for (int nOk = 0; nOk < 2; ++nOk) {
            DialogScript script;
            script.Then("コマンド", [&](HWND hChooser) { Click(hChooser, CommandChooserButtonId(nKind)); })
                .Then(lpRow->szCaption, [&](HWND hDlg) { Click(hDlg, nOk ? IDC_COMMAND_OK : IDC_COMMAND_CANCEL); });
            SelectRow(hPage, nList, 0);
            ListCommand(hPage, nList, wInsertKey);
            EXPECT_TRUE(script.Done()) << lpRow->szCaption;
            const std::vector<std::string> rows = Rows(hPage, nList);
            if (nOk) {
                EXPECT_EQ(rows, std::vector<std::string>{PresetLine(cFamily, nKind)}) << lpRow->szCaption;
                SelectRow(hPage, nList, 0);
                Click(hPage, nDelete);
            } else {
                EXPECT_TRUE(rows.empty()) << lpRow->szCaption;
            }
        }
    }
}

class FlowPageTest : public PaletteDataWindowTest<CharaDataWindow, cEdChara> {
protected:
    void SetUp() override
    {
        PaletteDataWindowTest::SetUp();
        m_pfnOldBeep = SetBeepHandler([](UINT) { ++s_nBeeps; });
        s_nBeeps = 0;
        ProjectCommonPalette.m_cgChara = CheckedVector<cEdChara>(4);
        OpenStage.m_cgCharaPalette = CheckedVector<cEdChara>(4);
        for (int i = 0; i < 4; ++i) {
            ProjectCommonPalette.m_cgChara[i].m_nGraphicNo = static_cast<int16_t>(i + 1);
            OpenStage.m_cgCharaPalette[i].m_nGraphicNo = static_cast<int16_t>(i + 1);
        }
        OpenStage.m_cgChara.Reset(4, cEdChara());
        FlowPageClipboards = FlowPageClipboardSet();
        FlowSetContext = FlowSetContextData();
    }
    void TearDown() override
    {
        PaletteDataWindowTest::TearDown();
        SetBeepHandler(m_pfnOldBeep);
    }

    // The window opened on its flow page.
    HWND OpenFlows(int32_t nTarget, cEdChara* lpRecord, int32_t nIndex = 0)
    {
        EditorConfig.m_nCharaDataPage = FLOW_PAGE;
        OpenWindow(nTarget, lpRecord, nIndex);
        m_lpHost->m_Calls.clear();
        return Page() ? Page()->m_hWnd : nullptr;
    }
    FlowPage* Page() const { return m_lpWindow ? m_lpWindow->Page4() : nullptr; }

    BeepHandler m_pfnOldBeep = nullptr;
};

// ---- character mode ----

TEST_F(FlowPageTest, ACharacterWithoutFlowsGetsOneThatTheListNeverLoses)
{
    cEdChara& entry = OpenStage.m_cgCharaPalette[2];
    entry.m_cgFlow.clear();
    HWND hPage = OpenFlows(EDIT_TARGET_STAGE_PALETTE, &entry, 2);
    ASSERT_NE(hPage, nullptr);
    EXPECT_EQ(Text(m_lpWindow->m_hSheetWnd), "キャラデータ");
    EXPECT_EQ(m_lpWindow->GetActivePage(), FLOW_PAGE);
    ASSERT_EQ(entry.m_cgFlow.Count(), 1);
    EXPECT_EQ(entry.m_cgFlow[0].m_trigger, 0);
    EXPECT_EQ(entry.m_cgFlow[0].m_keyEase, 3);
    EXPECT_EQ(Rows(hPage, IDC_FLOW_LIST), std::vector<std::string>{"1 ×0 - -"});
    EXPECT_EQ(ItemText(hPage, IDC_FLOW_EASE), "3");
    EXPECT_EQ(ItemText(hPage, IDC_PDATA_NUMBER), "No.2");
    EXPECT_FALSE(Enabled(hPage, IDC_DATA_OK));
    EXPECT_FALSE(Enabled(hPage, IDC_DATA_CANCEL));
    SelectRow(hPage, IDC_FLOW_LIST, 0);
    Click(hPage, IDC_FLOW_DELETE);
    ListCommand(hPage, IDC_FLOW_LIST, CMD_CUT);
    EXPECT_EQ(Rows(hPage, IDC_FLOW_LIST).size(), 1u);
    EXPECT_EQ(s_nBeeps, 2);
    Press(PSBTN_OK);
    EXPECT_EQ(OpenStage.m_cgCharaPalette[2].m_cgFlow.Count(), 1);
}

// A trigger other than "常時" takes the group away; 3 and 18 say which commands run.
TEST_F(FlowPageTest, EveryTriggerButAlwaysClearsAndLocksTheGroup)
{
    cEdChara& placed = OpenStage.m_cgChara[1];
    placed.m_nGraphicNo = 1;
    placed.m_cgFlow.resize(1);
    HWND hPage = OpenFlows(EDIT_TARGET_PLACED, &placed);
    ASSERT_NE(hPage, nullptr);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(hPage, IDC_PDATA_NUMBER)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(hPage, IDC_PDATA_FORWARD)));
    for (int nTrigger = 1; nTrigger < FLOW_TRIGGER_COUNT; ++nTrigger) {
        PickItem(hPage, IDC_FLOW_TRIGGER, 0);
        PickItem(hPage, IDC_FLOW_GROUP, 2);
        ASSERT_TRUE(Enabled(hPage, IDC_FLOW_GROUP)) << nTrigger;
        PickItem(hPage, IDC_FLOW_TRIGGER, nTrigger);
        EXPECT_EQ(ItemText(hPage, IDC_FLOW_GROUP), "-") << nTrigger;
        EXPECT_FALSE(Enabled(hPage, IDC_FLOW_GROUP)) << nTrigger;
        EXPECT_EQ(Page()->Flows()[0].m_group, 0) << nTrigger;
        EXPECT_EQ(Page()->Flows()[0].m_trigger, nTrigger) << nTrigger;
        const std::string strNote = nTrigger == 3    ? TriggerDeathNote
                                    : nTrigger == 18 ? TriggerBeforeStartNote
                                                     : "";
        EXPECT_EQ(ItemText(hPage, IDC_FLOW_NOTE), strNote) << nTrigger;
    }
    PickItem(hPage, IDC_FLOW_TRIGGER, 0);
    EXPECT_TRUE(Enabled(hPage, IDC_FLOW_GROUP));
    EXPECT_EQ(ItemText(hPage, IDC_FLOW_NOTE), "");
    PickItem(hPage, IDC_FLOW_GROUP, 2);
    EXPECT_EQ(Rows(hPage, IDC_FLOW_LIST), std::vector<std::string>{"1 ×0 b -"});
    Press(PSBTN_OK);
    EXPECT_EQ(placed.m_cgFlow[0].m_group, 2);
    EXPECT_EQ(placed.m_cgFlow[0].m_trigger, 0);
}

// "継承": the flows are the source's, the 23 controls (and the ease's spin) off, and an
// inherited flow keeps its group whatever its trigger; without a source the box is off.
TEST_F(FlowPageTest, InheritedFlowsAreTheSourcesAndLockTheControls)
{
    FlowRecord sourceFlow;
    sourceFlow.m_trigger = 5;
    sourceFlow.m_group = 2;
    sourceFlow.m_commands.resize(2);
    ProjectCommonPalette.m_cgChara[1].m_cgFlow = {sourceFlow, FlowRecord()};
    cEdChara& placed = OpenStage.m_cgChara[1];
    placed.m_nGraphicNo = 1;
    placed.m_cgFlow.resize(1);
    placed.m_cInheritKind = 1;
    placed.m_nInheritIndex = 1;
    placed.m_bbInherit.Resize(CHARA_INHERIT_GROUP_COUNT);
    HWND hPage = OpenFlows(EDIT_TARGET_PLACED, &placed);
    ASSERT_NE(hPage, nullptr);
    ASSERT_TRUE(Enabled(hPage, IDC_FLOW_INHERIT));
    ToggleCheck(hPage, IDC_FLOW_INHERIT);
    Pump();
    EXPECT_EQ(Rows(hPage, IDC_FLOW_LIST), (std::vector<std::string>{"1 ×2 b -", "2 ×0 - -"}));
    EXPECT_EQ(ItemText(hPage, IDC_FLOW_GROUP), "b");
    const int ids[] = {1066, 1067, 1082, 1089, 1097, 1096, 1416, 1083, 1084, 1085, 1086, 1087,
                       1088, 1091, 1092, 1093, 1094, 1081, 1433, 1068, 1070, 1069, 1095, 1090};
    for (int nId : ids) EXPECT_FALSE(Enabled(hPage, nId)) << nId;
    ToggleCheck(hPage, IDC_FLOW_INHERIT);
    Pump();
    for (int nId : ids) {
        if (nId != IDC_FLOW_GROUP) {
            EXPECT_TRUE(Enabled(hPage, nId)) << nId;
        }
    }
    Press(PSBTN_OK);
    ASSERT_EQ(placed.m_cgFlow.Count(), 2);
    EXPECT_EQ(placed.m_cgFlow[0].m_commands.Count(), 2);

    cEdChara& orphan = OpenStage.m_cgChara[2];
    orphan.m_nGraphicNo = 1;
    orphan.m_cgFlow.resize(1);
    hPage = OpenFlows(EDIT_TARGET_PLACED, &orphan);
    ASSERT_NE(hPage, nullptr);
    EXPECT_FALSE(Enabled(hPage, IDC_FLOW_INHERIT));
}

struct InsertWay {
    const char* szName;
    int nButton;
    WORD wKey;
    WORD wMenu;
    int nList;
    const char* szDialog;
};
const InsertWay InsertWays[] = {
    {"condition", IDC_FLOW_COND_INSERT, 40034, 40106, IDC_FLOW_COND_LIST, "条件"},
    {"key condition", IDC_FLOW_KEY_INSERT, 40036, 40111, IDC_FLOW_KEY_LIST, "キー条件"},
    {"command", IDC_FLOW_COMMAND_INSERT, 40101, 40119, IDC_FLOW_COMMAND_LIST, "コマンド"},
};

// "挿入", Ctrl+I and the popup's "新規挿入" open the same dialog on a new element of the
// list; closed without OK, no row is left and the flow is as it was.
TEST_F(FlowPageTest, EveryWayOfInsertingOpensTheDialogAndACancelLeavesNoRow)
{
    cEdChara& placed = OpenStage.m_cgChara[1];
    placed.m_nGraphicNo = 1;
    placed.m_cgFlow.resize(1);
    placed.m_cgFlow[0].m_conditions.resize(1);
    placed.m_cgFlow[0].m_keyConditions.resize(1);
    placed.m_cgFlow[0].m_commands.resize(1);
    placed.m_cgFlow[0].m_commands[0].m_kind = CMD_WAIT;
    HWND hPage = OpenFlows(EDIT_TARGET_PLACED, &placed);
    ASSERT_NE(hPage, nullptr);
    const FlowRecord before = Page()->Flows()[0];
    for (const InsertWay& way : InsertWays) {
        const std::vector<std::string> rows = Rows(hPage, way.nList);
        for (int nHow = 0; nHow < 3; ++nHow) {
            int nGrown = -1;
            DialogScript script;
            script.Then(way.szDialog, [&](HWND hDlg) {
                nGrown = static_cast<int>(Rows(hPage, way.nList).size() - rows.size());
                PostMessageA(hDlg, WM_CLOSE, 0, 0);
            });
            SelectRow(hPage, way.nList, 0);
            if (nHow == 0) Click(hPage, way.nButton);
            else ListCommand(hPage, way.nList, nHow == 1 ? way.wKey : way.wMenu);
            EXPECT_TRUE(script.Done()) << way.szName << " " << nHow;
            EXPECT_EQ(nGrown, 1) << way.szName << " " << nHow;
            EXPECT_EQ(Rows(hPage, way.nList), rows) << way.szName << " " << nHow;
        }
    }
    EXPECT_TRUE(Page()->Flows()[0] == before);
}

// A key condition inserted through its dialog reads as the list shows it, and the flow
// row counts the command inserted through the chooser.
TEST_F(FlowPageTest, InsertedElementsShowInTheirListsAndTheFlowRow)
{
    cEdChara& placed = OpenStage.m_cgChara[1];
    placed.m_nGraphicNo = 1;
    placed.m_cgFlow.resize(1);
    HWND hPage = OpenFlows(EDIT_TARGET_PLACED, &placed);
    ASSERT_NE(hPage, nullptr);
    DialogScript keys;
    keys.Then("キー条件", [&](HWND hDlg) {
        PickItem(hDlg, IDC_KEY_SLOT_1, 1);
        PickItem(hDlg, IDC_KEY_SLOT_11, 1);
        PickItem(hDlg, IDC_KEY_SLOT_1 + 2, 2);
        if (IsDlgButtonChecked(hDlg, IDC_KEY_UNBOUNDED) != BST_CHECKED) ToggleCheck(hDlg, IDC_KEY_UNBOUNDED);
        Click(hDlg, IDC_DATA_OK);
    });
    Click(hPage, IDC_FLOW_KEY_INSERT);
    EXPECT_TRUE(keys.Done());
    EXPECT_EQ(Rows(hPage, IDC_FLOW_KEY_LIST), std::vector<std::string>{"1～∞ ： ← + Z "});
    DialogScript command;
    command.Then("コマンド", [&](HWND hChooser) { Click(hChooser, CommandChooserButtonId(CMD_WAIT)); })
        .Then("ウエイト", [&](HWND hDlg) { Click(hDlg, IDC_COMMAND_OK); });
    ListCommand(hPage, IDC_FLOW_COMMAND_LIST, 40101);
    EXPECT_TRUE(command.Done());
    EXPECT_EQ(Rows(hPage, IDC_FLOW_LIST), std::vector<std::string>{"1 ×1 - -"});
    // A double click on the row opens its kind's dialog at once.
    DialogScript again;
    again.Then("ウエイト", [&](HWND hDlg) { Click(hDlg, IDC_COMMAND_CANCEL); });
    SelectRow(hPage, IDC_FLOW_COMMAND_LIST, 0);
    HWND hCommands = GetDlgItem(hPage, IDC_FLOW_COMMAND_LIST);
    SendMessageA(hPage, WM_COMMAND, MAKEWPARAM(IDC_FLOW_COMMAND_LIST, LBN_DBLCLK), reinterpret_cast<LPARAM>(hCommands));
    EXPECT_TRUE(again.Done());
    Shot(hPage, "flow_page.png");
    Press(PSBTN_OK);
    ASSERT_EQ(placed.m_cgFlow[0].m_keyConditions.Count(), 1);
    EXPECT_EQ(placed.m_cgFlow[0].m_keyConditions[0].m_keys[1], 1);
    ASSERT_EQ(placed.m_cgFlow[0].m_commands.Count(), 1);
    EXPECT_EQ(placed.m_cgFlow[0].m_commands[0].m_kind, CMD_WAIT);
}

// Flows cut on one opening are pasted on the next, and into a flow-set page.
TEST_F(FlowPageTest, CutFlowsArriveAfterReopeningAndInAFlowSetPage)
{
    cEdChara& placed = OpenStage.m_cgChara[1];
    placed.m_nGraphicNo = 1;
    FlowRecord marked;
    marked.m_id = 4;
    marked.m_commands.resize(3);
    placed.m_cgFlow = {FlowRecord(), marked};
    HWND hPage = OpenFlows(EDIT_TARGET_PLACED, &placed);
    ASSERT_NE(hPage, nullptr);
    SelectRow(hPage, IDC_FLOW_LIST, 1);
    ListCommand(hPage, IDC_FLOW_LIST, CMD_CUT);
    EXPECT_EQ(Rows(hPage, IDC_FLOW_LIST).size(), 1u);
    Press(PSBTN_CANCEL);
    EXPECT_EQ(m_lpWindow, nullptr);
    EXPECT_EQ(placed.m_cgFlow.Count(), 2);

    hPage = OpenFlows(EDIT_TARGET_PLACED, &placed);
    ASSERT_NE(hPage, nullptr);
    SelectRow(hPage, IDC_FLOW_LIST, 0);
    ListCommand(hPage, IDC_FLOW_LIST, CMD_PASTE);
    EXPECT_EQ(Rows(hPage, IDC_FLOW_LIST),
              (std::vector<std::string>{"1 ×3 - D", "2 ×0 - -", "3 ×3 - D"}));
    delete m_lpWindow;
    m_lpWindow = nullptr;
    Pump();

    CheckedVector<FlowRecord> itemFlows(1);
    FlowSetContext.m_lpFlows = &itemFlows;
    DialogScript script;
    script.Then("フローデータ", [&](HWND hDlg) {
        SelectRow(hDlg, IDC_FLOW_LIST, 0);
        ListCommand(hDlg, IDC_FLOW_LIST, CMD_PASTE);
        Click(hDlg, IDC_DATA_OK);
    });
    EXPECT_EQ(RunFlowSetPage(&m_Owner, &m_Group), 1);
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(itemFlows.Count(), 2);
    EXPECT_EQ(itemFlows[0].m_id, 4);
    EXPECT_EQ(itemFlows[0].m_commands.Count(), 3);
}

// Rows picked in the lists of one entry or one flow do not stay picked for the next:
// after "→", "←" and another flow, row 0 alone is selected in every list, and "削除"
// takes that row only.
TEST_F(FlowPageTest, SteppingAndAnotherFlowLeaveRowZeroAloneSelected)
{
    CheckedVector<cEdChara>& palette = OpenStage.m_cgCharaPalette;
    palette[1].m_cgFlow = {MarkedFlow(4, 10), MarkedFlow(4, 20)};
    palette[2].m_cgFlow = {MarkedFlow(4, 30), MarkedFlow(4, 40)};
    HWND hPage = OpenFlows(EDIT_TARGET_STAGE_PALETTE, &palette[1], 1);
    ASSERT_NE(hPage, nullptr);
    const int lists[] = {IDC_FLOW_LIST, IDC_FLOW_COND_LIST, IDC_FLOW_KEY_LIST, IDC_FLOW_COMMAND_LIST};
    const int innerLists[] = {IDC_FLOW_COND_LIST, IDC_FLOW_KEY_LIST, IDC_FLOW_COMMAND_LIST};
    auto pickRows = [&]() {
        for (int nList : innerLists) SelectRows(hPage, nList, {2, 3});
        for (int nList : innerLists) ASSERT_EQ(SelectedRows(hPage, nList), (std::vector<int>{2, 3})) << nList;
    };
    auto expectRowZeroAlone = [&](const char* szWhen, int nFlowRow) {
        for (int nList : lists) {
            const int nRow = nList == IDC_FLOW_LIST ? nFlowRow : 0;
            EXPECT_EQ(SelectedRows(hPage, nList), std::vector<int>{nRow}) << szWhen << " " << nList;
        }
    };
    SelectRows(hPage, IDC_FLOW_LIST, {0, 1});
    pickRows();
    Click(hPage, IDC_PDATA_FORWARD);
    Pump();
    EXPECT_EQ(ItemText(hPage, IDC_PDATA_NUMBER), "No.2");
    expectRowZeroAlone("→", 0);
    Click(hPage, IDC_FLOW_COMMAND_DELETE);
    EXPECT_EQ(Times(Page()->Flows()[0].m_commands), (std::vector<int>{31, 32, 33}));
    // Another flow of the same entry.
    pickRows();
    SelectRow(hPage, IDC_FLOW_LIST, 1);
    expectRowZeroAlone("another flow", 1);
    Click(hPage, IDC_FLOW_COND_DELETE);
    Click(hPage, IDC_FLOW_KEY_DELETE);
    const FlowRecord& second = Page()->Flows()[1];
    ASSERT_EQ(second.m_conditions.Count(), 3);
    EXPECT_EQ(second.m_conditions[0].m_value, 41 % 41);
    ASSERT_EQ(second.m_keyConditions.Count(), 3);
    EXPECT_EQ(second.m_keyConditions[0].m_holdFrom, 41);
    // Back to the first entry.
    pickRows();
    Click(hPage, IDC_PDATA_BACK);
    Pump();
    EXPECT_EQ(ItemText(hPage, IDC_PDATA_NUMBER), "No.1");
    expectRowZeroAlone("←", 0);
    Press(PSBTN_OK);
    EXPECT_EQ(Times(palette[1].m_cgFlow[0].m_commands), (std::vector<int>{10, 11, 12, 13}));
    EXPECT_EQ(Times(palette[2].m_cgFlow[0].m_commands), (std::vector<int>{31, 32, 33}));
    EXPECT_EQ(palette[2].m_cgFlow[1].m_conditions.Count(), 3);
    EXPECT_EQ(palette[2].m_cgFlow[1].m_keyConditions.Count(), 3);
    EXPECT_EQ(Times(palette[2].m_cgFlow[1].m_commands), (std::vector<int>{40, 41, 42, 43}));
}

// Flows edited on page 4 of one entry, and of the next one reached with "→", are kept
// through "←", through stepping on page 1, and reach the palette by OK pressed while
// page 1 is shown.
TEST_F(FlowPageTest, FlowsEditedOnPageFourReachTheRecordByOkOnPageOneAcrossSteps)
{
    CheckedVector<cEdChara>& palette = OpenStage.m_cgCharaPalette;
    palette[1].m_cgFlow = {MarkedFlow(1, 10)};
    palette[2].m_cgFlow = {MarkedFlow(2, 20)};
    HWND hPage = OpenFlows(EDIT_TARGET_STAGE_PALETTE, &palette[1], 1);
    ASSERT_NE(hPage, nullptr);
    // Entry 1: a new flow before the first, in group "b".
    Click(hPage, IDC_FLOW_INSERT);
    SelectRow(hPage, IDC_FLOW_LIST, 0);
    PickItem(hPage, IDC_FLOW_GROUP, 2);
    EXPECT_EQ(Rows(hPage, IDC_FLOW_LIST), (std::vector<std::string>{"1 ×0 b -", "2 ×1 - -"}));
    // Entry 2: its first command deleted.
    Click(hPage, IDC_PDATA_FORWARD);
    Pump();
    SelectRow(hPage, IDC_FLOW_COMMAND_LIST, 0);
    Click(hPage, IDC_FLOW_COMMAND_DELETE);
    EXPECT_EQ(Rows(hPage, IDC_FLOW_LIST), std::vector<std::string>{"1 ×1 - -"});
    Click(hPage, IDC_PDATA_BACK);
    Pump();
    EXPECT_EQ(Rows(hPage, IDC_FLOW_LIST), (std::vector<std::string>{"1 ×0 b -", "2 ×1 - -"}));
    // Page 1 shows entry 1, steps to entry 2 and back, and applies.
    SendMessageA(m_lpWindow->m_hSheetWnd, PSM_SETCURSEL, 0, 0);
    Pump();
    ASSERT_EQ(m_lpWindow->GetActivePage(), 0);
    HWND hPage1 = m_lpWindow->Page1()->m_hWnd;
    EXPECT_EQ(ItemText(hPage1, IDC_PDATA_NUMBER), "No.1");
    Click(hPage1, IDC_PDATA_FORWARD);
    Pump();
    EXPECT_EQ(ItemText(hPage1, IDC_PDATA_NUMBER), "No.2");
    Click(hPage1, IDC_PDATA_BACK);
    Pump();
    Press(PSBTN_OK);
    EXPECT_EQ(m_lpWindow, nullptr);
    ASSERT_EQ(palette[1].m_cgFlow.Count(), 2);
    EXPECT_EQ(palette[1].m_cgFlow[0].m_group, 2);
    EXPECT_EQ(palette[1].m_cgFlow[0].m_commands.Count(), 0);
    EXPECT_EQ(Times(palette[1].m_cgFlow[1].m_commands), std::vector<int>{10});
    ASSERT_EQ(palette[2].m_cgFlow.Count(), 1);
    EXPECT_EQ(Times(palette[2].m_cgFlow[0].m_commands), std::vector<int>{21});
}

// An existing condition and an existing key condition, edited by "編集" and by a
// double click: the kind's dialog (or the key-condition dialog) opens at once, OK
// writes the element back into the flow, Cancel leaves it, and the sheet's OK stores it.
TEST_F(FlowPageTest, EditingAnExistingConditionAndKeyConditionWritesTheFlowBack)
{
    cEdChara& placed = OpenStage.m_cgChara[1];
    placed.m_nGraphicNo = 1;
    FlowRecord flow;
    ConditionRecord variable;
    variable.m_kind = CONDITION_CHARA_VARIABLE;
    variable.m_leftVar = 2;
    variable.m_value = 5;
    ConditionRecord distance;
    distance.m_kind = CONDITION_DISTANCE;
    distance.m_value = 3;
    flow.m_conditions = {variable, distance};
    KeyConditionRecord keys;
    keys.m_keys[1] = 1;  // ←
    keys.m_holdUnbounded = 1;
    flow.m_keyConditions = {keys};
    placed.m_cgFlow = {flow};
    HWND hPage = OpenFlows(EDIT_TARGET_PLACED, &placed);
    ASSERT_NE(hPage, nullptr);
    auto doubleClick = [&](int nList, int nRow) {
        SelectRow(hPage, nList, nRow);
        SendMessageA(hPage, WM_COMMAND, MAKEWPARAM(nList, LBN_DBLCLK),
                     reinterpret_cast<LPARAM>(GetDlgItem(hPage, nList)));
    };
    {
        // "編集" on the distance: no chooser, its dialog at once; OK.
        DialogScript script;
        script.Then("距離条件", [&](HWND hDlg) {
            TypeText(hDlg, IDC_DISTANCE_VALUE, "25");
            Click(hDlg, IDC_DATA_OK);
        });
        SelectRow(hPage, IDC_FLOW_COND_LIST, 1);
        Click(hPage, IDC_FLOW_COND_EDIT);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(Rows(hPage, IDC_FLOW_COND_LIST)[1], "距離条件 ： 横 25 以内");
    EXPECT_EQ(Page()->Flows()[0].m_conditions[1].m_value, 25);
    {
        // A double click on the variable condition; Cancel leaves it.
        DialogScript script;
        script.Then("キャラ変数条件", [&](HWND hDlg) {
            TypeText(hDlg, IDC_COND_VALUE, "99");
            Click(hDlg, IDC_DATA_CANCEL);
        });
        doubleClick(IDC_FLOW_COND_LIST, 0);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(Page()->Flows()[0].m_conditions[0].m_value, 5);
    {
        // A double click on the key condition: "Z" pressed as well; OK.
        DialogScript script;
        script.Then("キー条件", [&](HWND hDlg) {
            PickItem(hDlg, IDC_KEY_SLOT_11, 1);
            Click(hDlg, IDC_DATA_OK);
        });
        doubleClick(IDC_FLOW_KEY_LIST, 0);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(Rows(hPage, IDC_FLOW_KEY_LIST), std::vector<std::string>{"1～∞ ： ← + Z "});
    {
        // "編集" on the key condition: "←" released instead; OK.
        DialogScript script;
        script.Then("キー条件", [&](HWND hDlg) {
            PickItem(hDlg, IDC_KEY_SLOT_1, 2);
            Click(hDlg, IDC_DATA_OK);
        });
        SelectRow(hPage, IDC_FLOW_KEY_LIST, 0);
        Click(hPage, IDC_FLOW_KEY_EDIT);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(Rows(hPage, IDC_FLOW_KEY_LIST), std::vector<std::string>{"1～∞ ： Z "});
    EXPECT_EQ(Page()->Flows()[0].m_keyConditions[0].m_keys[1], 2);
    Press(PSBTN_OK);
    const FlowRecord& stored = placed.m_cgFlow[0];
    ASSERT_EQ(stored.m_conditions.Count(), 2);
    EXPECT_EQ(stored.m_conditions[0].m_value, 5);
    EXPECT_EQ(stored.m_conditions[1].m_value, 25);
    ASSERT_EQ(stored.m_keyConditions.Count(), 1);
    EXPECT_EQ(stored.m_keyConditions[0].m_keys[1], 2);
    EXPECT_EQ(stored.m_keyConditions[0].m_keys[11], 1);
}

// Where the keyboard's popup menu opened (Shift+F10, the menu key), then closed.
POINT s_MenuAt = {-1, -1};
void CALLBACK NoteAndCloseMenu(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    HWND hMenu = FindWindowA("#32768", nullptr);
    if (!hMenu || !IsWindowVisible(hMenu)) return;
    KillTimer(nullptr, nTimer);
    RECT rc = {};
    GetWindowRect(hMenu, &rc);
    s_MenuAt = {rc.left, rc.top};
    EndMenu();
}

// WM_CONTEXTMENU from the keyboard (lParam -1) on each of the four lists opens the
// list's popup menu at its selected row, and leaves the selection as it was.
TEST_F(FlowPageTest, TheKeyboardsContextMenuOpensAtTheSelectedRow)
{
    cEdChara& placed = OpenStage.m_cgChara[1];
    placed.m_nGraphicNo = 1;
    placed.m_cgFlow = {MarkedFlow(3, 10), MarkedFlow(3, 20), MarkedFlow(3, 30)};
    HWND hPage = OpenFlows(EDIT_TARGET_PLACED, &placed);
    ASSERT_NE(hPage, nullptr);
    for (int nList : {IDC_FLOW_LIST, IDC_FLOW_COND_LIST, IDC_FLOW_KEY_LIST, IDC_FLOW_COMMAND_LIST}) {
        SCOPED_TRACE(nList);
        HWND hList = GetDlgItem(hPage, nList);
        SelectRow(hPage, nList, 2);
        SetFocus(hList);
        RECT rcRow = {};
        SendMessageA(hList, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rcRow));
        MapWindowPoints(hList, nullptr, reinterpret_cast<POINT*>(&rcRow), 2);
        s_MenuAt = {-1, -1};
        const UINT_PTR nTimer = SetTimer(nullptr, 0, 50, NoteAndCloseMenu);
        SendMessageA(hPage, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hList), MAKELPARAM(-1, -1));
        KillTimer(nullptr, nTimer);
        Pump();
        // At the row's left end, just below it (the menu kept on the screen).
        EXPECT_GE(s_MenuAt.x, rcRow.left);
        EXPECT_LE(s_MenuAt.x, rcRow.left + 16);
        EXPECT_GE(s_MenuAt.y, rcRow.top);
        EXPECT_LE(s_MenuAt.y, rcRow.bottom + 2);
        EXPECT_EQ(SelectedRows(hPage, nList), std::vector<int>{2});
    }
}

// The real keys, Shift+F10 on the focused command list, through the Editor's message
// routing: Windows turns them into that WM_CONTEXTMENU, and the menu opens at the row.
TEST_F(FlowPageTest, ShiftF10OnAFocusedListOpensItsMenuAtTheRow)
{
    cEdChara& placed = OpenStage.m_cgChara[1];
    placed.m_nGraphicNo = 1;
    placed.m_cgFlow = {MarkedFlow(3, 10)};
    HWND hPage = OpenFlows(EDIT_TARGET_PLACED, &placed);
    ASSERT_NE(hPage, nullptr);
    HWND hList = GetDlgItem(hPage, IDC_FLOW_COMMAND_LIST);
    SelectRow(hPage, IDC_FLOW_COMMAND_LIST, 1);
    RECT rcRow = {};
    SendMessageA(hList, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rcRow));
    MapWindowPoints(hList, nullptr, reinterpret_cast<POINT*>(&rcRow), 2);
    // The keys go to the window in front: the display is held meanwhile.
    texttest::ScreenTurn turn(m_lpWindow->m_hSheetWnd);
    SetForegroundWindow(m_lpWindow->m_hSheetWnd);
    SetFocus(hList);
    Pump();
    ASSERT_EQ(GetFocus(), hList);
    s_MenuAt = {-1, -1};
    const UINT_PTR nTimer = SetTimer(nullptr, 0, 50, NoteAndCloseMenu);
    INPUT keys[4] = {};
    const WORD vks[4] = {VK_SHIFT, VK_F10, VK_F10, VK_SHIFT};
    for (int i = 0; i < 4; ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = vks[i];
        keys[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
    }
    SendInput(4, keys, sizeof keys[0]);
    const DWORD dwStart = GetTickCount();
    while (s_MenuAt.x == -1 && GetTickCount() - dwStart < 5000) {
        Pump();
        Sleep(10);
    }
    KillTimer(nullptr, nTimer);
    EXPECT_GE(s_MenuAt.x, rcRow.left);
    EXPECT_LE(s_MenuAt.x, rcRow.left + 16);
    EXPECT_GE(s_MenuAt.y, rcRow.top);
    EXPECT_LE(s_MenuAt.y, rcRow.bottom + 2);
    EXPECT_EQ(SelectedRows(hPage, IDC_FLOW_COMMAND_LIST), std::vector<int>{1});
}

// A paste the list refuses (99 conditions already) changes nothing and does not tell
// the sheet of a change.
TEST_F(FlowPageTest, APasteTheFullListRefusesLeavesApplyAsItWas)
{
    cEdChara& placed = OpenStage.m_cgChara[1];
    placed.m_nGraphicNo = 1;
    placed.m_cgFlow = {MarkedFlow(99, 1)};
    FlowPageClipboards.cgConditions.resize(1);
    HWND hPage = OpenFlows(EDIT_TARGET_PLACED, &placed);
    ASSERT_NE(hPage, nullptr);
    SelectRow(hPage, IDC_FLOW_COND_LIST, 0);
    // The list focused first (its focus is a command of the page as well).
    SetFocus(GetDlgItem(hPage, IDC_FLOW_COND_LIST));
    ForgetChanges();
    ASSERT_FALSE(ApplyEnabled());
    ListCommand(hPage, IDC_FLOW_COND_LIST, CMD_COND_PASTE);
    EXPECT_EQ(s_nBeeps, 1);
    EXPECT_EQ(Page()->Flows()[0].m_conditions.Count(), 99);
    EXPECT_FALSE(ApplyEnabled());
}

// ---- flow-set mode ----

// "変更" of flows "C": the ID shows "C" and stays off; the page's OK writes its flows,
// its Cancel nothing.
TEST_F(FlowPageTest, AFlowSetPageOfAChangeKeepsItsIdAndWritesOnlyOnOk)
{
    for (int nOk = 0; nOk < 2; ++nOk) {
        CheckedVector<FlowRecord> flows(1);
        FlowSetContext.m_lpFlows = &flows;
        FlowSetContext.m_nOperation = 1;
        FlowSetContext.m_nId = 3;
        std::string strCaption;
        std::string strId;
        bool bIdOn = true;
        bool bInheritShown = true;
        DialogScript script;
        script.Then("フローデータ", [&](HWND hDlg) {
            strCaption = Text(hDlg);
            strId = ItemText(hDlg, IDC_FLOW_ID);
            bIdOn = Enabled(hDlg, IDC_FLOW_ID);
            bInheritShown = IsWindowVisible(GetDlgItem(hDlg, IDC_FLOW_INHERIT)) != FALSE;
            ToggleCheck(hDlg, IDC_FLOW_TEST_ONLY);
            Click(hDlg, IDC_FLOW_INSERT);
            if (nOk) Shot(hDlg, "flow_set_page.png");
            Click(hDlg, nOk ? IDC_DATA_OK : IDC_DATA_CANCEL);
        });
        EXPECT_EQ(RunFlowSetPage(&m_Owner, &m_Group), nOk);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(strCaption, "フローデータ");
        EXPECT_EQ(strId, "C");
        EXPECT_FALSE(bIdOn);
        EXPECT_FALSE(bInheritShown);
        if (nOk) {
            ASSERT_EQ(flows.Count(), 2);
            EXPECT_EQ(flows[0].m_id, 3);
            EXPECT_EQ(flows[1].m_id, 3);
            EXPECT_EQ(flows[1].m_testPlayOnly, 1);
        } else {
            ASSERT_EQ(flows.Count(), 1);
            EXPECT_EQ(flows[0].m_id, 0);
            EXPECT_EQ(flows[0].m_testPlayOnly, 0);
        }
    }
}

// Every character kind by Ctrl+I: OK untouched leaves one row, the kind's preset line;
// Cancel leaves the list as it was.
TEST_F(FlowPageTest, EveryCharacterKindInsertedByCtrlIShowsItsPresetLine)
{
    cEdChara& placed = OpenStage.m_cgChara[1];
    placed.m_nGraphicNo = 1;
    placed.m_cgFlow.resize(1);
    HWND hPage = OpenFlows(EDIT_TARGET_PLACED, &placed);
    ASSERT_NE(hPage, nullptr);
    InsertEveryKind(hPage, IDC_FLOW_COMMAND_LIST, 40101, IDC_FLOW_COMMAND_DELETE, COMMAND_FAMILY_CHARA,
                    CHARA_COMMAND_KIND_COUNT);
    EXPECT_EQ(Page()->Flows()[0].m_commands.Count(), 0);
}

// ---- from item data page 2 ----

class ItemFlowSetTest : public PaletteDataWindowTest<ItemDataWindow, cEdItem> {
protected:
    void SetUp() override
    {
        PaletteDataWindowTest::SetUp();
        ProjectCommonPalette.m_cgItem = CheckedVector<cEdItem>(2);
        OpenStage.m_cgItemPalette = CheckedVector<cEdItem>(2);
        OpenStage.m_cgItem.Reset(2, cEdItem());
        EditorConfig.m_nItemDataPage = 1;
        FlowSetContext = FlowSetContextData();
    }
    // Page 2 of a placed item's window.
    HWND OpenPage2()
    {
        cEdItem& placed = OpenStage.m_cgItem[1];
        placed.m_nGraphicNo = 1;
        OpenWindow(EDIT_TARGET_PLACED, &placed, 0);
        return m_lpWindow->Page2() ? m_lpWindow->Page2()->m_hWnd : nullptr;
    }
};

bool Near(LONG a, LONG b)
{
    return a - b <= 2 && b - a <= 2;
}
bool NearlyEqual(POINT a, POINT b)
{
    return Near(a.x, b.x) && Near(a.y, b.y);
}
// Centred on the point, or as near as the work area lets the window be.
bool CentredOrKeptInside(HWND hWnd, POINT centre)
{
    RECT rcWork = {}, rcWindow = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0);
    GetWindowRect(hWnd, &rcWindow);
    const POINT own = CentreOf(hWnd);
    const bool bY = Near(own.y, centre.y) || Near(rcWindow.bottom, rcWork.bottom) || Near(rcWindow.top, rcWork.top);
    return Near(own.x, centre.x) && bY;
}

// Item page 2: a new flow change, its flows set up with a wait, OK and OK: the item's
// command carries that flow; the chooser and the wait's dialog open centred on the
// flow-set page's command list.
TEST_F(ItemFlowSetTest, AWaitInsertedInAFlowChangesFlowsReachesTheItem)
{
    HWND hPage = OpenPage2();
    ASSERT_NE(hPage, nullptr);
    POINT listCentre = {}, waitCentre = {};
    bool bChooserPlaced = false;
    std::vector<std::string> flowRows;
    DialogScript script;
    script.Then("コマンド", [&](HWND hChooser) { Click(hChooser, CommandChooserButtonId(ITEM_CMD_FLOW_CHANGE)); })
        .Then("フローの変更", [&](HWND hDlg) { Click(hDlg, 1179); })
        .Then("フローデータ", [&](HWND hDlg) {
            flowRows = Rows(hDlg, IDC_FLOW_LIST);
            listCentre = CentreOf(GetDlgItem(hDlg, IDC_FLOW_COMMAND_LIST));
            Click(hDlg, IDC_FLOW_COMMAND_INSERT);
        })
        .Then("コマンド", [&](HWND hChooser) {
            bChooserPlaced = CentredOrKeptInside(hChooser, listCentre);
            Click(hChooser, CommandChooserButtonId(CMD_WAIT));
        })
        .Then("ウエイト", [&](HWND hDlg) {
            waitCentre = CentreOf(hDlg);
            Click(hDlg, IDC_COMMAND_OK);
        })
        .Then("フローデータ", [&](HWND hDlg) { Click(hDlg, IDC_DATA_OK); })
        .Then("フローの変更", [&](HWND hDlg) { Click(hDlg, IDC_COMMAND_OK); });
    Click(hPage, IDC_ITEM_COMMAND_INSERT);
    EXPECT_TRUE(script.Done());
    for (const std::string& strFailure : script.Failures()) ADD_FAILURE() << strFailure;
    EXPECT_EQ(flowRows, std::vector<std::string>{"1 ×0 - -"});
    EXPECT_TRUE(bChooserPlaced);
    EXPECT_TRUE(NearlyEqual(waitCentre, listCentre)) << waitCentre.x << "," << waitCentre.y;
    EXPECT_EQ(FlowSetContext.m_lpFlows, nullptr);
    Press(PSBTN_OK);
    const cEdItem& placed = OpenStage.m_cgItem[1];
    ASSERT_EQ(placed.m_cgCommand.Count(), 1);
    EXPECT_EQ(placed.m_cgCommand[0].m_family, COMMAND_FAMILY_ITEM);
    EXPECT_EQ(placed.m_cgCommand[0].m_kind, ITEM_CMD_FLOW_CHANGE);
    ASSERT_EQ(placed.m_cgCommand[0].m_flows.Count(), 1);
    ASSERT_EQ(placed.m_cgCommand[0].m_flows[0].m_commands.Count(), 1);
    EXPECT_EQ(placed.m_cgCommand[0].m_flows[0].m_commands[0].m_kind, CMD_WAIT);
}

// Every item kind by Ctrl+I on page 2: OK untouched leaves one row, the kind's preset
// line; Cancel leaves the list as it was.
TEST_F(ItemFlowSetTest, EveryItemKindInsertedByCtrlIShowsItsPresetLine)
{
    HWND hPage = OpenPage2();
    ASSERT_NE(hPage, nullptr);
    InsertEveryKind(hPage, IDC_ITEM_COMMAND_LIST, 40033, IDC_ITEM_COMMAND_DELETE, COMMAND_FAMILY_ITEM,
                    ITEM_COMMAND_KIND_COUNT);
}

}  // namespace
