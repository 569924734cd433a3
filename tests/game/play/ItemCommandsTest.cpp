// Items: taking them by touch, giving them to the hero, the item command table and
// the flow change.
#include <string>

#include <gtest/gtest.h>

#include "datamodel/CommandKinds.h"
#include "datamodel/FlowRecord.h"
#include "datamodel/PaletteData.h"
#include "game/play/CharacterStatus.h"
#include "game/play/StatusKinds.h"
#include "game/play/ItemCommands.h"
#include "game/play/StageReports.h"
#include "library/core/Log.h"
#include "tests/game/play/ShotTestSupport.h"

namespace {
// An item command "フローの変更" carrying one flow with an id.
CommandRecord FlowChange(int32_t nOperation, int32_t nId, int32_t nNewId)
{
    CommandRecord rec;
    rec.m_family = 1;
    rec.m_kind = ITEM_CMD_FLOW_CHANGE;
    rec.m_params.assign(2, 0);
    rec.m_params[0] = nOperation;
    rec.m_params[1] = nId;
    FlowRecord flow;
    flow.m_id = static_cast<int8_t>(nNewId);
    rec.m_flows.push_back(flow);
    return rec;
}

// An item command that maps onto a character command, its parameters at its
// kind's length.
CommandRecord ItemCommandOf(int32_t nCharaKind, std::initializer_list<std::pair<int32_t, int32_t>> params)
{
    CommandRecord rec;
    rec.m_family = 1;
    rec.m_kind = static_cast<int8_t>(nCharaKind - ITEM_KIND_OFFSET);
    rec.m_params.assign(static_cast<size_t>(CommandKindTable[nCharaKind].m_nParamCount), 0);
    for (const auto& p : params) rec.m_params[p.first] = p.second;
    return rec;
}

// "ステータスの操作": the receiver's own HP set to 0.
CommandRecord HpToZero()
{
    return ItemCommandOf(CMD_STATUS, {{SOP_LEFT_OWNER, OWNER_SELF}, {SOP_LEFT_KIND, CHARA_STATUS_HP},
                                      {SOP_OPERATOR, OPERATOR_SET}, {SOP_CONSTANT, 0}});
}

// "アイテムの取得": the common palette's item at an index.
CommandRecord AcquireCommonItem(int32_t nIndex)
{
    return ItemCommandOf(CMD_GET_ITEM, {{0, 0}, {1, nIndex}});
}

cEdItem ItemAddingAFlow(int32_t nTakeType, int16_t nGraphic = 3)
{
    cEdItem item;
    item.m_nGraphicNo = nGraphic;
    item.m_cTakeType = static_cast<int8_t>(nTakeType);
    item.m_bShowOnTake = 0;
    item.m_cgCommand.push_back(FlowChange(0, 0, 7));
    return item;
}
}  // namespace

class ItemCommandsTest : public PlayFixture {
protected:
    PlayScene& StartItems()
    {
        ShotStage();
        PlayScene& s = Start();
        m_pHero = PlayerHero();
        return s;
    }
    // An item on the stage whose box covers the hero's item box (or lies far away).
    ItemObject& PlaceItem(const cEdItem& def, bool bOnHero)
    {
        ItemList.emplace_back(new ItemObject());
        ItemObject& item = *ItemList.back();
        item.InitFromPlacement(g_pPlayScene->m_nNextItemSerial++, def, 0);
        MoveItem(item, bOnHero);
        item.m_bActive = 1;
        return item;
    }
    void MoveItem(ItemObject& item, bool bOnHero)
    {
        item.m_dX = bOnHero ? m_pHero->m_ItemBox.m_dLeft : 1000;
        item.m_dY = bOnHero ? m_pHero->m_ItemBox.m_dTop : 300;
        item.ClampX(-1);
        item.ClampY(-1);
    }
    Hero* m_pHero = nullptr;
};

