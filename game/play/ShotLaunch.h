#pragma once
// Volleys and formations: the shot command and the three summon commands place
// their objects through one launching machine driven by the command's shot block.
#include <cstdint>
#include <memory>

#include "datamodel/cEdShot.h"

class cEdBlock;
class cEdChara;
class cEdItem;
class Character;
class ShotList;
struct CommandInstance;

// Formations of a launch (ShotKindTable rows); directions are MoveDirection's.
const int32_t SHOT_FORMATION_COUNT = 6;

// The record a launch fills and hands to the formation, and the formation to
// SpawnFromCommand and ShotObject::Init.
struct ShotLaunch {
    int16_t m_sCloneIndex = 0;
    double m_dSpeed = 0.0;        // dots per frame
    int32_t m_nAngle = 0;         // degrees
    int32_t m_nRange = 0;         // hbl
    int32_t m_nLife = 0;          // 1/10 s
    double m_dVx = 0.0, m_dVy = 0.0;  // of the object being placed, dots per frame
    int32_t m_nX = 0, m_nY = 0;       // of the object being placed, stage dots
    int32_t m_nBaseX = 0, m_nBaseY = 0;
    int32_t m_nStepX = 0, m_nStepY = 0;
    int32_t m_nColStepX = 0, m_nColStepY = 0;
    int32_t m_nWidth = 0, m_nHeight = 0;
    int32_t m_nSize = 0;          // the sword command's size
    int32_t m_nOffsetX = 0, m_nOffsetY = 0;
    int32_t m_nDirection = 0;     // resolved, 0..13
};

// Everything one launch needs: the user, its command, the shared block and (for
// shots) the list the objects go to.
struct LaunchContext {
    ShotList* m_pShots = nullptr;
    Character* m_pUser = nullptr;
    CommandInstance* m_pCmd = nullptr;
    std::shared_ptr<const cEdShot> m_pParams;
    int32_t m_nKind = 0;          // 11 shot, 13 block, 14 character, 15 item
    // The summoned definition (a summon only).
    const cEdBlock* m_pBlock = nullptr;
    const cEdChara* m_pChara = nullptr;
    const cEdItem* m_pItem = nullptr;
    const cEdShot& P() const { return *m_pParams; }
};

// The shot command's volley (the block is copied once and shared by its shots).
void LaunchShotVolley(ShotList* pShots, Character* pUser, CommandInstance* pCmd, const cEdShot& p);
// One launch of a summon command.
void LaunchSummonChara(Character* pUser, CommandInstance* pCmd, const cEdShot& p);
void LaunchSummonItem(Character* pUser, CommandInstance* pCmd, const cEdShot& p);
void LaunchSummonBlock(Character* pUser, CommandInstance* pCmd, const cEdShot& p);

// The formations, by the block's formation (out of range: reported once, nothing).
typedef void (*ShotFormation)(LaunchContext& ctx, ShotLaunch& launch);
extern const ShotFormation ShotKindTable[SHOT_FORMATION_COUNT];
void LaunchShotStraightA(LaunchContext& ctx, ShotLaunch& launch);
void LaunchShotStraightB(LaunchContext& ctx, ShotLaunch& launch);
void LaunchShotSpread(LaunchContext& ctx, ShotLaunch& launch);
void LaunchShotThunder(LaunchContext& ctx, ShotLaunch& launch);
void LaunchShotExplosion(LaunchContext& ctx, ShotLaunch& launch);
void LaunchShotSurround(LaunchContext& ctx, ShotLaunch& launch);

// Creates one object of the command's kind at the launch record's position.
void SpawnFromCommand(LaunchContext& ctx, ShotLaunch& launch);
// The angle (degrees) from a point to the user's target.
double AimTargetAngle(int32_t nX, int32_t nY, LaunchContext& ctx, ShotLaunch& launch);
// A direction resolved against the user's facing and its flow's input.
int32_t ResolveDirection(int32_t nDirection, const Character& user);
// The angle of a resolved direction.
int32_t DirectionAngle(int32_t nDirection);
