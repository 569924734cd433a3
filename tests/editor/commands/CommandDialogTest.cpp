// The generic command dialog and the definitions table: the parameters sized to the
// kind, a combo's stored value outside its rows, a dialog nested in one of its own
// class, and what every row of the table must satisfy.
#include <windows.h>

#include <gtest/gtest.h>

#include <type_traits>

#include "datamodel/CommandKinds.h"
#include "editor/commands/CommandChooser.h"
#include "editor/commands/CommandDialog.h"
#include "editor/commands/CommandDialogIds.h"
#include "editor/commands/FlowCommandDialogs.h"
#include "editor/commands/ItemFlowCommandDialogs.h"
#include "editor/commands/MoveCommandDialogs.h"
#include "editor/commands/ShotCommandDialogs.h"
#include "editor/commands/ShowCommandDialogs.h"
#include "editor/commands/SoundCommandDialogs.h"
#include "editor/commands/StatusCommandDialogs.h"
#include "tests/editor/commands/CommandTestIds.h"
#include "tests/editor/commands/CommandTestRows.h"
#include "tests/editor/commands/CommandTestSupport.h"
#include "tests/editor/commands/CommandWalk.h"
#include "tests/editor/dataeditors/DataEditorTestSupport.h"

namespace cmdtest {
namespace {

using namespace dataeditortest;

// Every dialog class of the choosers' kinds exists, as the generic dialog or a class
// derived from it, and the choosers are what the command lists construct.
template <class... T>
constexpr bool AllCommandDialogs = (std::is_base_of<CommandDialog, T>::value && ...);
static_assert(AllCommandDialogs<WaitCommandDialog, StraightMoveCommandDialog, GroundTurnMoveCommandDialog,
                                CircleMoveCommandDialog, ChargeMoveCommandDialog, HomingMoveCommandDialog,
                                AvoidOffscreenMoveCommandDialog, StopMoveCommandDialog, DirectionChangeCommandDialog,
                                JumpCommandDialog, ShotCommandDialog, SwordCommandDialog, SummonBlockCommandDialog,
                                SummonCharaCommandDialog, SummonItemCommandDialog, FlowOperationCommandDialog,
                                StageClearCommandDialog, GameWaitCommandDialog, MessageCommandDialog,
                                WarpCommandDialog, TargetSettingCommandDialog, StatusOperationCommandDialog,
                                StatusOperation2CommandDialog, ItemAcquisitionCommandDialog,
                                GraphicChangeCommandDialog, AnimeSetChangeCommandDialog, AnimeRunCommandDialog,
                                EffectRunCommandDialog, CharaEffectRunCommandDialog, ScreenEffectRunCommandDialog,
                                PictureShowCommandDialog, ScreenColorCommandDialog, BackgroundChangeCommandDialog,
                                SoundPlayCommandDialog, BgmPlayCommandDialog, CodeRunCommandDialog,
                                ItemFlowChangeDialog>,
              "every command dialog class");
static_assert(std::is_constructible<CommandSelectDialog, WORD, WindowBase*, int32_t, EditContext*, WindowGroup*,
                                    BoundControl*, BOOL>::value &&
                  std::is_constructible<ItemCommandSelectDialog, WORD, WindowBase*, int32_t, EditContext*,
                                        WindowGroup*, BoundControl*, BOOL>::value,
              "the command lists construct the choosers as their element editors");

// ---- the parameters ----

struct SizingCase {
    const char* szName;
    int8_t cFamily;
    int8_t cKind;
    std::vector<int32_t> before;
    std::vector<int32_t> after;
    bool bNew;
};

class SizingTest : public ::testing::TestWithParam<SizingCase> {};

// The dialog, made on the tests' row over a command of any kind, gives the command its
// kind's parameter count: the values within it kept, new ones 0, the rest dropped.
TEST_P(SizingTest, TheCommandTakesItsKindsParameterCount)
{
    const SizingCase& c = GetParam();
    CommandRecord command;
    command.m_family = c.cFamily;
    command.m_kind = c.cKind;
    command.m_params.assign(c.before.begin(), c.before.end());
    CommandContext context;
    context.m_lpCommand = &command;
    context.m_bNew = c.bNew ? 1 : 0;
    CommandDialog dialog(&TestComboRow(), IDD_TEST_COMMAND, nullptr, 1, &context, nullptr, nullptr, FALSE);
    EXPECT_EQ(std::vector<int32_t>(command.m_params.begin(), command.m_params.end()), c.after);
}

const SizingCase SIZING_CASES[] = {
    {"LongerIsCut", COMMAND_FAMILY_CHARA, CMD_TURN, {1, 2, 3, 4, 5}, {1}, false},
    {"EmptyIsFilled", COMMAND_FAMILY_CHARA, CMD_STATUS, {}, std::vector<int32_t>(18, 0), false},
    {"ShorterIsPadded", COMMAND_FAMILY_CHARA, CMD_JUMP, {2, 120}, {2, 120, 0, 0, 0}, true},
    {"ItemKindCountsAsItsCharacterKind", COMMAND_FAMILY_ITEM, 7, {5}, [] {
         std::vector<int32_t> v(18, 0);
         v[0] = 5;
         return v;
     }(), false},
    {"KindOutsideTheTableKeepsNone", COMMAND_FAMILY_CHARA, -3, {1, 2}, {}, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, SizingTest, ::testing::ValuesIn(SIZING_CASES),
                         [](const ::testing::TestParamInfo<SizingCase>& info) { return info.param.szName; });

// ---- a combo's value outside its rows ----

// A stored 9 in a combo of six rows shows no row and comes back from an untouched OK;
// a row picked is stored.
TEST_F(CommandEditTest, AComboKeepsAValueOutsideItsRowsUntilARowIsPicked)
{
    ScopedTestRows rows;
    const int nPicks[] = {-1, 2};
    for (int nPick : nPicks) {
        CommandRecord command;
        command.m_kind = CMD_TURN;
        command.m_params.Resize(1, 9);
        int nShown = 0;
        const INT_PTR nResult = Edit(command, 0, IDD_COMMAND_SELECT, [&](DialogScript& script, CommandPage&) {
            script.Then("テスト", [&](HWND hDlg) {
                nShown = Selection(hDlg, IDC_TEST_COMBO);
                if (nPick >= 0) PickItem(hDlg, IDC_TEST_COMBO, nPick);
                Click(hDlg, IDC_COMMAND_OK);
            });
        });
        EXPECT_EQ(nResult, 1) << nPick;
        EXPECT_EQ(nShown, -1) << nPick;
        ASSERT_EQ(command.m_params.Count(), 1) << nPick;
        EXPECT_EQ(command.m_params[0], nPick >= 0 ? nPick : 9) << nPick;
    }
}

// ---- two dialogs of one class ----

// The test dialog opens a second one of its row over itself; once that one has ended
// with OK the first still hears its controls and ends with OK too.
TEST_F(CommandEditTest, ADialogNestedInOneOfItsOwnClassLeavesTheOuterWorking)
{
    ScopedTestRows rows;
    NestedCommand() = CommandRecord();
    NestedCommand().m_kind = CMD_TURN;
    NestedResult() = -5;
    CommandRecord command;
    command.m_kind = CMD_TURN;
    const INT_PTR nResult = Edit(command, 0, IDD_COMMAND_SELECT, [&](DialogScript& script, CommandPage&) {
        script.Then("テスト", [&](HWND hOuter) { Click(hOuter, IDC_TEST_NESTED); })
            .Then("テスト", [&](HWND hInner) {
                PickItem(hInner, IDC_TEST_COMBO, 3);
                Click(hInner, IDC_COMMAND_OK);
            })
            .Then("テスト", [&](HWND hOuter) {
                PickItem(hOuter, IDC_TEST_COMBO, 1);
                TypeText(hOuter, IDC_COMMAND_TIME, "12");
                Click(hOuter, IDC_COMMAND_OK);
            });
    });
    EXPECT_EQ(NestedResult(), IDOK);
    ASSERT_EQ(NestedCommand().m_params.Count(), 1);
    EXPECT_EQ(NestedCommand().m_params[0], 3);
    EXPECT_EQ(nResult, 1);
    ASSERT_EQ(command.m_params.Count(), 1);
    EXPECT_EQ(command.m_params[0], 1);
    EXPECT_EQ(command.m_time, 12);
}

// ---- every row of the table ----

std::string RowName(const CommandDefinition& row)
{
    return std::string(row.dialogClass.szName) + " (family " + std::to_string(row.cFamily) + " kind " +
           std::to_string(row.nKind) + ")";
}

TEST(CommandDefinitions, EveryRowIsWalkedAndNamedAfterItsKind)
{
    for (const std::string& strFailure : RegistrationFailures()) ADD_FAILURE() << strFailure;
    ASSERT_GT(CommandDefinitionCount(), 0);
    for (int32_t i = 0; i < CommandDefinitionCount(); ++i) {
        const CommandDefinition& row = CommandDefinitionAt(i);
        const CommandKindRow* lpKind = CommandKindRowOf(row.cFamily, row.nKind);
        ASSERT_NE(lpKind, nullptr) << RowName(row);
        EXPECT_STREQ(row.szCaption, lpKind->m_strName) << RowName(row);
        EXPECT_NE(row.wTemplateId, 0) << RowName(row);
        EXPECT_NE(row.dialogClass.pfnCreate, nullptr) << RowName(row);
        EXPECT_EQ(CommandDefinitionOf(row.cFamily, row.nKind), &row) << RowName(row) << ": one row per kind";
        EXPECT_TRUE(WalkedCommandRows().count(&row)) << RowName(row) << " has no WalkCommandKind line";
        // Item rows of their own are item kinds that stand for no character kind.
        if (row.cFamily != COMMAND_FAMILY_CHARA) {
            EXPECT_EQ(EquivalentCharaKind(row.cFamily, row.nKind), CMD_NONE) << RowName(row);
        }
        for (int32_t r = 0; r < row.fields.nCount; ++r) {
            const FieldRow& field = row.fields.lpRows[r];
            if (field.eKind != FIELD_COMBO) continue;
            EXPECT_TRUE(field.nFlags & FIELD_ROW_KEEP) << RowName(row) << ": combo " << field.wId << " keeps";
        }
    }
}

TEST(CommandDefinitions, ItemKindsFromTwoUseTheRowsOfCharacterKindsFifteenOn)
{
    for (int32_t nItemKind = FIRST_SHARED_ITEM_KIND; nItemKind < ITEM_COMMAND_KIND_COUNT; ++nItemKind) {
        EXPECT_EQ(CommandDefinitionOf(COMMAND_FAMILY_ITEM, nItemKind),
                  CommandDefinitionOf(COMMAND_FAMILY_CHARA, nItemKind + ITEM_KIND_OFFSET))
            << nItemKind;
    }
    EXPECT_EQ(CommandDefinitionOf(COMMAND_FAMILY_CHARA, 0), nullptr);
    EXPECT_EQ(CommandDefinitionOf(COMMAND_FAMILY_CHARA, -3), nullptr);
    EXPECT_EQ(CommandDefinitionOf(COMMAND_FAMILY_CHARA, 40), nullptr);
    EXPECT_EQ(CommandDefinitionOf(COMMAND_FAMILY_ITEM, 22), nullptr);
    ASSERT_NE(CommandDefinitionOf(COMMAND_FAMILY_CHARA, CMD_WAIT), nullptr);
    EXPECT_EQ(CommandDefinitionOf(COMMAND_FAMILY_CHARA, CMD_WAIT)->wTemplateId, IDD_WAIT_COMMAND);
}

// Each row's dialog, chosen for a new command in its family's chooser, opens with the
// kind's name as caption; OK untouched ends the chooser with 1.
TEST_F(CommandEditTest, EveryRowsDialogOpensFromItsChooserWithItsCaption)
{
    for (int32_t i = 0; i < CommandDefinitionCount(); ++i) {
        const CommandDefinition& row = CommandDefinitionAt(i);
        const bool bItem = row.cFamily != COMMAND_FAMILY_CHARA;
        CommandRecord command;
        std::string strCaption;
        const INT_PTR nResult =
            Edit(command, 1, bItem ? IDD_ITEM_COMMAND_SELECT : IDD_COMMAND_SELECT,
                 [&](DialogScript& script, CommandPage&) {
                     script.Then("コマンド", [&](HWND hChooser) { Click(hChooser, CommandChooserButtonId(row.nKind)); })
                         .Then(row.szCaption, [&](HWND hDlg) {
                             strCaption = Text(hDlg);
                             Click(hDlg, IDC_COMMAND_OK);
                         });
                 });
        EXPECT_EQ(nResult, 1) << RowName(row);
        EXPECT_EQ(strCaption, row.szCaption) << RowName(row);
        EXPECT_EQ(command.m_family, bItem ? COMMAND_FAMILY_ITEM : COMMAND_FAMILY_CHARA) << RowName(row);
        EXPECT_EQ(command.m_kind, row.nKind) << RowName(row);
    }
}

}  // namespace
}  // namespace cmdtest
