#pragma once
// ChallengeScene: scene 3, the list of challenge stages ("ワールド" 1, 2, ... by
// default) with a cleared sign and the best total score of each, the total score
// and the ranking of the stage under the cursor. Challenge stage files are named by
// number; the chosen one is played in the play scene. The list reopens where it
// was left (the scene manager keeps the row and the top row).
#include <cstdint>
#include <string>

#include "game/base/Scene.h"

const int32_t CHALLENGE_ROWS_MAX = 10;

// The stage file of challenge n (from 1): the challenge prefix, n in two digits,
// "-1." and the stage extension; the loader completes the version.
std::string ChallengeStageName(int32_t nEntry);

class ChallengeScene : public Scene {
public:
    ChallengeScene();
    // Releases the fixed surfaces and the screen surface.
    ~ChallengeScene() override;

    void Frame() override;
    void Init() override;
    void FadeIn() override;
    void FadeOut() override;

    // State 1: the list.
    void ChooseEntry();

    // Entries listed: all challenges when the project opens them all, else those
    // the progress has opened.
    static int32_t EntryCount();

    int32_t m_nTop = 0;
    int32_t m_nEntryCount = 0;
    int32_t m_nVisibleRows = 0;

private:
    void CountRows();
    // Challenge n becomes the stage of the progress and its rankings are loaded.
    void SelectEntry(int32_t nEntry);
    void DrawScreenSurface();
    void ShowScreen();
    void HandleRankingButtons(uint16_t nButtons);
    void StartFadeOut(int32_t nScene);

    int32_t m_nRestoresSeen = 0;
};
