// The contact pass: shots against characters, characters against characters and
// shots against shots, and its broad phase against the full scan.
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/CommandKinds.h"
#include "datamodel/CommandRecord.h"
#include "datamodel/DatabaseSet.h"
#include "datamodel/PaletteData.h"
#include "game/play/AnimePatternTables.h"
#include "tests/game/play/CountingItem.h"
#include "tests/game/play/LinkAudit.h"
#include "tests/game/play/ShotTestSupport.h"

class ContactPassTest : public PlayFixture {
protected:
    PlayScene& StartShots()
    {
        ShotStage();
        PlayScene& s = Start();
        s.m_pContactLog = &m_Log;
        s.m_nLogicStep = 1;
        return s;
    }
    int Count(const std::string& sPrefix) const
    {
        int n = 0;
        for (const std::string& s : m_Log) n += s.compare(0, sPrefix.size(), sPrefix) == 0;
        return n;
    }
    std::vector<std::string> m_Log;
};

TEST_F(ContactPassTest, OrdinaryShotsVanishSwordsAndPiercingShotsHitOnce)
{
    PlayScene& s = StartShots();
    NpcCharacter& user = AddChara(s, 2, 400, 400);
    cEdChara tough = PlacedChara(1);
    tough.m_nHP = 1000;
    NpcCharacter& target = AddChara(s, 3, 500, 400, &tough);
    struct Row { const char* szName; int bSword, bPierce, bVanishes; } rows[] = {
        {"ordinary", 0, 0, 1}, {"sword", 1, 0, 0}, {"piercing", 0, 1, 0}};
    for (const Row& row : rows) {
        cEdShot p = ShotBlock(2);
        p.m_passCharas = static_cast<int8_t>(row.bPierce);
        ShotObject* pShot = AddShot(s, user, p, 505, 405);
        ASSERT_NE(nullptr, pShot);
        if (row.bSword) pShot->m_bIsShot = 0;
        const int32_t nId = pShot->m_nId;
        m_Log.clear();
        for (int step = 0; step < 3; ++step) {
            target.m_nInvincible = 0;
            EXPECT_EQ(0, s.ContactPass()) << row.szName;
        }
        EXPECT_EQ(1, Count("shot s" + std::to_string(nId))) << row.szName;
        bool bLive = false;
        for (auto& p2 : s.m_ShotList) bLive = bLive || p2->m_nId == nId;
        EXPECT_EQ(!row.bVanishes, bLive) << row.szName;
        s.m_ShotList.clear();
    }
    EXPECT_EQ("", AuditLinks());
}

TEST_F(ContactPassTest, ShotsThatMeetVanishByTheirValues)
{
    PlayScene& s = StartShots();
    NpcCharacter& a = AddChara(s, 2, 400, 300);
    NpcCharacter& b = AddChara(s, 3, 400, 360);
    struct Row { int va, vb, bAVanishes, bBVanishes; } rows[] = {{4, 4, 1, 1}, {3, 5, 1, 0}, {5, 3, 0, 1}};
    for (const Row& row : rows) {
        cEdShot pa = ShotBlock(2), pb = ShotBlock(3);
        pa.m_vanishOnShot = pb.m_vanishOnShot = 1;
        pa.m_vanishValue = static_cast<int8_t>(row.va);
        pb.m_vanishValue = static_cast<int8_t>(row.vb);
        ShotObject* pA = AddShot(s, a, pa, 800, 200);
        ShotObject* pB = AddShot(s, b, pb, 804, 204);
        const int32_t nA = pA->m_nId, nB = pB->m_nId;
        s.ContactPass();
        bool bA = false, bB = false;
        for (auto& p : s.m_ShotList) {
            bA = bA || p->m_nId == nA;
            bB = bB || p->m_nId == nB;
        }
        EXPECT_EQ(!row.bAVanishes, bA) << row.va << " vs " << row.vb;
        EXPECT_EQ(!row.bBVanishes, bB) << row.va << " vs " << row.vb;
        s.m_ShotList.clear();
    }
    // Only one of them vanishing on shots: that one goes, the other flies on.
    cEdShot pa = ShotBlock(2), pb = ShotBlock(3);
    pa.m_vanishOnShot = 1;
    AddShot(s, a, pa, 800, 200);
    ShotObject* pB = AddShot(s, b, pb, 804, 204);
    s.ContactPass();
    ASSERT_EQ(1u, s.m_ShotList.size());
    EXPECT_EQ(pB, s.m_ShotList.front().get());
    EXPECT_EQ(1u, s.m_ShotGroups[3].size());
    EXPECT_EQ(0u, s.m_ShotGroups[2].size());
}

