#include "editor/commands/SoundCommandDialogs.h"

#include "datamodel/DatabaseSet.h"
#include "editor/controls/EditorObjects.h"
#include "editor/controls/NumberedNames.h"
#include "library/core/MessageBox.h"

namespace {
const char* const MSG_PLAY_FAILED = "読み込み失敗！";
const char* const BGM_STOP_CAPTION = "BGMの停止";
const int32_t LIST_DIGITS = 3;
// The one track and channel of the Editor's music player.
const int32_t PREVIEW_TRACK = 0;
const int32_t PREVIEW_CHANNEL = 0;
}  // namespace

BgmPlayCommandDialog::~BgmPlayCommandDialog()
{
    StopBgmTestPlay();
}

LRESULT BgmPlayCommandDialog::MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const LRESULT nResult = CommandDialog::MsgProc(hWnd, uMsg, wParam, lParam);
    // Every end of the dialog destroys its window.
    if (uMsg == WM_DESTROY) StopBgmTestPlay();
    return nResult;
}

bool TestPlayBgmEntry(int32_t nEntry)
{
    const CheckedVector<BgmRecord>& bgms = ProjectDatabases.m_cgBgm;
    if (nEntry < 1 || nEntry >= bgms.Count()) return false;
    // The kind follows the extension; a file of no known kind is tried as both.
    EditorBgm.SetTrack(PREVIEW_TRACK, bgms[nEntry].m_strPath.c_str());
    if (EditorBgm.Play(PREVIEW_CHANNEL, PREVIEW_TRACK, 1, 0, 1)) return true;
    ErrorBoxF(MSG_PLAY_FAILED);
    return false;
}

void StopBgmTestPlay()
{
    EditorBgm.Stop();
}

void BuildSoundNamesFromFirst(CheckedVector<StringEx>* lpOut)
{
    BuildNumberedNameList(lpOut, &ProjectDatabases.m_cgSound, nullptr, 1, LIST_DIGITS, 0);
}

void BuildBgmNamesWithStop(CheckedVector<StringEx>* lpOut)
{
    BuildNumberedNameList(lpOut, &ProjectDatabases.m_cgBgm, BGM_STOP_CAPTION, 0, LIST_DIGITS, 0);
}
