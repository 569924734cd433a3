#include "game/play/PlayScene.h"

void PlayScene::ShowExtraLife()
{
    m_PauseWait[0] = 4;
    m_PauseWait[1] = 0;
    m_PauseWait[2] = 0;
    m_PauseWait[3] = 30;
    m_PauseWait[4] = 0;
}

void PlayScene::ShowRanking() {}
