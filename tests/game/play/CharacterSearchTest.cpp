// The character searches over a group list: the first match, the nearest in each
// mode with its ties and exclusions, and the index against a scan of the list in
// order over a thousand seeded characters and queries.
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/play/PlayFixture.h"

namespace {
typedef std::vector<std::unique_ptr<NpcCharacter>> Pool;

// A 32 x 32 character whose screen centre is (x, y).
NpcCharacter* Make(Pool& pool, int32_t nId, int32_t x, int32_t y, int bOnScreen)
{
    pool.emplace_back(new NpcCharacter());
    NpcCharacter* p = pool.back().get();
    p->m_nId = nId;
    p->m_bActive = 1;
    p->m_bOnScreen = bOnScreen;
    DrawRect& r = p->m_Draw.m_Rect;
    r.m_nDrawWidth = r.m_nDrawHeight = 32;
    r.m_nScrLeft = x - 16;
    r.m_nScrTop = y - 16;
    r.m_nScrRight = x + 15;
    r.m_nScrBottom = y + 15;
    return p;
}

void MoveTo(Character* p, int32_t x, int32_t y)
{
    p->m_Draw.m_Rect.m_nScrLeft = x - 16;
    p->m_Draw.m_Rect.m_nScrTop = y - 16;
    p->ScreenRectWritten();
}

// The nearest by a walk over the list in insertion order: a later one must be
// strictly nearer.
Character* Reference(const CharacterGroupList& list, int32_t x, int32_t y, int nMode, const CharacterFilter& f)
{
    auto walk = [&](bool bOnScreenOnly) {
        Character* pBest = nullptr;
        int64_t nBest = 0;
        for (Character* p : list.InOrder()) {
            if (!p->m_bActive || (bOnScreenOnly && !p->m_bOnScreen) || !f.Accepts(*p)) continue;
            const int64_t d = std::llabs(static_cast<int64_t>(p->ScreenCentreX()) - x) +
                              std::llabs(static_cast<int64_t>(p->ScreenCentreY()) - y);
            if (!pBest || d < nBest) {
                pBest = p;
                nBest = d;
            }
        }
        return pBest;
    };
    if (nMode == 1) return walk(false);
    Character* p = walk(true);
    if (!p && nMode == 0) p = walk(false);
    return p;
}
}  // namespace

class CharacterSearchTest : public PlayFixture {};

TEST_F(CharacterSearchTest, NearestInEachModeWithTiesAndExclusions)
{
    Bare();
    Pool pool;
    CharacterGroupList list;
    NpcCharacter* a = Make(pool, 1, 200, 100, 1);
    NpcCharacter* b = Make(pool, 2, 0, 100, 1);
    NpcCharacter* c = Make(pool, 3, 100, 130, 0);
    for (NpcCharacter* p : {a, b, c}) list.Add(p);
    auto find = [&](int nMode, int bByGroup = 0, int nGroup = 0, int bSelf = 0, int bShot1 = 0, int bShot2 = 0,
                    int bBlock = 0, const GameObject* pSelf = nullptr) {
        return FindNearestCharacter(100, 100, list, nMode, bByGroup, nGroup, bSelf, bShot1, bShot2, bBlock, pSelf);
    };
    EXPECT_EQ(c, find(1));  // the nearest of all, off screen
    EXPECT_EQ(a, find(2));  // on screen only: a and b tie at 100, the earlier wins
    EXPECT_EQ(a, find(0));  // someone is on screen
    EXPECT_EQ(b, find(2, 0, 0, 1, 0, 0, 0, a));  // a searching skips itself
    EXPECT_EQ(a, find(1, 0, 0, 1, 0, 0, 0, c));
    b->m_Def.m_cCharaId = 5;
    EXPECT_EQ(b, find(1, 1, 5));
    EXPECT_EQ(nullptr, find(1, 1, 6));
    a->m_Def.m_cInvincible = 1;
    EXPECT_EQ(b, find(2, 0, 0, 0, 1));
    EXPECT_EQ(a, find(2, 0, 0, 0, 0, 1));
    a->m_Def.m_cInvincible = 2;
    EXPECT_EQ(b, find(2, 0, 0, 0, 0, 1));
    a->m_Def.m_cInvincible = 0;
    a->m_Def.m_bBlock = 1;
    EXPECT_EQ(b, find(2, 0, 0, 0, 0, 0, 1));
    a->m_Def.m_bBlock = 0;

    // nobody on screen: mode 0 takes the nearest off screen, mode 2 nothing
    a->m_bActive = b->m_bActive = 0;
    EXPECT_EQ(c, find(0));
    EXPECT_EQ(nullptr, find(2));
    c->m_bDead = 1;
    EXPECT_EQ(nullptr, find(0));
    a->m_bActive = b->m_bActive = 1;
    c->m_bDead = 0;

    // order is insertion order, kept across removals: a taken out and put back
    // comes after b, which now wins the tie
    list.Remove(a);
    EXPECT_EQ(b, find(2));
    list.Add(a);
    EXPECT_EQ(b, find(2));
    EXPECT_EQ(b, FindCharacter(list, 0, 0, 0, 0, 0, 0, nullptr));
    EXPECT_EQ(c, FindCharacter(list, 0, 0, 1, 0, 0, 0, b));
    c->m_bDead = 1;
    EXPECT_EQ(a, FindCharacter(list, 0, 0, 1, 0, 0, 0, b));

    // the plain-list form keeps the order it is given
    std::vector<Character*> v = {a, b};
    EXPECT_EQ(a, FindNearestCharacter(100, 100, v, 2, 0, 0, 0, 0, 0, 0, nullptr));
    v = {b, a};
    EXPECT_EQ(b, FindNearestCharacter(100, 100, v, 2, 0, 0, 0, 0, 0, 0, nullptr));

    // nearest to a point: on screen only when the stage tests hits on screen, and
    // never a character that shots pass through
    c->m_bDead = 0;
    CurrentStage.m_bNoDamageOffScreen = 1;
    EXPECT_EQ(b, FindNearestToPoint(100, 100, list));
    CurrentStage.m_bNoDamageOffScreen = 0;
    EXPECT_EQ(b, FindNearestToPoint(100, 100, list));
    a->m_bOnScreen = b->m_bOnScreen = 0;
    EXPECT_EQ(c, FindNearestToPoint(100, 100, list));
    c->m_Def.m_cInvincible = 2;
    EXPECT_EQ(b, FindNearestToPoint(100, 100, list));
    NpcCharacter* me = Make(pool, 9, 90, 90, 1);
    EXPECT_EQ(b, me->FindNearestToMe(list));
    EXPECT_TRUE(list.IndexIsCurrent());
}

