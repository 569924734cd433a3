// Fuzz driver of the project options file: the default options and options whose
// default character, block and item carry rich flows and commands, as the
// options' own writer stores them; each also as read under older versions.
// Accepted options must save and read back.
#include "datamodel/ProjectOptionData.h"
#include "tools/fuzz/FuzzHarness.h"
#include "tools/fuzz/FuzzProject.h"

const char* const g_szFuzzKind = "options";

void FuzzSeeds(std::vector<std::vector<uint8_t>>& seeds)
{
    ksfuzz::ResetProject();
    ProjectOptionData options;
    ksfuzz::AddSeedWithVersions(seeds, ksfuzz::Saved(options), {120, 180});
    options.m_DefBlock = ksfuzz::RichBlock();
    options.m_DefChara = ksfuzz::RichChara(1);
    options.m_DefItem = ksfuzz::RichItem();
    options.m_strGameProgram = "game.exe";
    ksfuzz::AddSeedWithVersions(seeds, ksfuzz::Saved(options), {110, 160, 188});
}

bool FuzzLoad(const char* szPath)
{
    ksfuzz::ResetProject();
    ProjectOptionData options;
    bool bOk = options.LoadFromBuffer(ksfuzz::ReadInput(szPath)) == 1;
    if (bOk) ksfuzz::CheckReadsBack(options);
    return bOk;
}
