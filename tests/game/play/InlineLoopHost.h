#pragma once
// A nested-loop host for headless tests: the loop body runs inline on the calling
// thread, so a pausing command is a synchronous call. Every frame service is
// injected: a clock that advances by a step per call, a script of input words per
// frame, the application's activity and the save keys per frame, messages to
// deliver, and counters of the draws and presentations.
//
// Install it for a test with InlineLoopHost::Scope (restores the previous host).
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "game/play/NestedLoops.h"
#include "game/play/PlayScene.h"
#include "game/base/InputState.h"

class InlineLoopHost : public NestedLoopHost {
public:
    // Installs the host for the lifetime of the scope.
    class Scope {
    public:
        explicit Scope(InlineLoopHost& host) : m_pOld(SetNestedLoopHost(&host)) {}
        ~Scope() { SetNestedLoopHost(m_pOld); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        NestedLoopHost* m_pOld;
    };

    int32_t RunLoop(int32_t nLoop, PlayScene& scene, int32_t bPostStart) override
    {
        ++m_nRuns;
        m_nLastLoop = nLoop;
        m_bLastPostStart = bPostStart;
        m_bQuitPosted = false;
        if (m_pfnBeforeRun) m_pfnBeforeRun(scene);
        return static_cast<int32_t>(nLoop == NESTED_LOOP_RANKING ? RankingThreadBody(&scene)
                                                                  : PauseThreadBody(&scene));
    }

    int32_t TakeMessage() override
    {
        ++m_nPasses;
        if (m_nPasses > m_nPassLimit) return LOOP_MESSAGE_QUIT;  // a loop that never ends fails its test
        if (m_bQuitPosted) {
            m_bQuitPosted = false;
            return LOOP_MESSAGE_QUIT;
        }
        if (m_Messages.empty()) return LOOP_MESSAGE_NONE;
        const int32_t nMessage = m_Messages.front();
        m_Messages.pop_front();
        return nMessage;
    }
    bool IsActive() override
    {
        const size_t n = static_cast<size_t>(m_nPollFrame);
        return n >= m_vInactive.size() || !m_vInactive[n];
    }
    void WaitInactive() override
    {
        ++m_nInactiveWaits;
        // An inactive pass is one poll slot of the script: the application becomes
        // active again when the script says so.
        ++m_nPollFrame;
        m_nClock += m_nClockStep;
    }
    uint32_t Clock() override
    {
        m_nClock += m_nClockStep;
        return m_nClock;
    }
    void PostQuitToSelf() override
    {
        ++m_nQuitPosts;
        m_bQuitPosted = true;
    }
    void WaitFrame() override { ++m_nWaits; }
    int32_t RestoreSurfaces() override { return m_bRestoreFails ? 0 : 1; }
    void RequestClose() override { ++m_nCloseRequests; }
    void PollInput(CheckedVector<InputState>& inputs) override
    {
        const size_t n = static_cast<size_t>(m_nPollFrame++);
        InputState& input = inputs[0];
        input.m_nButtonWord = n < m_vButtons.size() ? m_vButtons[n] : m_nButtonsAfter;
        input.m_nDirectionWord = 0;
        m_nLastSaveKeysFrame = static_cast<int32_t>(n);
    }
    bool SaveKeys(PlayScene&) override
    {
        const size_t n = static_cast<size_t>(m_nLastSaveKeysFrame);
        return n < m_vSaveKeys.size() && m_vSaveKeys[n];
    }
    void DrawFrozen(PlayScene& scene) override
    {
        ++m_nDraws;
        if (m_bDrawScene) scene.DrawFrame(0, 1, 0, 1);
    }
    void DrawRanking(PlayScene&, int32_t nKind, int32_t nHighlight) override
    {
        m_vRankingDraws.push_back(nKind);
        m_nLastHighlight = nHighlight;
    }
    void Present() override { ++m_nPresents; }

    // The script, by poll slot (a frame's input poll or an inactive pass).
    std::vector<uint16_t> m_vButtons;  // button word of each frame
    uint16_t m_nButtonsAfter = 0;      // after the script
    std::vector<int32_t> m_vInactive;  // non-zero: inactive in that slot
    std::vector<int32_t> m_vSaveKeys;  // non-zero: the save keys acted in that frame
    std::deque<int32_t> m_Messages;    // LOOP_MESSAGE_* to deliver, one per pass
    uint32_t m_nClock = 1000, m_nClockStep = 16;
    int32_t m_bRestoreFails = 0;
    int32_t m_bDrawScene = 0;         // also draw the real frozen frame
    int32_t m_nPassLimit = 100000;
    std::function<void(PlayScene&)> m_pfnBeforeRun;

    // What happened.
    int32_t m_nRuns = 0, m_nLastLoop = -1, m_bLastPostStart = -1;
    int32_t m_nPasses = 0, m_nPollFrame = 0, m_nWaits = 0, m_nDraws = 0, m_nPresents = 0;
    int32_t m_nInactiveWaits = 0, m_nQuitPosts = 0, m_nCloseRequests = 0;
    std::vector<int32_t> m_vRankingDraws;
    int32_t m_nLastHighlight = -1;

private:
    bool m_bQuitPosted = false;
    int32_t m_nLastSaveKeysFrame = 0;
};
