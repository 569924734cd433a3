// Fuzz driver of the player's options file (user_data\Option.dat): the default
// options and options with a double-byte name, as their own writer stores them.
// Accepted options must be within their ranges once read and must save and read
// back.
#include "game/base/OptionRecord.h"
#include "library/core/DbcsText.h"
#include "tools/fuzz/FuzzHarness.h"
#include "tools/fuzz/FuzzProject.h"

const char* const g_szFuzzKind = "playeroptions";

void FuzzSeeds(std::vector<std::vector<uint8_t>>& seeds)
{
    ksfuzz::ResetProject();
    OptionRecord options;
    seeds.push_back(ksfuzz::Saved(options));
    options.m_nColor = 23;
    options.m_bMusic = 0;
    options.m_nVolume = 10;
    options.m_nRegisterMode = 3;
    options.m_strRegisterName = "表あb";
    seeds.push_back(ksfuzz::Saved(options));
}

bool FuzzLoad(const char* szPath)
{
    ksfuzz::ResetProject();
    OptionRecord options;
    if (options.LoadOptions(szPath) != 1) return false;
    if (options.m_nColor < 0 || options.m_nColor > OPTION_COLOR_MAX || options.m_bMusic < 0 ||
        options.m_bMusic > 1 || options.m_nVolume < 0 || options.m_nVolume > OPTION_VOLUME_MAX ||
        options.m_nRegisterMode < 0 || options.m_nRegisterMode >= OPTION_REGISTER_MODE_COUNT)
        FuzzFault("a value out of range after the read");
    if (CountChars(options.m_strRegisterName.c_str()) > OPTION_NAME_CHARS)
        FuzzFault("a registration name longer than its field");
    ksfuzz::CheckReadsBack(options);
    return true;
}
