#pragma once
// EditorFrame: the Editor's one top-level window, class "Kestrova4", title
// "ケストロヴァ4". It lies off screen: it is the owner of the stage window and the
// program's task-bar entry. It rebuilds the stage window when a stage is created,
// opened or closed, carries the application's active state, asks before the
// program ends, minimises and restores the tool windows together and receives the
// Game's test-play reports.
#include <windows.h>

#include <cstdint>

#include "library/window/FrameWindow.h"

class StageEditWindow;

const char* const EDITOR_FRAME_CLASS = "Kestrova4";

enum EditModeValue : int32_t {
    EDIT_MODE_STAGE = 0,
    EDIT_MODE_WORLD_MAP = 1,
};

class EditorFrame : public FrameWindow {
public:
    ~EditorFrame() override;

    LRESULT MsgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnCreate(WPARAM wParam, LPARAM lParam) override;

    // Binds the object (no window group: the frame is not a member).
    void Init(WORD wResourceId, HWND hOwnerWnd);
    // A new stage window in place of the old one, shown.
    void CreateStageWindow();
    // After a stage was created, opened or closed: a new stage window; with mode 1
    // the document's editing state returns to its defaults around the open file and
    // its unsaved-change flags.
    void RebuildStageWindow(int32_t nMode);
    // The frame and the tool windows that the minimise hid come back.
    void RestoreToolWindows();
    // A report of the Game during a test play.
    void OnCopyData(HWND hSender, const COPYDATASTRUCT* lpData);
    // Before the program ends: the stage window's save questions, then
    // "終了しますか？"; true when the program may end.
    bool ConfirmClose(HWND hWnd);

    static LRESULT CALLBACK EditorFrameWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

    StageEditWindow* m_lpStageWindow = nullptr;
    int32_t m_nEditMode = EDIT_MODE_STAGE;
    int32_t m_bCreated = 0;

private:
    void OnActivateApp(WPARAM wParam, LPARAM lParam);
};

extern EditorFrame EditorFrameWindow;
