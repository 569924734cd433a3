#pragma once
// The Editor process: start-up, the idle step of the message loop, the reopening
// of the stage of the last run and the shut-down. Everything runs on the one UI
// thread; WinMain (the program's entry point) strings these together.
#include <windows.h>

#include <cstdint>
#include <string>

class StageEditWindow;

// The Editor is the active application (WM_ACTIVATEAPP; cleared by a test play
// and by the desktop test of the idle step).
extern int32_t AppActive;
// Set as the last step of a successful start-up; only then does the shut-down
// save the Editor's settings.
extern bool StartupDone;
// The frame restored itself: the next idle step gives the focus back.
extern int32_t FocusRestorePending;
// The current folder at start-up.
extern std::string StartFolder;
// The time base of the sound library: timeGetTime at start-up.
extern DWORD EditorTimeBase;
void StartTimeBase();
// "横スクロール", "縦スクロール" and an empty row; filled at start-up.
extern const char* ScrollDirectionNames[3];

// The size of the desktop's client area. The idle step tells a full-screen test
// play by it; tests put their own answer here (null restores the real desktop).
typedef SIZE (*DesktopSizeQuery)();
DesktopSizeQuery SetDesktopSizeQuery(DesktopSizeQuery pfnQuery);
SIZE DesktopClientSize();

// The folders every project has; created at start-up without checking.
extern const char* const EditorFolders[24];

// The first step of the start-up: the tables filled at run time (the scroll
// directions, the system states) and the line formatter of the command lists.
void FillStartupTables();
// False ends the program.
bool EditorStartup();
void EditorShutdown();
// Always 1 (0 would make the loop shut down).
int32_t EditorIdle();
// Opens the stage of the last run; 1 when it was loaded. Otherwise the document
// has no open stage and the stage is an empty one of 32 x 32 cells. The undo
// buffers are built for the stage either way.
int32_t ReopenRememberedStage(const std::string& strPath);
// A stage window just created: it becomes the current one, its tool windows are
// made and it gets the focus.
void StartStageWindow(StageEditWindow* lpWindow);
// The Editor's message loop until WM_QUIT; the exit code.
int EditorMessageLoop();