TEST_F(ItemCommandsTest, TakeModes)
{
    PlayScene& s = StartItems();
    ASSERT_NE(nullptr, m_pHero);
    const int32_t nFlows = m_pHero->m_vFlows.Count();
    struct Row { const char* szName; int nTake; int16_t nGraphic; int nGiven; size_t nLeft; } rows[] = {
        {"once", 0, 3, 1, 0}, {"again, while touched", 1, 3, 1, 1}, {"never", 2, 3, 0, 1}, {"graphic 0", 0, 0, 0, 0}};
    for (const Row& row : rows) {
        ItemList.clear();
        m_pHero->BuildFlows(CheckedVector<FlowRecord>(), 0, 0, 0);
        PlaceItem(ItemAddingAFlow(row.nTake, row.nGraphic), true);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(0, s.HeroItemContact()) << row.szName;
        EXPECT_EQ(row.nGiven, m_pHero->m_vFlows.Count()) << row.szName;
        EXPECT_EQ(row.nLeft, ItemList.size()) << row.szName;
    }
    (void)nFlows;
    // A mode-1 item is given again once the hero has left it.
    ItemList.clear();
    m_pHero->BuildFlows(CheckedVector<FlowRecord>(), 0, 0, 0);
    ItemObject& again = PlaceItem(ItemAddingAFlow(1), true);
    s.HeroItemContact();
    MoveItem(again, false);
    s.HeroItemContact();
    MoveItem(again, true);
    s.HeroItemContact();
    s.HeroItemContact();
    EXPECT_EQ(2, m_pHero->m_vFlows.Count());
}

TEST_F(ItemCommandsTest, FlowChangesAndTheirQueue)
{
    PlayScene& s = StartItems();
    ASSERT_NE(nullptr, m_pHero);
    m_pHero->BuildFlows(CheckedVector<FlowRecord>(), 0, 0, 0);
    struct Row { int nOp, nId; int nExpected; } rows[] = {{0, 0, 1}, {0, 0, 2}, {1, 7, 1}, {3, 7, 1}, {2, 7, 0}};
    for (const Row& row : rows) {
        EXPECT_EQ(0, DoItemFlowChange(m_pHero, FlowChange(row.nOp, row.nId, 7), 0));
        EXPECT_EQ(row.nExpected, m_pHero->m_vFlows.Count()) << row.nOp;
    }
    // While the hero's own flows run, the change waits for their end.
    s.m_pCurChara = m_pHero;
    DoItemFlowChange(m_pHero, FlowChange(0, 0, 7), 0);
    EXPECT_EQ(0, m_pHero->m_vFlows.Count());
    EXPECT_EQ(1u, m_pHero->m_vQueuedCommands.size());
    s.m_pCurChara = nullptr;
    m_pHero->RunFlows(0);
    EXPECT_EQ(1, m_pHero->m_vFlows.Count());
    EXPECT_TRUE(m_pHero->m_vQueuedCommands.empty());
}

TEST_F(ItemCommandsTest, UnknownKindsAndTheTable)
{
    StartItems();
    ASSERT_NE(nullptr, m_pHero);
    ResetStageReports();
    CommandRecord rec;
    rec.m_family = 1;
    for (int8_t nKind : {int8_t(22), int8_t(36), int8_t(-1)}) {
        rec.m_kind = nKind;
        EXPECT_EQ(0, RunItemCommand(m_pHero, rec)) << int(nKind);
    }
    for (int32_t k = 0; k < ITEM_COMMAND_KIND_COUNT; ++k) EXPECT_NE(nullptr, ItemCommandTable[k]) << k;
    // An item given with the hero already out stops with 2.
    CheckedVector<CommandRecord> commands;
    commands.push_back(FlowChange(0, 0, 7));
    m_pHero->m_nHp = 0;
    EXPECT_EQ(2, m_pHero->RunItemCommands(commands));
}