TEST_F(ContactPassTest, PassingCharactersBlockCharactersAndOffStepsTakeNoPart)
{
    PlayScene& s = StartShots();
    NpcCharacter& user = AddChara(s, 2, 400, 400);
    cEdChara passing = PlacedChara(1);
    passing.m_cInvincible = 2;
    NpcCharacter& ghost = AddChara(s, 3, 500, 400, &passing);
    cEdShot p = ShotBlock(2);
    AddShot(s, user, p, 505, 405);
    s.ContactPass();
    EXPECT_EQ(0, Count("shot"));
    EXPECT_EQ(1u, s.m_ShotList.size());  // it flies on
    (void)ghost;

    // A block character touches nobody.
    cEdChara block = PlacedChara(1);
    block.m_bBlock = 1;
    block.m_nBodyPower = 5;
    AddChara(s, 4, 700, 400, &block);
    AddChara(s, 5, 705, 405);
    m_Log.clear();
    s.ContactPass();
    EXPECT_EQ(0, Count("touch"));
    EXPECT_EQ(0, Count("body"));

    // Hit-check count 2 with 6 logic steps: shots meet characters on two steps
    // of each frame, characters meet characters on all six.
    s.BuildStepFlags(6, 2);
    AddChara(s, 6, 900, 400);
    AddChara(s, 7, 905, 405);
    int nShotSteps = 0;
    for (int32_t nStep = 1; nStep <= 6; ++nStep) {
        m_Log.clear();
        s.m_nLogicStep = nStep;
        s.m_ShotList.clear();
        AddShot(s, user, p, 905, 405);
        s.ContactPass();
        nShotSteps += Count("shot") > 0;
        EXPECT_EQ(1, Count("touch")) << nStep;
    }
    EXPECT_EQ(2, nShotSteps);
}

TEST_F(ContactPassTest, DefeatRuleByController)
{
    PlayScene& s = StartShots();
    Hero* pHero = PlayerHero();
    ASSERT_NE(nullptr, pHero);
    EXPECT_EQ(2, s.DefeatRule(*pHero));
    NpcCharacter& c = AddChara(s, 3, 500, 400);
    c.m_bDead = 1;
    EXPECT_EQ(0, s.DefeatRule(c));
}

namespace {
// A play scene that records its system sounds.
class SoundScene : public PlayScene {
public:
    void PlaySystemSound(int32_t n) override { m_vSounds.push_back(n); }
    std::vector<int32_t> m_vSounds;
};

}  // namespace

// A shot that hits a character gives the item it carries to the hero, whoever it
// hit; an item reference outside its palette is skipped.
TEST_F(ContactPassTest, TheItemAShotCarriesGoesToTheHero)
{
    const CheckedVector<cEdItem> saved = ProjectCommonPalette.m_cgItem;
    ProjectCommonPalette.m_cgItem.clear();
    ProjectCommonPalette.m_cgItem.push_back(CountingItem());
    g_SaveData.m_vCommonVars.assign(256, 0);
    PlayScene& s = StartShots();
    NpcCharacter& user = AddChara(s, 2, 400, 400);
    cEdChara tough = PlacedChara(1);
    tough.m_nHP = 1000;
    NpcCharacter& target = AddChara(s, 3, 500, 400, &tough);
    struct Row {
        int8_t nKind;
        int16_t nIndex;
        int32_t nPower;
        int32_t nGiven;
    } rows[] = {{1, 0, 1, 1}, {1, 0, 0, 1}, {1, 1, 1, 0}, {1, -1, 1, 0}, {0, 0, 1, 0}};
    for (const Row& row : rows) {
        g_SaveData.m_vCommonVars[5] = 0;
        target.m_nInvincible = 0;
        cEdShot p = ShotBlock(2, row.nPower);
        p.m_itemPaletteKind = row.nKind;
        p.m_itemIndex = row.nIndex;
        AddShot(s, user, p, 505, 405);
        EXPECT_EQ(0, s.ContactPass()) << int(row.nKind) << "/" << row.nIndex << "/" << row.nPower;
        EXPECT_EQ(row.nGiven, g_SaveData.m_vCommonVars[5]) << int(row.nKind) << "/" << row.nIndex << "/" << row.nPower;
        s.m_ShotList.clear();
    }
    EXPECT_EQ(0, playfixture::CloseCount());
    ProjectCommonPalette.m_cgItem = saved;
    EXPECT_EQ("", AuditLinks());
}

