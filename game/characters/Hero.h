#pragma once
// The hero of a player.
#include <cstdint>

#include "game/characters/Character.h"
#include "game/play/MapCell.h"

class Hero : public Character {
public:
    // At a map point (the centre of its cell).
    void InitFromPlacement(const cEdChara& def, int32_t nSerial, double dX, double dY);
    virtual int32_t JumpSpeedHbl(int8_t cHbl) const { return -cHbl; }
    virtual void FollowGround() {}

    int32_t m_bFlying = 0;
    int32_t m_bFalling = 0;
    int32_t m_bJumping = 0, m_bJumpStarted = 0, m_bJumpReady = 0, m_nJumpHoldSteps = 0;
    int32_t m_bJumpForbidden = 0;
    MapCell* m_lpGroundBlock = nullptr;
    MapCell* m_lpLastGroundBlock = nullptr;
    MapCell* m_lpPrevLastGroundBlock = nullptr;
    int32_t m_bOnActionBlock = 0;   // steps left of the block action
    int32_t m_nItemBlockPause = 0;
    int32_t m_nBlockAction = 0;
    double m_dBlockActionValue = 0.0;
};
