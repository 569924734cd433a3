// The character data window over a recorder as the stage editor: its sheet of three
// pages built over a hidden owner in a group of its own, the pages driven by messages
// and the sheet's buttons pressed: apply from any page, the control kind and the
// inheritance source across the pages, the dependent controls, the kept indices and
// the flows a character gets.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datamodel/DatabaseSet.h"
#include "datamodel/PaletteData.h"
#include "datamodel/ProjectOptionData.h"
#include "datamodel/StageData.h"
#include "editor/dataeditors/CharaDataFields.h"
#include "editor/dataeditors/CharaDataIds.h"
#include "editor/dataeditors/CharaDataWindow.h"
#include "editor/dataeditors/GraphicDialog.h"
#include "library/core/SerializableRecord.h"
#include "library/window/WindowGroup.h"
#include "tests/editor/dataeditors/DataEditorTestSupport.h"
#include "tests/editor/dataeditors/DatabaseWindowFixture.h"
#include "tests/editor/dataeditors/PaletteDataWindowTest.h"
#include "tests/editor/support/EditorHostRecorder.h"
#include "tests/editor/support/FieldTableWalk.h"
#include "tests/text/ScreenShot.h"

namespace {

using namespace dataeditortest;

// The record's writer drops an inheritance source outside its palette and repairs
// database indices (and a specific bitmap) outside their databases; the numbered
// combos' lists must hold the walk's values.
void PrepareCharaWalk(cEdChara& chara, PaletteDataLocals& locals)
{
    // Palettes and the four databases the character pages index are grown, so neither a source nor
    // a database index the walk sets is repaired by the writer.
    ProjectCommonPalette.m_cgChara.resize(1000);
    OpenStage.m_cgCharaPalette.resize(1000);
    ProjectDatabases.m_cgAnimeSet.resize(1000);
    ProjectDatabases.m_cgCharaEffect.resize(1000);
    ProjectDatabases.m_cgEffect.resize(1000);
    ProjectDatabases.m_cgCharaExcBmp.resize(1000);
    // Each list gets 999 names formatted from i + 1, "001" for index 0 up to "999" for index 998.
    for (CheckedVector<StringEx>* lpList :
         {&locals.cgInheritNames, &locals.cgAnimeSetNames, &locals.cgCharaEffectNames, &locals.cgEffectNames}) {
        lpList->Resize(999);
        for (int32_t i = 0; i < lpList->Count(); ++i) FormatString((*lpList)[i], "%03d", i + 1);
    }
}

// Each of the three pages is walked with its own dialog and field table, and all three use the
// same preparation.
const bool s_CharaWalk1 =
    kstest::WalkFieldTable("CharaDataPage1", IDD_CHARA_DATA_1, CharaDataFields1, PrepareCharaWalk);
const bool s_CharaWalk2 =
    kstest::WalkFieldTable("CharaDataPage2", IDD_CHARA_DATA_2, CharaDataFields2, PrepareCharaWalk);
const bool s_CharaWalk3 =
    kstest::WalkFieldTable("CharaDataPage3", IDD_CHARA_DATA_3, CharaDataFields3, PrepareCharaWalk);
// The cell is where a placed character lies.
const bool s_CharaFields = kstest::WalkRecordFields<cEdChara>(
    {FieldsOf<cEdChara>::Member<&cEdChara::m_nCellX>(), FieldsOf<cEdChara>::Member<&cEdChara::m_nCellY>()});

// A palette of entry 0 and entries named prefix + i, each with one flow.
CheckedVector<cEdChara> NamedCharas(int n, const char* szPrefix)
{
    // The vector starts with n default records, and the loop sets only the name, graphic and
    // flows.
    CheckedVector<cEdChara> charas(n);
    for (int i = 0; i < n; ++i) {
        charas[i].m_strName = std::string(szPrefix) + std::to_string(i);
        // The graphic here is i + 1, unlike the blocks' i, so even entry 0 gets graphic 1.
        charas[i].m_nGraphicNo = static_cast<int16_t>(i + 1);
        // One flow per entry; the flowless test below clears this to check what the window does
        // with none.
        charas[i].m_cgFlow.resize(1);
    }
    return charas;
}

class CharaDataWindowTest : public PaletteDataWindowTest<CharaDataWindow, cEdChara> {
protected:
    void SetUp() override
    {
        // The base setup runs first, and the character palettes then replace what it left in the
        // globals.
        PaletteDataWindowTest::SetUp();
        ProjectCommonPalette.m_cgChara = NamedCharas(6, "c");
        OpenStage.m_cgCharaPalette = NamedCharas(6, "s");
        OpenStage.m_cgChara.Reset(4, cEdChara());
    }

