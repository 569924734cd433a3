// One frame of play (state 2) and its logic steps.
#include <cmath>
#include <iterator>

#include "datamodel/PaletteData.h"
#include "datamodel/SystemData.h"
#include "game/play/CharaLookAhead.h"
#include "game/play/PlayScene.h"
#include "game/play/ReplayPlay.h"
#include "game/base/StageLoading.h"
#include "game/base/GameGlobals.h"
#include "game/base/ReplayRecord.h"
#include "game/base/SceneManager.h"
#include "library/core/AppState.h"
#include "library/core/Log.h"

void PlayScene::Play()
{
    if (m_bAbort) {
        RequestFatalClose();
        return;
    }
    if (CheckPauseKey()) {
        m_nSubStep = 0;
        m_nState = PLAY_PAUSE;
        return;
    }
    if (ReplaySaveKeys()) return;
    if (!TakePlayerInput()) return;
    TraceFrame();
    CountPlayTime();
    Hero* pHero = PlayerHero();
    if (CountTimeLimit(-1)) {
        if (pHero && !pHero->m_bDead) DefeatHero(*pHero);
        return;
    }
    if (pHero) pHero->ResetFlowFlags();
    CharaLookAhead ahead(CharaList.begin(), LOOK_FLOWS);
    for (auto it = CharaList.begin(); it != CharaList.end();) {
        NpcCharacter& c = **it;
        if (!c.m_bDead) c.ResetFlowFlags();
        ahead.Step(++it);
    }
    const int32_t nSteps = LogicSteps();
    for (int32_t i = 1; i <= nSteps; ++i)
        if (!RunLogicStep(i)) return;
    DrawFrame(1, 0, 1, 1);
}

// Player 1's input of a frame of play: live (filtered, and recorded for the replay
// save keys) or read from the replay. False when a replay's recording has ended:
// the replay then starts over from the recorded stage start.
bool PlayScene::TakePlayerInput()
{
    InputState& input = PlayerInputs[0];
    if (!ReplayPlaying()) {
        if (input.m_nButtonWord == 0) m_bDecideHeld = 0;
        else if (m_bDecideHeld) input.m_nButtonWord = 0;
        input.PushHistory();
        input.UpdateKeyRuns();
        if (ReplayRecording()) ReplayBuffers[0].AppendFrame(input);
        return true;
    }
    input.ClearDirection();
    input.ClearButtons();
    uint16_t nWords[2] = {0, 0};
    if (ReplayBuffers[0].NextFrame(nWords) != 0) {
        RestoreStageStart(1);
        SetStage(1, 1);
        m_nState = PLAY_INTRO;
        return false;
    }
    input.m_nDirectionWord = nWords[0];
    input.m_nButtonWord = nWords[1];
    input.m_nDirection = KeysToDirection(nWords[0]);
    input.PushHistory();
    input.UpdateKeyRuns();
    return true;
}

void PlayScene::DefeatHero(Hero& hero)
{
    PlaySystemSound(SYSTEM_SOUND_HERO_DOWN);
    if (hero.Die() == 1) {
        FinishStage();
        m_nState = PLAY_RESULT;
    }
}

void PlayScene::CountItemLifetimes(bool bCount)
{
    if (!bCount) return;
    for (auto it = ItemList.begin(); it != ItemList.end();) {
        if ((*it)->m_nLifetime != UNLIMITED_LIFETIME && --(*it)->m_nLifetime < 0) it = ItemList.erase(it);
        else ++it;
    }
}

// Two things of a logic step's start for one character: its lifetime counts down
// (bCount: while the hero lives; an expired character goes), and the contact flags
// and previous box of a character that stays start afresh.
void PlayScene::CharaStepStart(NpcCharacter& c, bool bCount)
{
    if (bCount && c.m_nLifetime != UNLIMITED_LIFETIME && !c.m_bDead && --c.m_nLifetime < 0) {
        RemoveCharacter(&c);
        return;
    }
    c.ClearContactFlags();
    c.SavePreviousRect();
}

