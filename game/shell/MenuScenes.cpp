/*
 * Ends the world map menu's fade-out by switching the scene manager to the requested scene.
 */
#include "game/shell/MenuScenes.h"

#include "game/shell/SceneManager.h"

void WorldMapMenuScene::FinishFadeOut()
{
    m_nState = -1;
    g_SceneManager.m_nPrevScene = m_nType;
    g_SceneManager.m_nScene = g_SceneManager.m_nNextScene;
}
