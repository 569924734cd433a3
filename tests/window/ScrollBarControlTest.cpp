// The scroll-bar control: its range, the subclass that keeps the bar's context menu
// shut, and a target window's standard bar.
#include <windows.h>

#include <gtest/gtest.h>

#include "library/window/ScrollBarControl.h"
#include "tests/window/WindowTestSupport.h"

namespace {

using kstest::ScriptedDialog;

TEST(ScrollBarControlTest, RightClickOpensNoMenuAndEverythingElsePassesOn)
{
    ControlGroup<ScrollBarControl> bar;
    bar.m_Desc = ScrollBarDesc{IDC_HSCROLL, nullptr, SB_HORZ, 0, 0, 20, 5, 1};
    int nMenusBefore = -1;
    int nMenusUnsubclassed = -1;
    int nMenusAfter = -1;
    LRESULT nResult = -1;
    ScriptedDialog dlg(IDD_SCROLL);
    dlg.m_fnStep = [&](ScriptedDialog& d) {
        bar.Attach(&d);
        bar.Attach(&d);  // attached again: subclassed once
        HWND h = bar.m_Ctrl.m_hWnd;
        ASSERT_TRUE(h);
        EXPECT_EQ(GetPropA(h, "CTRL_SCROLL_CLASS"), &bar.m_Ctrl);
        EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(h, GWLP_WNDPROC)), ScrollBarSubclassProc);
        SCROLLINFO si = {sizeof si, SIF_ALL};
        GetScrollInfo(h, SB_CTL, &si);
        EXPECT_EQ(si.nMin, 0);
        EXPECT_EQ(si.nMax, 20);
        EXPECT_EQ(si.nPage, 5u);

        // The bar's own procedure turns a right click into a context-menu request.
        nMenusBefore = d.Count(WM_CONTEXTMENU);
        CallWindowProcA(bar.m_Ctrl.m_lpfnOldWndProc, h, WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
        nMenusUnsubclassed = d.Count(WM_CONTEXTMENU) - nMenusBefore;
        nResult = SendMessageA(h, WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
        nMenusAfter = d.Count(WM_CONTEXTMENU) - nMenusBefore - nMenusUnsubclassed;

        SendMessageA(h, SBM_SETPOS, 7, TRUE);
        EXPECT_EQ(SendMessageA(h, SBM_GETPOS, 0, 0), 7);
        EXPECT_EQ(bar.m_Ctrl.SetPosition(99), 16);  // clamped to max - page + 1

        DestroyWindow(h);  // the subclass takes itself off
        EXPECT_EQ(bar.m_Ctrl.m_lpfnOldWndProc, nullptr);
        d.End(IDOK);
    };
    EXPECT_EQ(dlg.Run(), IDOK);
    EXPECT_EQ(nMenusUnsubclassed, 1);
    EXPECT_EQ(nResult, 0);
    EXPECT_EQ(nMenusAfter, 0);
}

TEST(ScrollBarControlTest, WithATargetTheWindowsStandardBarIsUsed)
{
    HWND hTarget = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VSCROLL, 0, 0, 100, 100, nullptr, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(hTarget);
    ScrollBarControl bar;
    bar.Attach(nullptr, ScrollBarDesc{0, &hTarget, SB_VERT, 0, 2, 40, 10, 0});
    EXPECT_EQ(bar.m_hWnd, nullptr);  // no control of its own
    SCROLLINFO si = {sizeof si, SIF_ALL};
    GetScrollInfo(hTarget, SB_VERT, &si);
    EXPECT_EQ(si.nMin, 2);
    EXPECT_EQ(si.nMax, 40);
    EXPECT_EQ(si.nPage, 10u);
    EXPECT_EQ(bar.SetPosition(12), 12);
    EXPECT_EQ(GetScrollPos(hTarget, SB_VERT), 12);
    DestroyWindow(hTarget);
}

}  // namespace
