// Fuzz driver of the challenge file (user_data\challenge\Challenge.dat) as the
// Game loads it: through SaveData::LoadChallenge, which also applies the lives
// rule and sets a refused file aside as Challenge.dat.broken. The seeds are
// progresses with challenge results. An accepted file must meet the progress's
// invariants; a refused one must leave the running progress unchanged and be set
// aside.
#include <windows.h>

#include "datamodel/PathTable.h"
#include "tools/fuzz/FuzzProgress.h"

const char* const g_szFuzzKind = "challenge";

using ksfuzz::ResetPlayerProject;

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
    ksfuzz::AddSeedWithVersions(seeds, ksfuzz::StoredProgress(save), {170, 500});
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
    const ksfuzz::Bytes before = ksfuzz::StoredProgress(save);
    if (!save.LoadChallenge()) {
        if (ksfuzz::StoredProgress(save) != before) FuzzFault("a refused file changed the progress");
        if (GetFileAttributesA(strBroken.c_str()) == INVALID_FILE_ATTRIBUTES) FuzzFault("not set aside");
        return false;
    }
    ksfuzz::CheckProgressInvariants(save);
    // Challenge lives are unlimited by default: the lives rule made them so.
    if (save.m_nLivesLeft != UNLIMITED_LIVES) FuzzFault("the lives rule was not applied");
    return true;
}
