// The sword type page with its position dialog and the effect page with its frame
// dialog: the row texts, a default sword type for an empty project, the name from
// the left-facing bitmap, the position dialog's mirror box that Cancel leaves alone,
// inserts that Cancel takes back, OK reaching the working copy, a display time of 0,
// a new effect's defaults; the field tables of the four templates in the walk.
#include <windows.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <string>

#include "datamodel/DatabaseSet.h"
#include "editor/dataeditors/EffectFields.h"
#include "editor/dataeditors/EffectFrameDialog.h"
#include "editor/dataeditors/EffectIds.h"
#include "editor/dataeditors/EffectPage.h"
#include "editor/dataeditors/SwordPositionDialog.h"
#include "editor/dataeditors/SwordTypeFields.h"
#include "editor/dataeditors/SwordTypeIds.h"
#include "editor/dataeditors/SwordTypePage.h"
#include "tests/editor/dataeditors/DataEditorTestSupport.h"
#include "tests/editor/dataeditors/DatabaseWindowFixture.h"
#include "tests/editor/support/FieldTableWalk.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace dataeditortest;
using dbtest::DatabaseWindowTest;
using dbtest::TAB_EFFECT;
using dbtest::TAB_SWORD_TYPE;

const bool s_SwordTypeWalk = kstest::WalkFieldTable("SwordTypePage", IDD_SWORD_TYPE_PAGE, SwordTypeFields);
const bool s_SwordPositionWalk =
    kstest::WalkFieldTable("SwordPositionDialog", IDD_SWORD_POSITION, SwordPositionFields);
const bool s_EffectWalk = kstest::WalkFieldTable("EffectPage", IDD_EFFECT_PAGE, EffectFields);
const bool s_EffectFrameWalk = kstest::WalkFieldTable("EffectFrameDialog", IDD_EFFECT_FRAME, EffectFrameFields);
const bool s_SwordTypeFields = kstest::WalkRecordFields<SwordTypeRecord>({});
const bool s_SwordFrameFields = kstest::WalkRecordFields<SwordFrameRecord>({});
const bool s_EffectFields = kstest::WalkRecordFields<EffectRecord>({});
const bool s_EffectFrameFields = kstest::WalkRecordFields<EffectFrameRecord>({});

class SwordEffectPagesTest : public DatabaseWindowTest {
protected:
    SwordTypePage* SwordPage() const
    {
        return m_lpWindow ? dynamic_cast<SwordTypePage*>(m_lpWindow->PageOfTab(TAB_SWORD_TYPE)) : nullptr;
    }
    EffectPage* Effects() const
    {
        return m_lpWindow ? dynamic_cast<EffectPage*>(m_lpWindow->PageOfTab(TAB_EFFECT)) : nullptr;
    }
};

// An empty project gets one default sword type with one position of time 1, listed
// from element 0 (numbered from 1).
TEST_F(SwordEffectPagesTest, AnEmptyProjectShowsOneDefaultSwordTypeWithOnePosition)
{
    ProjectDatabases.m_cgSwordType.clear();
    Open();
    ShowTab(TAB_SWORD_TYPE);
    ASSERT_EQ(ProjectDatabases.m_cgSwordType.Count(), 1);
    const HWND hPage = PageWnd(TAB_SWORD_TYPE);
    EXPECT_EQ(ListRowText(hPage, IDC_SWORD_LIST, 0), "1 ");
    EXPECT_EQ(ListRowText(hPage, IDC_SWORD_POSITIONS, 0), "前(0,0) 横0 縦0 時間1");
    Shot(hPage, "database_sword_type_page.png");
}

// With the box ticked the name follows the left-facing bitmap, not the right one.
TEST_F(SwordEffectPagesTest, TheNameFollowsTheLeftFacingBitmap)
{
    Open();
    ShowTab(TAB_SWORD_TYPE);
    const HWND hPage = PageWnd(TAB_SWORD_TYPE);
    TypeText(hPage, IDC_SWORD_PATH_LEFT, "bmp\\sword\\left.bmp");
    TypeText(hPage, IDC_SWORD_PATH_RIGHT, "bmp\\sword\\right.bmp");
    ToggleCheck(hPage, IDC_FILE_SAME_NAME);
    EXPECT_EQ(Text(GetDlgItem(hPage, IDC_DB_NAME)), "left");
    EXPECT_EQ(SwordPage()->Work()[0].m_strName, "left");
    EXPECT_EQ(SwordPage()->Work()[0].m_strPathRight, "bmp\\sword\\right.bmp");
}

