// The appearance-condition list on a page as the data windows hold it, with the kind
// chooser and the kind dialogs it opens, driven by messages from inside their modal
// loops: editing opens an existing condition's kind dialog at once, inserting offers
// "距離条件" only while the stage editor works on characters, OK and Cancel of an
// insert, the full list, and the refusal to paste a distance condition into the lists
// of blocks and items.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <type_traits>

#include "datamodel/ConditionRecord.h"
#include "datamodel/ConditionVocabulary.h"
#include "editor/dataeditors/AppearanceConditionList.h"
#include "editor/dataeditors/ConditionDialog.h"
#include "editor/dataeditors/ConditionIds.h"
#include "editor/dataeditors/StateConditionDialogs.h"
#include "editor/dataeditors/StatusConditionDialog.h"
#include "tests/editor/dataeditors/ConditionTestPage.h"
#include "tests/editor/dataeditors/DataEditorTestSupport.h"
#include "tests/editor/support/EditorHostRecorder.h"
#include "library/core/MessageBox.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace dataeditortest;

// The condition lists open the chooser as their element editor.
static_assert(std::is_constructible<ConditionDialog, WORD, WindowBase*, int32_t, EditContext*, WindowGroup*,
                                    BoundControl*, BOOL>::value,
              "the list's element editor constructs the chooser");

const WORD KIND_BUTTONS[] = {IDC_CONDITION_KIND_1, IDC_CONDITION_KIND_2, IDC_CONDITION_KIND_3, IDC_CONDITION_KIND_4,
                             IDC_CONDITION_KIND_5, IDC_CONDITION_KIND_6, IDC_CONDITION_KIND_7};

ConditionRecord Distance(int32_t nValue)
{
    ConditionRecord c;
    c.m_kind = CONDITION_DISTANCE;
    c.m_value = nValue;
    return c;
}

ConditionRecord CharaVariable(int16_t nVariable, int32_t nValue)
{
    ConditionRecord c;
    c.m_kind = CONDITION_CHARA_VARIABLE;
    c.m_leftVar = nVariable;
    c.m_value = nValue;
    return c;
}

std::vector<uint8_t> Bytes(ConditionRecord c)
{
    std::vector<uint8_t> bytes;
    c.SaveToBuffer(bytes);
    return bytes;
}

class ConditionListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&icc);
        SetDataVersion(DATA_VERSION, 0);
        kstest::MessageBoxLog::Get().Clear();
        ConditionClipboard.clear();
    }
    void TearDown() override { ConditionClipboard.clear(); }

    kstest::EditorHostRecorder m_Host;
    EditorVector<ConditionRecord> m_Conditions;
    ConditionTestPage m_Page;
};

// An existing condition goes straight to its kind's dialog (the chooser never shows);
// Cancel leaves it byte for byte.
TEST_F(ConditionListTest, EditingAnExistingConditionOpensItsKindDialogAndCancelKeepsIt)
{
    ConditionRecord status;
    status.m_kind = CONDITION_STATUS;
    status.m_leftStatus = 2;
    status.m_value = 30;
    status.m_compare = 3;
    m_Conditions.push_back(CharaVariable(1, 5));
    m_Conditions.push_back(status);
    const std::vector<uint8_t> before = Bytes(status);
    ASSERT_TRUE(m_Page.Open(&m_Conditions, CharaConditionList));
    m_Page.SelectRow(1);
    bool bChooserShown = true;
    std::string strCaption;
    StepWhenUp<StatusConditionDialog> kind([&](HWND hDlg) {
        strCaption = Text(hDlg);
        bChooserShown = IsWindowVisible(ConditionDialog::Live()->m_hWnd) != FALSE;
        PickItem(hDlg, IDC_STATUS_LEFT_KIND, 5);
        TypeText(hDlg, IDC_STATUS_CONSTANT, "77");
        Click(hDlg, IDC_DATA_CANCEL);
    });
    EXPECT_EQ(m_Page.Command(IDC_CONDITION_EDIT), LIST_HANDLED);
    EXPECT_EQ(strCaption, "ステータス条件");
    EXPECT_FALSE(bChooserShown);
    EXPECT_EQ(Bytes(m_Page.m_List.m_Work[1]), before);
    m_Page.m_List.List().StoreFromControl();
    EXPECT_EQ(Bytes(m_Conditions[1]), before);
    EXPECT_EQ(m_Page.Rows()[1], "ステータス条件 ： 自分 の SP が 30 以下");
}

