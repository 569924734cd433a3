#pragma once
// An animation run: a command animation that a flow started on its character, with
// its own copy of the animation's frame table (element of m_lsAnimeRuns).
#include <cstdint>

#include "library/core/AnimePattern.h"

struct AnimeRun {
    AnimePattern m_Anime;   // the pattern with its own frame table
    int32_t m_bExtend = 0;  // holds its run-command frame over the command
    int32_t m_nHold = 0;    // steps still to hold, counting down
    int32_t m_nLength = 0;
    int32_t m_nKey = 0;     // serial of the flow that started it
    int32_t m_bPaused = 0;
};
