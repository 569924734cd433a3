#pragma once
// Shots and characters made by hand on a play scene, for the tests of shots,
// volleys and the contact pass.
#include <cmath>
#include <memory>

#include "game/play/ShotLaunch.h"
#include "game/play/ShotObject.h"
#include "tests/game/play/PlayFixture.h"

// The launch angle of a shot from its velocity (0 left, 90 up, 180 right).
inline double AngleOf(const ShotObject& shot)
{
    const double PI_DEGREES = 180.0 / 3.14159265358979323846;
    double a = std::atan2(-shot.m_dVy, -shot.m_dVx) * PI_DEGREES;
    if (a < 0) a += 360.0;
    return a;
}

// A stage of 40 x 15 cells with the hero at cell (2, 10), one logic step a frame.
inline void ShotStage(int32_t nHitLevel = 1)
{
    CurrentStage.SetSize(40, 15, 0, 0);
    CurrentStage.SetHitLevel(nHitLevel);
    CurrentStage.m_cgChara[CurrentStage.CellIndex(2, 10)] = PlacedChara(0);
}

// A computer-controlled character of a group with its top-left at (x, y) in map
// dots, active and on screen, filed in its group list.
inline NpcCharacter& AddChara(PlayScene& scene, int32_t nGroup, double dX, double dY, const cEdChara* pDef = nullptr)
{
    cEdChara def = pDef ? *pDef : PlacedChara(1);
    def.m_cFaction = static_cast<int8_t>(nGroup);
    NpcCharacter& c = CharaList.Append(scene.NewCharacter());
    c.InitFromPlacement(scene.m_nNextCharaSerial++, def, nullptr, dX + 16, dY + 16, 0);
    c.m_dX = dX;
    c.m_dY = dY;
    c.ClampX(-1);
    c.ClampY(-1);
    c.m_bActive = 1;
    c.m_bActsThisFrame = 1;
    c.UpdateScreenRect();
    c.m_bOnScreen = c.IsOnScreen() ? 1 : 0;
    scene.m_GroupLists[c.m_nGroup & 7].Add(&c);
    return c;
}

// A shot of a user launched at (x, y) with a velocity (dots per frame), added to
// the scene's shot list.
inline ShotObject* AddShot(PlayScene& scene, const Character& user, const cEdShot& p, int32_t nX, int32_t nY,
                           double dVx = 0.0, double dVy = 0.0, int32_t nKind = SHOT_COMMAND_KIND)
{
    ShotLaunch launch;
    launch.m_nX = nX;
    launch.m_nY = nY;
    launch.m_dVx = dVx;
    launch.m_dVy = dVy;
    launch.m_dSpeed = dVx != 0 ? dVx : dVy;
    launch.m_nRange = p.m_range;
    launch.m_nLife = p.m_lifetime;
    std::unique_ptr<ShotObject> pShot(new ShotObject());
    pShot->Init(scene.m_nNextShotSerial++, user, nKind, std::make_shared<const cEdShot>(p), launch);
    pShot->m_bActive = 1;
    pShot->m_bOnScreen = 1;
    return scene.m_ShotList.Add(std::move(pShot));
}

// A shot block of a group that hits with a power.
inline cEdShot ShotBlock(int32_t nGroup, int32_t nPower = 1)
{
    cEdShot p;
    p.m_count = 1;
    p.m_forceOfUser = 0;
    p.m_force = static_cast<int8_t>(nGroup);
    p.m_power = nPower;
    p.m_giant = 1;
    p.m_graphic = 1;
    return p;
}
