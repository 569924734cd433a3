// The key-condition dialog on its own template, driven by messages from inside its
// modal loop: what it shows, the input-window rule, what OK, Cancel, Escape and the
// close box store, and a key state from a damaged file kept through OK.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <type_traits>

#include "datamodel/FlowLevelVocabulary.h"
#include "datamodel/KeyConditionRecord.h"
#include "editor/dataeditors/KeyConditionDialog.h"
#include "editor/dataeditors/KeyConditionFields.h"
#include "editor/dataeditors/KeyConditionIds.h"
#include "tests/editor/dataeditors/DataEditorTestSupport.h"
#include "tests/editor/support/FieldTableWalk.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace dataeditortest;

// The flow page's key-condition list opens the dialog as its element editor
// (RecordListCtrl::OpenElementEditor with a context).
static_assert(std::is_constructible<KeyConditionDialog, WORD, WindowBase*, int32_t, EditContext*, WindowGroup*,
                                    BoundControl*, BOOL>::value,
              "the list's element editor constructs the dialog");

const bool s_KeyConditionWalk = kstest::WalkFieldTable("KeyConditionDialog", IDD_KEY_CONDITION, KeyConditionFields);
const bool s_KeyConditionFields = kstest::WalkRecordFields<KeyConditionRecord>({});

class KeyConditionDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&icc);
        SetDataVersion(DATA_VERSION, 0);
    }

    // Opens the dialog on the condition as the flow page's list opens it; the step ends it.
    INT_PTR Run(KeyConditionRecord& condition, Step fnStep)
    {
        EditContext context = {};
        context.lpElement = &condition;
        StepWhenUp<KeyConditionDialog> step(std::move(fnStep));
        KeyConditionDialog dialog(IDD_KEY_CONDITION, nullptr, 1, &context, nullptr, nullptr, FALSE);
        return dialog.DoModal(0);
    }
};

TEST_F(KeyConditionDialogTest, ShowsTheConditionAndOkStoresTheControls)
{
    KeyConditionRecord condition;
    condition.m_keys[1] = KEY_PRESSED;
    condition.m_keys[11] = KEY_RELEASED;
    condition.m_forwardBack = 1;
    condition.m_holdFrom = 3;
    condition.m_holdTo = 12;
    condition.m_keyJudge = 2;
    std::string strCaption;
    INT_PTR nResult = Run(condition, [&](HWND hDlg) {
        strCaption = Text(hDlg);
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(hDlg, IDC_DATA_PICTURE)));
        EXPECT_EQ(SendDlgItemMessageA(hDlg, IDC_KEY_SLOT_0, CB_GETCOUNT, 0, 0), 3);
        EXPECT_EQ(Selection(hDlg, IDC_KEY_SLOT_1), 1);
        EXPECT_EQ(ItemText(hDlg, IDC_KEY_SLOT_1), "押");
        EXPECT_EQ(ItemText(hDlg, IDC_KEY_SLOT_11), "離");
        EXPECT_EQ(ItemText(hDlg, IDC_KEY_SLOT_18), "--");
        EXPECT_EQ(ItemText(hDlg, IDC_KEY_JUDGE), "1つだけキーが真なら成立");
        EXPECT_EQ(SendDlgItemMessageA(hDlg, IDC_KEY_FORWARD_BACK, BM_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_EQ(ItemText(hDlg, IDC_KEY_FROM), "3");
        EXPECT_EQ(ItemText(hDlg, IDC_KEY_TO), "12");
        EXPECT_TRUE(Enabled(hDlg, IDC_KEY_FROM));
        EXPECT_TRUE(Enabled(hDlg, IDC_KEY_TO_SPIN));
        Shot(hDlg, "key_condition_dialog.png");
        PickItem(hDlg, IDC_KEY_SLOT_18, 1);  // F: 押
        PickItem(hDlg, IDC_KEY_SLOT_1, 0);   // ←: --
        PickItem(hDlg, IDC_KEY_JUDGE, 0);
        ToggleCheck(hDlg, IDC_KEY_FORWARD_BACK);
        Click(hDlg, IDC_DATA_OK);
    });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(strCaption, "キー条件");
    EXPECT_EQ(condition.m_keys[18], KEY_PRESSED);
    EXPECT_EQ(condition.m_keys[1], KEY_ANY);
    EXPECT_EQ(condition.m_keys[11], KEY_RELEASED);
    EXPECT_EQ(condition.m_keyJudge, 0);
    EXPECT_EQ(condition.m_forwardBack, 0);
    EXPECT_EQ(condition.m_holdFrom, 3);
    EXPECT_EQ(condition.m_holdTo, 12);
}

// From 50 with to 20: the to frame shows 50 at once; "1～∞" disables both edits and
// their arrows; OK stores the window as shown.
TEST_F(KeyConditionDialogTest, TheToFrameFollowsTheFromFrameAndOneToInfinityDisablesBoth)
{
    KeyConditionRecord condition;
    condition.m_holdFrom = 50;
    condition.m_holdTo = 20;
    INT_PTR nResult = Run(condition, [&](HWND hDlg) {
        EXPECT_EQ(ItemText(hDlg, IDC_KEY_TO), "50");
        ToggleCheck(hDlg, IDC_KEY_UNBOUNDED);
        EXPECT_FALSE(Enabled(hDlg, IDC_KEY_FROM));
        EXPECT_FALSE(Enabled(hDlg, IDC_KEY_TO));
        EXPECT_FALSE(Enabled(hDlg, IDC_KEY_FROM_SPIN));
        EXPECT_FALSE(Enabled(hDlg, IDC_KEY_TO_SPIN));
        Shot(hDlg, "key_condition_unbounded.png");
        Click(hDlg, IDC_DATA_OK);
    });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(condition.m_holdFrom, 50);
    EXPECT_EQ(condition.m_holdTo, 50);
    EXPECT_EQ(condition.m_holdUnbounded, 1);
}