// Every object's activity with each character's invincibility count, then each
// character's and item's step start (CharaStepStart, CountItemLifetimes), with the
// characters walked once where that gives the same (each walk of every character
// costs a cache miss per character). Whether a character acts reads the group
// flags that every character's activity sets only when it is a group member; any
// other character is judged as soon as its own activity is known, and its lifetime
// counted at once. Both touch only the character itself, its search-index entry
// and, when it expires, the links to it; nothing of the activity of the others,
// the items or the shots reads those. From the first group member on, the
// characters wait for the walks that follow, which keep the list order of each
// part as the separate walks did.
void PlayScene::StartStepWalk(bool bCount)
{
    StartActivity();
    auto it = CharaList.begin();
    while (it != CharaList.end()) {
        NpcCharacter& c = **it;
        CharaActivity(c, true);
        if (c.ActsByGroup(m_vActionGroups)) break;
        CharaActs(c);
        ++it;
        CharaStepStart(c, bCount);
    }
    const auto itRest = it;
    if (it != CharaList.end())
        for (++it; it != CharaList.end(); ++it) CharaActivity(**it, true);
    for (it = itRest; it != CharaList.end(); ++it) CharaActs(**it);
    ItemAndShotActivity();
    for (it = itRest; it != CharaList.end();) {
        NpcCharacter* p = (it++)->get();
        CharaStepStart(*p, bCount);
    }
    CountItemLifetimes(bCount);
}

bool PlayScene::RunLogicStep(int32_t nStep)
{
    m_nLogicStep = nStep;
    ++m_nStepCount;
    Hero* pHero = PlayerHero();
    if (!pHero) return false;
    pHero->CountInvincibility();
    StartStepWalk(!pHero->m_bDead);
    pHero->ClearContactFlags();
    pHero->SavePreviousRect();
    pHero->m_lpPrevLastGroundBlock = pHero->m_lpLastGroundBlock;
    m_ScrollX.Advance();
    m_ScrollY.Advance();
    if (!pHero->m_bDead) {
        if (!BlockCharasFirst()) return false;
        if (!HeroPass(*pHero)) return false;
        CharaLookAhead ahead(CharaList.begin(), LOOK_COMMANDS);
        for (auto it = CharaList.begin(); it != CharaList.end();) {
            NpcCharacter* p = (it++)->get();
            if (!p->m_bBlockChara && !BlockCharaPassOf(*p, false)) return false;
            ahead.Step(it);
        }
    }
    ShotPass();
    if (m_nLogicStep == 1 && !pHero->m_bDead) RemovalAreas();
    if (pHero->m_bDead) return true;
    int32_t r = ApplyItemBlock(*pHero);
    if (!r) r = ContactPass();
    if (!r) r = HeroItemContact();
    if (r == 1) {
        FinishStage();
        m_nState = PLAY_RESULT;
        return false;
    }
    if (r == 2) {
        DefeatHero(*pHero);
        return false;
    }
    return true;
}

// The block characters act first, in list order. Their list is walked rather than
// every character (most are not block characters, and each read of one costs a
// cache miss); once a pass adds, erases or sets up a character the list may be
// stale, and the walk goes on over the character list from the one that followed
// the character that acted, as a walk of the whole list would.
bool PlayScene::BlockCharasFirst()
{
    const std::vector<NpcCharacter*>& blocks = CharaList.BlockCharas();
    for (size_t i = 0; i < blocks.size(); ++i) {
        NpcCharacter* p = blocks[i];
        const uint32_t nChanges = CharaList.Changes();
        auto it = std::next(CharaList.Find(p));
        if (!BlockCharaPassOf(*p, true)) return false;
        if (CharaList.Changes() == nChanges) continue;
        while (it != CharaList.end()) {
            NpcCharacter* q = (it++)->get();
            if (q->m_bBlockChara && !BlockCharaPassOf(*q, true)) return false;
        }
        return true;
    }
    return true;
}

