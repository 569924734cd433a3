#include "editor/controls/NumberedNames.h"

#include <cstdio>

#include "datamodel/DatabaseSet.h"
#include "editor/controls/EditorObjects.h"
#include "library/core/MessageBox.h"
#include "library/core/NumberFormat.h"

namespace {
const char* const MSG_PLAY_FAILED = "読み込み失敗！";

// Plays the file on the preview; "読み込み失敗！" when it cannot, a missing name
// included.
int32_t PlayPreview(HWND hNotify, const char* szFile)
{
    if (szFile && *szFile) {
        // The player may rewrite the extension in place: a buffer of its own.
        char szPath[MAX_PATH] = {};
        std::snprintf(szPath, sizeof szPath, "%s", szFile);
        if (MciPlayer::PlayFile(hNotify, &SoundPreview, 0, szPath, 0)) return 1;
    }
    ErrorBoxF(MSG_PLAY_FAILED);
    return 0;
}
}  // namespace

void FormatNumberedName(StringEx& strOut, int32_t nNumber, int32_t nDigits, const char* szName)
{
    StringEx strNumber;
    FormatZeroPadded(strNumber, nNumber, nDigits);
    FormatString(strOut, "%s %s", strNumber.SafeCStr(), szName ? szName : "");
}

int32_t PreviewSound(HWND hNotify, int32_t nSound)
{
    const CheckedVector<SoundRecord>& sounds = ProjectDatabases.m_cgSound;
    if (nSound <= 0 || nSound >= sounds.Count()) return 0;
    // An entry chosen is a sound to hear: one without a file cannot be played.
    return PlayPreview(hNotify, sounds[nSound].m_strPath.c_str());
}

int32_t PreviewSoundFile(HWND hNotify, const char* szFile)
{
    if (!szFile || !*szFile) return 0;
    return PlayPreview(hNotify, szFile);
}