// The mirror box shows ticked, but Cancel leaves the stored 0; OK stores the controls.
TEST_F(SwordEffectPagesTest, ThePositionDialogStoresOnlyOnOk)
{
    ProjectDatabases.m_cgSwordType.clear();
    SwordTypeRecord sword;
    sword.m_cgFrame[0].m_bMirrorShiftX = 0;
    ProjectDatabases.m_cgSwordType.push_back(sword);
    Open();
    ShowTab(TAB_SWORD_TYPE);
    const HWND hPage = PageWnd(TAB_SWORD_TYPE);
    SelectListRow(hPage, IDC_SWORD_POSITIONS, 0);
    bool bShownTicked = false;
    {
        StepWhenUp<SwordPositionDialog> step([&](HWND hDlg) {
            bShownTicked = IsDlgButtonChecked(hDlg, IDC_POS_MIRROR_X) == BST_CHECKED;
            Click(hDlg, IDC_DATA_CANCEL);
        });
        Click(hPage, IDC_SWORD_EDIT);
    }
    EXPECT_TRUE(bShownTicked);
    EXPECT_EQ(SwordPage()->Editor().m_cgFrame[0].m_bMirrorShiftX, 0);
    EXPECT_EQ(SwordPage()->Work()[0].m_cgFrame[0].m_bMirrorShiftX, 0);
    {
        StepWhenUp<SwordPositionDialog> step([&](HWND hDlg) {
            PickItem(hDlg, IDC_POS_DIRECTION, 2);
            TypeText(hDlg, IDC_POS_X, "-8");
            TypeText(hDlg, IDC_POS_Y, "4");
            TypeText(hDlg, IDC_POS_WIDTH, "32");
            TypeText(hDlg, IDC_POS_HEIGHT, "16");
            TypeText(hDlg, IDC_POS_TIME, "3");
            Click(hDlg, IDC_DATA_OK);
        });
        Click(hPage, IDC_SWORD_EDIT);
    }
    const SwordFrameRecord& stored = SwordPage()->Work()[0].m_cgFrame[0];
    EXPECT_EQ(stored.m_bMirrorShiftX, 1);
    EXPECT_EQ(stored.m_nTime, 3);
    EXPECT_EQ(ListRowText(hPage, IDC_SWORD_POSITIONS, 0), "上(-8,4) 横32 縦16 時間3");
}

// An insert whose dialog is cancelled leaves the positions or frames as they were.
TEST_F(SwordEffectPagesTest, AnInsertCancelledLeavesThePositionsAndFramesUnchanged)
{
    EffectRecord effect;
    effect.m_strName = "爆発";
    effect.m_cgFrame.push_back(EffectFrameRecord());
    ProjectDatabases.m_cgEffect.resize(1);
    ProjectDatabases.m_cgEffect.push_back(effect);
    Open();
    ShowTab(TAB_SWORD_TYPE);
    const HWND hSword = PageWnd(TAB_SWORD_TYPE);
    const int32_t nPositions = SwordPage()->Work()[0].m_cgFrame.Count();
    {
        StepWhenUp<SwordPositionDialog> step([&](HWND hDlg) { Click(hDlg, IDC_DATA_CANCEL); });
        Click(hSword, IDC_SWORD_INSERT);
    }
    EXPECT_EQ(SwordPage()->Work()[0].m_cgFrame.Count(), nPositions);
    EXPECT_EQ(SwordPage()->Editor().m_cgFrame.Count(), nPositions);
    ShowTab(TAB_EFFECT);
    const HWND hEffect = PageWnd(TAB_EFFECT);
    {
        StepWhenUp<EffectFrameDialog> step([&](HWND hDlg) { Click(hDlg, IDC_DATA_CANCEL); });
        Click(hEffect, IDC_EFFECT_INSERT);
    }
    EXPECT_EQ(Effects()->Work()[1].m_cgFrame.Count(), 1);
    EXPECT_EQ(Effects()->Editor().m_cgFrame.Count(), 1);
    // An insert taken with OK is there, a display time of 0 accepted.
    {
        StepWhenUp<EffectFrameDialog> step([&](HWND hDlg) {
            TypeText(hDlg, IDC_EFFECT_FRAME, "7");
            TypeText(hDlg, IDC_EFFECT_TIME, "0");
            Click(hDlg, IDC_DATA_OK);
        });
        Click(hEffect, IDC_EFFECT_INSERT);
    }
    ASSERT_EQ(Effects()->Work()[1].m_cgFrame.Count(), 2);
    EXPECT_EQ(Effects()->Work()[1].m_cgFrame[0].m_nFrame, 7);
    EXPECT_EQ(Effects()->Work()[1].m_cgFrame[0].m_nTime, 0);
    EXPECT_EQ(ListRowText(hEffect, IDC_EFFECT_FRAMES, 0), "7-0");
    Shot(hEffect, "database_effect_page.png");
}

// A new effect is 32 x 32 dots, without frames and without enlargement; a stored
// ticked box greys the name at once.
TEST_F(SwordEffectPagesTest, ANewEffectHasTheDefaultsAndAStoredBoxGreysTheName)
{
    EffectRecord effect;
    effect.m_strName = "hit";
    effect.m_strPath = "bmp\\effect\\hit.bmp";
    effect.m_bSameAsFileName = 1;
    ProjectDatabases.m_cgEffect.resize(1);
    ProjectDatabases.m_cgEffect.push_back(effect);
    Open();
    ShowTab(TAB_EFFECT);
    const HWND hPage = PageWnd(TAB_EFFECT);
    EXPECT_FALSE(Enabled(hPage, IDC_DB_NAME));
    Click(hPage, IDC_DB_NEW);
    const EffectRecord& added = Effects()->Work()[Effects()->Work().Count() - 1];
    EXPECT_EQ(added.m_nWidth, 32);
    EXPECT_EQ(added.m_nHeight, 32);
    EXPECT_EQ(added.m_bAllowGiant, 0);
    EXPECT_TRUE(added.m_cgFrame.empty());
    EXPECT_EQ(Text(GetDlgItem(hPage, IDC_EFFECT_WIDTH)), "32");
}

}  // namespace
