#pragma once
// Scene: the base of the Game's six scenes (title, world map, world-map menu,
// challenge, play, options). A scene is a table of state functions; m_nState
// names the current one. State 0 is always CallFadeIn and the last state always
// CallFadeOut; the states between are the scene's own. m_nState is -1 until the
// scene's Init has run.
#include <cstdint>

// The scene types: the int the scene manager's scene fields hold.
enum SceneType : int32_t {
    SCENE_TITLE = 0,
    SCENE_WORLD_MAP = 1,
    SCENE_WORLD_MAP_MENU = 2,
    SCENE_CHALLENGE = 3,
    SCENE_PLAY = 4,
    SCENE_OPTION = 5,
};
const int32_t SCENE_TYPE_COUNT = 6;

class Scene {
public:
    typedef void (Scene::*StateFunction)();

    Scene() = default;
    virtual ~Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // One frame of the scene. The scenes call RunStates after their own input
    // filtering.
    virtual void Frame() {}
    virtual void Init() {}
    virtual void FadeIn() {}
    virtual void FadeOut() {}

    // State 0 and the last state of every table.
    void CallFadeIn() { FadeIn(); }
    void CallFadeOut() { FadeOut(); }

    // The scene protocol: Init once (m_nState -1; a fault in it closes the Game,
    // and the scene still goes on to state 0), then the state function of m_nState.
    // A state outside the table is reported as a bad index and runs state 0.
    void RunStates();

    int32_t m_nState = -1;
    int32_t m_nSubStep = 0;
    const StateFunction* m_pfnStates = nullptr;
    int32_t m_nStateCount = 0;

protected:
    // Points the scene at its table of state functions.
    void SetStates(const StateFunction* pfnStates, int32_t nCount)
    {
        m_pfnStates = pfnStates;
        m_nStateCount = nCount;
    }
};
