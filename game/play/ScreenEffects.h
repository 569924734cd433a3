#pragma once
// The screen effects: thirteen routines that transform the whole drawn play frame
// (move, shake, split, wave, blink, rotate, circle, zoom, lens, mosaic), indexed by
// the kind of the ScrEffect record. Each runs once per drawn frame from the
// play scene's dispatch, after every object and before the status display.
#include <cstdint>

class PlayScene;

const int32_t SCREEN_EFFECT_ROUTINE_COUNT = 14;
// The 640 x 480 work surface the routines copy the frame into.
const int32_t SURFACE_SCREEN_EFFECT_COPY = 67;

// A routine: the scene and whether the world stands still; 1 when the effect is over.
typedef int32_t (*ScreenEffectRoutine)(PlayScene& scene, int32_t bFrozen);
extern const ScreenEffectRoutine ScreenEffectTable[SCREEN_EFFECT_ROUTINE_COUNT];
