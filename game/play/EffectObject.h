#pragma once
// EffectObject: one running animation of the Effect database ("エフェクト"),
// started by the effect command or placed where a hit happened. It lives in the
// play scene's m_EffectList, which draws it every frame and erases it when its
// frames have run out. PictureObject: one bitmap of the Picture database shown by
// the picture command, an element of m_PictureList, drawn in front of or behind
// the characters until its creator, its time or the stage set-up removes it.
#include <cstdint>

#include "game/play/GameObject.h"
#include "library/core/AnimePattern.h"

struct DDSURFACEDATA;
class PlayRandom;

// What the effect command hands to a new effect: the Effect database index, the
// top-left in stage dots, the drawn size and whether its animation also runs while
// the game waits in a nested loop.
struct EffectSpawn {
    int32_t m_nEffect = 0;
    double m_dX = 0.0;
    double m_dY = 0.0;
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    int32_t m_bRunWhileWaiting = 0;
};

class EffectObject : public GameObject {
public:
    // An effect placed by a command; scaled when its width is not the cell width.
    explicit EffectObject(const EffectSpawn& spawn);
    // A hit effect on the overlap of two boxes, jittered by two draws of the play
    // scene's generator; a size above 1 enlarges it where the effect allows.
    EffectObject(int32_t nEffect, const HitBox& a, const HitBox& b, int32_t nSize);
    // The same with the generator given (the play scene's, or a test's).
    EffectObject(int32_t nEffect, const HitBox& a, const HitBox& b, int32_t nSize, PlayRandom& random);
    ~EffectObject() override;

    // Loads entry m_nEffect of the effect animation table and starts it.
    void SetupAnimation();
    // One frame: the animation advances unless the game waits (bFrozen) and the
    // effect does not run while waiting. 1 when the effect has ended (its frames
    // ran out, or it has none): the caller erases it.
    int32_t Draw(DDSURFACEDATA* lpSurface, int32_t bFrozen);

    // m_dX, m_dY (top-left) and m_nWidth, m_nHeight (drawn size) are the base's.
    int32_t m_nEffect = 0;
    int32_t m_bScaled = 0;
    AnimePattern m_Anim;
    int32_t m_bRunWhileWaiting = 0;

private:
    void PlaceOnOverlap(const HitBox& a, const HitBox& b, int32_t nSize, PlayRandom& random);
};

// Show modes of a picture.
const int32_t PICTURE_UNTIL_KEY = 0;    // "進行キーが押されるまで表示"
const int32_t PICTURE_UNTIL_END = 1;    // "ステージ終了まで表示"
const int32_t PICTURE_FOR_TIME = 2;     // "時間で指定"

class PictureObject : public GameObject {
public:
    PictureObject(int32_t nPicture, double dX, double dY, int32_t nWidth, int32_t nHeight, int32_t bFront,
                  int32_t nScalePercent, int32_t nShowMode, int32_t nFrames, int32_t bCountWhileWaiting);

    // One frame from the picture's surface (null: nothing drawn). 1 when its time
    // is over (show mode 2 only).
    int32_t Draw(DDSURFACEDATA* lpSurface, DDSURFACEDATA* lpPicture, int32_t bFrozen);

    int32_t m_nPicture = 0;   // Picture database index
    int32_t m_bScaled = 0;    // the scale is not 100 %
    int32_t m_bFront = 0;     // "キャラより手前に表示"
    int32_t m_nShowMode = 0;
    int32_t m_nTimeLeft = 0;  // frames
    int32_t m_bCountWhileWaiting = 0;
};

// A size at a scale in percent, rounded half away from zero, within int32.
int32_t ScaledSize(int32_t nSize, int32_t nPercent);
