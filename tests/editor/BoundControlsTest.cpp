// The Editor's members of the bound controls on real dialog controls: check boxes of
// byte fields, the window queries, texts of edits and labels, pictures and their device
// contexts, trackbars with their buddies.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <set>

#include "editor/controls/BoundTrackbar.h"
#include "editor/controls/ButtonControl.h"
#include "editor/controls/LabelControl.h"
#include "library/window/BitmapControl.h"
#include "library/window/BoundCheck.h"
#include "library/window/BoundEdit.h"
#include "tests/editor/EditorControlTestSupport.h"

namespace {

using kstest::ScriptedDialog;

// Records the wParam of every BM_SETCHECK that reaches a check box.
std::vector<WPARAM> g_SetChecks;
// This holds the check box's procedure from before the subclass; RecordSetCheck forwards every
// message to it so the control keeps working.
WNDPROC g_pfnCheckProc = nullptr;
LRESULT CALLBACK RecordSetCheck(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == BM_SETCHECK) g_SetChecks.push_back(wParam);
    return CallWindowProcA(g_pfnCheckProc, hWnd, uMsg, wParam, lParam);
}

// u and s share one control id, so both bind the same check box. The recorder on u's window
// therefore sees the load of u and then the load of s, in that order.
TEST(BoundCheckTest, ByteFieldsLoadByTheirSignednessAndStoreTheThreeStates)
{
    // 0xFF in an unsigned byte must load as 255, while -1 in a signed byte loads as -1 and reaches
    // BM_SETCHECK sign-extended.
    uint8_t cUnsigned = 0xFF;
    int8_t cSigned = -1;
    int8_t cStored = 0;
    ControlGroup<BoundCheckU8> u;
    ControlGroup<BoundCheck8> s;
    u.m_Desc.Set(IDC_E_CHECK3, &cUnsigned);
    s.m_Desc.Set(IDC_E_CHECK3, &cSigned);
    ControlGroup<BoundCheck8> store;
    store.m_Desc.Set(IDC_E_CHECK3, &cStored);
    g_SetChecks.clear();
    int32_t nStateAfterSetCheck = -1;
    kstest::RunControlsDialog(
        [&](ScriptedDialog& d) {
            d.AttachOne(&u);
            d.AttachOne(&s);
            // It is attached outside the dialog's list, so LoadControls and StoreControls pass it
            // by; the test stores it directly.
            d.AttachOneUnlisted(&store);
            // The subclass goes in before LoadControls runs, so the two loads are recorded.
            // SetWindowLongPtrA returns the old procedure, which is kept for forwarding and
            // restoring.
            g_pfnCheckProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
                u.m_Ctrl.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordSetCheck)));
        },
        [&](ScriptedDialog& d) {
            d.LoadControls();
            // This BM_SETCHECK also passes the recorder, since the window is shared, which is why
            // the size check below is only a lower bound.
            SendMessageA(store.m_Ctrl.m_hWnd, BM_SETCHECK, BST_INDETERMINATE, 0);
            store.m_Ctrl.StoreFromControl();
            EXPECT_EQ(store.m_Ctrl.GetCheckState(), 2);
            store.m_Ctrl.SetCheck(BST_CHECKED);
            nStateAfterSetCheck = u.m_Ctrl.GetCheckState();
            // The original procedure is put back before the dialog ends, so no later message
            // reaches the recorder.
            SetWindowLongPtrA(u.m_Ctrl.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_pfnCheckProc));
            d.End(IDOK);
        });
    ASSERT_GE(g_SetChecks.size(), 2u);
    EXPECT_EQ(g_SetChecks[0], static_cast<WPARAM>(255));
    EXPECT_EQ(g_SetChecks[1], static_cast<WPARAM>(static_cast<intptr_t>(-1)));
    EXPECT_EQ(cStored, 2);
    // SetCheck on store changes the shared box, so u's window reports 1, while cStored keeps the 2
    // from the earlier store.
    EXPECT_EQ(nStateAfterSetCheck, 1);
    EXPECT_EQ(cStored, 2);  // SetCheck leaves the field alone
}

