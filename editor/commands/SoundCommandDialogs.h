#pragma once
// The dialogs of the sound, BGM and code run commands (character kinds 34 to 36, item
// kinds 19 to 21), on the generic command dialog with their rows of
// SoundCommandDefs.cpp. The BGM dialog has a class of its own: its test play must
// not outlive it.
#include <windows.h>

#include <cstdint>

#include "editor/commands/CommandDialog.h"
#include "library/core/CheckedContainers.h"
#include "library/core/StringEx.h"

using SoundPlayCommandDialog = CommandDialog;
using CodeRunCommandDialog = CommandDialog;

// The BGM dialog: "再生" plays the chosen music on the Editor's music player until the
// dialog ends, however it ends (OK, "ｷｬﾝｾﾙ", Escape, the close box, or an object that
// goes without its window having ended).
class BgmPlayCommandDialog : public CommandDialog {
public:
    using CommandDialog::CommandDialog;
    ~BgmPlayCommandDialog() override;

    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
};

// Plays Bgm entry nEntry on the Editor's music player (track 0, channel 0, looping,
// from its start): nothing for "BGMの停止" (below 1) or an entry past the database;
// "読み込み失敗！" when it cannot be played. True when it plays.
bool TestPlayBgmEntry(int32_t nEntry);
// Stops the test play.
void StopBgmTestPlay();

// The lists of the sound and BGM combos: the Sound database from entry 1 (list
// position + 1 = entry), and "BGMの停止" followed by the Bgm database from entry 1
// (list position = entry), three digits.
void BuildSoundNamesFromFirst(CheckedVector<StringEx>* lpOut);
void BuildBgmNamesWithStop(CheckedVector<StringEx>* lpOut);