TEST_F(CharacterSearchTest, IndexGivesTheScanAnswerForAThousandSeededQueries)
{
    Bare();
    std::mt19937 rng(20261215);
    auto below = [&rng](uint32_t n) { return static_cast<int32_t>(rng() % n); };
    Pool pool;
    CharacterGroupList list;
    for (int32_t i = 0; i < 1000; ++i) {
        // most in and around the screen, some far out, some on one spot (ties)
        int32_t x, y;
        const int32_t nKind = below(10);
        if (nKind < 6) {
            x = below(1280) - 320;
            y = below(960) - 240;
        } else if (nKind < 9) {
            x = below(20000) - 10000;
            y = below(8000) - 4000;
        } else {
            x = 320 + below(3) * 64;
            y = 240;
        }
        NpcCharacter* p = Make(pool, i, x, y, below(2));
        p->m_bActive = below(8) != 0;
        p->m_bDead = below(10) == 0;
        p->m_Def.m_cCharaId = static_cast<int8_t>(below(4));
        p->m_Def.m_cInvincible = static_cast<int8_t>(below(6) == 0 ? 1 + below(2) : 0);
        p->m_Def.m_bBlock = static_cast<int8_t>(below(7) == 0);
        list.Add(p);
    }
    int nFound = 0;
    for (int32_t q = 0; q < 1000; ++q) {
        if (q % 10 == 9) {
            // characters move (some far), and some leave the list and come back last
            for (int k = 0; k < 40; ++k) {
                Character* p = pool[below(1000)].get();
                MoveTo(p, p->ScreenCentreX() + below(401) - 200, p->ScreenCentreY() + below(401) - 200);
            }
            for (int k = 0; k < 5; ++k) {
                Character* p = pool[below(1000)].get();
                list.Remove(p);
                list.Add(p);
            }
        }
        const int32_t x = below(3000) - 1000, y = below(2400) - 800;
        CharacterFilter f;
        f.m_bByGroup = below(4) == 0;
        f.m_nGroup = below(4);
        f.m_bSkipSelf = below(3) == 0;
        f.m_pSelf = pool[below(1000)].get();
        f.m_bSkipShot1 = below(3) == 0;
        f.m_bSkipShot2 = below(3) == 0;
        f.m_bSkipBlockChara = below(3) == 0;
        const int nMode = below(3);
        Character* pIndexed = FindNearestCharacter(x, y, list, nMode, f.m_bByGroup, f.m_nGroup, f.m_bSkipSelf,
                                                   f.m_bSkipShot1, f.m_bSkipShot2, f.m_bSkipBlockChara, f.m_pSelf);
        Character* pScanned = Reference(list, x, y, nMode, f);
        ASSERT_EQ(pScanned, pIndexed) << "query " << q << " at " << x << "," << y << " mode " << nMode;
        nFound += pIndexed != nullptr;
    }
    EXPECT_GT(nFound, 900);  // the queries found something to compare
    EXPECT_TRUE(list.IndexIsCurrent());
}