// The HP check: the hero first (its defeat ends the check), then every character:
// a vanished one goes, one without HP is defeated and, with the defeat display on,
// stays for its animation; off, it goes at once.
TEST_F(ContactPassTest, CheckDefeatsTheHeroFirstThenTheCharacters)
{
    for (int32_t bDisplay : {0, 1}) {
        ProjectSystemData.m_bStatusDeathEffect = bDisplay;
        SoundScene* pScene = new SoundScene();
        ShotStage();
        PlayScene& s = Start(pScene);
        NpcCharacter& vanished = AddChara(s, 3, 400, 400);
        vanished.m_bVanished = 1;
        NpcCharacter& down = AddChara(s, 3, 500, 400);
        down.m_nHp = 0;
        NpcCharacter& alive = AddChara(s, 3, 600, 400);
        const int32_t nAlive = alive.m_nId, nDown = down.m_nId;
        EXPECT_EQ(0, s.CheckDefeats()) << bDisplay;
        std::vector<int32_t> ids;
        for (auto& p : CharaList) ids.push_back(p->m_nId);
        EXPECT_EQ(bDisplay ? (std::vector<int32_t>{nDown, nAlive}) : (std::vector<int32_t>{nAlive}), ids) << bDisplay;
        if (bDisplay) {
            EXPECT_EQ(1, CharaList.front()->m_bDead);
        }
        EXPECT_EQ(bDisplay ? std::vector<int32_t>{SYSTEM_SOUND_CHARA_DOWN} : std::vector<int32_t>{},
                  pScene->m_vSounds)
            << bDisplay;
        EXPECT_EQ("", AuditLinks());

        // The hero without HP: its defeat, and nothing of the characters.
        pScene->m_vSounds.clear();
        AddChara(s, 3, 700, 400).m_nHp = 0;
        const size_t nCharas = CharaList.size();
        PlayerHero()->m_nHp = 0;
        EXPECT_EQ(1, s.CheckDefeats());
        EXPECT_EQ(1, PlayerHero()->m_bDead);
        EXPECT_EQ(std::vector<int32_t>{SYSTEM_SOUND_HERO_DOWN}, pScene->m_vSounds);
        EXPECT_EQ(nCharas, CharaList.size());
    }
    // A defeat that ends the stage (a stage clear asked for) ends the check at once.
    ProjectSystemData.m_bStatusDeathEffect = 1;
    ShotStage();
    PlayScene& s = Start(new SoundScene());
    AddChara(s, 3, 400, 400).m_nHp = 0;
    AddChara(s, 3, 500, 400).m_nHp = 0;
    s.m_nEndRequest = 1;
    EXPECT_EQ(1, s.CheckDefeats());
    EXPECT_EQ(1u, CharaList.size());
    EXPECT_EQ(PLAY_RESULT, s.m_nState);
}

// One seeded scene: characters of four groups with random boxes, powers and
// settings, and shots of every group, many of them crowded together. Some
// characters fall to one or two hits inside the pass, and some of those run a
// death flow that launches a shot or summons a character there and then: the
// lists being walked grow while they are walked.
namespace {
const int8_t TRIGGER_DEFEATED = 3;
const int16_t SUMMONED_ENTRY = 1;  // the common palette's character a death flow summons

CommandRecord ObjectCommand(int32_t nKind, const cEdShot& block)
{
    CommandRecord rec;
    rec.m_kind = static_cast<int8_t>(nKind);
    rec.m_time = 1;
    rec.m_params.assign(static_cast<size_t>(CommandKindTable[nKind].m_nParamCount), 0);
    rec.ResetShot();
    *rec.m_shot = block;
    return rec;
}

FlowRecord DeathFlow(const CommandRecord& command)
{
    FlowRecord flow;
    flow.m_trigger = TRIGGER_DEFEATED;
    flow.m_commands.push_back(command);
    return flow;
}

// A weak character of the summons: one hit takes it down.
cEdChara SummonedChara()
{
    cEdChara def = PlacedChara(1);
    def.m_nHP = 1;
    def.m_nBodyPower = 1;
    return def;
}

void BuildScene(PlayScene& s, uint32_t nSeed)
{
    std::mt19937 rng(nSeed);
    auto below = [&rng](int32_t n) { return static_cast<int32_t>(rng() % static_cast<uint32_t>(n)); };
    std::vector<NpcCharacter*> users;
    const int32_t nCharas = 20 + below(50);
    for (int32_t i = 0; i < nCharas; ++i) {
        cEdChara def = PlacedChara(1);
        def.m_nHP = 1000;
        def.m_nBodyPower = below(3) == 0 ? 1 : 0;
        def.m_cInvincible = static_cast<int8_t>(below(10) == 0 ? 2 : 0);
        def.m_bBlock = static_cast<int8_t>(below(15) == 0);
        if (below(4) == 0) {
            def.m_nHP = 1 + below(2);
            const int32_t nDeath = below(3);
            if (nDeath == 1) {
                cEdShot burst = ShotBlock(below(4));
                burst.m_count = static_cast<int8_t>(1 + below(3));
                def.m_cgFlow.push_back(DeathFlow(ObjectCommand(CMD_SHOT, burst)));
            } else if (nDeath == 2) {
                cEdShot summon;
                summon.m_count = 1;
                summon.m_summonPaletteKind = 0;
                summon.m_summonIndex = SUMMONED_ENTRY;
                summon.m_summonForceMode = 2;  // the block's group
                summon.m_force = static_cast<int8_t>(below(4));
                def.m_cgFlow.push_back(DeathFlow(ObjectCommand(CMD_SUMMON_CHARA, summon)));
            }
        }
        users.push_back(&AddChara(s, below(4), 330 + below(400), 330 + below(300), &def));
    }
    const int32_t nShots = 30 + below(120);
    for (int32_t i = 0; i < nShots; ++i) {
        cEdShot p = ShotBlock(below(4), below(4) == 0 ? 0 : 1);
        p.m_passCharas = static_cast<int8_t>(below(4) == 0);
        p.m_vanishOnShot = static_cast<int8_t>(below(3) == 0);
        p.m_vanishValue = static_cast<int8_t>(1 + below(9));
        // an item given to the hero: its commands run inside the pass
        if (below(8) == 0) p.m_itemPaletteKind = 1;
        ShotObject* pShot = AddShot(s, *users[below(nCharas)], p, 330 + below(400), 330 + below(300));
        if (pShot && below(6) == 0) pShot->m_bIsShot = 0;
    }
}
}  // namespace

