#include "game/play/ShotObject.h"

#include "game/characters/Character.h"

ShotObject::~ShotObject()
{
    SetTarget(nullptr);
}

void ShotObject::SetTarget(Character* pTarget)
{
    if (m_lpTarget == pTarget) return;
    if (m_lpTarget) m_lpTarget->RemoveTargetingShot(this);
    if (pTarget) pTarget->AddTargetingShot(this);
}