// The first (block characters) and third (the others) character passes for one
// character; false when the frame ends.
bool PlayScene::BlockCharaPassOf(NpcCharacter& c, bool bBlockPass)
{
    if (c.m_bDead || !c.m_bActive || !c.m_bActsThisFrame) return true;
    c.FireTrigger(0);
    if (c.RunFlows(0)) {
        if (!bBlockPass && c.m_bVanished) {
            RemoveCharacter(&c);
            return true;
        }
        int32_t r = DefeatCharacter(c);
        if (ProjectSystemData.m_bStatusDeathEffect) {
            if (r == 1) {
                RemoveCharacter(&c);
                return false;
            }
            PlaySystemSound(SYSTEM_SOUND_CHARA_DOWN);
        } else {
            RemoveCharacter(&c);
        }
        return r == 0;
    }
    if (m_bCheckHp && CheckDefeats()) return false;
    bool bDefeated = false;
    if (!bBlockPass && (c.m_lpGroundBlock || c.m_bOnBlockChara)) FollowRiddenChara(c);
    if (c.MoveX() == 4) c.m_bRemove = 1;
    if (BlockPassX(c) == 2) bDefeated = true;
    c.ApplyGravity();
    int32_t nY = c.MoveY();
    if (nY == 7) bDefeated = true;
    if (nY == 8) c.m_bRemove = 1;
    if (BlockPassY(c) == 2) bDefeated = true;
    if (!bBlockPass) {
        if (BlockCharaPass(c) == 2) bDefeated = true;
        BlockPassXBoth(c);
        CheckGroundAndCeiling(c);
        if ((c.m_bContactL && c.m_bContactR) || (c.m_bContactU && c.m_bContactD)) bDefeated = true;
    }
    if (bDefeated) {
        PlaySystemSound(SYSTEM_SOUND_CHARA_DOWN);
        int32_t r = DefeatCharacter(c);
        if (r == 1) {
            RemoveCharacter(&c);
            return false;
        }
        return r == 0;
    }
    if (c.m_bRemove) {
        RemoveCharacter(&c);
        return true;
    }
    c.DecayImpactX();
    c.DecayImpactY();
    return true;
}

bool PlayScene::HeroCrushed(Hero& hero) const
{
    return hero.m_nStepCounter == 0 &&
           ((hero.m_bContactL && hero.m_bContactR) || (hero.m_bContactU && hero.m_bContactD));
}

