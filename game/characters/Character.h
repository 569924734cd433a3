#pragma once
// A character on a stage: the hero of a player or any other character. Its
// definition, state, speeds and links (target, owner, children).
#include <cstdint>
#include <list>

#include "datamodel/cEdChara.h"
#include "game/play/GameObject.h"

class Character : public GameObject {
public:
    // Neutral operations: each changes nothing until its own code replaces it.
    virtual void FireTrigger(int32_t nTrigger) { (void)nTrigger; }
    virtual int32_t RunFlows() { return 0; }    // 1: the character is out
    virtual int32_t MoveX() { return 0; }       // 4: remove
    virtual int32_t MoveY() { return 0; }       // 7: defeated, 8: remove
    virtual int32_t Die() { return 0; }         // 1: the stage ends
    virtual void ResetFlowFlags() {}
    virtual void CountInvincibility() {}
    virtual void ApplyGravity() {}
    virtual void DecayKnockBackX() {}
    virtual void DecayKnockBackY() {}
    // The screen rectangle from the view position, snapped to whole dots.
    void UpdateScreenRect(double dViewX, double dViewY);

    cEdChara m_Def;
    int32_t m_nGroup = 0;
    int32_t m_bDefeated = 0;
    int32_t m_bVanished = 0;     // gone by status operation 2
    int32_t m_bBlockChara = 0;
    int32_t m_bOnGround = 0;
    int32_t m_bActsThisFrame = 0;
    int32_t m_bContactL = 0, m_bContactR = 0, m_bContactU = 0, m_bContactD = 0;
    ObjectRect m_PrevRect;
    int32_t m_nStepCounter = 0;  // block grace: not crushed while it runs
    int32_t m_nHp = 0;
    double m_dSpeedX = 0.0, m_dSpeedY = 0.0, m_dCmdSpeedX = 0.0;
    Character* m_pTarget = nullptr;
    Character* m_pOwner = nullptr;
    std::list<Character*> m_Children;
    int32_t m_nAnimePattern = 0;
};
