#pragma once
// Shared by the fuzz drivers of the progress files (story slots and the challenge
// file): the project they are read against, a progress's stored bytes, and what an
// accepted progress must meet.
#include "datamodel/SystemData.h"
#include "datamodel/WorldMapData.h"
#include "game/base/SaveData.h"
#include "tools/fuzz/FuzzHarness.h"
#include "tools/fuzz/FuzzProject.h"

namespace ksfuzz {

inline void ResetPlayerProject()
{
    ResetProject();
    ProjectSystemData.SetDefaults();
    ProjectWorldMap.SetDefaults();
}

inline Bytes StoredProgress(SaveData& save)
{
    Bytes bytes;
    save.SaveToBuffer(bytes);
    return bytes;
}

inline void CheckProgressInvariants(const SaveData& s)
{
    if (s.m_vWorldCleared.Count() != WORLD_FLAG_COUNT || s.m_vWorldCleared[0] != 1) FuzzFault("world flags");
    if (s.m_vCommonVars.Count() != COMMON_VAR_COUNT) FuzzFault("common variables");
    if (s.m_vStockHeld.Count() != STOCK_FLAG_COUNT || s.m_vStock.empty()) FuzzFault("stock");
    if (s.m_vChallenge.Count() != ProjectSystemData.m_nChallengeWorlds) FuzzFault("challenges");
    if (s.m_nChallengeOpen < 1 || s.m_nChallengeOpen > ProjectSystemData.m_nChallengeWorlds) FuzzFault("open");
    if (s.m_nRankingKind < 0 || s.m_nRankingKind > 4) FuzzFault("ranking kind");
    if (s.m_nLastSlot < -1 || s.m_nLastSlot > 98) FuzzFault("last slot");
    for (int32_t n : {s.m_nLives, s.m_nLivesLeft})
        if (n != UNLIMITED_LIVES && (n < 0 || n > 99)) FuzzFault("lives");
    if (s.m_nMapX < 0 || s.m_nMapX >= ProjectWorldMap.m_nWidth || s.m_nMapY < 0 ||
        s.m_nMapY >= ProjectWorldMap.m_nHeight)
        FuzzFault("map cell");
}

}  // namespace ksfuzz