    void Open(int32_t nTarget, cEdChara* lpRecord, int32_t nIndex = 0)
    {
        OpenWindow(nTarget, lpRecord, nIndex);
        // Only the sheet is checked, since the page that opens first depends on the remembered
        // page number.
        ASSERT_NE(nullptr, m_lpWindow->m_hSheetWnd);
        m_lpHost->m_Calls.clear();
    }
    // A placed character with the common palette's entry 1 as its source.
    cEdChara& PlacedWithSource()
    {
        // Kind 1 with index 1 points at common entry 1, and every tick stays cleared after the
        // resize.
        cEdChara& placed = OpenStage.m_cgChara[1];
        placed.m_nGraphicNo = 1;
        placed.m_cgFlow.resize(1);
        placed.m_cInheritKind = 1;
        placed.m_nInheritIndex = 1;
        placed.m_bbInherit.Resize(CHARA_INHERIT_GROUP_COUNT);
        return placed;
    }
    // The sheet's tab n shown; the page's window.
    HWND Show(int nPage)
    {
        // Selecting a tab through the sheet also gets the page's window made if it has not been
        // shown before, so its handle is read only after the switch.
        SendMessageA(m_lpWindow->m_hSheetWnd, PSM_SETCURSEL, static_cast<WPARAM>(nPage), 0);
        Pump();
        return PageWnd(nPage);
    }
    HWND PageWnd(int nPage) const
    {
        // Any page number other than 0 or 1 maps to the third page.
        if (nPage == 0) return m_lpWindow->Page1()->m_hWnd;
        if (nPage == 1) return m_lpWindow->Page2()->m_hWnd;
        return m_lpWindow->Page3()->m_hWnd;
    }
    void Type(HWND hPage, int nId, const char* szText)
    {
        SetDlgItemTextA(hPage, nId, szText);
        Pump();
    }
    void Pick(HWND hPage, int nId, int nItem)
    {
        PickItem(hPage, nId, nItem);
        Pump();
    }
    bool Checked(HWND hPage, int nId) { return IsDlgButtonChecked(hPage, nId) == BST_CHECKED; }
};

// Apply from page 3 with and without the page's PSN_KILLACTIVE first: the same record.
TEST_F(CharaDataWindowTest, OpenedOnPageThreeAppliesItsValuesEitherWay)
{
    cEdChara results[2];
    // Pass 0 applies straight from OK; pass 1 first sends the page the PSN_KILLACTIVE a sheet
    // sends before leaving a page.
    for (int nKill = 0; nKill < 2; ++nKill) {
        // The common palette and the heir are reset each pass, since the first pass's OK already
        // wrote HP 1234.
        ProjectCommonPalette.m_cgChara = NamedCharas(6, "c");
        // A placed character that takes its HP from entry 2: the stage is refreshed.
        cEdChara& heir = OpenStage.m_cgChara[3];
        heir.m_nGraphicNo = 1;
        heir.m_cInheritKind = 1;
        heir.m_nInheritIndex = 2;
        heir.m_bbInherit.Resize(CHARA_INHERIT_GROUP_COUNT);
        // The heir ticks the first page-3 group, which holds the HP, so it must take 1234 from
        // common entry 2.
        heir.m_bbInherit[CHARA_PAGE3_FIRST_FLAG] = 1;
        // Remembered page 2 is the third tab, counting from 0.
        EditorConfig.m_nCharaDataPage = 2;
        Open(EDIT_TARGET_COMMON_PALETTE, &ProjectCommonPalette.m_cgChara[2], 2);
        EXPECT_EQ(Text(m_lpWindow->m_hSheetWnd), "キャラデータ");
        EXPECT_EQ(m_lpWindow->GetActivePage(), 2);
        HWND hPage = PageWnd(2);
        ASSERT_NE(nullptr, hPage);
        Type(hPage, IDC_CHARA3_HP, "1234");
        if (nKill) {
            PSHNOTIFY notify = {};
            // The notification names the sheet as sender, as a sheet-sent PSN_KILLACTIVE would.
            notify.hdr.hwndFrom = m_lpWindow->m_hSheetWnd;
            notify.hdr.code = PSN_KILLACTIVE;
            SendMessageA(hPage, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
        }
        Press(PSBTN_OK);
        EXPECT_EQ(nullptr, m_lpWindow);
        EXPECT_EQ(ProjectCommonPalette.m_cgChara[2].m_nHP, 1234);
        EXPECT_EQ(OpenStage.m_cgChara[3].m_nHP, 1234);
        EXPECT_EQ(ProjectCommonPalette.m_cgChara[2].m_strName, "c2");
        // The remembered page stays 2 after OK.
        EXPECT_EQ(EditorConfig.m_nCharaDataPage, 2);
        ASSERT_FALSE(m_lpHost->m_Calls.empty());
        EXPECT_EQ(m_lpHost->m_Calls[0], "CommonPaletteModified");
        results[nKill] = ProjectCommonPalette.m_cgChara[2];
    }
    // Both passes must leave the same record, so apply does not depend on whether the page was
    // left first.
    EXPECT_TRUE(SerializableRecord::IsEqual(results[0], results[1]));
}

TEST_F(CharaDataWindowTest, ARememberedPageBeyondThePagesOpensAPageThatExists)
{
    // Seven is past the last page; the window must fall back to a page that exists.
    EditorConfig.m_nCharaDataPage = 7;
    Open(EDIT_TARGET_STAGE_PALETTE, &OpenStage.m_cgCharaPalette[1], 1);
    EXPECT_GE(m_lpWindow->GetActivePage(), 0);
    EXPECT_LT(m_lpWindow->GetActivePage(), CHARA_DATA_PAGE_COUNT);
    EXPECT_NE(nullptr, PageWnd(m_lpWindow->GetActivePage()));
}

TEST_F(CharaDataWindowTest, HpTypedZeroIsStoredAsOne)
{
    Open(EDIT_TARGET_STAGE_PALETTE, &OpenStage.m_cgCharaPalette[1], 1);
    HWND hPage = Show(2);
    // An HP of 0 is stored as 1, while the score keeps its negative value.
    Type(hPage, IDC_CHARA3_HP, "0");
    Type(hPage, IDC_CHARA3_SCORE, "-500");
    Press(PSBTN_OK);
    EXPECT_EQ(OpenStage.m_cgCharaPalette[1].m_nHP, 1);
    EXPECT_EQ(OpenStage.m_cgCharaPalette[1].m_nScore, -500);
    ASSERT_FALSE(m_lpHost->m_Calls.empty());
    EXPECT_EQ(m_lpHost->m_Calls[0], "StageModified");
}

TEST_F(CharaDataWindowTest, PlacedCharacterKeepsItsControlKindAlsoWithoutSource)
{
    cEdChara& placed = PlacedWithSource();
    Open(EDIT_TARGET_PLACED, &placed);
    HWND hPage = PageWnd(0);
    // Box 0 is enabled; box 1 and the control kind controls are locked even with nothing ticked.
    EXPECT_TRUE(Enabled(hPage, IDC_PDATA_INHERIT_BOX_0));
    for (int nId : {IDC_PDATA_INHERIT_BOX_0 + 1, IDC_CHARA1_CONTROL, IDC_CHARA1_PLAYER})
        EXPECT_FALSE(Enabled(hPage, nId)) << nId;
    // Item 0 drops the source, yet a placed character still keeps its control kind locked, and the
    // name stays editable.
    Pick(hPage, IDC_PDATA_INHERIT_KIND, 0);  // 継承しない
    for (int nId : {IDC_PDATA_INHERIT_BOX_0 + 1, IDC_CHARA1_CONTROL, IDC_CHARA1_PLAYER})
        EXPECT_FALSE(Enabled(hPage, nId)) << nId;
    EXPECT_TRUE(Enabled(hPage, IDC_CHARA1_NAME));
    Type(hPage, IDC_CHARA1_NAME, "置いた敵");
    Press(PSBTN_OK);
    EXPECT_EQ(placed.m_strName, "置いた敵");
    ASSERT_GE(m_lpHost->m_Calls.size(), 2u);
    // The undo level comes before the stage notice, as with blocks.
    EXPECT_EQ(m_lpHost->m_Calls[0], "PushUndo 2");
    EXPECT_EQ(m_lpHost->m_Calls[1], "StageModified");
}

// 操作 on page 1 reaches the dependent controls of every page; an inherited group
// keeps its controls disabled.
TEST_F(CharaDataWindowTest, PlayerControlDisablesTheComputerOnlyControlsOfEveryPage)
{
    // Entry 2 starts as a computer-controlled character (item 1 of the control combo), so the
    // controls in setA start enabled.
    OpenStage.m_cgCharaPalette[2].m_cControl = 1;
    Open(EDIT_TARGET_STAGE_PALETTE, &OpenStage.m_cgCharaPalette[2], 2);
    HWND hPage1 = PageWnd(0);
    const int setA[] = {IDC_CONDITION_LIST, IDC_CONDITION_INSERT, IDC_CONDITION_EDIT, IDC_CONDITION_DELETE,
                        IDC_CHARA1_JUDGE, IDC_CHARA1_LATCH, IDC_CHARA1_CLONES};
    for (int nId : setA) EXPECT_TRUE(Enabled(hPage1, nId)) << nId;
    // Picking the player disables setA on page 1; on page 2 the block control is disabled and the
    // sight enabled; on page 3 the controls in sets3 are disabled.
    Pick(hPage1, IDC_CHARA1_CONTROL, 0);  // プレイヤー
    for (int nId : setA) EXPECT_FALSE(Enabled(hPage1, nId)) << nId;
    HWND hPage2 = Show(1);
    EXPECT_FALSE(Enabled(hPage2, IDC_CHARA2_BLOCK));
    EXPECT_TRUE(Enabled(hPage2, IDC_CHARA2_SIGHT));
    HWND hPage3 = Show(2);
    const int sets3[] = {IDC_CHARA3_ACT_RANGE, IDC_CHARA3_ACT_JUDGE, IDC_CHARA3_GROUP, IDC_CHARA3_GROUP_NO,
                         IDC_CHARA3_SCORE, IDC_CHARA3_HOLD_ITEM};
    for (int nId : sets3) EXPECT_FALSE(Enabled(hPage3, nId)) << nId;
    Show(0);
    // Going back to computer control reverses all three pages, and on page 2 it also disables the
    // sight and its range.
    Pick(hPage1, IDC_CHARA1_CONTROL, 1);  // コンピューター
    for (int nId : setA) EXPECT_TRUE(Enabled(hPage1, nId)) << nId;
    Show(1);
    EXPECT_TRUE(Enabled(hPage2, IDC_CHARA2_BLOCK));
    EXPECT_FALSE(Enabled(hPage2, IDC_CHARA2_SIGHT));
    EXPECT_FALSE(Enabled(hPage2, IDC_CHARA2_SIGHT_RANGE));
    Show(2);
    EXPECT_TRUE(Enabled(hPage3, IDC_CHARA3_ACT_RANGE));
    EXPECT_TRUE(Enabled(hPage3, IDC_CHARA3_SCORE));
    dbtest::LoadSampleArt();
    m_lpWindow->Page3()->OnPaint();
    Shot(hPage3, "chara_data_page3.png");
}

TEST_F(CharaDataWindowTest, AnInheritedGroupStaysDisabledWhenTheControlKindChanges)
{
    cEdChara& entry = OpenStage.m_cgCharaPalette[3];
    // Group 4 is ticked, and it holds the judge and the condition list.
    entry.m_cInheritKind = 1;
    entry.m_nInheritIndex = 1;
    entry.m_bbInherit.Resize(CHARA_INHERIT_GROUP_COUNT);
    entry.m_bbInherit[4] = 1;
    Open(EDIT_TARGET_STAGE_PALETTE, &entry, 3);
    HWND hPage1 = PageWnd(0);
    EXPECT_TRUE(Checked(hPage1, IDC_PDATA_INHERIT_BOX_0 + 4));
    // Switching to player and back must not free a group that is inherited, while the clones,
    // outside it, come back enabled.
    Pick(hPage1, IDC_CHARA1_CONTROL, 0);
    Pick(hPage1, IDC_CHARA1_CONTROL, 1);
    EXPECT_FALSE(Enabled(hPage1, IDC_CHARA1_JUDGE));
    EXPECT_FALSE(Enabled(hPage1, IDC_CONDITION_LIST));
    EXPECT_TRUE(Enabled(hPage1, IDC_CHARA1_CLONES));
}

TEST_F(CharaDataWindowTest, NoSourceOnPageOneClearsAndDisablesTheLaterBoxes)
{
    cEdChara& entry = OpenStage.m_cgCharaPalette[3];
    entry.m_cInheritKind = 1;
    entry.m_nInheritIndex = 2;
    entry.m_bbInherit.Resize(CHARA_INHERIT_GROUP_COUNT);
    // The flags are offset by each page's first flag: group 1 of page 2 and group 12 of page 3 are
    // ticked.
    entry.m_bbInherit[CHARA_PAGE2_FIRST_FLAG + 1] = 1;
    entry.m_bbInherit[CHARA_PAGE3_FIRST_FLAG + 12] = 1;
    Open(EDIT_TARGET_STAGE_PALETTE, &entry, 3);
    HWND hPage2 = Show(1);
    EXPECT_TRUE(Checked(hPage2, IDC_PDATA_INHERIT_BOX_0 + 1));
    EXPECT_TRUE(Enabled(hPage2, IDC_PDATA_INHERIT_BOX_0 + 1));
    // The ticked page-2 group holds the animation set, so it is locked while the tick is set.
    EXPECT_FALSE(Enabled(hPage2, IDC_CHARA2_ANIME_SET));
    HWND hPage3 = Show(2);
    EXPECT_TRUE(Checked(hPage3, IDC_CHARA_INHERIT_BOX_12));
    HWND hPage1 = Show(0);
    // Dropping the source on page 1 clears and disables every later-page box and frees the
    // animation set.
    Pick(hPage1, IDC_PDATA_INHERIT_KIND, 0);  // 継承しない
    Show(1);
    for (int g = 0; g < CHARA_PAGE2_GROUPS; ++g) {
        EXPECT_FALSE(Checked(hPage2, CharaLaterPageBox(g))) << g;
        EXPECT_FALSE(Enabled(hPage2, CharaLaterPageBox(g))) << g;
    }
    EXPECT_TRUE(Enabled(hPage2, IDC_CHARA2_ANIME_SET));
    Show(2);
    for (int g = 0; g < CHARA_PAGE3_GROUPS; ++g) {
        EXPECT_FALSE(Checked(hPage3, CharaLaterPageBox(g))) << g;
        EXPECT_FALSE(Enabled(hPage3, CharaLaterPageBox(g))) << g;
    }
    Press(PSBTN_OK);
    // OK writes every flag as 0.
    for (int i = 0; i < entry.m_bbInherit.Count(); ++i) EXPECT_EQ(entry.m_bbInherit[i], 0) << i;
}

TEST_F(CharaDataWindowTest, ARecordWithoutSourceShowsTheLaterBoxesDisabled)
{
    Open(EDIT_TARGET_STAGE_PALETTE, &OpenStage.m_cgCharaPalette[1], 1);
    HWND hPage2 = Show(1);
    // Without a source no later-page box can be ticked, so each one is disabled from the start.
    for (int g = 0; g < CHARA_PAGE2_GROUPS; ++g) EXPECT_FALSE(Enabled(hPage2, CharaLaterPageBox(g))) << g;
    HWND hPage3 = Show(2);
    for (int g = 0; g < CHARA_PAGE3_GROUPS; ++g) EXPECT_FALSE(Enabled(hPage3, CharaLaterPageBox(g))) << g;
}

TEST_F(CharaDataWindowTest, APlayersSightRangeFollowsTheShape)
{
    // A player with sight shape 0 has its sight enabled but its range disabled until shape 1 is
    // picked.
    OpenStage.m_cgCharaPalette[1].m_cControl = 0;
    OpenStage.m_cgCharaPalette[1].m_cSightShape = 0;
    Open(EDIT_TARGET_STAGE_PALETTE, &OpenStage.m_cgCharaPalette[1], 1);
    HWND hPage2 = Show(1);
    EXPECT_TRUE(Enabled(hPage2, IDC_CHARA2_SIGHT));
    EXPECT_FALSE(Enabled(hPage2, IDC_CHARA2_SIGHT_RANGE));
    Pick(hPage2, IDC_CHARA2_SIGHT, 1);
    EXPECT_TRUE(Enabled(hPage2, IDC_CHARA2_SIGHT_RANGE));
    dbtest::LoadSampleArt();
    m_lpWindow->Page2()->OnPaint();
    Shot(hPage2, "chara_data_page2.png");
}

TEST_F(CharaDataWindowTest, WholeRangeClearsTheGroupAndScreenLeavesItClear)
{
    // The group flag is set with number 7, so the number edit starts enabled.
    OpenStage.m_cgCharaPalette[1].m_bGroup = 1;
    OpenStage.m_cgCharaPalette[1].m_nGroupNo = 7;
    Open(EDIT_TARGET_STAGE_PALETTE, &OpenStage.m_cgCharaPalette[1], 1);
    HWND hPage3 = Show(2);
    EXPECT_TRUE(Enabled(hPage3, IDC_CHARA3_GROUP_NO));
    // The whole-range act range clears the group box and disables both the box and its number.
    Pick(hPage3, IDC_CHARA3_ACT_RANGE, 3);  // 全範囲
    EXPECT_FALSE(Checked(hPage3, IDC_CHARA3_GROUP));
    EXPECT_FALSE(Enabled(hPage3, IDC_CHARA3_GROUP));
    EXPECT_FALSE(Enabled(hPage3, IDC_CHARA3_GROUP_NO));
    // The on-screen act range enables the box again but leaves it unticked, so the number stays
    // disabled and 0 is stored.
    Pick(hPage3, IDC_CHARA3_ACT_RANGE, 0);  // 画面内
    EXPECT_TRUE(Enabled(hPage3, IDC_CHARA3_GROUP));
    EXPECT_FALSE(Checked(hPage3, IDC_CHARA3_GROUP));
    EXPECT_FALSE(Enabled(hPage3, IDC_CHARA3_GROUP_NO));
    Press(PSBTN_OK);
    EXPECT_EQ(OpenStage.m_cgCharaPalette[1].m_bGroup, 0);
    EXPECT_EQ(OpenStage.m_cgCharaPalette[1].m_cActRange, 0);
}

TEST_F(CharaDataWindowTest, EnlargementStoresItsItemPlusOne)
{
    struct Case {
        int nItem;
        int nStored;
    };
    // Item 0 stores 1 and item 9 stores 10; each pass opens a new window, since OK closed the last
    // one.
    for (const Case& c : {Case{0, 1}, Case{9, 10}}) {
        Open(EDIT_TARGET_STAGE_PALETTE, &OpenStage.m_cgCharaPalette[1], 1);
        HWND hPage2 = Show(1);
        Pick(hPage2, IDC_CHARA2_GIANT, c.nItem);
        Press(PSBTN_OK);
        EXPECT_EQ(OpenStage.m_cgCharaPalette[1].m_cGiant, c.nStored) << c.nItem;
    }
}

TEST_F(CharaDataWindowTest, ACharacterWithoutFlowsKeepsOneDefaultFlowAfterCancel)
{
    // The entry starts with no flows; even after Cancel it holds exactly one flow equal to a
    // default FlowRecord.
    OpenStage.m_cgCharaPalette[4].m_cgFlow.clear();
    Open(EDIT_TARGET_STAGE_PALETTE, &OpenStage.m_cgCharaPalette[4], 4);
    Press(PSBTN_CANCEL);
    EXPECT_EQ(nullptr, m_lpWindow);
    ASSERT_EQ(OpenStage.m_cgCharaPalette[4].m_cgFlow.Count(), 1);
    FlowRecord flow;
    flow.SetDefaults();
    EXPECT_TRUE(SerializableRecord::IsEqual(OpenStage.m_cgCharaPalette[4].m_cgFlow[0], flow));
    EXPECT_EQ(m_lpHost->m_Calls, (std::vector<std::string>{"OnCharaDataClosed"}));
    EXPECT_EQ(nullptr, m_lpHost->m_State.m_lpCharaDataWindow);
}

// An animation set or effect deleted from its database stays until an entry is picked.
TEST_F(CharaDataWindowTest, IndicesBeyondTheirDatabasesAreKept)
{
    // Only the animation set database is cut to 5 while the entry uses 40; showing pages 2 and 3
    // loads their combos before OK.
    ProjectDatabases.m_cgAnimeSet.resize(5);
    cEdChara& entry = OpenStage.m_cgCharaPalette[1];
    entry.m_nAnimeSet = 40;
    entry.m_nStartEffect = 70;
    entry.m_nBodyEffect = 90;
    Open(EDIT_TARGET_STAGE_PALETTE, &entry, 1);
    Show(1);
    Show(2);
    // An edit on page 3 makes OK write the record, and the three indices must come back unchanged.
    Type(PageWnd(2), IDC_CHARA3_SP, "5");
    Press(PSBTN_OK);
    EXPECT_EQ(entry.m_nAnimeSet, 40);
    EXPECT_EQ(entry.m_nStartEffect, 70);
    EXPECT_EQ(entry.m_nBodyEffect, 90);
    EXPECT_EQ(entry.m_nSP, 5);
}

TEST_F(CharaDataWindowTest, SteppingOnPageTwoShowsTheNextEntry)
{
    // Entry 2's Z of 6 shows once page 2 steps forward to it.
    OpenStage.m_cgCharaPalette[2].m_cZ = 6;
    Open(EDIT_TARGET_STAGE_PALETTE, &OpenStage.m_cgCharaPalette[1], 1);
    HWND hPage2 = Show(1);
    Click(hPage2, IDC_PDATA_FORWARD);
    Pump();
    EXPECT_EQ(ItemText(hPage2, IDC_PDATA_NUMBER), "No.2");
    EXPECT_EQ(ItemText(hPage2, IDC_CHARA2_Z), "6");
    // The step is shared: page 1 shows entry 2's name and number too, and Cancel leaves entry 1 as
    // it was.
    HWND hPage1 = Show(0);
    EXPECT_EQ(ItemText(hPage1, IDC_CHARA1_NAME), "s2");
    EXPECT_EQ(ItemText(hPage1, IDC_PDATA_NUMBER), "No.2");
    Press(PSBTN_CANCEL);
    EXPECT_EQ(OpenStage.m_cgCharaPalette[1].m_strName, "s1");
}

// Stepping on page 1 shows each entry's groups as its own boxes say: "→" to an entry
// whose name is inherited locks the name, "←" to a free entry frees it again.
TEST_F(CharaDataWindowTest, SteppingOnPageOneSetsTheGroupsEnablesFromTheNewEntry)
{
    cEdChara& inherited = OpenStage.m_cgCharaPalette[2];
    inherited.m_cInheritKind = 1;
    inherited.m_nInheritIndex = 3;
    inherited.m_bbInherit.Resize(CHARA_INHERIT_GROUP_COUNT);
    // Group 0 holds the name; entry 2 takes it from common entry 3, so the step shows "c3" and
    // locks the edit.
    inherited.m_bbInherit[0] = 1;
    Open(EDIT_TARGET_STAGE_PALETTE, &OpenStage.m_cgCharaPalette[1], 1);
    HWND hPage1 = PageWnd(0);
    EXPECT_TRUE(Enabled(hPage1, IDC_CHARA1_NAME));
    Click(hPage1, IDC_PDATA_FORWARD);
    Pump();
    EXPECT_EQ(ItemText(hPage1, IDC_CHARA1_NAME), "c3");
    EXPECT_FALSE(Enabled(hPage1, IDC_CHARA1_NAME));
    // Stepping back to the free entry 1 shows its own name and frees the edit.
    Click(hPage1, IDC_PDATA_BACK);
    Pump();
    EXPECT_EQ(ItemText(hPage1, IDC_CHARA1_NAME), "s1");
    EXPECT_TRUE(Enabled(hPage1, IDC_CHARA1_NAME));
}

// "一覧" (graphic and mark): the cell clicked becomes the number, and both previews
// show it at once, as they do once the tab is left and shown again.
TEST_F(CharaDataWindowTest, APickFromTheListShowsInBothPreviewsAtOnce)
{
    dbtest::LoadSampleArt();
    struct Case {
        int nButton;
        int nEdit;
        // The point is in the graphic dialog's client coordinates; the field pointer picks the
        // graphic or the mark number for the check.
        LPARAM point;  // in the graphic dialog
        const char* szNumber;
        int16_t cEdChara::*pnField;
    };
    const Case cases[] = {
        {IDC_CHARA2_GRAPHIC_LIST, IDC_CHARA2_GRAPHIC, MAKELPARAM(8, 112), "3", &cEdChara::m_nGraphicNo},
        {IDC_CHARA2_MARK_LIST, IDC_CHARA2_MARK, MAKELPARAM(8, 40), "1", &cEdChara::m_nEmblemNo}};
    cEdChara& entry = OpenStage.m_cgCharaPalette[1];
    // Graphic kind 1 and the mark shown make both previews draw.
    entry.m_cGraphicKind = 1;
    entry.m_nGraphicNo = 2;
    entry.m_cEmblemShow = 1;
    entry.m_nEmblemNo = 5;
    Open(EDIT_TARGET_STAGE_PALETTE, &entry, 1);
    HWND hPage2 = Show(1);
    const HWND previews[] = {GetDlgItem(hPage2, IDC_CHARA2_PREVIEW), GetDlgItem(hPage2, IDC_CHARA2_PREVIEW_2)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szNumber);
        std::vector<uint32_t> before[2];
        // Pictures before the pick prove below that each preview changed.
        for (int i = 0; i < 2; ++i) before[i] = PictureShown(previews[i]);
        StepWhenUp<GraphicDialog> pick([&](HWND hDlg) {
            SendMessageA(hDlg, WM_MOUSEMOVE, 0, c.point);
            SendMessageA(hDlg, WM_LBUTTONDOWN, MK_LBUTTON, c.point);
        });
        Click(hPage2, c.nButton);
        Pump();
        EXPECT_EQ(ItemText(hPage2, c.nEdit), c.szNumber);
        // The page's working copy holds it at once.
        EXPECT_EQ(std::to_string(m_lpWindow->Page2()->Work().*c.pnField), c.szNumber);
        std::vector<uint32_t> atOnce[2];
        for (int i = 0; i < 2; ++i) atOnce[i] = PictureShown(previews[i]);
        // Only the graphic case is saved as a screenshot.
        if (c.nButton == IDC_CHARA2_GRAPHIC_LIST) Shot(hPage2, "chara_data_page2_picked.png");
        // Tab 1 and back: the page drawn anew from what it holds.
        Show(0);
        Show(1);
        for (int i = 0; i < 2; ++i) {
            const std::vector<uint32_t> redrawn = PictureShown(previews[i]);
            EXPECT_NE(redrawn, before[i]) << i;
            EXPECT_EQ(atOnce[i], redrawn) << i;
        }
    }
    Press(PSBTN_OK);
    // OK writes both picks into the stage palette entry.
    EXPECT_EQ(entry.m_nGraphicNo, 3);
    EXPECT_EQ(entry.m_nEmblemNo, 1);
}

}  // namespace

