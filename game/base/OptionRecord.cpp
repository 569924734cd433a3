/*
 * Holds the player's options with their defaults, their order in the record stream and the ranges
 * enforced on them. Loading goes through LoadPlayerFile without setting aside a refused file. Both
 * load and save pass through Clamp, which also cuts the name to whole Shift-JIS characters.
 */
#include "game/base/OptionRecord.h"

#include <mbctype.h>

#include "library/core/AppState.h"
#include "library/core/DbcsText.h"
#include "game/base/PlayerFiles.h"

const char* const RegisterModeNames[OPTION_REGISTER_MODE_COUNT] = {
    "手動登録（登録名入力）", "手動登録（登録名固定）", "自動登録（登録名入力）", "自動登録（登録名固定）"};

namespace {
const int32_t DEFAULT_VOLUME = 7;
const char* const DEFAULT_NAME = "aaa";
}  // namespace

OptionRecord::OptionRecord()
{
    // The defaults stand until a load replaces them, so a missing file still leaves a usable
    // record.
    SetDefaults();
}

void OptionRecord::SetDefaults()
{
    Clear();
    m_nColor = 0;
    m_bMusic = 1;
    m_nVolume = DEFAULT_VOLUME;
    m_nRegisterMode = 0;
    m_strRegisterName = DEFAULT_NAME;
}

void OptionRecord::RegisterFields(int32_t)
{
    // The order of these calls is the order in the file; changing it misreads existing files.
    ClearFields();
    AddField4(&m_nColor, 1);
    AddField4(&m_bMusic, 1);
    AddField4(&m_nVolume, 1);
    AddField4(&m_nRegisterMode, 1);
    AddString(&m_strRegisterName, 1);
}

int32_t OptionRecord::LoadOptions(const char* szPath)
{
    if (!LoadPlayerFile(*this, szPath, false)) return 0;
    // Clamping happens only after a successful read; a failed one leaves every field as it was.
    Clamp();
    return 1;
}

int32_t OptionRecord::SaveOptions(const char* szPath)
{
    Clamp();
    return SavePlayerFile(*this, szPath);
}

void OptionRecord::Clamp()
{
    ClampInt(m_nColor, 0, OPTION_COLOR_MAX);
    ClampInt(m_bMusic, 0, 1);
    ClampInt(m_nVolume, 0, OPTION_VOLUME_MAX);
    ClampInt(m_nRegisterMode, 0, OPTION_REGISTER_MODE_COUNT - 1);
    // For example, "abcd" becomes "abc".
    m_strRegisterName = LeadingChars(m_strRegisterName, OPTION_NAME_CHARS);
}

std::string LeadingChars(const std::string& strText, int32_t nChars)
{
    const char* p = strText.c_str();
    size_t nEnd = 0;
    // Each pass takes one character, a pair advancing two bytes; the loop also stops at the
    // terminating NUL. Two double-byte characters plus "a" with a limit of 3 keep 5 bytes.
    for (int32_t n = 0; n < nChars && p[nEnd]; ++n) {
        if (IsDbcsPair(p + nEnd)) nEnd += 2;
        else if (_ismbblead(static_cast<unsigned char>(p[nEnd]))) break;  // a lone lead byte
        else nEnd += 1;
    }
    return strText.substr(0, nEnd);
}
