// Fuzz driver of the challenge file (user_data\challenge\Challenge.dat) as the
// Game loads it: through SaveData::LoadChallenge, which also applies the lives
// rule and sets a refused file aside as Challenge.dat.broken. The seeds are
// progresses with challenge results. An accepted file must meet the progress's
// invariants; a refused one must leave the running progress unchanged and be set
// aside.
#include <windows.h>

#include "datamodel/PathTable.h"
#include "datamodel/SystemData.h"
#include "datamodel/WorldMapData.h"
#include "game/shell/SaveData.h"
#include "tools/fuzz/FuzzHarness.h"
#include "tools/fuzz/FuzzProject.h"

const char* const g_szFuzzKind = "challenge";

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

}  // namespace

void FuzzSeeds(std::vector<std::vector<uint8_t>>& seeds)
{
    ResetPlayerProject();
    SaveData save;
    save.Validate();
    save.m_nChallengeOpen = 7;
    for (int32_t i = 0; i < 7; ++i) {
        save.m_vChallenge[i].m_bCleared = 1;
        save.m_vChallenge[i].m_nBestScore = 1000 * i;
    }
    save.m_nLivesLeft = UNLIMITED_LIVES;
    ksfuzz::AddSeedWithVersions(seeds, Stored(save), {170, 500});
}

bool FuzzLoad(const char* szPath)
{
    ResetPlayerProject();
    CreateDirectoryA("user_data", nullptr);
    CreateDirectoryA("user_data\\challenge", nullptr);
    const char* szTarget = PathTable[PATH_CHALLENGE_DATA];
    const std::string strBroken = std::string(szTarget) + ".broken";
    DeleteFileA(strBroken.c_str());
    if (!CopyFileA(szPath, szTarget, FALSE)) FuzzFault("cannot copy the input");
    SaveData save;
    save.m_nTotalScore = 77;
    const ksfuzz::Bytes before = Stored(save);
    if (!save.LoadChallenge()) {
        if (Stored(save) != before) FuzzFault("a refused file changed the progress");
        if (GetFileAttributesA(strBroken.c_str()) == INVALID_FILE_ATTRIBUTES) FuzzFault("not set aside");
        return false;
    }
    if (save.m_vChallenge.Count() != ProjectSystemData.m_nChallengeWorlds || save.m_nChallengeOpen < 1 ||
        save.m_nChallengeOpen > ProjectSystemData.m_nChallengeWorlds || save.m_vWorldCleared.Count() != 1000)
        FuzzFault("an accepted file out of its invariants");
    // Challenge lives are unlimited by default: the lives rule made them so.
    if (save.m_nLivesLeft != UNLIMITED_LIVES) FuzzFault("the lives rule was not applied");
    return true;
}
