#pragma once
// PlayScene: scene 4 and the Game's one object of stage state. Until stage play is
// written it is a placeholder scene that fades back to the title; it already keeps
// what the shell hands it: the abort flag of a close during a pause loop, the
// frames per second, and the stage's frame rate.
#include <cstdint>

#include "game/shell/PlaceholderScene.h"

class PlayScene : public PlaceholderScene {
public:
    // Names the stage it plays in the report log.
    PlayScene();

    // The frame rate of the stage being played.
    int32_t StageFrameRate() const { return m_nStageFrameRate; }

    int32_t m_bAbort = 0;           // the window was closed while a pause loop ran
    int32_t m_nFps = 0;             // frames per second, stored by the scene manager
    int32_t m_nStageFrameRate = 60;

protected:
    // The next entry into the play scene starts afresh at the normal frame rate.
    void FinishFadeOut() override;
};