TEST(BoundControlTest, WindowQueriesAndTexts)
{
    ControlGroup<LabelControl> label;
    ControlGroup<ButtonControl> button;
    label.m_Desc.Set(IDC_E_LABEL);
    button.m_Desc.Set(IDC_E_BUTTON);
    std::string strName = "初め";
    ControlGroup<BoundEdit> edit;
    // The 4 is the edit's limit: the five-character text set below is cut to its first four
    // characters.
    edit.m_Desc.Set(IDC_E_TEXT, &strName, 4, 1);
    kstest::RunControlsDialog(
        [&](ScriptedDialog& d) {
            d.AttachOne(&label);
            d.AttachOne(&button);
            d.AttachOne(&edit);
        },
        [&](ScriptedDialog& d) {
            EXPECT_EQ(label.m_Ctrl.m_nKind, CTRL_KIND_LABEL);
            EXPECT_EQ(button.m_Ctrl.m_nKind, CTRL_KIND_BUTTON);
            RECT rc = {};
            GetWindowRect(button.m_Ctrl.m_hWnd, &rc);
            // Both corners on the right and bottom edges count as inside, so ContainsPoint
            // includes those edges, unlike PtInRect, which leaves them out.
            const POINT inside[] = {{rc.left, rc.top}, {rc.right, rc.bottom}, {rc.right, rc.top}};
            // One pixel past the right, left or bottom edge must be outside.
            const POINT outside[] = {{rc.right + 1, rc.top}, {rc.left - 1, rc.top}, {rc.left, rc.bottom + 1}};
            for (const POINT& pt : inside) EXPECT_TRUE(button.m_Ctrl.ContainsPoint(&pt)) << pt.x << "," << pt.y;
            for (const POINT& pt : outside) EXPECT_FALSE(button.m_Ctrl.ContainsPoint(&pt)) << pt.x << "," << pt.y;

            // HasStyle holds only when every bit of the mask is set. Once WS_VISIBLE is removed,
            // the pair fails while WS_CHILD alone still passes.
            EXPECT_TRUE(button.m_Ctrl.HasStyle(WS_VISIBLE | WS_CHILD));
            EXPECT_TRUE(button.m_Ctrl.IsEnabled());
            button.m_Ctrl.Enable(FALSE);
            EXPECT_FALSE(button.m_Ctrl.IsEnabled());
            button.m_Ctrl.RemoveStyle(WS_VISIBLE);
            EXPECT_FALSE(button.m_Ctrl.HasStyle(WS_VISIBLE | WS_CHILD));
            EXPECT_TRUE(button.m_Ctrl.HasStyle(WS_CHILD));

            label.m_Ctrl.SetText("ラベル");
            EXPECT_EQ(kstest::WindowText(label.m_Ctrl.m_hWnd), "ラベル");
            StringEx strItem("表示");
            label.m_Ctrl.SetItemText(&strItem);
            EXPECT_EQ(kstest::WindowText(label.m_Ctrl.m_hWnd), "表示");

            // The program's text goes through the edit's limit; the field waits for a store.
            edit.m_Ctrl.SetText("ＡＢＣＤＥ");
            EXPECT_EQ(kstest::WindowText(edit.m_Ctrl.m_hWnd), "ＡＢＣＤ");
            StringEx strRead;
            edit.m_Ctrl.GetTextTo(&strRead);
            EXPECT_STREQ(strRead.SafeCStr(), "ＡＢＣＤ");
            EXPECT_EQ(strName, "初め");
            d.StoreControls();
            EXPECT_EQ(strName, "ＡＢＣＤ");
            d.End(IDOK);
        });
}

