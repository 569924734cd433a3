#pragma once
// The draw of a character in the frame: its picture, its defeat drawing and the
// advance of its animation while it is not drawn.
#include <cstdint>

struct DDSURFACEDATA;
class Character;

// The normal draw of a live character (noStep: the animation holds).
void DrawLiveCharacter(Character& chara, DDSURFACEDATA* lpSurface, int32_t bNoStep);
// The defeat drawing; 1 when it has ended.
int32_t DrawDyingCharacter(Character& chara, DDSURFACEDATA* lpSurface, int32_t bHoldEnd);
// The animation and character effect of a character that is not drawn.
void AdvanceCharacter(Character& chara, int32_t bNoStep);
