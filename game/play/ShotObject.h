#pragma once
// A shot or a sword swing on a stage.
#include <cstdint>

#include "game/play/GameObject.h"

class Character;

class ShotObject : public GameObject {
public:
    // A shot leaves its target's list when it goes.
    ~ShotObject() override;
    virtual int32_t Step() { return 0; }   // 1: finished
    virtual void StepSpeeds() {}
    virtual int32_t HitsBlock() { return 0; }
    // Aims the shot at a character (null: none), through the target's list.
    void SetTarget(Character* pTarget);

    int32_t m_bSword = 0;
    int32_t m_bUserIsPlayer = 0;
    Character* m_lpTarget = nullptr;
    int32_t m_nTargetSlot = -1;   // its index in the target's m_vTargetingShots
};
