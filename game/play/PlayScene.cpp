#include "game/play/PlayScene.h"

#include "game/shell/SceneManager.h"

void PlayScene::FinishFadeOut()
{
    g_SceneManager.m_nFrameRate = 60;
    PlaceholderScene::FinishFadeOut();
    m_nState = -1;
}
