/*
 * Clears the screen and fades the palette for scenes; each does nothing before the drawing layer
 * is up.
 */
#include "game/base/SceneFades.h"

#include "game/base/SceneManager.h"
#include "library/draw/DrawBlit.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawFade.h"
#include "library/draw/DrawPalette.h"

void ClearSceneScreen()
{
    if (Initialised) DDFillSurface(&BackBuffer, 16);
}

bool StepFadeIn()
{
    if (!Initialised) return true;
    // Both fades work on SavedPalette and CurrentPalette, one step of m_nFadeStep per call.
    return DDFadeIn(SavedPalette, 0, 255, 0, 0, 0, g_SceneManager.m_nFadeStep, CurrentPalette, 0);
}

bool StepFadeOut()
{
    if (!Initialised) return true;
    return DDFadeOut(SavedPalette, 0, 255, 0, 0, 0, g_SceneManager.m_nFadeStep, CurrentPalette, 0);
}
