#pragma once
// A scene for the tests of the scene manager's frames: it fades in over the empty
// screen and waits; every scene but the title then asks for the title and fades
// out to it, the title stays.
#include <cstdint>

#include "game/base/GameGlobals.h"
#include "game/base/Scene.h"
#include "game/base/SceneFades.h"
#include "game/base/SceneManager.h"

class ClearScreenScene : public Scene {
public:
    explicit ClearScreenScene(int32_t nType) : m_nType(nType) { SetStates(States(), 3); }
    void Frame() override { RunStates(); }
    void FadeIn() override
    {
        ClearSceneScreen();
        if (StepFadeIn()) m_nState = 1;
    }
    void Wait()
    {
        ClearSceneScreen();
        if (m_nType == SCENE_TITLE) return;
        g_SceneManager.m_nNextScene = SCENE_TITLE;
        m_nState = 2;
    }
    void FadeOut() override
    {
        ClearSceneScreen();
        if (!StepFadeOut()) return;
        ClearSceneScreen();
        GameMenuCursor.ResetLevels();
        g_SceneManager.m_nPrevScene = m_nType;
        g_SceneManager.m_nScene = g_SceneManager.m_nNextScene;
    }
    static Scene* Make(int32_t nType) { return new ClearScreenScene(nType); }

    int32_t m_nType;

private:
    static const StateFunction* States()
    {
        static const StateFunction s_States[] = {&Scene::CallFadeIn, static_cast<StateFunction>(&ClearScreenScene::Wait),
                                                 &Scene::CallFadeOut};
        return s_States;
    }
};
