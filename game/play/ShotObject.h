#pragma once
// A shot or a sword swing on a stage.
#include <cstdint>

#include "game/play/GameObject.h"

class Character;

class ShotObject : public GameObject {
public:
    virtual int32_t Step() { return 0; }   // 1: finished
    virtual void StepSpeeds() {}
    virtual int32_t HitsBlock() { return 0; }

    int32_t m_bSword = 0;
    int32_t m_bUserIsPlayer = 0;
    int32_t m_nGroup = 0;
    Character* m_pTarget = nullptr;
};
