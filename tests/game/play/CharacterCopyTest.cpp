// Copying a character: every flow pointer of the copy points into the copy's own
// definition, the copy's flows can be changed without touching the source, and
// no registration travels with the copy.
#include <gtest/gtest.h>

#include "game/play/ShotObject.h"
#include "tests/game/play/LinkAudit.h"
#include "tests/game/play/PlayFixture.h"

namespace {
// A definition with two flows: three commands and two key conditions, then one
// command.
cEdChara DefinitionWithFlows()
{
    cEdChara def = PlacedChara(1);
    def.m_nHP = 12;
    FlowRecord a, b;
    a.m_id = 1;
    a.m_commands.resize(3);
    a.m_keyConditions.resize(2);
    b.m_id = 2;
    b.m_commands.resize(1);
    def.m_cgFlow.push_back(a);
    def.m_cgFlow.push_back(b);
    return def;
}

// Instances for every flow of the character's own definition.
void GiveFlows(Character& c)
{
    c.m_vFlows.Resize(c.m_Def.m_cgFlow.Count());
    for (int32_t i = 0; i < c.m_vFlows.Count(); ++i) {
        c.m_vFlows[i].m_nSerial = 10 + i;
        c.m_vFlows[i].m_vCommands.Resize(c.m_Def.m_cgFlow[i].m_commands.Count());
    }
    c.RelinkFlows();
}

// Every pointer of every flow instance points into the character's own definition.
void ExpectLinkedToOwnDefinition(const Character& c, const char* szWho)
{
    ASSERT_EQ(c.m_Def.m_cgFlow.Count(), c.m_vFlows.Count()) << szWho;
    for (int32_t i = 0; i < c.m_vFlows.Count(); ++i) {
        const FlowInstance& f = c.m_vFlows[i];
        const FlowRecord& def = c.m_Def.m_cgFlow[i];
        EXPECT_EQ(i, f.m_nIndex) << szWho;
        EXPECT_EQ(&def, f.m_lpFlow) << szWho << " flow " << i;
        ASSERT_EQ(def.m_keyConditions.Count(), f.m_vKeyConds.Count()) << szWho;
        for (int32_t j = 0; j < f.m_vKeyConds.Count(); ++j) EXPECT_EQ(&def.m_keyConditions[j], f.m_vKeyConds[j]) << szWho;
        ASSERT_EQ(def.m_commands.Count(), f.m_vCommands.Count()) << szWho;
        for (int32_t j = 0; j < f.m_vCommands.Count(); ++j)
            EXPECT_EQ(&def.m_commands[j], f.m_vCommands[j].m_lpCommand) << szWho << " flow " << i << " command " << j;
    }
}
}  // namespace

class CharacterCopyTest : public PlayFixture {};

TEST_F(CharacterCopyTest, FlowsOfACopyPointIntoItsOwnDefinition)
{
    Bare();
    const cEdChara def = DefinitionWithFlows();
    NpcCharacter source;
    source.Character::InitFromPlacement(&def, 100.0, 100.0, 0);
    GiveFlows(source);
    source.m_nFlowSerial = 12;
    source.m_vVars[3] = 44;
    source.m_lsRecentAttackers.push_back(RecentAttacker{5, 9});
    ExpectLinkedToOwnDefinition(source, "source");

    NpcCharacter copy;
    copy.CopyFrom(source);
    ExpectLinkedToOwnDefinition(copy, "copy");
    EXPECT_EQ(12, copy.m_nFlowSerial);
    EXPECT_EQ(11, copy.m_vFlows[1].m_nSerial);
    EXPECT_EQ(44, copy.m_vVars[3]);
    EXPECT_EQ(12, copy.m_nHp);
    ASSERT_EQ(1u, copy.m_lsRecentAttackers.size());
    EXPECT_EQ(9, copy.m_lsRecentAttackers.front().m_nStepsLeft);

    // deleting a flow of the copy (the instance and its record) leaves the source whole
    copy.m_vFlows.erase(copy.m_vFlows.begin());
    copy.m_Def.m_cgFlow.erase(copy.m_Def.m_cgFlow.begin());
    copy.RelinkFlows();
    ExpectLinkedToOwnDefinition(copy, "copy after the deletion");
    EXPECT_EQ(2, copy.m_Def.m_cgFlow[0].m_id);
    ASSERT_EQ(2, source.m_vFlows.Count());
    EXPECT_EQ(1, source.m_Def.m_cgFlow[0].m_id);
    ExpectLinkedToOwnDefinition(source, "source after the copy's deletion");
}

TEST_F(CharacterCopyTest, ACopyCarriesNoRegistrations)
{
    CurrentStage.m_cgChara[CurrentStage.CellIndex(2, 3)] = PlacedChara(0);
    CurrentStage.m_cgChara[CurrentStage.CellIndex(5, 3)] = PlacedChara(1);
    CurrentStage.m_cgChara[CurrentStage.CellIndex(7, 3)] = PlacedChara(1);
    PlayScene& s = Start();
    Hero& hero = *PlayerHero();
    NpcCharacter& a = *CharaList.front();
    NpcCharacter& b = *CharaList.back();
    b.SetTarget(&a);  // a is targeted by b
    s.m_ShotList.emplace_back(new ShotObject());
    s.m_ShotList.back()->SetTarget(&a);
    ASSERT_EQ("", AuditLinks());

    {
        NpcCharacter copy;
        copy.CopyFrom(a);
        EXPECT_TRUE(copy.m_vTargetedBy.empty());
        EXPECT_TRUE(copy.m_vTargetingShots.empty());
        EXPECT_EQ(&hero, copy.m_lpTarget);  // it aims where the source aims, by its own link
        EXPECT_EQ(3u, hero.m_vTargetedBy.size());  // the hero, a and the copy
        EXPECT_EQ(1u, a.m_vTargetedBy.size());
    }
    // the copy is gone, and so is its link
    EXPECT_EQ(2u, hero.m_vTargetedBy.size());
    EXPECT_EQ("", AuditLinks());

    // a list element that becomes a copy keeps its own registrations
    b.CopyFrom(a);
    EXPECT_EQ(&hero, b.m_lpTarget);
    EXPECT_TRUE(a.m_vTargetedBy.empty());
    EXPECT_EQ("", AuditLinks());
    s.RemoveCharacter(&a);
    EXPECT_EQ(nullptr, s.m_ShotList.back()->m_lpTarget);
    EXPECT_EQ("", AuditLinks());
}
