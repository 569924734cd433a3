// Fuzz driver of the progress file (story slots user_data\story\StoryNN.dat): a
// new progress and one with stage bests, challenges, a stocked definition with
// flows and a double-byte name, each also as read under older versions.
// Accepted progresses must meet what Validate promises and read back the same; a
// refused one must leave the progress it was read into unchanged.
#include "game/base/PlayerFiles.h"
#include "tools/fuzz/FuzzProgress.h"

const char* const g_szFuzzKind = "saveslot";

using ksfuzz::CheckProgressInvariants;
using ksfuzz::ResetPlayerProject;

void FuzzSeeds(std::vector<std::vector<uint8_t>>& seeds)
{
    ResetPlayerProject();
    SaveData save;
    ksfuzz::AddSeedWithVersions(seeds, ksfuzz::StoredProgress(save), {165, 181, 190, 500});
    save.UpdateEntryValue("data\\stg4\\森.", 1200);
    save.m_sPlayerName = "表あb";
    save.m_nLastSlot = 4;
    save.m_bStockValid = 1;
    save.m_vStockHeld.assign(STOCK_FLAG_COUNT, 1);
    save.m_vStock[0].m_Def = ksfuzz::RichChara(0);
    save.m_vStock.push_back(save.m_vStock[0]);
    save.m_vCommonVars[7] = -5;
    ksfuzz::AddSeedWithVersions(seeds, ksfuzz::StoredProgress(save), {168, 189, 193});
}

bool FuzzLoad(const char* szPath)
{
    ResetPlayerProject();
    SaveData save;
    save.m_nTotalScore = 77;
    const ksfuzz::Bytes before = ksfuzz::StoredProgress(save);
    if (!LoadPlayerFile(save, szPath, false)) {
        if (ksfuzz::StoredProgress(save) != before) FuzzFault("a refused file changed the progress");
        return false;
    }
    CheckProgressInvariants(save);
    const ksfuzz::Bytes once = ksfuzz::StoredProgress(save);
    SaveData again;
    if (!again.LoadFromBuffer(once) || ksfuzz::StoredProgress(again) != once) FuzzFault("an accepted progress does not read back");
    return true;
}