// A double click edits as "編集" does; OK stores and the row shows the new text.
TEST_F(ConditionListTest, ADoubleClickEditsAndOkShowsTheNewText)
{
    m_Conditions.push_back(Distance(10));
    ASSERT_TRUE(m_Page.Open(&m_Conditions, CharaConditionList));
    m_Page.SelectRow(0);
    StepWhenUp<DistanceConditionDialog> kind([&](HWND hDlg) {
        TypeText(hDlg, IDC_DISTANCE_VALUE, "25");
        PickItem(hDlg, IDC_COND_COMPARE, 1);
        Click(hDlg, IDC_DATA_OK);
    });
    EXPECT_EQ(m_Page.Command(IDC_CONDITION_LIST, LBN_DBLCLK), LIST_CHANGED);
    EXPECT_EQ(m_Page.Rows()[0], "距離条件 ： 横 25 外");
    EXPECT_EQ(m_Page.SelectedRows(), std::vector<int>{0});
}

// The chooser's buttons carry the kind names; "距離条件" is offered on an appearance
// condition only while the stage editor works on characters.
TEST_F(ConditionListTest, InsertOffersDistanceOnlyWhileTheStageEditorWorksOnCharacters)
{
    struct Case {
        const ConditionListSetup* lpSetup;
        int32_t nPaletteKind;
        bool bDistance;
    };
    const Case cases[] = {{&BlockConditionList, 0, false}, {&CharaConditionList, 1, true}, {&ItemConditionList, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nPaletteKind);
        m_Host.m_nPaletteKind = c.nPaletteKind;
        EditorVector<ConditionRecord> conditions;
        conditions.push_back(CharaVariable(2, 1));
        ConditionTestPage page;
        ASSERT_TRUE(page.Open(&conditions, *c.lpSetup));
        page.SelectRow(0);
        std::vector<std::string> labels;
        std::vector<bool> enabled;
        StepWhenUp<ConditionDialog> chooser([&](HWND hDlg) {
            for (WORD wId : KIND_BUTTONS) {
                labels.push_back(ItemText(hDlg, wId));
                enabled.push_back(Enabled(hDlg, wId));
            }
            if (c.bDistance) Shot(hDlg, "condition_chooser.png");
            PostMessageA(hDlg, WM_CLOSE, 0, 0);
        });
        EXPECT_EQ(page.Command(IDC_CONDITION_INSERT), LIST_HANDLED);
        const std::vector<std::string> names = {"コモン変数条件",  "ステージ変数条件", "キャラ変数条件", "ステータス条件",
                                                "ステータス条件2", "ステータス条件3",  "距離条件"};
        EXPECT_EQ(labels, names);
        EXPECT_EQ(enabled, (std::vector<bool>{true, true, true, true, true, true, c.bDistance}));
        // Closed: the inserted condition went again.
        EXPECT_EQ(conditions.Count(), 1);
        EXPECT_EQ(page.m_List.m_Work.Count(), 1);
        EXPECT_EQ(page.Rows()[0], "キャラ変数条件 ： キャラ変数 「2 キャラ変数-2」が 1 である");
    }
}

