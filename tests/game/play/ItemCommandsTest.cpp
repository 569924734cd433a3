// Items: taking them by touch, giving them to the hero, the item command table and
// the flow change.
#include <gtest/gtest.h>

#include "datamodel/CommandKinds.h"
#include "datamodel/FlowRecord.h"
#include "game/play/ItemCommands.h"
#include "game/play/StageReports.h"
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
