// Fuzz driver of the Editor's configuration file (window placements, the last
// stage, new-stage and converter settings): the default configuration and one with
// paths, as its own writer stores them; each also as read under older versions
// (before 73, 129 and 130 the layout differs). Accepted configurations must save
// and read back.
#include "datamodel/EditConfig.h"
#include "tools/fuzz/FuzzHarness.h"
#include "tools/fuzz/FuzzProject.h"

const char* const g_szFuzzKind = "editconfig";

void FuzzSeeds(std::vector<std::vector<uint8_t>>& seeds)
{
    ksfuzz::ResetProject();
    EditConfig config;
    ksfuzz::AddSeedWithVersions(seeds, ksfuzz::Saved(config), {60, 129, 130});
    config.m_strLastStage = "data\\stg4\\森.stg4_501";
    config.m_strNewStageTemplate = "data\\stg4\\template.stg4_501";
    config.m_strConvOutputFolder = "出力";
    ksfuzz::AddSeedWithVersions(seeds, ksfuzz::Saved(config), {72, 129, 130});
}

bool FuzzLoad(const char* szPath)
{
    ksfuzz::ResetProject();
    EditConfig config;
    bool bOk = config.LoadFromBuffer(ksfuzz::ReadInput(szPath)) == 1;
    if (bOk) ksfuzz::CheckReadsBack(config);
    return bOk;
}
