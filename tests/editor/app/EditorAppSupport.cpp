/*
 * Builds the test fixtures for the editor's frame and stage window. SetUp resets the global
 * document and settings, registers the frame's class, creates the frame off screen and binds it to
 * the global frame object. TearDown deletes the stage window object, destroys the frame and drains
 * the queue. OpenStageWindow creates and starts a stage window through the frame. Pump runs queued
 * messages through the window group's routing before normal dispatch. StageSheetTest adds a
 * swapped-in stage host, restored on teardown, and a 40 by 30 open stage with the block palette
 * current and its window already open.
 */
#include "tests/editor/app/EditorAppSupport.h"

#include <windows.h>

#include "datamodel/EditConfig.h"
#include "datamodel/StageData.h"
#include "editor/controls/EditorObjects.h"
#include "editor/shell/EditorApp.h"
#include "editor/shell/EditorFrame.h"
#include "editor/shell/StageEditorHost.h"
#include "editor/shell/StageDocument.h"
#include "editor/shell/StageEditWindow.h"
#include "library/core/AppState.h"
#include "library/core/SerializableRecord.h"
#include "library/window/DialogBase.h"

namespace kstest {

void EditorFrameTest::SetUp()
{
    TempDirTest::SetUp();
    SetScrollBarIds(1008, 1009);
    SetDataVersion(501, 0);
    // Document, editor settings and open stage are globals; resetting them on every SetUp keeps
    // one test's edits from reaching the next.
    StageDoc.Reset();
    EditorConfig.SetDefaults();
    OpenStage.SetDefaults();
    // The class is registered on every SetUp and the result is not checked, so a later
    // registration under the same name fails and the first one stays in use.
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = EditorFrame::EditorFrameWndProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = EDITOR_FRAME_CLASS;
    RegisterClassExA(&wc);
    // Placed at 9999,9999, the 160 by 120 frame stays off the visible screen; style 0 and no
    // parent or menu.
    HWND hFrame = CreateWindowExA(0, EDITOR_FRAME_CLASS, EDITOR_TITLE, 0, 9999, 9999, 160, 120, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    // A fatal failure here ends SetUp, and gtest then skips the test body.
    ASSERT_NE(nullptr, hFrame);
    MainWindowHandle = hFrame;
    // The frame object is bound to the window made here by storing the handle directly after Init.
    EditorFrameWindow.Init(0, nullptr);
    EditorFrameWindow.m_hWnd = hFrame;
    ShowWindow(hFrame, SW_SHOW);
}

void EditorFrameTest::TearDown()
{
    // The stage window object goes before the frame window, and the pointer is cleared so no later
    // test sees a stale object.
    delete EditorFrameWindow.m_lpStageWindow;
    EditorFrameWindow.m_lpStageWindow = nullptr;
    // Skipped when a test already destroyed the frame and cleared MainWindowHandle, as the closing
    // tests do.
    if (MainWindowHandle && IsWindow(MainWindowHandle)) {
        // The frame's own end posts WM_QUIT; the test takes it off the queue.
        DestroyWindow(MainWindowHandle);
        // The queue is drained without dispatching, so WM_QUIT and any leftovers never reach the
        // next test's Pump.
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    MainWindowHandle = nullptr;
    // A frame the test destroyed itself (as a bad index does) took the group's windows
    // with it before their objects went: the next test starts with an empty group.
    EditorWindowGroup.m_cgWindows.clear();
    TempDirTest::TearDown();
}

void EditorFrameTest::OpenStageWindow()
{
    // The frame makes the stage window object, StartStageWindow brings it up, and Pump runs the
    // messages its creation posted.
    EditorFrameWindow.CreateStageWindow();
    StartStageWindow(EditorFrameWindow.m_lpStageWindow);
    Pump();
}

void EditorFrameTest::Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // WM_QUIT ends the loop once removed; messages behind it stay queued.
        if (msg.message == WM_QUIT) break;
        // The window group sees each message first; one it takes is neither translated nor
        // dispatched.
        if (EditorWindowGroup.RouteMessage(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void StageSheetTest::SetUp()
{
    EditorFrameTest::SetUp();
    // The previous host is kept so TearDown can put it back before the frame goes.
    m_lpPrevious = SetEditorHost(&StageHost);
    // The result is ignored, so a folder that already exists is no error here.
    CreateDirectoryA("data", nullptr);
    // Size, open flag and palette kind are set before OpenStageWindow, which builds the window
    // from this state.
    OpenStage.SetSize(40, 30, 0, 0);
    StageDoc.m_bStageOpen = 1;
    StageDoc.m_nPaletteKind = PALETTE_KIND_BLOCK;
    OpenStageWindow();
}

void StageSheetTest::TearDown()
{
    SetEditorHost(m_lpPrevious);
    EditorFrameTest::TearDown();
}

bool StageSheetTest::Disabled(HWND hWnd)
{
    return (GetWindowLongA(hWnd, GWL_STYLE) & WS_DISABLED) != 0;
}

void StageSheetTest::RoutedPump()
{
    // Posting to the stage window makes sure Pump finds at least one message even when nothing
    // else is queued.
    PostMessageA(EditorFrameWindow.m_lpStageWindow->m_hWnd, WM_NULL, 0, 0);
    Pump();
}

}  // namespace kstest
