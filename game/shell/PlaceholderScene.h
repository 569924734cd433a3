#pragma once
// PlaceholderScene: the frame of a scene whose own states are not there: it fades
// in over an empty screen and, except the title, fades out again to the title.
// The title stays.
#include <cstdint>

#include "game/shell/Scene.h"

class PlaceholderScene : public Scene {
public:
    explicit PlaceholderScene(int32_t nType);

    void Frame() override;
    void FadeIn() override;
    void FadeOut() override;

    // State 1: the title waits; every other scene asks for the title.
    void Wait();

    int32_t m_nType;

protected:
    // The end of a fade-out, when the screen is dark: the switch to the next scene.
    virtual void FinishFadeOut();
};

// The empty screen of a scene: the back buffer filled with the clear colour 16
// (nothing while the drawing layer is not up).
void ClearSceneScreen();
// One step of the screen fades at the scene manager's speed; true when complete.
// Without the drawing layer a fade is complete at once.
bool StepFadeIn();
bool StepFadeOut();
