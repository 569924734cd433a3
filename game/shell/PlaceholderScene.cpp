/*
 * Gives a scene with no states of its own a fade-in, a wait and a fade-out over an empty screen.
 * Wait moves every scene except the title on to the title, and FinishFadeOut makes the switch only
 * once the fade-out is complete. The helper functions also serve other scenes, and without the
 * drawing layer they finish at once.
 */
#include "game/shell/PlaceholderScene.h"

#include "game/shell/GameGlobals.h"
#include "game/shell/SceneManager.h"
#include "library/draw/DrawBlit.h"
#include "library/draw/DrawDevice.h"
#include "library/draw/DrawFade.h"
#include "library/draw/DrawPalette.h"

namespace {
// The indexes are the states: 0 fades in, 1 waits and 2 fades out. Wait jumps to the last index.
const Scene::StateFunction PlaceholderStates[] = {
    &Scene::CallFadeIn,
    static_cast<Scene::StateFunction>(&PlaceholderScene::Wait),
    &Scene::CallFadeOut,
};
const int32_t PLACEHOLDER_STATE_COUNT = 3;
}  // namespace

void ClearSceneScreen()
{
    if (Initialised) DDFillSurface(&BackBuffer, 16);
}

bool StepFadeIn()
{
    if (!Initialised) return true;
    // Fades the whole palette (entries 0 to 255) one step toward SavedPalette and writes the
    // result into CurrentPalette.
    return DDFadeIn(SavedPalette, 0, 255, 0, 0, 0, g_SceneManager.m_nFadeStep, CurrentPalette, 0);
}

bool StepFadeOut()
{
    if (!Initialised) return true;
    return DDFadeOut(SavedPalette, 0, 255, 0, 0, 0, g_SceneManager.m_nFadeStep, CurrentPalette, 0);
}

PlaceholderScene::PlaceholderScene(int32_t nType) : m_nType(nType)
{
    SetStates(PlaceholderStates, PLACEHOLDER_STATE_COUNT);
}

void PlaceholderScene::Frame()
{
    RunStates();
}

void PlaceholderScene::FadeIn()
{
    ClearSceneScreen();
    if (StepFadeIn()) m_nState = 1;
}

void PlaceholderScene::Wait()
{
    ClearSceneScreen();
    if (m_nType == SCENE_TITLE) return;
    g_SceneManager.m_nNextScene = SCENE_TITLE;
    // With three states this is 2, the fade-out. m_nNextScene is already set, so FinishFadeOut can
    // read it.
    m_nState = PLACEHOLDER_STATE_COUNT - 1;
}

void PlaceholderScene::FadeOut()
{
    ClearSceneScreen();
    if (!StepFadeOut()) return;
    // Cleared once more after the last step, before the switch.
    ClearSceneScreen();
    FinishFadeOut();
}

void PlaceholderScene::FinishFadeOut()
{
    // The next scene starts with fresh cursor levels and can see where it was entered from.
    GameMenuCursor.ResetLevels();
    g_SceneManager.m_nPrevScene = m_nType;
    g_SceneManager.m_nScene = g_SceneManager.m_nNextScene;
}