// A flow's basic conditions offer "距離条件" whatever the stage editor works on.
TEST_F(ConditionListTest, AFlowConditionAlwaysOffersDistance)
{
    m_Host.m_nPaletteKind = 0;
    ConditionRecord condition;
    ConditionContext context;
    context.lpCondition = &condition;
    context.bNew = 1;
    context.bFlowCondition = 1;
    EditContext edit = ToEditContext(context);
    bool bDistance = false;
    StepWhenUp<ConditionDialog> chooser([&](HWND hDlg) {
        bDistance = Enabled(hDlg, IDC_CONDITION_KIND_7);
        Click(hDlg, IDC_DATA_CANCEL);
    });
    ConditionDialog dialog(IDD_CONDITION, nullptr, 1, &edit, nullptr, nullptr, FALSE);
    EXPECT_EQ(dialog.DoModal(0), 0);
    EXPECT_TRUE(bDistance);
}

// Insert: the chooser, "距離条件", a distance of 12, OK: the new row before the
// current one, then the row after it current. The on-screen run of the same path is
// tests/e2e/editor_conditions.sh.
TEST_F(ConditionListTest, InsertedConditionIsStoredAndTheNextRowBecomesCurrent)
{
    m_Host.m_nPaletteKind = 1;
    m_Conditions.push_back(CharaVariable(1, 5));
    m_Conditions.push_back(CharaVariable(2, 6));
    ASSERT_TRUE(m_Page.Open(&m_Conditions, CharaConditionList));
    m_Page.SelectRow(1);
    StepWhenUp<ConditionDialog> chooser([&](HWND hDlg) { Click(hDlg, IDC_CONDITION_KIND_7); });
    std::string strShown;
    StepWhenUp<DistanceConditionDialog> kind([&](HWND hDlg) {
        strShown = ItemText(hDlg, IDC_DISTANCE_VALUE);  // a new condition starts at 10
        TypeText(hDlg, IDC_DISTANCE_VALUE, "12");
        Click(hDlg, IDC_DATA_OK);
    });
    EXPECT_EQ(m_Page.Command(CMD_CONDITION_INSERT_MENU, 0), LIST_CHANGED);
    EXPECT_EQ(strShown, "10");
    const std::vector<std::string> rows = m_Page.Rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1], "距離条件 ： 横 12 以内");
    EXPECT_EQ(rows[2], "キャラ変数条件 ： キャラ変数 「2 キャラ変数-2」が 6 である");
    EXPECT_EQ(m_Page.SelectedRows(), std::vector<int>{2});
    // The page's record changes only when the page stores.
    EXPECT_EQ(m_Conditions.Count(), 2);
    m_Page.m_List.List().StoreFromControl();
    ASSERT_EQ(m_Conditions.Count(), 3);
    EXPECT_EQ(m_Conditions[1].m_kind, CONDITION_DISTANCE);
    EXPECT_EQ(m_Conditions[1].m_value, 12);
}

// A new condition: the chooser owns the dialog of the kind chosen and is disabled while
// that runs, so no second kind button opens a second dialog on the same condition; OK
// leaves one condition, of the kind chosen.
TEST_F(ConditionListTest, TheChooserIsDisabledWhileTheKindDialogRuns)
{
    m_Host.m_nPaletteKind = 1;
    m_Conditions.push_back(CharaVariable(1, 5));
    ASSERT_TRUE(m_Page.Open(&m_Conditions, CharaConditionList));
    m_Page.SelectRow(0);
    HWND hChooser = nullptr;
    StepWhenUp<ConditionDialog> chooser([&](HWND hDlg) {
        hChooser = hDlg;
        Click(hDlg, IDC_CONDITION_KIND_7);
    });
    bool bChooserEnabled = true;
    HWND hOwner = nullptr;
    StepWhenUp<DistanceConditionDialog> kind([&](HWND hDlg) {
        bChooserEnabled = IsWindowEnabled(hChooser) != FALSE;
        hOwner = GetWindow(hDlg, GW_OWNER);
        TypeText(hDlg, IDC_DISTANCE_VALUE, "12");
        Click(hDlg, IDC_DATA_OK);
    });
    EXPECT_EQ(m_Page.Command(IDC_CONDITION_INSERT), LIST_CHANGED);
    EXPECT_FALSE(bChooserEnabled);
    EXPECT_EQ(hOwner, hChooser);
    m_Page.m_List.List().StoreFromControl();
    ASSERT_EQ(m_Conditions.Count(), 2);
    EXPECT_EQ(m_Conditions[0].m_kind, CONDITION_DISTANCE);
    EXPECT_EQ(m_Conditions[0].m_value, 12);
    EXPECT_EQ(m_Conditions[1].m_kind, CONDITION_CHARA_VARIABLE);
}

