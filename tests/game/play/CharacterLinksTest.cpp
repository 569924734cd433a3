// The links between characters: placement registers the object that stays in the
// list, every removal leaves no pointer to the removed character anywhere, and the
// link audit holds after every step of a run with placements and removals.
#include <algorithm>

#include <gtest/gtest.h>

#include "tests/game/play/LinkAudit.h"
#include "tests/game/play/PlayFixture.h"

namespace {
bool Lists(const Character& c, const Character* p)
{
    return std::find(c.m_vTargetedBy.begin(), c.m_vTargetedBy.end(), p) != c.m_vTargetedBy.end();
}
}  // namespace

class CharacterLinksTest : public PlayFixture {};

TEST_F(CharacterLinksTest, OneDefinitionPlacedTwiceTargetsTheHeroFromTheListElements)
{
    const cEdChara def = PlacedChara(1);
    CurrentStage.m_cgChara[CurrentStage.CellIndex(2, 3)] = PlacedChara(0);
    CurrentStage.m_cgChara[CurrentStage.CellIndex(5, 3)] = def;
    CurrentStage.m_cgChara[CurrentStage.CellIndex(7, 3)] = def;
    PlayScene& s = Start();
    Hero& hero = *PlayerHero();
    ASSERT_EQ(2u, CharaList.size());
    NpcCharacter* a = CharaList.front().get();
    NpcCharacter* b = CharaList.back().get();
    ASSERT_EQ(3u, hero.m_vTargetedBy.size());
    EXPECT_TRUE(Lists(hero, &hero));
    EXPECT_TRUE(Lists(hero, a));
    EXPECT_TRUE(Lists(hero, b));
    EXPECT_EQ(&hero, a->m_lpTarget);
    EXPECT_EQ("", AuditLinks());

    // removing either leaves no pointer to it
    s.RemoveCharacter(a);
    EXPECT_FALSE(Lists(hero, a));
    EXPECT_EQ(2u, hero.m_vTargetedBy.size());
    for (const auto& g : s.m_GroupLists)
        for (const Character* p : g) EXPECT_NE(static_cast<const Character*>(a), p);
    EXPECT_EQ("", AuditLinks());
    s.RemoveCharacter(b);
    EXPECT_EQ(1u, hero.m_vTargetedBy.size());
    EXPECT_EQ("", AuditLinks());
}