bool PlayScene::HeroPass(Hero& hero)
{
    hero.FireTrigger(0);
    if (hero.RunFlows(0)) {
        DefeatHero(hero);
        return false;
    }
    if (m_nEndRequest == 1) {
        FinishStage();
        m_nState = PLAY_RESULT;
        return false;
    }
    if (m_nEndRequest == 2) {
        DefeatHero(hero);
        return false;
    }
    if (m_bCheckHp && CheckDefeats()) return false;
    ApplyGroundBlock(hero);
    if (hero.m_lpGroundBlock || hero.m_bOnBlockChara) FollowRiddenChara(hero);
    hero.MoveX();
    KeepInViewX(hero);
    const int32_t nPassX = BlockPassX(hero);
    KeepInViewX(hero);
    hero.ApplyGravity();
    const int32_t nMoveY = hero.MoveY();
    const int32_t nViewY1 = KeepInViewY(hero);
    const int32_t nPassY = BlockPassY(hero);
    const int32_t nViewY2 = KeepInViewY(hero);
    const char* szDead = nullptr;
    if (nPassX == 2) szDead = "Dead 1";
    else if (nMoveY == 7) szDead = "Dead 2";
    else if (nViewY1 == 2) szDead = "Dead 3";
    else if (nPassY == 2) szDead = "Dead 4";
    else if (nViewY2 == 2) szDead = "Dead 5";
    auto crushed = [this, &hero](const char* szLine) {
        if (!HeroCrushed(hero)) return false;
        EcLog("Player[P1].LRUD = %d,%d,%d,%d", hero.m_bContactL, hero.m_bContactR, hero.m_bContactU,
              hero.m_bContactD);
        hero.RestorePreviousRect();
        EcLogLine(szLine);
        return true;
    };
    bool bDead = szDead != nullptr;
    if (bDead) EcLogLine(szDead);
    if (!bDead) bDead = crushed("Dead SP");
    auto guarded = [&hero]() { return !hero.m_bDead && hero.m_nStepCounter == 0; };
    if (!bDead && BlockCharaPass(hero) == 2 && guarded()) {
        EcLogLine("Dead 6");
        bDead = true;
    }
    if (!bDead && (hero.m_bContactL || hero.m_bContactR) && BlockPassXBoth(hero) == 2 && guarded()) {
        EcLogLine("Dead 7");
        bDead = true;
    }
    if (!bDead && (hero.m_bContactU || hero.m_bContactD) && CheckGroundAndCeiling(hero) == 2 && guarded()) {
        EcLogLine("Dead 8");
        bDead = true;
    }
    if (!bDead) bDead = crushed("Dead 9");
    if (bDead) {
        DefeatHero(hero);
        return false;
    }
    hero.DecayImpactX();
    hero.DecayImpactY();
    return true;
}

void PlayScene::ShotPass()
{
    // The shot a few ahead is asked for while one steps (a step erases no other
    // shot).
    auto itAhead = ShotsAhead(m_ShotList.begin(), m_ShotList.end());
    for (auto it = m_ShotList.begin(); it != m_ShotList.end();) {
        if (itAhead != m_ShotList.end()) (itAhead++)->get()->PrefetchForStep();
        ShotObject* p = it->get();
        bool bErase = p->Step() != 0;
        if (!bErase) {
            p->StepSpeeds();
            if (m_nLogicStep == 1 && p->m_bIsShot) {
                const StageSubRecord& area =
                    CurrentStage.m_VanishRule[p->m_nController == 0 ? VANISH_HERO_SHOT : VANISH_ENEMY_SHOT];
                bErase = p->IsOutsideArea(area);
            }
            if (!bErase) bErase = p->HitsBlock() != 0;
        }
        if (!bErase) {
            ++it;
            continue;
        }
        it = m_ShotList.Remove(it);
    }
}

void PlayScene::RemovalAreas()
{
    for (auto it = CharaList.begin(); it != CharaList.end();) {
        NpcCharacter* p = (it++)->get();
        if (p->m_bDead || !p->m_bActive) continue;
        const bool bOn = p->m_bBlockChara ? m_bAreaBlockCharas : m_bAreaCharas;
        const StageSubRecord& area = CurrentStage.m_VanishRule[p->m_bBlockChara ? VANISH_BLOCK_ENEMY : VANISH_ENEMY];
        if (bOn && p->IsOutsideArea(area)) RemoveCharacter(p);
    }
    if (!m_bAreaItems) return;
    for (auto it = ItemList.begin(); it != ItemList.end();) {
        if ((*it)->IsOutsideArea(CurrentStage.m_VanishRule[VANISH_ITEM])) it = ItemList.erase(it);
        else ++it;
    }
}

void PlayScene::RemoveCharacter(NpcCharacter* pChara)
{
    if (m_pCurChara == pChara) m_pCurChara = nullptr;
    CharaList.Erase(pChara);
}

