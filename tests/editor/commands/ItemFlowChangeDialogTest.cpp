// The item flow change's dialog through the item chooser: its caption, the enabling
// of the ID and of "フローの設定" by the operation, and what "フローの設定" hands the
// flow editor (here a stand-in; the flow page itself is tested with the data editors).
#include <windows.h>

#include <gtest/gtest.h>

#include "datamodel/CommandKinds.h"
#include "editor/commands/CommandChooser.h"
#include "editor/commands/CommandContext.h"
#include "editor/commands/CommandDialogIds.h"
#include "editor/commands/ItemFlowCommandDialogIds.h"
#include "editor/commands/ItemFlowCommandDialogs.h"
#include "tests/editor/commands/CommandTestSupport.h"
#include "tests/editor/commands/CommandWalk.h"
#include "tests/editor/dataeditors/DataEditorTestSupport.h"

namespace cmdtest {
namespace {

using namespace dataeditortest;

const bool s_ItemFlowChangeWalk = WalkCommandKind(
    COMMAND_FAMILY_ITEM, ITEM_CMD_FLOW_CHANGE,
    {C::Member<&CommandRecord::m_text>(), C::Member<&CommandRecord::m_time>(),
     C::Member<&CommandRecord::m_cloneTime>(), C::Member<&CommandRecord::m_parallel>(),
     C::Member<&CommandRecord::m_sound>(), C::Member<&CommandRecord::m_soundOnScreenOnly>(),
     C::Member<&CommandRecord::m_anime>()});

const char* const CAPTION = "フローの変更";

// What the stand-in flow editor saw.
struct EditorCall {
    int32_t nCalls = 0;
    CheckedVector<FlowRecord> flowsSeen;
    int32_t nOperation = -1;
    int32_t nId = -1;
    bool bOwnerDisabled = false;
    HWND hOwner = nullptr;
};
EditorCall s_Call;

// Records the hand-over and writes one wait flow back, as the page's OK would.
INT_PTR StandInEditor(WindowBase* lpParent, WindowGroup*)
{
    ++s_Call.nCalls;
    if (FlowSetContext.m_lpFlows) s_Call.flowsSeen = *FlowSetContext.m_lpFlows;
    s_Call.nOperation = FlowSetContext.m_nOperation;
    s_Call.nId = FlowSetContext.m_nId;
    s_Call.hOwner = lpParent ? lpParent->m_hWnd : nullptr;
    s_Call.bOwnerDisabled = s_Call.hOwner && (GetWindowLongA(s_Call.hOwner, GWL_STYLE) & WS_DISABLED) != 0;
    if (FlowSetContext.m_lpFlows) {
        FlowSetContext.m_lpFlows->front().m_commands.resize(1);
        FlowSetContext.m_lpFlows->front().m_commands[0].m_kind = CMD_WAIT;
    }
    return 1;
}

class ItemFlowChangeTest : public CommandEditTest {
protected:
    void SetUp() override
    {
        CommandEditTest::SetUp();
        s_Call = EditorCall();
        SetFlowSetEditor(StandInEditor);
    }
    void TearDown() override { SetFlowSetEditor(nullptr); }
};

TEST_F(ItemFlowChangeTest, ANewChangeAddsWithTheIdOffAndTheOperationRulesTheEnables)
{
    CommandRecord command;
    std::string strCaption;
    bool bIdOn[3] = {};
    bool bSetOn[3] = {};
    const INT_PTR nResult = EditNew(command, IDD_ITEM_COMMAND_SELECT, ITEM_CMD_FLOW_CHANGE, CAPTION, [&](HWND hDlg) {
        strCaption = Text(hDlg);
        EXPECT_EQ(ItemText(hDlg, IDC_ITEM_FLOW_OPERATION), "追加");
        EXPECT_EQ(ItemText(hDlg, IDC_ITEM_FLOW_ID), "全て削除");
        bIdOn[0] = Enabled(hDlg, IDC_ITEM_FLOW_ID);
        bSetOn[0] = Enabled(hDlg, IDC_ITEM_FLOW_SET);
        PickItem(hDlg, IDC_ITEM_FLOW_OPERATION, 2);
        bIdOn[2] = Enabled(hDlg, IDC_ITEM_FLOW_ID);
        bSetOn[2] = Enabled(hDlg, IDC_ITEM_FLOW_SET);
        PickItem(hDlg, IDC_ITEM_FLOW_OPERATION, 1);
        bIdOn[1] = Enabled(hDlg, IDC_ITEM_FLOW_ID);
        bSetOn[1] = Enabled(hDlg, IDC_ITEM_FLOW_SET);
        PickItem(hDlg, IDC_ITEM_FLOW_ID, 3);
        Shot(hDlg, "item_flow_change.png");
        Click(hDlg, IDC_COMMAND_OK);
    });
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(strCaption, CAPTION);
    EXPECT_FALSE(bIdOn[0]);
    EXPECT_TRUE(bSetOn[0]);
    EXPECT_TRUE(bIdOn[1]);
    EXPECT_TRUE(bSetOn[1]);
    EXPECT_TRUE(bIdOn[2]);
    EXPECT_FALSE(bSetOn[2]);
    ASSERT_EQ(command.m_params.Count(), 2);
    EXPECT_EQ(command.m_params[0], 1);
    EXPECT_EQ(command.m_params[1], 3);
}

// "フローの設定" hands the editor the command's flows (one default flow for a command
// without any) with the operation and ID the controls show, over this dialog kept
// disabled; what the editor wrote stays when the dialog is then cancelled, the
// operation and the ID do not.
TEST_F(ItemFlowChangeTest, TheFlowButtonHandsOverTheFlowsAndTheirEditsOutliveACancel)
{
    CommandRecord command;
    command.m_family = COMMAND_FAMILY_ITEM;
    command.m_kind = ITEM_CMD_FLOW_CHANGE;
    command.m_params.Resize(2, 0);
    bool bEnabledAfter = false;
    const INT_PTR nResult = EditExisting(command, CAPTION, [&](HWND hDlg) {
        PickItem(hDlg, IDC_ITEM_FLOW_OPERATION, 1);
        PickItem(hDlg, IDC_ITEM_FLOW_ID, 3);
        Click(hDlg, IDC_ITEM_FLOW_SET);
        bEnabledAfter = (GetWindowLongA(hDlg, GWL_STYLE) & WS_DISABLED) == 0;
        Click(hDlg, IDC_COMMAND_CANCEL);
    });
    EXPECT_EQ(nResult, 0);
    EXPECT_EQ(s_Call.nCalls, 1);
    ASSERT_EQ(s_Call.flowsSeen.Count(), 1);
    EXPECT_EQ(s_Call.flowsSeen[0].m_keyEase, 3);
    EXPECT_EQ(s_Call.nOperation, 1);
    EXPECT_EQ(s_Call.nId, 3);
    EXPECT_TRUE(s_Call.bOwnerDisabled);
    EXPECT_TRUE(bEnabledAfter);
    EXPECT_EQ(FlowSetContext.m_lpFlows, nullptr);
    ASSERT_EQ(command.m_flows.Count(), 1);
    ASSERT_EQ(command.m_flows[0].m_commands.Count(), 1);
    EXPECT_EQ(command.m_flows[0].m_commands[0].m_kind, CMD_WAIT);
    EXPECT_EQ(command.m_params[0], 0);
    EXPECT_EQ(command.m_params[1], 0);
}

}  // namespace
}  // namespace cmdtest
