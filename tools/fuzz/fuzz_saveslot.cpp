// Fuzz driver of the progress file (story slots user_data\story\StoryNN.dat): a
// new progress and one with stage bests, challenges, a stocked definition with
// flows and a double-byte name, each also as read under older versions.
// Accepted progresses must meet what Validate promises and read back the same; a
// refused one must leave the progress it was read into unchanged.
#include "datamodel/SystemData.h"
#include "datamodel/WorldMapData.h"
#include "game/shell/PlayerFiles.h"
#include "game/shell/SaveData.h"
#include "tools/fuzz/FuzzHarness.h"
#include "tools/fuzz/FuzzProject.h"

const char* const g_szFuzzKind = "saveslot";

namespace {

void ResetPlayerProject()
{
    ksfuzz::ResetProject();
    ProjectSystemData.SetDefaults();
    ProjectWorldMap.SetDefaults();
}

ksfuzz::Bytes Stored(SaveData& save)
{
    ksfuzz::Bytes bytes;
    save.SaveToBuffer(bytes);
    return bytes;
}

void CheckInvariants(const SaveData& s)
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

}  // namespace

void FuzzSeeds(std::vector<std::vector<uint8_t>>& seeds)
{
    ResetPlayerProject();
    SaveData save;
    ksfuzz::AddSeedWithVersions(seeds, Stored(save), {165, 181, 190, 500});
    save.UpdateEntryValue("data\\stg4\\森.", 1200);
    save.m_sPlayerName = "表あb";
    save.m_nLastSlot = 4;
    save.m_bStockValid = 1;
    save.m_vStockHeld.assign(STOCK_FLAG_COUNT, 1);
    save.m_vStock[0].m_Def = ksfuzz::RichChara(0);
    save.m_vStock.push_back(save.m_vStock[0]);
    save.m_vCommonVars[7] = -5;
    ksfuzz::AddSeedWithVersions(seeds, Stored(save), {168, 189, 193});
}

bool FuzzLoad(const char* szPath)
{
    ResetPlayerProject();
    SaveData save;
    save.m_nTotalScore = 77;
    const ksfuzz::Bytes before = Stored(save);
    if (!LoadPlayerFile(save, szPath, false)) {
        if (Stored(save) != before) FuzzFault("a refused file changed the progress");
        return false;
    }
    CheckInvariants(save);
    const ksfuzz::Bytes once = Stored(save);
    SaveData again;
    if (!again.LoadFromBuffer(once) || Stored(again) != once) FuzzFault("an accepted progress does not read back");
    return true;
}
