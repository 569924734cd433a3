#pragma once
// The Editor's frame and stage window in a test: the frame's class registered and
// its window made off screen as the start-up makes it, the document and the
// settings at their defaults; the windows are taken down again afterwards.
#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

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

}  // namespace kstest
