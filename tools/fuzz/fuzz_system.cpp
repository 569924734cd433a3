// Fuzz driver of the game-system settings file (menus, status window, rankings,
// terms, sounds, System.ini keys): the default settings as their own writer stores
// them, also as read under older versions. Accepted settings must save and read
// back.
#include "datamodel/SystemData.h"
#include "tools/fuzz/FuzzHarness.h"
#include "tools/fuzz/FuzzProject.h"

const char* const g_szFuzzKind = "system";

void FuzzSeeds(std::vector<std::vector<uint8_t>>& seeds)
{
    ksfuzz::ResetProject();
    SystemData system;
    ksfuzz::AddSeedWithVersions(seeds, ksfuzz::Saved(system), {150, 168, 185, 190, 201});
    system.m_strGameTitle = "ケストロヴァ";
    system.m_cgTerms[0] = "用語";
    ksfuzz::AddSeedWithVersions(seeds, ksfuzz::Saved(system), {184, 202});
}

bool FuzzLoad(const char* szPath)
{
    ksfuzz::ResetProject();
    SystemData system;
    bool bOk = system.LoadFromBuffer(ksfuzz::ReadInput(szPath)) == 1;
    if (bOk) ksfuzz::CheckReadsBack(system);
    return bOk;
}
