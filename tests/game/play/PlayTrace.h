#pragma once
// Runs a headless play scene frame by frame on scripted input and collects its
// per-frame trace lines (PlayScene::TraceFrame), so that two runs can be compared
// line by line.
//
// The scene runs its state functions as the scene manager does (intro, play,
// menus; a replay that starts over goes through its intro again); only the
// frames of play are traced. Player 1's input is set from the script before each
// frame, as the scene manager's poll would set it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/play/PlayScene.h"
#include "game/base/StageLoading.h"
#include "game/base/GameGlobals.h"
#include "game/base/InputState.h"
#include "game/base/ReplayRecord.h"
#include "game/base/SaveData.h"

// Player 1's two words for one frame.
struct ScriptedInput {
    uint16_t m_nDirection = 0;
    uint16_t m_nButtons = 0;
};

// The input of frame nFrame (0 the first frame run).
typedef std::function<ScriptedInput(int32_t nFrame)> InputScript;

// Sets player 1's input from a frame of the script.
inline void ApplyScriptedInput(const ScriptedInput& in)
{
    InputState& input = PlayerInputs[0];
    input.m_nDirectionWord = in.m_nDirection;
    input.m_nButtonWord = in.m_nButtons;
    input.m_nDirection = KeysToDirection(in.m_nDirection);
}

// As after the program's start, before a replay file is loaded: no stage, template,
// progress or replay buffer of an earlier play is left.
inline void ForgetEarlierPlay()
{
    CurrentStage.SetDefaults();
    StageTemplate.SetDefaults();
    g_SaveData.Reset();
    g_SaveAtStart.Reset();
    g_SaveAtPrevStart.Reset();
    ReplayBuffers[0].Clear();
    ReplayBuffers[1].Clear();
}

// Runs nFrames frames of the scene, each after the script's input, and returns the
// trace lines written meanwhile (one per frame of play). The scene's own trace
// target is restored afterwards.
inline std::vector<std::string> RunTracedFrames(PlayScene& scene, int32_t nFrames, const InputScript& script)
{
    std::vector<std::string> lines;
    std::vector<std::string>* pOld = scene.m_pTraceLines;
    scene.m_pTraceLines = &lines;
    for (int32_t i = 0; i < nFrames; ++i) {
        ApplyScriptedInput(script ? script(i) : ScriptedInput());
        scene.Frame();
    }
    scene.m_pTraceLines = pOld;
    return lines;
}

// A script of seeded random input that holds each choice for a few frames: walks
// both ways, jumps, and now and then presses the other buttons (bits of nButtonMask).
inline InputScript RandomInputScript(uint32_t nSeed, uint16_t nButtonMask = 0x3)
{
    struct State {
        uint32_t m_nRandom;
        int32_t m_nHold = 0;
        ScriptedInput m_Input;
    };
    auto pState = std::make_shared<State>();
    pState->m_nRandom = nSeed;
    return [pState, nButtonMask](int32_t) {
        State& s = *pState;
        if (s.m_nHold-- <= 0) {
            auto next = [&s] {
                s.m_nRandom = s.m_nRandom * 1103515245u + 12345u;
                return (s.m_nRandom >> 16) & 0x7FFF;
            };
            static const uint16_t kDirections[] = {0, DIR_LEFT, DIR_RIGHT, DIR_RIGHT, DIR_UP, DIR_DOWN,
                                                   DIR_RIGHT | DIR_UP};
            s.m_Input.m_nDirection = kDirections[next() % (sizeof kDirections / sizeof kDirections[0])];
            s.m_Input.m_nButtons = static_cast<uint16_t>(next() & nButtonMask);
            s.m_nHold = static_cast<int32_t>(next() % 20);
        }
        return s.m_Input;
    };
}

// A script that holds one input for every frame.
inline InputScript HoldInputScript(uint16_t nDirection, uint16_t nButtons = 0)
{
    return [nDirection, nButtons](int32_t) {
        ScriptedInput in;
        in.m_nDirection = nDirection;
        in.m_nButtons = nButtons;
        return in;
    };
}