TEST(BitmapControlTest, PictureSizesAndTheWindowContextGivenBackOnEveryAttach)
{
    ControlGroup<BitmapControl> keep;
    ControlGroup<BitmapControl> sized;
    // With sizes 100 and 0 the surface takes the picture's client size and a 32-bit bitmap. The 48
    // by 24 group attached later resizes the same window.
    keep.m_Desc.Set(IDC_E_PICTURE, 100, 0);
    sized.m_Desc.Set(IDC_E_PICTURE, 48, 24);
    std::set<HDC> contexts;
    RECT rcClient = {};
    POINT ptBefore = {};
    POINT ptAfter = {};
    kstest::RunControlsDialog(
        [&](ScriptedDialog& d) { d.AttachOne(&keep); },
        [&](ScriptedDialog& d) {
            HWND h = keep.m_Ctrl.m_hWnd;
            GetClientRect(h, &rcClient);
            EXPECT_EQ(keep.m_Ctrl.m_Surface.m_nWidth, rcClient.right);
            EXPECT_EQ(keep.m_Ctrl.m_Surface.m_nHeight, rcClient.bottom);
            EXPECT_EQ(keep.m_Ctrl.m_Surface.m_Bitmap.bmBitsPixel, 32);
            EXPECT_NE(keep.m_Ctrl.m_WindowSurface.m_hDC, nullptr);
            // Every record step attaches the picture again.
            for (int i = 0; i < 100; ++i) {
                keep.Attach(&d);
                contexts.insert(keep.m_Ctrl.m_WindowSurface.m_hDC);
            }
            RECT rc = {};
            GetWindowRect(h, &rc);
            ptBefore = {rc.left, rc.top};
            ScreenToClient(d.m_hWnd, &ptBefore);
            // The second group binds the same picture id, so its attach resizes that window to 48
            // by 24. The positions before and after are compared in dialog client coordinates.
            sized.Attach(&d);
            GetWindowRect(h, &rc);
            ptAfter = {rc.left, rc.top};
            ScreenToClient(d.m_hWnd, &ptAfter);
            EXPECT_EQ(rc.right - rc.left, 48);
            EXPECT_EQ(rc.bottom - rc.top, 24);
            EXPECT_EQ(sized.m_Ctrl.m_Surface.m_nWidth, 48);
            // A drawing reaches the window through its context.
            BitBlt(sized.m_Ctrl.m_WindowSurface.m_hDC, 0, 0, 48, 24, sized.m_Ctrl.m_Surface.m_hDC, 0, 0, SRCCOPY);
            // Releasing gives the context back and clears the handle, so nothing later uses a
            // context that was released.
            sized.m_Ctrl.ReleaseWindowDC();
            EXPECT_EQ(sized.m_Ctrl.m_WindowSurface.m_hDC, nullptr);
            d.End(IDOK);
        });
    // A context that went back to the window is handed out again; one deleted instead
    // would leave every attach a new one.
    EXPECT_LE(contexts.size(), 4u);
    EXPECT_EQ(ptAfter.x, ptBefore.x);  // the picture stays where it was
    EXPECT_EQ(ptAfter.y, ptBefore.y);
}

TEST(BoundTrackbarTest, TheBuddyShowsThePositionAndNeverFeedsTheValue)
{
    int32_t value = 30;
    ControlGroup<BoundTrackbar> track;
    // The range is 0 to 50 with page size 10 and step 1, and the buddy shows the position as text;
    // the checks below read these back from the trackbar.
    track.m_Desc.Set(IDC_E_TRACK, &value, 0, 50, 10, 1, IDC_E_TRACK_BUDDY);
    ControlGroup<BoundTrackbar> lone;
    int32_t loneValue = 5;
    lone.m_Desc.Set(IDC_E_TRACK, &loneValue, 0, 10, 2, 1, 0);
    kstest::RunControlsDialog(
        [&](ScriptedDialog& d) { d.AttachOne(&track); },
        [&](ScriptedDialog& d) {
            BoundTrackbar& t = track.m_Ctrl;
            HWND hBuddy = t.m_Buddy.m_hWnd;
            EXPECT_EQ(t.GetPos(), 30);
            EXPECT_EQ(SendMessageA(t.m_hWnd, TBM_GETRANGEMAX, 0, 0), 50);
            EXPECT_EQ(SendMessageA(t.m_hWnd, TBM_GETPAGESIZE, 0, 0), 10);
            EXPECT_EQ(kstest::WindowText(hBuddy), "30");
            EXPECT_EQ(d.m_cgControls.Count(), 1);  // the buddy is not listed
            // The thumb moves: the trackbar reports the scroll to its dialog.
            SendMessageA(t.m_hWnd, TBM_SETPOS, TRUE, 42);
            // TBM_SETPOS alone sends the dialog no notification, so the scroll message a drag
            // would produce is sent by hand; its handler refreshes the buddy to 42.
            SendMessageA(d.m_hWnd, WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, 42), reinterpret_cast<LPARAM>(t.m_hWnd));
            EXPECT_EQ(kstest::WindowText(hBuddy), "42");
            // Text in the buddy neither moves the thumb nor reaches the value.
            SetWindowTextA(hBuddy, "7");
            // The store reads the thumb, 42, and not the buddy's "7".
            d.StoreControls();
            EXPECT_EQ(value, 42);
            value = 12;
            d.LoadControls();
            EXPECT_EQ(t.GetPos(), 12);
            EXPECT_EQ(kstest::WindowText(hBuddy), "12");
            // Disabling the trackbar disables its buddy as well.
            t.Enable(FALSE);
            EXPECT_FALSE(IsWindowEnabled(t.m_hWnd));
            EXPECT_FALSE(IsWindowEnabled(hBuddy));
            // Without a buddy the trackbar alone moves.
            lone.Attach(&d);
            lone.m_Ctrl.SetPos(7);
            EXPECT_EQ(lone.m_Ctrl.GetPos(), 7);
            EXPECT_EQ(lone.m_Ctrl.m_Buddy.m_hWnd, nullptr);
            d.End(IDOK);
        });
}

}  // namespace
