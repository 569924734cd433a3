// The darkness overlay of a hero with a limited sight: a dark surface the size of
// two screens plus the sight, with a hole of the sight's size at its centre (a
// square, or a circle for the light modes 1 and 2).
#include "game/play/SightMask.h"

#include "game/play/PlayObjects.h"
#include "library/core/AppState.h"
#include "library/core/Log.h"
#include "library/draw/BlitEffect.h"
#include "library/draw/DrawBlit.h"
#include "library/draw/DrawDevice.h"

DDSURFACEDATA SightDarkSurface;
DDSURFACEDATA SightLightSurface;

namespace {
const uint32_t DARK_COLOUR = 16;
const uint32_t HOLE_COLOUR = 0;
}  // namespace

void BuildSightMask(DDSURFACEDATA* lpDark, DDSURFACEDATA* lpLight)
{
    DDReleaseSurface(lpDark);
    DDReleaseSurface(lpLight);
    const Hero* pHero = PlayerHero();
    const int32_t r = pHero ? pHero->m_nSightDots : 0;
    const int32_t nWidth = 1280 + 2 * r, nHeight = 960 + 2 * r;
    if (!DDCreateSurface(lpDark, nWidth, nHeight, 1, 0, 0, 0, 0)) {
        ReportLog("視界用サーフェスの作成に失敗！");
        RequestFatalClose();
        return;
    }
    DDFillSurface(lpDark, DARK_COLOUR);
    if (r <= 0) return;
    const int32_t nShape = pHero->m_Def.m_cSightShape;
    if (nShape != 1 && nShape != 2) {
        DDFillRect(lpDark, nWidth / 2 - r, nHeight / 2 - r, 2 * r, 2 * r, HOLE_COLOUR);
        return;
    }
    if (!DDCreateSurface(lpLight, 2 * r, 2 * r, 1, 0, 0, 0, 0)) return;
    DDFillSurface(lpLight, HOLE_COLOUR);
    DDBltCircle(lpDark, nWidth / 2, nHeight / 2, r, r, r, lpLight, r, r, 0);
}
