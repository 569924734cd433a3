/*
 * Neutral damage, skill point and invincibility operations: each gives 0 or false, draws nothing
 * and changes no state, so a hit, a gauge draw or an invincibility start has no effect here.
 */
#include "game/characters/Character.h"

int32_t Character::Die() { return 0; }
int32_t Character::ChangeHp(int32_t, int32_t, int32_t) { return 0; }
void Character::ShowHpChange(int32_t) {}
int32_t Character::ChangeSp(int32_t, int32_t) { return 0; }
void Character::ShowSpChange(int32_t) {}
void Character::StartInvincibility() {}
void Character::StartInvincibilityFrom(int32_t) {}
void Character::TickInvincibility() {}
bool Character::IsImmuneTo(int32_t) const { return false; }
int32_t Character::TakeBodyAttack(Character&) { return 0; }
int32_t Character::TakeShotHit(ShotObject&) { return 0; }
void Character::DrawHpGauge(DDSURFACEDATA*) {}
void Character::DrawSpGauge(DDSURFACEDATA*) {}