// The command that ends the stage, or the hero, stops the item: the commands after
// it do not run, and the contact answers 1 or 2.
TEST_F(ItemCommandsTest, AStageClearOrTheHerosEndStopsTheItem)
{
    PlayScene& s = StartItems();
    ASSERT_NE(nullptr, m_pHero);
    CommandRecord clear = ItemCommandOf(CMD_STAGE_CLEAR, {});
    struct Row { const char* szName; CommandRecord middle; int nResult; int nFlows; } rows[] = {
        {"stage clear", clear, 1, 1}, {"HP to 0", HpToZero(), 2, 1}, {"a flow between", FlowChange(0, 0, 7), 0, 3}};
    for (const Row& row : rows) {
        ItemList.clear();
        m_pHero->BuildFlows(CheckedVector<FlowRecord>(), 0, 0, 0);
        m_pHero->m_nHp = 3;
        cEdItem def = ItemAddingAFlow(0);
        def.m_cgCommand.push_back(row.middle);
        def.m_cgCommand.push_back(FlowChange(0, 0, 7));
        PlaceItem(def, true);
        EXPECT_EQ(row.nResult, s.HeroItemContact()) << row.szName;
        EXPECT_EQ(row.nFlows, m_pHero->m_vFlows.Count()) << row.szName;
        EXPECT_TRUE(ItemList.empty()) << row.szName;  // taken all the same
        // Given directly (by a shot, a block or a defeated character): the same.
        m_pHero->BuildFlows(CheckedVector<FlowRecord>(), 0, 0, 0);
        m_pHero->m_nHp = 3;
        EXPECT_EQ(row.nResult, s.ApplyItemToCharacter(*m_pHero, def)) << row.szName;
        EXPECT_EQ(row.nFlows, m_pHero->m_vFlows.Count()) << row.szName;
    }
}

// An item that acquires itself, or two that acquire each other, run through the
// real item bodies: the acquisitions nest eight deep, the deeper one is skipped
// with one report line for the stage, and the contact ends.
TEST_F(ItemCommandsTest, SelfAcquiringItemsEndEightDeep)
{
    PlayScene& s = StartItems();
    ASSERT_NE(nullptr, m_pHero);
    ResetStageReports();
    const CheckedVector<cEdItem> saved = ProjectCommonPalette.m_cgItem;
    struct Row { const char* szName; int nFirst, nSecond; } rows[] = {{"itself", 1, 1}, {"each other", 1, 2}};
    for (const Row& row : rows) {
        ProjectCommonPalette.m_cgItem.assign(3, cEdItem());
        cEdItem first = ItemAddingAFlow(0), second = ItemAddingAFlow(0);
        first.m_cgCommand.push_back(AcquireCommonItem(row.nSecond));
        second.m_cgCommand.push_back(AcquireCommonItem(row.nFirst));
        ProjectCommonPalette.m_cgItem[row.nFirst] = first;
        if (row.nSecond != row.nFirst) ProjectCommonPalette.m_cgItem[row.nSecond] = second;
        ItemList.clear();
        m_pHero->BuildFlows(CheckedVector<FlowRecord>(), 0, 0, 0);
        PlaceItem(first, true);
        EXPECT_EQ(0, s.HeroItemContact()) << row.szName;
        // The placed item's run and seven acquisitions inside it.
        EXPECT_EQ(8, m_pHero->m_vFlows.Count()) << row.szName;
        EXPECT_TRUE(ItemList.empty()) << row.szName;
        EXPECT_EQ(0, s.m_nEndRequest) << row.szName;
    }
    ProjectCommonPalette.m_cgItem = saved;
    int nLines = 0;
    for (const std::string& line : kstest::SplitLines(kstest::ReadFileText(ReportLogPath())))
        nLines += line.find("deep") != std::string::npos;
    EXPECT_EQ(1, nLines);
    EXPECT_EQ(0, playfixture::CloseCount());
}
