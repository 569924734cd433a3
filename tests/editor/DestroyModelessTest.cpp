// A dialog's destructor ends its modeless window first and takes the dialog out of
// its owner's group.
#include <windows.h>

#include <gtest/gtest.h>

#include "library/window/WindowGroup.h"
#include "tests/editor/EditorTestIds.h"
#include "tests/support/TestSupport.h"
#include "tests/window/WindowTestSupport.h"

using kstest::MessageBoxLog;

namespace {

// Stands in for the Editor's dialogs: its destructor makes their first call.
class StandInDialog : public kstest::ScriptedDialog {
public:
    explicit StandInDialog(WindowGroup* lpGroup) : ScriptedDialog(IDD_CONTROLS, nullptr, lpGroup) {}
    // The derived destructor calls DestroyModeless while the object is still a whole
    // StandInDialog, so the window and the group entry are gone before the base destructor runs.
    ~StandInDialog() override { DestroyModeless(); }
};

TEST(DestroyModelessTest, DestructorEndsTheWindowAndLeavesTheGroup)
{
    MessageBoxLog::Get().Clear();
    WindowGroup group;
    WindowBase other;
    // A second window in the group lets the test check that only the dialog's own entry is removed
    // and that the other one stays at index 0.
    group.m_cgWindows.push_back(&other);
    auto* pDialog = new StandInDialog(&group);
    HWND hDlg = pDialog->CreateModeless(nullptr);
    ASSERT_NE(nullptr, hDlg);
    ASSERT_EQ(2, group.m_cgWindows.Count());
    delete pDialog;
    EXPECT_FALSE(IsWindow(hDlg));
    ASSERT_EQ(1, group.m_cgWindows.Count());
    EXPECT_EQ(&other, group.m_cgWindows[0]);
    EXPECT_TRUE(MessageBoxLog::Get().Boxes().empty());
}

TEST(DestroyModelessTest, DialogMissingFromTheGroupIsNamedAndStillEnded)
{
    MessageBoxLog::Get().Clear();
    WindowGroup group;
    auto* pDialog = new StandInDialog(&group);
    HWND hDlg = pDialog->CreateModeless(nullptr);
    ASSERT_NE(nullptr, hDlg);
    // With the list emptied, removing the dialog fails and shows exactly one message box, yet the
    // window is still destroyed.
    group.m_cgWindows.clear();
    delete pDialog;
    EXPECT_FALSE(IsWindow(hDlg));
    ASSERT_EQ(1u, MessageBoxLog::Get().Boxes().size());
    EXPECT_EQ("ウインドウの破棄に失敗！", MessageBoxLog::Get().Boxes()[0].text);
}

TEST(DestroyModelessTest, DialogWithoutWindowIsLeftAlone)
{
    MessageBoxLog::Get().Clear();
    WindowGroup group;
    WindowBase other;
    group.m_cgWindows.push_back(&other);
    { StandInDialog dialog(&group); }
    EXPECT_EQ(1, group.m_cgWindows.Count());
    EXPECT_TRUE(MessageBoxLog::Get().Boxes().empty());
}

}  // namespace
