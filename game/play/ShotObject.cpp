#include "game/play/ShotObject.h"

#include "game/characters/Character.h"
#include "game/play/ShotLaunch.h"

ShotObject::ShotObject() : m_Params(std::make_shared<const cEdShot>()) {}

ShotObject::~ShotObject()
{
    SetTarget(nullptr);
    if (m_pGroupList) m_pGroupList->erase(m_itGroup);
}

void ShotObject::SetTarget(Character* pTarget)
{
    if (m_lpTarget == pTarget) return;
    if (m_lpTarget) m_lpTarget->RemoveTargetingShot(this);
    if (pTarget) pTarget->AddTargetingShot(this);
}

void ShotObject::ScaleHitBoxes(int32_t) {}
void ShotObject::AdjustForScale(int32_t, int32_t) {}
void ShotObject::UpdateHitBoxesX() {}
void ShotObject::UpdateHitBoxesY() {}
void ShotObject::Init(int32_t, const Character&, int32_t, std::shared_ptr<const cEdShot>, const ShotLaunch&) {}
int32_t ShotObject::Step() { return 0; }
int32_t ShotObject::SwordStep() { return 0; }
void ShotObject::StepSpeeds() {}
void ShotObject::MoveX() {}
void ShotObject::MoveY() {}
void ShotObject::ClampXToStage() {}
int32_t ShotObject::HitsBlock() { return 0; }
void ShotObject::Draw(DDSURFACEDATA*, int32_t) {}
void ShotObject::SetAccelVector(double& dAx, double& dAy, double, double) const { dAx = dAy = 0.0; }
void ShotObject::HomeStep(const Character&) {}
bool ShotObject::HasHit(int32_t) const { return false; }

static void NoMove(ShotObject&) {}
const ShotAimHandler ShotAimTable[SHOT_MOVE_KIND_COUNT] = {NoMove, NoMove, NoMove, NoMove, NoMove,
                                                           NoMove, NoMove, NoMove, NoMove, NoMove};
void RunShotMoveKind(ShotObject&) {}