TEST_F(ContactPassTest, BroadPhaseGivesTheFullScansEvents)
{
    // Damage and defeats look their effects and animations up in the databases.
    const DatabaseSet saved = ProjectDatabases;
    ProjectDatabases.SetDefaults();
    BuildAnimePatternTables();
    const CheckedVector<cEdItem> savedItems = ProjectCommonPalette.m_cgItem;
    cEdItem item;
    item.m_nGraphicNo = 1;
    item.m_bShowOnTake = 0;
    ProjectCommonPalette.m_cgItem.assign(1, item);
    const CheckedVector<cEdChara> savedCharas = ProjectCommonPalette.m_cgChara;
    ProjectCommonPalette.m_cgChara.assign(SUMMONED_ENTRY + 1, SummonedChara());
    int nEvents = 0, nDowns = 0, nDefeats = 0, nGrown = 0;
    for (uint32_t nSeed = 1; nSeed <= 200; ++nSeed) {
        std::vector<std::string> logs[2];
        for (int nMode = 0; nMode < 2; ++nMode) {
            CharaList.Clear();
            PlayerHeroes.clear();
            PlayScene& s = StartShots();
            s.m_bContactFullScan = nMode;
            s.m_pContactLog = &logs[nMode];
            BuildScene(s, nSeed);
            const int32_t nBuilt = s.m_nNextCharaSerial + s.m_nNextShotSerial;
            for (int32_t nStep = 0; nStep < 3; ++nStep) {
                const int32_t r = s.ContactPass();
                logs[nMode].push_back("result " + std::to_string(r));
                for (auto& p : CharaList) p->m_nInvincible = 0;
            }
            logs[nMode].push_back("shots " + std::to_string(s.m_ShotList.size()));
            logs[nMode].push_back("characters " + std::to_string(CharaList.size()));
            int32_t nDead = 0;
            for (auto& p : CharaList) nDead += p->m_bDead != 0;
            logs[nMode].push_back("defeated " + std::to_string(nDead));
            ASSERT_EQ("", AuditLinks()) << "seed " << nSeed;
            // Shots and characters that death flows made inside the pass.
            if (nMode == 0) nGrown += s.m_nNextCharaSerial + s.m_nNextShotSerial - nBuilt;
        }
        ASSERT_EQ(logs[1], logs[0]) << "seed " << nSeed;
        nEvents += static_cast<int>(logs[0].size());
        for (const std::string& e : logs[0]) {
            nDowns += e.compare(0, 4, "item") == 0;
            nDefeats += e.compare(0, 4, "down") == 0;
        }
    }
    // The scenes were crowded enough to matter, items given inside the pass included.
    EXPECT_GT(nEvents, 5000);
    EXPECT_GT(nDowns, 50);
    // Characters were defeated inside the pass, and their death flows added to the lists.
    EXPECT_GT(nDefeats, 500);
    EXPECT_GT(nGrown, 100);
    std::printf("events %d, items given %d, defeats %d, objects made by death flows %d\n", nEvents, nDowns, nDefeats,
                nGrown);
    ProjectCommonPalette.m_cgChara = savedCharas;
    ProjectCommonPalette.m_cgItem = savedItems;
    ProjectDatabases = saved;
    BuildAnimePatternTables();
}
