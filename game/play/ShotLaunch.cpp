#include "game/play/ShotLaunch.h"

#include "game/characters/Character.h"
#include "game/play/ShotObject.h"

void LaunchShotVolley(ShotList*, Character*, CommandInstance*, const cEdShot&) {}
void LaunchSummonChara(Character*, CommandInstance*, const cEdShot&) {}
void LaunchSummonItem(Character*, CommandInstance*, const cEdShot&) {}
void LaunchSummonBlock(Character*, CommandInstance*, const cEdShot&) {}
void LaunchShotStraightA(LaunchContext&, ShotLaunch&) {}
void LaunchShotStraightB(LaunchContext&, ShotLaunch&) {}
void LaunchShotSpread(LaunchContext&, ShotLaunch&) {}
void LaunchShotThunder(LaunchContext&, ShotLaunch&) {}
void LaunchShotExplosion(LaunchContext&, ShotLaunch&) {}
void LaunchShotSurround(LaunchContext&, ShotLaunch&) {}
const ShotFormation ShotKindTable[SHOT_FORMATION_COUNT] = {LaunchShotStraightA, LaunchShotStraightB,
                                                           LaunchShotSpread,    LaunchShotThunder,
                                                           LaunchShotExplosion, LaunchShotSurround};
void SpawnFromCommand(LaunchContext&, ShotLaunch&) {}
double AimTargetAngle(int32_t, int32_t, LaunchContext&, ShotLaunch&) { return 0.0; }
int32_t ResolveDirection(int32_t nDirection, const Character&) { return nDirection; }
int32_t DirectionAngle(int32_t) { return 0; }
