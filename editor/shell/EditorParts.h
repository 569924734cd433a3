#pragma once
// The Editor's windows that the shell reaches but does not build itself: each is
// one call, answered by the window's own code once it is part of the program.
// Until then a call leaves everything as it was (the stage window stays usable).
#include <windows.h>

#include <cstdint>

class StageEditWindow;
class PaletteWindow;

// The Game's report during a test play (WM_COPYDATA).
void HandleTestPlayReport(HWND hSender, const COPYDATASTRUCT* lpData);
// The world map window and its tool windows: restored with the frame, hidden and
// the frame minimised when the program is left while it was minimised.
void RestoreWorldMapWindows();
void MinimiseWorldMapWindows();
// The large editors opened from the stage window's menu.
void OpenDatabaseWindow(StageEditWindow* lpStageWindow);
void OpenWorldMapWindow(StageEditWindow* lpStageWindow);
void OpenSystemSettingsWindow(StageEditWindow* lpStageWindow);
void OpenProjectOptionsWindow(StageEditWindow* lpStageWindow);
void OpenStageSettingsWindow(StageEditWindow* lpStageWindow);
void RunBitmapConverter(StageEditWindow* lpStageWindow);
void RunStageOptionsDialog(StageEditWindow* lpStageWindow);
void RunEditOptionsDialog(StageEditWindow* lpStageWindow);
// A new stage from the new-stage dialog; 1 when one was made.
int32_t RunNewStageDialog(StageEditWindow* lpStageWindow);
// A test play of the open stage (bWholeGame 0) or of the whole game (1).
void StartTestPlay(StageEditWindow* lpStageWindow, int32_t bWholeGame);
// The idle work of the data windows open from the palettes and of the database
// window: their pages repainted, the previews stepped. Whether the database
// window's animation preview wants the 16 ms pacing.
void IdleDataWindows();
bool DatabasePreviewRunning();
// Whether the data window of a block, character or item (nKind 0, 1, 2) can open:
// the callers change the document for it (edit target, edited record, palette kind)
// only when it can.
bool PaletteDataWindowAvailable(int32_t nKind);
// The data window of a block, character or item (nKind 0, 1, 2) on the record the
// document names as edited, owned by the palette window lpOwner (which keeps the
// last one of each kind): the window group is disabled while it is open. True when
// a window opened.
bool OpenPaletteDataWindow(PaletteWindow* lpOwner, int32_t nKind);
// The data-move dialog of a palette window's palette, run modally with the window
// group disabled. True when it ran (the palette may have changed).
bool RunDataMoveDialog(PaletteWindow* lpOwner);
