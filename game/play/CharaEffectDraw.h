#pragma once
// The character-effect draw table: one routine per character-effect kind (0
// plain, 1 "破裂" .. 16 "ぼかし"), each drawing the character's picture through one
// of the drawing layer's effect primitives with the effect's current value and
// then advancing the effect. A routine returns 1 when the effect has finished.
#include <cstdint>

struct DDSURFACEDATA;
struct DrawSource;
class Character;

const int32_t CHARA_EFFECT_KIND_COUNT = 17;
const int32_t SURFACE_EFFECT_WORK = 68, SURFACE_EFFECT_WORK2 = 67;

typedef int32_t (*CharaEffectRoutine)(Character& chara, DDSURFACEDATA* lpSurface, DrawSource& source,
                                      int32_t bFrozen, int32_t bDraw);
extern const CharaEffectRoutine CharaEffectDrawTable[CHARA_EFFECT_KIND_COUNT];

// The kind of the character-effect record of an effect id (a kind outside the
// table, or an id outside the records, is entry 0).
int32_t CharaEffectKind(int32_t nId);
// The routine of the character's running effect (record 0 when none runs).
int32_t RunCharaEffect(Character& chara, DDSURFACEDATA* lpSurface, DrawSource& source, int32_t bFrozen,
                       int32_t bDraw);
