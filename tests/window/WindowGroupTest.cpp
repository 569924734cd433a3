// The window group: showing and enabling its windows, those of the second list only
// where they exist.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "library/window/WindowGroup.h"
#include "tests/window/WindowTestSupport.h"

namespace {

using kstest::TestFrame;

TEST(WindowGroupTest, ShowAndEnableReachBothListsAndSkipMissingWindows)
{
    TestFrame a;
    a.Configure(100, 80, 0, 0, 800, 600, WS_POPUP, 0, 0, 0, 0, 0);
    ASSERT_TRUE(a.Create(0, 0));
    HWND hSheet = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    // A sheet entry holds a pointer to a handle. A null handle and a null pointer are both
    // skipped, and hNone stays null.
    HWND hNone = nullptr;
    WindowGroup group;
    group.m_cgWindows.push_back(&a);
    group.m_cgSheets.push_back(GroupSheetEntry{&hNone, nullptr, nullptr});
    group.m_cgSheets.push_back(GroupSheetEntry{nullptr, nullptr, nullptr});
    group.m_cgSheets.push_back(GroupSheetEntry{&hSheet, nullptr, nullptr});

    // Show and Enable reach the frames in m_cgWindows and the sheets that have a window.
    group.Show(1);
    EXPECT_TRUE(IsWindowVisible(a.m_hWnd));
    EXPECT_TRUE(IsWindowVisible(hSheet));
    group.Show(0);
    EXPECT_FALSE(IsWindowVisible(a.m_hWnd));
    EXPECT_FALSE(IsWindowVisible(hSheet));
    EXPECT_EQ(hNone, nullptr);

    group.Enable(0);
    EXPECT_FALSE(IsWindowEnabled(a.m_hWnd));
    EXPECT_FALSE(IsWindowEnabled(hSheet));
    // Enable goes through the frame's style, so m_dwStyle records WS_DISABLED as well as the
    // window.
    EXPECT_TRUE(a.m_dwStyle & WS_DISABLED);
    group.Enable(1);
    EXPECT_TRUE(IsWindowEnabled(a.m_hWnd));
    EXPECT_TRUE(IsWindowEnabled(hSheet));
    DestroyWindow(hSheet);
}

TEST(WindowGroupTest, EnablingChangesTheStyleWithoutSendingWmEnable)
{
    TestFrame a;
    a.Configure(100, 80, 0, 0, 800, 600, WS_POPUP, 0, 0, 0, 0, 0);
    ASSERT_TRUE(a.Create(0, 0));
    WindowGroup group;
    group.m_cgWindows.push_back(&a);
    // Clearing the recorded messages first leaves only those the Enable calls produce.
    a.m_Messages.clear();
    group.Enable(0);
    EXPECT_FALSE(IsWindowEnabled(a.m_hWnd));
    group.Enable(1);
    EXPECT_EQ(std::count(a.m_Messages.begin(), a.m_Messages.end(), static_cast<UINT>(WM_ENABLE)), 0);
    // EnableWindow, by contrast, does send it.
    EnableWindow(a.m_hWnd, FALSE);
    EXPECT_EQ(std::count(a.m_Messages.begin(), a.m_Messages.end(), static_cast<UINT>(WM_ENABLE)), 1);
}

}  // namespace
