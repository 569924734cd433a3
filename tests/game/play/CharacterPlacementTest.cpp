// A character's own set-up at placement: status, variables, flow groups,
// deceleration, the start effect and the target link to the hero.
#include <gtest/gtest.h>

#include "game/play/EffectState.h"
#include "tests/game/play/LinkAudit.h"
#include "tests/game/play/PlayFixture.h"

// Fills two global three-entry effect tables so a test can tell which one a start effect came
// from: forward entry i runs from 10i to 10i+5, and reversed entry i runs from 10i+5 to 10i.
class CharacterPlacementTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        // Two prepared effect states, told apart by their values.
        CharaEffectStateTable.assign(3, EffectState());
        CharaEffectStateTableReversed.assign(3, EffectState());
        // Each index gets distinct bounds. For example, entry 2 starts at 20 in the forward table
        // and at 25 in the reversed one.
        for (int i = 0; i < 3; ++i) {
            CharaEffectStateTable[i].m_nStart = 10 * i;
            CharaEffectStateTable[i].m_nEnd = 10 * i + 5;
            CharaEffectStateTableReversed[i].m_nStart = 10 * i + 5;
            CharaEffectStateTableReversed[i].m_nEnd = 10 * i;
        }
    }
    void TearDown() override
    {
        // The globals are emptied before the base teardown so that no later test sees these
        // entries.
        CharaEffectStateTable.clear();
        CharaEffectStateTableReversed.clear();
        PlayFixture::TearDown();
    }
};

TEST_F(CharacterPlacementTest, InitFromPlacementTable)
{
    // The expected deceleration is inertia times 0.01 divided by 4. For example, inertia 200 gives
    // 2.0 / 4 = 0.5, and inertia 10 gives 0.025.
    CurrentStage.SetHitLevel(2);  // two logic steps: the deceleration per step is divided by 4
    struct Row {
        int32_t nHp, nSp;
        int16_t nInertia;
        int16_t nEffect;
        int8_t cRun, bLoop;
        int8_t cSight;
        double dDecel;
        const char* szWhy;
    } rows[] = {
        {0, 0, 10, 0, 0, 0, 0, 10 * 0.01 / 4, "HP 0: m_nHp 0, not dead"},
        {25, 7, 200, 0, 0, 0, 3, 200 * 0.01 / 4, "HP and SP from the definition"},
        {5, 0, 0, 2, 0, 1, 0, 0.0, "start effect 2, forward, looping"},
        {5, 0, 0, 1, 1, 0, 0, 0.0, "start effect 1 reversed"},
    };
    Bare();
    for (const Row& r : rows) {
        cEdChara def;
        def.m_nHP = r.nHp;
        def.m_nSP = r.nSp;
        def.m_nInertiaStop = r.nInertia;
        def.m_nStartEffect = r.nEffect;
        def.m_cStartEffectRun = r.cRun;
        def.m_bStartEffectLoop = r.bLoop;
        def.m_cSightRange = r.cSight;
        def.m_bScrollSync = 1;
        NpcCharacter c;
        c.m_vVars.assign(3, 7);      // a stale vector is resized and cleared
        c.m_vGroupEnded.assign(5, 1);
        // The dead flag is set beforehand so that expecting 0 proves placement clears it, even in
        // the HP 0 row.
        c.m_bDead = 1;
        // The qualified call runs the base-class version directly, passing home position (100,
        // 200) and clone index 4.
        c.Character::InitFromPlacement(&def, 100.0, 200.0, 4);
        EXPECT_EQ(r.nHp, c.m_nHp) << r.szWhy;
        EXPECT_EQ(r.nSp, c.m_nSp) << r.szWhy;
        EXPECT_EQ(0, c.m_bDead) << r.szWhy;
        EXPECT_EQ(4, c.m_sCloneIndex);
        // The stale three entries of 7 are replaced by nine zeros.
        EXPECT_EQ(CheckedVector<int32_t>(9, 0), c.m_vVars);
        // All three group flag vectors come back as 27 zero bytes, including m_vGroupEnded, which
        // was pre-filled with five ones.
        for (const auto* v : {&c.m_vGroupRunning, &c.m_vGroupEnded, &c.m_vGroupStarted})
            EXPECT_EQ(CheckedVector<uint8_t>(27, 0), *v);
        EXPECT_DOUBLE_EQ(r.dDecel, c.m_dDecel) << r.szWhy;
        // Sight range is stored in dots at 16 per unit, so row 2 gives 3 * 16 = 48.
        EXPECT_EQ(r.cSight * 16, c.m_nSightDots);
        EXPECT_EQ(1, c.m_bScrollSync);
        EXPECT_EQ(1, c.m_bFalling);
        EXPECT_EQ(-1, c.m_nLastBlockSide);
        EXPECT_DOUBLE_EQ(100.0, c.m_dHomeX);
        EXPECT_DOUBLE_EQ(200.0, c.m_dHomeY);
        EXPECT_EQ(r.nEffect, c.m_Effect.m_nId) << r.szWhy;
        if (r.nEffect) {
            EXPECT_EQ(r.cRun, c.m_Effect.m_nRunType);
            EXPECT_EQ(r.bLoop, c.m_Effect.m_bLoop);
            // Run type 1 marks the effect as reversed and takes its start from the reversed table.
            // Effect 1 reversed starts at 10 * 1 + 5 = 15, while forward effect 2 starts at 20.
            EXPECT_EQ(r.cRun == 1 ? 1 : 0, c.m_Effect.m_bReversed);
            EXPECT_EQ(r.cRun == 1 ? 10 * r.nEffect + 5 : 10 * r.nEffect, c.m_Effect.m_nStart) << r.szWhy;
        } else {
            // With id 0 the effect keeps its default start of 0.
            EXPECT_EQ(0, c.m_Effect.m_nStart) << "no effect started for id 0";
        }
    }
}
