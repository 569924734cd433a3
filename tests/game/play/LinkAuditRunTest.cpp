// Three hundred headless frames of a stage whose characters wander, change their
// targets, are summoned, aimed at by shots and removed by every path the play step
// has: the link audit holds after every logic step.
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "datamodel/cEdShot.h"
#include "tests/game/play/LinkAudit.h"
#include "tests/game/play/PlayFixture.h"

namespace {
std::mt19937& Rng()
{
    static std::mt19937 s_Rng;
    return s_Rng;
}

int32_t Below(uint32_t n)
{
    return static_cast<int32_t>(Rng()() % n);
}

// A character that wanders and now and then asks to be removed.
class WanderingChara : public NpcCharacter {
public:
    int32_t MoveX() override
    {
        m_dX += Below(9) - 4;
        ClampX(-1);
        UpdateScreenRect();
        return Below(60) == 0 ? 4 : 0;
    }
};

// A shot that ends after a while.
class ShortShot : public ShotObject {
public:
    int32_t Step() override { return Below(20) == 0 ? 1 : 0; }
};

class AuditScene : public PlayScene {
public:
    NpcCharacter* NewCharacter() override { return new WanderingChara(); }

    // Runs once per logic step after the character passes: changes links, then
    // audits them.
    int32_t ContactPass() override
    {
        std::vector<Character*> live;
        for (const auto& p : PlayerHeroes) live.push_back(p.get());
        for (const auto& p : CharaList) live.push_back(p.get());
        auto pick = [&live]() { return live[Below(static_cast<uint32_t>(live.size()))]; };
        for (int k = 0; k < 3; ++k) pick()->SetTarget(Below(4) == 0 ? nullptr : pick());
        if (Below(3) == 0) {
            m_ShotList.emplace_back(new ShortShot());
            m_ShotList.back()->SetTarget(pick());
        }
        if (Below(4) == 0 && !m_ShotList.empty()) m_ShotList.front()->SetTarget(pick());
        if (Below(5) == 0) {
            cEdChara def = PlacedChara(1, Below(3));
            cEdShot shot;
            shot.m_useRange = Below(2);
            shot.m_range = 1;
            int32_t nSerial = m_nNextCharaSerial;
            SpawnCharacter(200.0 + Below(600), 100.0 + Below(200), Below(8), Below(2), 0, shot, def, nSerial);
            m_nNextCharaSerial = nSerial;
        }
        if (Below(6) == 0 && !CharaList.empty()) {
            auto it = CharaList.begin();
            std::advance(it, Below(static_cast<uint32_t>(CharaList.size())));
            RemoveCharacter(it->get());
        }
        for (const auto& p : CharaList) p->UpdateScreenRect();
        ++m_nAudits;
        const std::string s = AuditLinks();
        if (!s.empty() && m_sFirstFailure.empty())
            m_sFirstFailure = "step " + std::to_string(m_nAudits) + ": " + s;
        return 0;
    }

    int m_nAudits = 0;
    std::string m_sFirstFailure;
};
}  // namespace

class LinkAuditRunTest : public PlayFixture {};

TEST_F(LinkAuditRunTest, LinksHoldAfterEveryStepOfThreeHundredFrames)
{
    Rng().seed(7);
    CurrentStage.SetSize(60, 20, 0, 0);
    CurrentStage.SetHitLevel(2);
    CurrentStage.m_VanishRule[VANISH_ENEMY].m_bRight = 1;
    cEdBlock ground;  // the hero stands the whole run, so every frame plays a step
    ground.m_nGraphicNo = 1;
    for (int32_t x = 0; x < 60; ++x) CurrentStage.m_cgBlock[CurrentStage.CellIndex(x, 11)] = ground;
    CurrentStage.m_cgChara[CurrentStage.CellIndex(2, 10)] = PlacedChara(0);
    for (int32_t i = 0; i < 12; ++i) {
        cEdChara def = PlacedChara(1, i % 3);
        def.m_cFaction = static_cast<int8_t>(i % 8);
        def.m_nShiftXPerClone = 8;
        CurrentStage.m_cgChara[CurrentStage.CellIndex(4 + i, 10)] = def;  // all in view
    }
    AuditScene* pScene = new AuditScene();
    Start(pScene);
    ASSERT_EQ("", AuditLinks());
    size_t nMost = 0;
    for (int nFrame = 0; nFrame < 300; ++nFrame) {
        pScene->Play();
        nMost = std::max(nMost, CharaList.size());
        ASSERT_EQ("", pScene->m_sFirstFailure);
        ASSERT_EQ("", AuditLinks()) << "after frame " << nFrame;
    }
    EXPECT_EQ(600, pScene->m_nAudits);
    EXPECT_GT(nMost, 20u);  // the run placed and summoned enough to matter
    // the stage set up again discards everything and leaves no link behind
    pScene->SetStage(1, 0);
    EXPECT_EQ("", AuditLinks());
    EXPECT_EQ(0, playfixture::CloseCount());
}
