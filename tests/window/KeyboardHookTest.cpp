// The keyboard hook's decision for each key event, and how it hooks a window. (The
// hook procedure itself sees only real input: tests/window/hookprobe.)
#include <windows.h>

#include <gtest/gtest.h>

#include "library/window/KeyboardHook.h"

namespace {

// PRESS and RELEASE differ only in their top two bits, which hold the previous-key-state and
// transition flags in a key message's lParam. The table shows Decide answering a release with
// WM_KEYUP and a press with WM_KEYDOWN.
const LPARAM PRESS = 0x001C0001;
const LPARAM RELEASE = static_cast<LPARAM>(0xC01C0001u);

// One row of the decision table: the key, its lParam, whether a composition is in progress, the
// hook's mode (1 in the rows for a modeless dialog, 0 for modal) and the Control flag before the
// call. Then come the message Decide should post, with 0 for none, and the Control flag it should
// return.
struct HookCase {
    const char* szName;
    WPARAM wKey;
    LPARAM lData;
    bool bComposing;
    int32_t nMode;
    int32_t bCtrlBefore;
    UINT uPost;
    int32_t bCtrlAfter;
};

TEST(KeyboardHookTest, DecisionTable)
{
    // The rows show the precedence. Tab never posts, and Return posts nothing while composing.
    // Arrows, space, Delete and F1 to F8 are re-posted as WM_HOOKKEY unless a composition takes
    // them. In mode 1 a held Control swallows every other key except those re-posted ones, and
    // only Control's own release clears the flag.
    const HookCase cases[] = {
        {"ordinary key is copied", 'A', PRESS, false, 0, 0, WM_KEYDOWN, 0},
        {"its release too", 'A', RELEASE, false, 0, 0, WM_KEYUP, 0},
        {"Return without composition", VK_RETURN, PRESS, false, 0, 0, WM_KEYDOWN, 0},
        {"Return confirms a composition only", VK_RETURN, PRESS, true, 0, 0, 0, 0},
        {"Tab is left to the dialog manager", VK_TAB, PRESS, false, 0, 0, 0, 0},
        {"Tab even while composing", VK_TAB, PRESS, true, 1, 0, 0, 0},
        {"arrow re-posted", VK_LEFT, PRESS, false, 0, 0, WM_HOOKKEY, 0},
        {"up", VK_UP, PRESS, false, 0, 0, WM_HOOKKEY, 0},
        {"right", VK_RIGHT, PRESS, false, 0, 0, WM_HOOKKEY, 0},
        {"down", VK_DOWN, PRESS, false, 0, 0, WM_HOOKKEY, 0},
        {"space", VK_SPACE, PRESS, false, 0, 0, WM_HOOKKEY, 0},
        {"Delete", VK_DELETE, PRESS, false, 0, 0, WM_HOOKKEY, 0},
        {"F1", VK_F1, PRESS, false, 0, 0, WM_HOOKKEY, 0},
        {"F8", VK_F8, PRESS, false, 0, 0, WM_HOOKKEY, 0},
        {"F9 is no navigation key", VK_F9, PRESS, false, 0, 0, WM_KEYDOWN, 0},
        {"Page Up is copied", VK_PRIOR, PRESS, false, 0, 0, WM_KEYDOWN, 0},
        {"arrow while composing goes to the composition", VK_LEFT, PRESS, true, 0, 0, WM_KEYDOWN, 0},
        {"Control sets the flag", VK_CONTROL, PRESS, false, 0, 0, WM_KEYDOWN, 1},
        {"Control in a modeless dialog is held back", VK_CONTROL, PRESS, false, 1, 0, 0, 1},
        {"modeless, Control held: press held back", 'A', PRESS, false, 1, 1, 0, 1},
        {"modeless, Control held: release held back", 'A', RELEASE, false, 1, 1, 0, 1},
        {"modeless, Control held: Return held back", VK_RETURN, PRESS, false, 1, 1, 0, 1},
        {"modeless, Control held: arrow still re-posted", VK_LEFT, PRESS, false, 1, 1, WM_HOOKKEY, 1},
        {"modeless: release of Control itself is copied", VK_CONTROL, RELEASE, false, 1, 1, WM_KEYUP, 0},
        {"modal, Control held: keys still copied", 'A', PRESS, false, 0, 1, WM_KEYDOWN, 1},
        {"modeless without Control: copied", 'A', PRESS, false, 1, 0, WM_KEYDOWN, 0},
    };
    for (const HookCase& c : cases) {
        // Attaches the row's name to any failure in this iteration, so a failing row is named
        // without stopping the loop.
        SCOPED_TRACE(c.szName);
        // Decide is called as a static function with no hooked window, so the whole table runs
        // without real input.
        HookDecision d = cHook::Decide(c.wKey, c.lData, c.bComposing, c.nMode, c.bCtrlBefore);
        EXPECT_EQ(d.uPost, c.uPost);
        EXPECT_EQ(d.bCtrlDown, c.bCtrlAfter);
    }
    // The table compares WM_HOOKKEY by name, so this check of its number is what catches a change
    // to the constant.
    EXPECT_EQ(WM_HOOKKEY, 2024u);
}

TEST(KeyboardHookTest, HookingAWindowKeepsTheObjectOnItAndOneHookForTheProcess)
{
    // Two invisible popups of the system STATIC class are enough, since the hook only needs
    // handles to hang its property on.
    HWND hA = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND hB = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    {
        cHook a;
        cHook b;
        // Each hook object is stored on its window under the property "cHook", and the window and
        // mode are kept in the object. The second call must succeed while the first window is
        // still hooked.
        ASSERT_TRUE(a.KeyboardHook(hA, 0));
        ASSERT_TRUE(b.KeyboardHook(hB, 1));
        EXPECT_EQ(GetPropA(hA, "cHook"), &a);
        EXPECT_EQ(GetPropA(hB, "cHook"), &b);
        EXPECT_EQ(b.m_hWnd, hB);
        EXPECT_EQ(b.m_nMode, 1);
        EXPECT_TRUE(cHook::IsInstalled());
    }
    // A hook object that goes away leaves no pointer to itself on a live window.
    EXPECT_EQ(GetPropA(hA, "cHook"), nullptr);
    // UnhookAll releases the process hook, after which IsInstalled reports false.
    cHook::UnhookAll();
    EXPECT_FALSE(cHook::IsInstalled());
    cHook::UnhookAll();  // nothing left to release
    DestroyWindow(hA);
    DestroyWindow(hB);
}

}  // namespace