// Cancel in the chooser, Cancel in the kind dialog (Ctrl+I and "挿入"): the list is as
// it was, the same row current, no change reported.
TEST_F(ConditionListTest, CancelledInsertLeavesTheListAsItWas)
{
    m_Conditions.push_back(CharaVariable(1, 5));
    m_Conditions.push_back(CharaVariable(2, 6));
    ASSERT_TRUE(m_Page.Open(&m_Conditions, CharaConditionList));
    const std::vector<std::string> before = m_Page.Rows();
    {
        m_Page.SelectRow(1);
        StepWhenUp<ConditionDialog> chooser([&](HWND hDlg) { Click(hDlg, IDC_DATA_CANCEL); });
        EXPECT_EQ(m_Page.Command(CMD_CONDITION_INSERT_KEY, 1), LIST_HANDLED);
    }
    EXPECT_EQ(m_Page.Rows(), before);
    EXPECT_EQ(m_Page.SelectedRows(), std::vector<int>{1});
    {
        m_Page.SelectRow(0);
        StepWhenUp<ConditionDialog> chooser([&](HWND hDlg) { Click(hDlg, IDC_CONDITION_KIND_4); });
        StepWhenUp<StatusConditionDialog> kind([&](HWND hDlg) { PostMessageA(hDlg, WM_CLOSE, 0, 0); });
        EXPECT_EQ(m_Page.Command(IDC_CONDITION_INSERT), LIST_HANDLED);
    }
    EXPECT_EQ(m_Page.Rows(), before);
    EXPECT_EQ(m_Page.SelectedRows(), std::vector<int>{0});
    EXPECT_EQ(m_Page.m_List.m_Work.Count(), 2);
}

// A list of 99 conditions takes no further one: no chooser opens, nothing changes.
TEST_F(ConditionListTest, AFullListRefusesAnInsert)
{
    for (int i = 0; i < 99; ++i) m_Conditions.push_back(Distance(i % 41));
    ASSERT_TRUE(m_Page.Open(&m_Conditions, CharaConditionList));
    m_Page.SelectRow(3);
    bool bOpened = false;
    StepWhenUp<ConditionDialog> chooser([&](HWND hDlg) {
        bOpened = true;
        Click(hDlg, IDC_DATA_CANCEL);
    });
    static int32_t s_nBeeps;
    s_nBeeps = 0;
    BeepHandler pfnOld = SetBeepHandler([](UINT) { ++s_nBeeps; });
    EXPECT_EQ(m_Page.Command(IDC_CONDITION_INSERT), LIST_HANDLED);
    SetBeepHandler(pfnOld);
    EXPECT_FALSE(bOpened);
    EXPECT_EQ(s_nBeeps, 1);
    EXPECT_EQ(m_Page.m_List.m_Work.Count(), 99);
}

