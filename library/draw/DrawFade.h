#pragma once
// The screen fades every scene runs when it starts and ends: one step per frame
// until the call returns true. In 8-bit DirectDraw they rewrite palette entries; in
// the other DirectDraw depths they rebuild the back buffer from a snapshot; under
// Direct3D they draw a black quad of growing opacity.
#include <windows.h>

#include <cstdint>

// palette, first, last, the colour and source matter only under DirectDraw; step is
// in degrees per call; bFinish jumps to the end state.
bool DDFadeOut(PALETTEENTRY* palette, int32_t nFirst, int32_t nLast, int32_t nRed, int32_t nGreen, int32_t nBlue,
               double dStep, const PALETTEENTRY* source, uint8_t bFinish);
bool DDFadeIn(PALETTEENTRY* palette, int32_t nFirst, int32_t nLast, int32_t nRed, int32_t nGreen, int32_t nBlue,
              double dStep, const PALETTEENTRY* source, uint8_t bFinish);

// The angle arithmetic of the fades (degrees; sin(angle) = the share of the
// picture). A fade-out runs from 90 down to 0, a fade-in from 0 up to 90; the step
// after the end state was drawn resets the angle for the next fade and returns true.
bool FadeOutStep(double& dAngle, double dStep);
bool FadeInStep(double& dAngle, double dStep);
// Opacity share of the picture: Direct3D in 255ths, DirectDraw in 256ths.
int32_t FadeAlpha255(double dAngle);
int32_t FadeWeight256(double dAngle);
