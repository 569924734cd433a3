// The play scene's side of effects, pictures and the screen effect: the draws of
// the effect and picture lists, the pictures' surfaces kept beside them, and the
// dispatch of the running screen effect at the end of the frame.
#include <iterator>

#include "game/play/EffectObject.h"
#include "game/play/PlayScene.h"
#include "game/play/ScreenEffects.h"
#include "game/base/GameGlobals.h"
#include "library/core/Log.h"
#include "library/draw/DrawDevice.h"

int32_t PlayScene::DrawEffect(GameObject& effect, int32_t bFrozen)
{
    EffectObject* pEffect = dynamic_cast<EffectObject*>(&effect);
    return pEffect ? pEffect->Draw(&BackBuffer, bFrozen) : 1;
}

int32_t PlayScene::PictureLayer(GameObject& picture)
{
    const PictureObject* pPicture = dynamic_cast<const PictureObject*>(&picture);
    return pPicture && pPicture->m_bFront ? 1 : 0;
}

// The picture surfaces are kept in the order of m_PictureList: the picture at
// position k draws from surface k, and a picture whose time is over takes its
// surface and definition with it.
int32_t PlayScene::DrawPicture(GameObject& picture, int32_t bFrozen)
{
    PictureObject* pPicture = dynamic_cast<PictureObject*>(&picture);
    if (!pPicture) return 1;
    auto itSurface = PictureSurfaces.begin();
    auto itDef = PictureSurfaceDefs.begin();
    for (auto it = m_PictureList.begin(); it != m_PictureList.end() && it->get() != &picture; ++it) {
        if (itSurface != PictureSurfaces.end()) ++itSurface;
        if (itDef != PictureSurfaceDefs.end()) ++itDef;
    }
    DDSURFACEDATA* lpSurface = itSurface != PictureSurfaces.end() ? &*itSurface : nullptr;
    if (!pPicture->Draw(&BackBuffer, lpSurface, bFrozen)) return 0;
    if (lpSurface) {
        DDReleaseSurface(lpSurface);
        PictureSurfaces.erase(itSurface);
    }
    if (itDef != PictureSurfaceDefs.end()) PictureSurfaceDefs.erase(itDef);
    return 1;
}

void PlayScene::ClearPictures()
{
    DDReleaseSurfaceList(PictureSurfaces);
    PictureSurfaces.clear();
    PictureSurfaceDefs.clear();
    m_PictureList.clear();
}

void PlayScene::EndScreenEffect()
{
    m_ScreenEffect.m_nId = 0;
    DDSetVirtualBackBuffer(0);
}

void PlayScene::ScreenEffectDispatch(int32_t bFrozen)
{
    if (m_ScreenEffect.m_nId == 0) return;
    const int32_t nKind = m_ScreenEffect.m_pRecord ? m_ScreenEffect.m_pRecord->m_nKind : 0;
    // A kind without a routine (0 among them) would leave the frame drawn into the
    // effect buffer for ever: it ends at once.
    if (nKind < 1 || nKind >= SCREEN_EFFECT_ROUTINE_COUNT) {
        ReportLog("画面エフェクト %d の種類 %d は実行できません", static_cast<int>(m_ScreenEffect.m_nId),
                  static_cast<int>(nKind));
        EndScreenEffect();
        return;
    }
    if (ScreenEffectTable[nKind](*this, bFrozen)) EndScreenEffect();
}
