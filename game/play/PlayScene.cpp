#include "game/play/PlayScene.h"

#include "game/play/StageLoading.h"
#include "game/shell/SceneManager.h"
#include "library/core/Log.h"

PlayScene::PlayScene() : PlaceholderScene(SCENE_PLAY)
{
    ReportLog("Play scene: %s", CurrentStagePath.SafeCStr());
}

void PlayScene::FinishFadeOut()
{
    g_SceneManager.m_nFrameRate = 60;
    PlaceholderScene::FinishFadeOut();
    m_nState = -1;
}