// A distance condition copied on a character's list: a block's and an item's list
// refuse it with a message and change nothing; another character's list takes it.
TEST_F(ConditionListTest, DistanceConditionsArePastedOnlyIntoCharacterLists)
{
    m_Conditions.push_back(CharaVariable(1, 5));
    m_Conditions.push_back(Distance(7));
    ASSERT_TRUE(m_Page.Open(&m_Conditions, CharaConditionList));
    m_Page.SelectRow(1);
    EXPECT_EQ(m_Page.Command(40001, 1), LIST_HANDLED);  // Ctrl+C
    ASSERT_EQ(ConditionClipboard.Count(), 1);

    struct Case {
        const ConditionListSetup* lpSetup;
        WORD wPaste;
        bool bPasted;
    };
    const Case cases[] = {{&BlockConditionList, CMD_CONDITION_PASTE_KEY, false},
                          {&ItemConditionList, CMD_CONDITION_PASTE_MENU, false},
                          {&CharaConditionList, CMD_CONDITION_PASTE_MENU, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lpSetup->nConfig);
        kstest::MessageBoxLog::Get().Clear();
        EditorVector<ConditionRecord> others;
        others.push_back(CharaVariable(3, 1));
        ConditionTestPage page;
        ASSERT_TRUE(page.Open(&others, *c.lpSetup));
        page.SelectRow(0);
        const ListAnswer eAnswer = page.Command(c.wPaste, c.wPaste == CMD_CONDITION_PASTE_KEY ? 1 : 0);
        const auto& boxes = kstest::MessageBoxLog::Get().Boxes();
        if (c.bPasted) {
            EXPECT_EQ(eAnswer, LIST_CHANGED);
            EXPECT_TRUE(boxes.empty());
            ASSERT_EQ(page.m_List.m_Work.Count(), 2);
            EXPECT_EQ(page.Rows()[0], "距離条件 ： 横 7 以内");
        } else {
            // Refused: the page tells its sheet of no change.
            EXPECT_EQ(eAnswer, LIST_REFUSED);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, "「距離条件」の貼り付けはできません！");
            EXPECT_EQ(boxes[0].caption, "エラー");
            EXPECT_EQ(page.m_List.m_Work.Count(), 1);
        }
    }
}

// The clipboard outlives the page: it is taken when a page opens and given back when
// it goes, so a copy reaches a page opened later. (Each page is made after the one
// before it is gone: the page class, like the data windows' pages, serves the last one
// made.)
TEST_F(ConditionListTest, TheClipboardOutlivesThePage)
{
    {
        EditorVector<ConditionRecord> first;
        first.push_back(CharaVariable(4, 44));
        ConditionTestPage page;
        ASSERT_TRUE(page.Open(&first, ItemConditionList));
        page.SelectRow(0);
        EXPECT_EQ(page.Command(40009, 1), LIST_CHANGED);  // Ctrl+X
        EXPECT_EQ(page.m_List.m_Work.Count(), 0);
        ConditionClipboard.clear();  // only the page's own clipboard holds it now
    }
    ASSERT_EQ(ConditionClipboard.Count(), 1);
    ConditionTestPage later;
    ASSERT_TRUE(later.Open(&m_Conditions, BlockConditionList));
    EXPECT_EQ(later.m_List.List().m_ClipVector.Count(), 1);
    later.SelectRow(0);
    EXPECT_EQ(later.Command(40040, 0), LIST_CHANGED);
    const std::vector<std::string> rows = later.Rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], "キャラ変数条件 ： キャラ変数 「4 キャラ変数-4」が 44 である");
}

// "削除" takes the selected conditions out.
TEST_F(ConditionListTest, DeleteTakesTheSelectedConditionsOut)
{
    m_Conditions.push_back(CharaVariable(1, 1));
    m_Conditions.push_back(CharaVariable(2, 2));
    ASSERT_TRUE(m_Page.Open(&m_Conditions, BlockConditionList));
    m_Page.SelectRow(0);
    EXPECT_EQ(m_Page.Command(IDC_CONDITION_DELETE), LIST_CHANGED);
    ASSERT_EQ(m_Page.m_List.m_Work.Count(), 1);
    EXPECT_EQ(m_Page.m_List.m_Work[0].m_leftVar, 2);
    EXPECT_EQ(m_Page.Command(1234), LIST_NOT_MINE);
}

}  // namespace