int32_t PlayScene::ApplyGroundBlock(Hero& hero)
{
    if (hero.m_bFlying) return 0;
    const int32_t nSteps = LogicSteps();
    if (hero.m_lpGroundBlock && !hero.m_bOnActionBlock && BlockActsOn(*hero.m_lpGroundBlock, hero)) {
        const cEdBlock& block = *hero.m_lpGroundBlock;
        hero.m_bJumpForbidden = block.m_cAction == 2;
        switch (block.m_cAction) {
        case 1: {
            PlaySystemSound(SYSTEM_SOUND_SPRING);
            hero.m_dSpeedY = hero.JumpSpeedHbl(static_cast<int8_t>(block.m_nActionX));
            hero.m_bJumping = hero.m_bJumpStarted = 1;
            hero.m_bJumpReady = 0;
            // g' is held above 0 by the stage set-up; a gravity of 0 would make
            // the hold time infinite.
            const double dGravity = CurrentStage.m_dGravityPerStep;
            hero.m_nJumpHoldSteps = dGravity > 0.0 ? TruncateToInt(nSteps - hero.m_dSpeedY / dGravity) : 0;
            break;
        }
        case 3:
            hero.m_nBlockAction = 3;
            hero.m_dBlockActionValue = block.m_nActionX * 0.01;
            hero.m_bOnActionBlock = nSteps;
            break;
        case 4:
        case 5:
            hero.m_nBlockAction = block.m_cAction;
            hero.m_dBlockActionValue = nSteps > 0 ? block.m_nActionX * 0.1 / nSteps : 0.0;
            hero.m_bOnActionBlock = nSteps;
            break;
        default:
            break;
        }
    }
    ApplyBlockAction(hero);
    return 0;
}

void PlayScene::ApplyBlockAction(Hero& hero)
{
    if (hero.m_bOnActionBlock <= 0) return;
    switch (hero.m_nBlockAction) {
    case 3:
        hero.m_dSpeedX *= hero.m_dBlockActionValue;
        break;
    case 4:
        hero.m_dSpeedX -= hero.m_dBlockActionValue;
        if (hero.m_dCmdSpeedX > 0) hero.m_dCmdSpeedX = 0;
        break;
    case 5:
        hero.m_dSpeedX += hero.m_dBlockActionValue;
        if (hero.m_dCmdSpeedX < 0) hero.m_dCmdSpeedX = 0;
        break;
    default:
        break;
    }
    if (--hero.m_bOnActionBlock == 0 && hero.m_dSpeedY >= 0) hero.m_dSpeedY += 1.0;
}

int32_t PlayScene::ApplyItemBlock(Hero& hero)
{
    if (hero.m_bFlying) return 0;
    bool bGiven = false;
    if (hero.m_lpGroundBlock && hero.m_nItemBlockPause == 0 && BlockActsOn(*hero.m_lpGroundBlock, hero) &&
        hero.m_lpGroundBlock->m_cTakeItemKind != 0) {
        const cEdBlock& block = *hero.m_lpGroundBlock;
        const CheckedVector<cEdItem>& palette =
            block.m_cTakeItemKind == 1 ? ProjectCommonPalette.m_cgItem : CurrentStage.m_cgItemPalette;
        cEdItem item;
        if (block.m_nTakeItemIndex >= 0 && block.m_nTakeItemIndex < palette.Count())
            item = palette[block.m_nTakeItemIndex];
        int32_t r = ApplyItemToCharacter(hero, item);
        if (r) return r;
        hero.m_nItemBlockPause = 60 * LogicSteps();
        bGiven = true;
    }
    if (hero.m_nItemBlockPause) {
        if (hero.m_bFalling) {
            hero.m_nItemBlockPause = 0;
        } else {
            if (hero.m_nItemBlockPause > 0) --hero.m_nItemBlockPause;
            if (hero.m_lpGroundBlock && hero.m_lpLastGroundBlock != hero.m_lpPrevLastGroundBlock && !bGiven) {
                hero.m_nItemBlockPause = 0;
                if (hero.m_dSpeedY >= 0) hero.m_dSpeedY += 1.0;
            }
        }
    }
    return 0;
}