TEST_F(KeyConditionDialogTest, RaisingTheFromFrameRaisesTheToFrameLoweringItLeavesIt)
{
    KeyConditionRecord condition;
    condition.m_holdFrom = 10;
    condition.m_holdTo = 20;
    condition.m_holdUnbounded = 1;
    INT_PTR nResult = Run(condition, [&](HWND hDlg) {
        EXPECT_FALSE(Enabled(hDlg, IDC_KEY_FROM));
        ToggleCheck(hDlg, IDC_KEY_UNBOUNDED);
        EXPECT_TRUE(Enabled(hDlg, IDC_KEY_FROM));
        EXPECT_TRUE(Enabled(hDlg, IDC_KEY_TO));
        TypeText(hDlg, IDC_KEY_FROM, "30");
        EXPECT_EQ(ItemText(hDlg, IDC_KEY_TO), "30");
        TypeText(hDlg, IDC_KEY_FROM, "5");
        EXPECT_EQ(ItemText(hDlg, IDC_KEY_TO), "30");
        TypeText(hDlg, IDC_KEY_TO, "1");  // below the from frame: held to it
        EXPECT_EQ(ItemText(hDlg, IDC_KEY_TO), "5");
        TypeText(hDlg, IDC_KEY_FROM, "1200");  // past 999
        EXPECT_EQ(ItemText(hDlg, IDC_KEY_FROM), "999");
        EXPECT_EQ(ItemText(hDlg, IDC_KEY_TO), "999");
        Click(hDlg, IDC_DATA_OK);
    });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(condition.m_holdFrom, 999);
    EXPECT_EQ(condition.m_holdTo, 999);
    EXPECT_EQ(condition.m_holdUnbounded, 0);
}

// Cancel, Escape and the close box end with 0 and leave the condition byte for byte.
TEST_F(KeyConditionDialogTest, CancelEscapeAndTheCloseBoxStoreNothing)
{
    const int nEnds[] = {IDC_DATA_CANCEL, IDCANCEL, 0};
    for (int nEnd : nEnds) {
        KeyConditionRecord condition;
        condition.m_keys[4] = KEY_PRESSED;
        condition.m_holdFrom = 40;
        condition.m_holdTo = 10;
        std::vector<uint8_t> before;
        condition.SaveToBuffer(before);
        INT_PTR nResult = Run(condition, [&](HWND hDlg) {
            PickItem(hDlg, IDC_KEY_SLOT_4, 2);
            ToggleCheck(hDlg, IDC_KEY_UNBOUNDED);
            TypeText(hDlg, IDC_KEY_FROM, "7");
            if (nEnd) Click(hDlg, nEnd);
            else PostMessageA(hDlg, WM_CLOSE, 0, 0);
        });
        EXPECT_EQ(nResult, 0) << nEnd;
        std::vector<uint8_t> after;
        condition.SaveToBuffer(after);
        EXPECT_EQ(after, before) << nEnd;
        EXPECT_EQ(condition.m_keys[4], KEY_PRESSED) << nEnd;
    }
}

// A key state or judgement type outside the items (a damaged file) shows as no
// selection and survives OK until the user picks an item.
TEST_F(KeyConditionDialogTest, AStateOutsideTheItemsIsKeptThroughOk)
{
    KeyConditionRecord condition;
    condition.m_keys[2] = 7;
    condition.m_keys[3] = 9;
    condition.m_keyJudge = 5;
    INT_PTR nResult = Run(condition, [&](HWND hDlg) {
        EXPECT_EQ(Selection(hDlg, IDC_KEY_SLOT_2), -1);
        EXPECT_EQ(Selection(hDlg, IDC_KEY_JUDGE), -1);
        PickItem(hDlg, IDC_KEY_SLOT_3, 1);
        Click(hDlg, IDC_DATA_OK);
    });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(condition.m_keys[2], 7);
    EXPECT_EQ(condition.m_keys[3], KEY_PRESSED);
    EXPECT_EQ(condition.m_keyJudge, 5);
}

// A condition read with fewer key bytes gets all 19 slots before it is shown.
TEST_F(KeyConditionDialogTest, AShortKeyListIsPaddedBeforeItIsShown)
{
    KeyConditionRecord condition;
    condition.m_keys.Resize(3);
    condition.m_keys[2] = KEY_PRESSED;
    INT_PTR nResult = Run(condition, [&](HWND hDlg) {
        EXPECT_EQ(Selection(hDlg, IDC_KEY_SLOT_18), 0);
        PickItem(hDlg, IDC_KEY_SLOT_18, 2);
        Click(hDlg, IDC_DATA_OK);
    });
    EXPECT_EQ(nResult, IDOK);
    ASSERT_EQ(condition.m_keys.Count(), KEY_SLOT_COUNT);
    EXPECT_EQ(condition.m_keys[2], KEY_PRESSED);
    EXPECT_EQ(condition.m_keys[18], KEY_RELEASED);
}

}  // namespace
