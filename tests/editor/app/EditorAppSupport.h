#pragma once
// The Editor's frame and stage window in a test: the frame's class registered and
// its window made off screen as the start-up makes it, the document and the
// settings at their defaults; the windows are taken down again afterwards.
#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

class EditorHost;

namespace kstest {

class EditorFrameTest : public TempDirTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // A stage window as the start-up makes it: created, current, with its tool
    // windows.
    void OpenStageWindow();
    // Runs the messages waiting in the queue.
    static void Pump();
};

// A stage open in its window, with the stage's host, for the sheets and windows the
// stage window opens (they disable or hide it while they run); OK writes into the
// test's own "data" folder.
class StageSheetTest : public EditorFrameTest {
protected:
    void SetUp() override;
    void TearDown() override;
    static bool Disabled(HWND hWnd);
    // The routing deletes a closed sheet on the next message: one is always there.
    static void RoutedPump();

    EditorHost* m_lpPrevious = nullptr;
};

}  // namespace kstest
