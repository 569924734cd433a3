// The passes of the play step that later parts of stage play carry out: map-block
// contact, block characters, character and item contact, defeats and the stage
// end and the frame draw. Each body here is neutral (nothing happens, nothing is
// defeated), so the play step runs whole and its order can be followed.
#include "game/play/PlayScene.h"

#include "game/play/BlockContact.h"
#include "game/base/GameGlobals.h"
#include "game/base/GameRequests.h"
#include "game/base/InputDevices.h"
#include "library/draw/DrawBitmap.h"
#include "library/draw/DrawBlit.h"
#include "library/draw/DrawDevice.h"

bool PlayScene::LoadStandardSurfaces()
{
    if (!Initialised) return true;
    int32_t nSlots[GAME_SURFACE_COUNT];
    const int32_t nCount = PlaySurfaceSlots(nSlots);
    return DDLoadSurfaces(GameSurfaces, nSlots, nCount);
}

bool PlayScene::LoadBackgroundSurfaces()
{
    if (!Initialised) return true;
    int32_t nSlots[SURFACE_STAGE_BACK_COUNT];
    for (int32_t i = 0; i < SURFACE_STAGE_BACK_COUNT; ++i) nSlots[i] = SURFACE_STAGE_BACK_FIRST + i;
    return DDLoadSurfaces(GameSurfaces, nSlots, SURFACE_STAGE_BACK_COUNT);
}

void PlayScene::DrawDarkness(DDSURFACEDATA* lpSurface)
{
    if (Hero* pHero = PlayerHero()) pHero->DrawSightMask(lpSurface);
}
void PlayScene::DrawHeldItem(NpcCharacter& chara, DDSURFACEDATA* lpSurface) { chara.DrawHeldItem(lpSurface); }

// A block acts on a character as the map's contact does: not while its appearance
// conditions do not hold (a block of the map), not when it is a passing block or its
// exception group is the character's.
bool PlayScene::BlockActsOn(const cEdBlock& block, const Character& chara)
{
    return GroundContactMode(&block, chara.m_nGroup) != CONTACT_NONE;
}

Hero* PlayScene::NewHero()
{
    return new Hero();
}

NpcCharacter* PlayScene::NewCharacter()
{
    return new NpcCharacter();
}

void PlayScene::PlaySystemSound(int32_t nSound)
{
    RequestSound(nSound);
}

bool PlayScene::PauseKeyHeld()
{
    return IsKeyDown(VK_SPACE);
}
