// The click and release latches of the mouse state.
#include <windows.h>

#include <gtest/gtest.h>

#include "library/window/MouseButtons.h"

namespace {

struct Sample {
    int32_t nFlags;
    bool bLeft;
    bool bRight;
    int32_t nLeftClicked, nLeftReleased, nRightClicked, nRightReleased;
};

void RunSamples(const std::vector<Sample>& samples)
{
    MouseButtons m;
    MouseLatches latches;
    for (size_t i = 0; i < samples.size(); ++i) {
        const Sample& s = samples[i];
        m.Apply(s.nFlags, s.bLeft, s.bRight, latches);
        SCOPED_TRACE(i);
        EXPECT_EQ(m.m_bLeftClicked, s.nLeftClicked);
        EXPECT_EQ(m.m_bLeftReleased, s.nLeftReleased);
        EXPECT_EQ(m.m_bRightClicked, s.nRightClicked);
        EXPECT_EQ(m.m_bRightReleased, s.nRightReleased);
    }
}

TEST(MouseButtonsTest, HeldButtonClicksOnceAndReleasesOnce)
{
    RunSamples({
        {7, true, false, 1, 0, 0, 0},   // pressed: click edge
        {7, true, false, 0, 0, 0, 0},   // held
        {7, true, false, 0, 0, 0, 0},   // held
        {7, false, false, 0, 1, 0, 0},  // released: release edge on this update only
        {7, false, false, 0, 0, 0, 0},
        {7, true, true, 1, 0, 1, 0},    // both pressed together
        {7, false, true, 0, 1, 0, 0},
        {7, false, false, 0, 0, 0, 1},
    });
}

TEST(MouseButtonsTest, FlagsChooseWhatAnUpdateRefreshes)
{
    MouseButtons m;
    MouseLatches latches;
    EXPECT_EQ(m.m_nMode, 7);
    m.Apply(MOUSE_READ_BUTTONS, true, false, latches);  // buttons only: no edges
    EXPECT_EQ(m.m_bLeftDown, 1);
    EXPECT_EQ(m.m_bLeftClicked, 0);
    m.Apply(MOUSE_CLICKS, false, false, latches);  // no sample: the left button stays down
    EXPECT_EQ(m.m_bLeftDown, 1);
    EXPECT_EQ(m.m_bLeftClicked, 1);
    m.Apply(MOUSE_RELEASES, false, false, latches);  // down values unchanged: no release
    EXPECT_EQ(m.m_bLeftReleased, 0);
    m.Apply(MOUSE_READ_BUTTONS | MOUSE_RELEASES, false, false, latches);
    EXPECT_EQ(m.m_bLeftReleased, 1);
}

TEST(MouseButtonsTest, TwoRecordsShareOneClickEdgePerPress)
{
    MouseButtons a;
    MouseButtons b;
    MouseLatches latches;
    a.Apply(MOUSE_ALL, true, false, latches);
    b.Apply(MOUSE_ALL, true, false, latches);
    EXPECT_EQ(a.m_bLeftClicked, 1);
    EXPECT_EQ(b.m_bLeftClicked, 0);  // the latch is taken
    a.Apply(MOUSE_ALL, false, false, latches);
    b.Apply(MOUSE_ALL, false, false, latches);
    EXPECT_EQ(a.m_bLeftReleased, 1);  // releases follow each record's own last state
    EXPECT_EQ(b.m_bLeftReleased, 1);
}

TEST(MouseButtonsTest, UpdateReadsTheRealButtons)
{
    MouseButtons m;
    EXPECT_EQ(m.Update(MOUSE_ALL), 1);
    EXPECT_EQ(m.m_bLeftDown, (GetAsyncKeyState(VK_LBUTTON) & 0x8000) ? 1 : 0);
}

}  // namespace
