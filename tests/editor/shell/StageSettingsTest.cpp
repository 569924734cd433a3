// The stage settings sheet on its real templates, driven by messages: the hidden
// widths, the enables, the background list and its dialog, the music preview, the
// advanced pages, Cancel, a page never shown, and the apply with its resize. The walk
// over the pages' field tables.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/DatabaseSet.h"
#include "datamodel/EditConfig.h"
#include "datamodel/PathTable.h"
#include "datamodel/ProjectOptionData.h"
#include "datamodel/StageData.h"
#include "datamodel/StageSettingsTables.h"
#include "editor/shell/StageSettingsFields.h"
#include "editor/shell/StageSettingsIds.h"
#include "editor/shell/StageSettingsWindow.h"
#include "editor/shell/StageUndo.h"
#include "library/core/SerializableRecord.h"
#include "library/window/WindowGroup.h"
#include "tests/editor/shell/ModalStep.h"
#include "tests/editor/support/DialogDriving.h"
#include "tests/editor/support/DialogLayoutCheck.h"
#include "tests/editor/support/FieldTableWalk.h"
#include "tests/editor/support/FileDialogScript.h"
#include "tests/editor/support/SheetDriving.h"
#include "tests/support/TestSupport.h"

namespace {

// The walk saves the stage, which validates it first: a stage of the largest size
// and a music database of the combo's length keep every value the walk writes.
void PrepareBasic(StageData& stage, StageBasicLocals& locals)
{
    // The largest stage size, so no cell or size value the walk writes falls outside the stage.
    stage.SetSize(STAGE_MAX_CELLS, STAGE_MAX_CELLS, 0, 0);
    // At least four music entries, so combo positions 0 to 3 name existing database records.
    if (ProjectDatabases.m_cgBgm.Count() < 4) ProjectDatabases.m_cgBgm.resize(4);
    // The combo's four entries, the first being the one shown for no music.
    const char* const names[] = {"なし", "001 a", "002 b", "003 c"};
    for (const char* szName : names) {
        StringEx strName;
        strName.Set(szName);
        locals.m_cgBgmNames.push_back(strName);
    }
}

// The records register the fields of the current data version.
const bool s_DataVersion = (SetDataVersion(DATA_VERSION, 0), true);
// Each walk registers during static initialisation, after s_DataVersion above in this file; the
// name, the dialog template and the field table go together, and only the basic page needs
// PrepareBasic.
const bool s_BasicWalk = kstest::WalkFieldTable("StageBasicPage", IDD_STAGE_BASIC, StageBasicFields, PrepareBasic);
const bool s_AdvancedWalk = kstest::WalkFieldTable("StageAdvancedPage", IDD_STAGE_ADVANCED, StageAdvancedFields);
const bool s_Advanced2Walk = kstest::WalkFieldTable("StageAdvancedPage2", IDD_STAGE_ADVANCED2, StageAdvanced2Fields);
const bool s_BackgroundWalk =
    kstest::WalkFieldTable("BackgroundDialog", IDD_STAGE_BACKGROUND, StageBackgroundFields);
using SF = FieldsOf<StageData>;
// The size changes through the resize of the apply step (the page binds working
// values); the undo depth and the wheel belong to the stage options; the rest is
// derived from other fields.
const bool s_StageFields = kstest::WalkRecordFields<StageData>({
    SF::Member<&StageData::m_nWidth>(),
    SF::Member<&StageData::m_nHeight>(),
    SF::Member<&StageData::m_nPitch>(),
    SF::Member<&StageData::m_nPitchShift>(),
    SF::Member<&StageData::m_nUndoDepth>(),
    SF::Member<&StageData::m_nWidthDots>(),
    SF::Member<&StageData::m_nHeightDots>(),
    SF::Member<&StageData::m_nSubSteps>(),
    SF::Member<&StageData::m_dSubSteps>(),
    SF::Member<&StageData::m_dSubStepsSquared>(),
    SF::Member<&StageData::m_dSpeedLimit>(),
    SF::Member<&StageData::m_dGravityPerStep>(),
    SF::Member<&StageData::m_dSpeedLimitPerStep>(),
    SF::Member<&StageData::m_nSubSteps8>(),
});
using BF = FieldsOf<StageBackgroundRecord>;
// The background record's m_dSpare is listed element by element, its first two entries.
const bool s_BackgroundFields = kstest::WalkRecordFields<StageBackgroundRecord>({
    BF::Element<&StageBackgroundRecord::m_dSpare>(0),
    BF::Element<&StageBackgroundRecord::m_dSpare>(1),
});

uint64_t g_nFree = 0;
// Both memory queries return g_nFree, so a test sets the free memory by assigning it.
uint64_t TestFree()
{
    return g_nFree;
}

std::vector<std::string> g_Played;
bool g_bPlayWorks = true;
// Records each path asked to play and reports g_bPlayWorks, so a test can make playback fail.
bool RecordPlay(const char* szPath)
{
    g_Played.push_back(szPath);
    return g_bPlayWorks;
}

// Arm gives the steps to run on the background dialog once it is open; Clear removes them.
typedef kstest::ModalStep<BackgroundDialog> BackgroundStep;

using kstest::Click;
using kstest::Command;
using kstest::Enabled;
using kstest::Select;
using kstest::SetCheck;
using kstest::Text;
void Type(HWND hDlg, int nId, const char* szText)
{
    SetDlgItemTextA(hDlg, nId, szText);  // the edit reports EN_CHANGE itself
}

// Processes the sheet's pending messages, so the handlers have run before the next check.
void Pump()
{
    kstest::PumpSheet();
}

class StageSettingsTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        kstest::InstallMessageBoxRecorder();
        kstest::MessageBoxLog::Get().Clear();
        // Registers the common control classes the sheet and its pages use.
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&icc);
        SetDataVersion(DATA_VERSION, 0);
        ProjectOptions.SetDefaults();
        // Entry 0 is left unnamed; entries 1 and 2 have names and paths, so combo position 2 plays
        // bgm\two.ogg.
        ProjectDatabases.m_cgBgm.clear();
        ProjectDatabases.m_cgBgm.resize(3);
        ProjectDatabases.m_cgBgm[1].m_strName = "one";
        ProjectDatabases.m_cgBgm[1].m_strPath = "bgm\\one.ogg";
        ProjectDatabases.m_cgBgm[2].m_strName = "two";
        ProjectDatabases.m_cgBgm[2].m_strPath = "bgm\\two.ogg";
        EditorConfig.SetDefaults();
        // The folder is made in the temporary directory for the saved EditConfig; whether it was
        // made is checked before the file is read back.
        m_nConfigFolder = CreateDirectoryA("e_data", nullptr) ? 1 : 0;
        // 4 GB free, so resizes pass their memory check unless a test lowers it.
        g_nFree = uint64_t(1) << 32;
        UndoMemorySource source;
        source.m_pfnFreePhysical = TestFree;
        source.m_pfnFreeAddressSpace = TestFree;
        m_Previous = SetUndoMemorySource(source);
        g_Played.clear();
        g_bPlayWorks = true;
        // The real player is swapped for RecordPlay and put back in TearDown.
        m_pfnOldPlay = StageBasicPage::PlayBgm;
        StageBasicPage::PlayBgm = RecordPlay;
        m_Stage.SetDefaults();
        m_Stage.SetSize(30, 20, 0, 0);
        m_Stage.Validate();
        // A hidden popup window serves as the sheet's parent.
        m_Parent.m_hWnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                          GetModuleHandleA(nullptr), nullptr);
    }
    void TearDown() override
    {
        // The sheet is deleted before its parent window is destroyed.
        delete m_lpSheet;
        m_lpSheet = nullptr;
        DestroyWindow(m_Parent.m_hWnd);
        BackgroundStep::Clear();
        StageBasicPage::PlayBgm = m_pfnOldPlay;
        m_Undo.Release();
        SetUndoMemorySource(m_Previous);
        ProjectDatabases.m_cgBgm.clear();
        TempDirTest::TearDown();
    }

    // Opens the sheet over the stage.
    void Open()
    {
        // The sheet works on the stage, history and modified counter held here; the checks read
        // them after Apply or Cancel.
        m_lpSheet = new StageSettingsWindow(&m_Parent, &m_Group, m_Stage, m_Undo, m_nModified);
        m_Group.RegisterDataWindow(m_lpSheet, &m_lpSheet, &m_lpSheet->m_hSheetWnd);
        // CreatePages makes the sheet window; without it no page handle exists and the test stops.
        m_lpSheet->CreatePages();
        ASSERT_NE(nullptr, m_lpSheet->m_hSheetWnd);
        Pump();
    }
    HWND Basic() { return m_lpSheet->m_lpBasic->m_hWnd; }
    // Shows page n (1 or 2) and gives its window.
    HWND Page(int n)
    {
        // Page numbers 1 and 2 are the advanced pages; 0 is the basic page, which the layout test
        // shows itself.
        m_lpSheet->SetActivePage(n);
        Pump();
        return n == 1 ? m_lpSheet->m_lpAdvanced->m_hWnd : m_lpSheet->m_lpAdvanced2->m_hWnd;
    }
    // The sheet's Apply button.
    void Apply() { kstest::PressApply(m_lpSheet->m_hSheetWnd); }
    const std::vector<kstest::ShownBox>& Boxes() { return kstest::MessageBoxLog::Get().Boxes(); }
    // A picture of the sheet for a person to look at.
    void Shot(const char* szName) { EXPECT_TRUE(kstest::ShotOfSheet(m_lpSheet->m_hSheetWnd, KS_SHOT_DIR, szName)); }

    StageData m_Stage;
    StageUndo m_Undo;
    int32_t m_nModified = 0;
    WindowBase m_Parent;
    WindowGroup m_Group;
    StageSettingsWindow* m_lpSheet = nullptr;
    UndoMemorySource m_Previous;
    bool (*m_pfnOldPlay)(const char*) = nullptr;
    int m_nConfigFolder = 0;
};

TEST_F(StageSettingsTest, TheSheetShowsTheStageAndItsMemoryReport)
{
    m_Stage.m_strName = "森";
    Open();
    HWND hBasic = Basic();
    EXPECT_EQ("ステージの設定", [&] {
        char sz[64] = {};
        GetWindowTextA(m_lpSheet->m_hSheetWnd, sz, sizeof sz);
        return std::string(sz);
    }());
    EXPECT_EQ("森", Text(hBasic, IDC_STAGE_NAME));
    EXPECT_EQ("30", Text(hBasic, IDC_STAGE_WIDTH));
    EXPECT_EQ("20", Text(hBasic, IDC_STAGE_HEIGHT));
    // The memory report uses the KB lines that MemoryReportText writes.
    EXPECT_NE(std::string::npos, Text(hBasic, IDC_STAGE_MEMORY).find(" KB\r\n"));
    EXPECT_EQ("なし", [&] {
        char sz[64] = {};
        SendDlgItemMessageA(hBasic, IDC_STAGE_BGM, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(sz));
        return std::string(sz);
    }());
    Shot("stage_settings_basic");
}

// The hidden widths follow the typed values, clamped as the stage would clamp them.
TEST_F(StageSettingsTest, HiddenWidthsFollowTheTypedValues)
{
    Open();
    HWND h = Basic();
    SetCheck(h, IDC_STAGE_LIMIT_ON + EDGE_LEFT, true);
    SetCheck(h, IDC_STAGE_LIMIT_ON + EDGE_RIGHT, true);
    Type(h, IDC_STAGE_LIMIT + 2 * EDGE_LEFT, "7");
    Type(h, IDC_STAGE_LIMIT + 2 * EDGE_RIGHT, "25");
    // On the 30-wide stage a left limit of 7 hides 7 columns and a right limit of 25 hides 4.
    EXPECT_EQ("隠れる幅 7(bl)", Text(h, IDC_STAGE_HIDDEN + EDGE_LEFT));
    EXPECT_EQ("隠れる幅 4(bl)", Text(h, IDC_STAGE_HIDDEN + EDGE_RIGHT));
    Type(h, IDC_STAGE_WIDTH, "20");
    // At width 20 the left limit's hidden width falls to 0.
    EXPECT_EQ("隠れる幅 0(bl)", Text(h, IDC_STAGE_HIDDEN + EDGE_LEFT));
    EXPECT_TRUE(Enabled(h, IDC_STAGE_LIMIT + 2 * EDGE_LEFT));
    // The top edge's check box is not ticked, so its limit edit stays disabled.
    EXPECT_FALSE(Enabled(h, IDC_STAGE_LIMIT + 2 * EDGE_TOP));
}

TEST_F(StageSettingsTest, GoingOnWithoutTheKeyDisablesTheRankingAndKeepsIt)
{
    m_Stage.m_cgRankingFlags = {1, 0, 1, 0, 1};
    Open();
    HWND h = Basic();
    SetCheck(h, IDC_STAGE_NO_WAIT, true);
    // Ticking the no-wait box disables every ranking check box.
    for (int i = 0; i < RANKING_FLAG_COUNT; ++i) EXPECT_FALSE(Enabled(h, IDC_STAGE_RANKING + i)) << i;
    Apply();
    EXPECT_EQ(1, m_Stage.m_bNoWaitAfterClear);
    const std::vector<int32_t> expected = {1, 0, 1, 0, 1};
    // The ranking flags, though disabled, are stored unchanged, and the apply marks the stage
    // modified once.
    EXPECT_EQ(expected, std::vector<int32_t>(m_Stage.m_cgRankingFlags.begin(), m_Stage.m_cgRankingFlags.end()));
    EXPECT_EQ(1, m_nModified);
    SetCheck(h, IDC_STAGE_NO_WAIT, false);
    EXPECT_TRUE(Enabled(h, IDC_STAGE_RANKING));
}

TEST_F(StageSettingsTest, TheBackgroundListHoldsEightAndCancelledInsertsGo)
{
    m_Stage.m_cgBackground.resize(8);
    Open();
    HWND h = Basic();
    bool bOpened = false;
    BackgroundStep::Arm([&](HWND hDlg) {
        bOpened = true;
        Click(hDlg, IDC_BACKGROUND_CANCEL);
    });
    // With eight layers the list is full: the insert opens no dialog and adds nothing.
    Click(h, IDC_STAGE_BACKGROUND_INSERT);
    EXPECT_FALSE(bOpened);
    EXPECT_EQ(8, m_lpSheet->m_lpBasic->m_cgBackgroundWork.Count());
    BackgroundStep::Clear();

    // Two layers: insert, change the new one, cancel: the list is as it was.
    delete m_lpSheet;
    m_lpSheet = nullptr;
    m_Stage.m_cgBackground.resize(2);
    m_Stage.m_cgBackground[1].m_nColour = 99;
    const StageData before = m_Stage;
    Open();
    h = Basic();
    BackgroundStep::Arm([&](HWND hDlg) {
        bOpened = true;
        SetCheck(hDlg, IDC_BACKGROUND_COLOUR_FILL, true);
        Type(hDlg, IDC_BACKGROUND_COLOUR, "150");
        Click(hDlg, IDC_BACKGROUND_CANCEL);
    });
    Click(h, IDC_STAGE_BACKGROUND_INSERT);
    EXPECT_TRUE(bOpened);
    ASSERT_EQ(2, m_lpSheet->m_lpBasic->m_cgBackgroundWork.Count());
    EXPECT_EQ(99, m_lpSheet->m_lpBasic->m_cgBackgroundWork[1].m_nColour);
    // The list box holds one row more than the layers.
    EXPECT_EQ(3, static_cast<int>(SendDlgItemMessageA(h, IDC_STAGE_BACKGROUNDS, LB_GETCOUNT, 0, 0)));

    // Insert and OK: the new layer comes in and reaches the stage at apply only.
    BackgroundStep::Arm([&](HWND hDlg) {
        SetCheck(hDlg, IDC_BACKGROUND_COLOUR_FILL, true);
        // Ticking colour fill enables the colour edit and disables the file edit.
        EXPECT_TRUE(Enabled(hDlg, IDC_BACKGROUND_COLOUR));
        EXPECT_FALSE(Enabled(hDlg, IDC_BACKGROUND_FILE));
        Type(hDlg, IDC_BACKGROUND_COLOUR, "150");
        Click(hDlg, IDC_BACKGROUND_OK);
    });
    Click(h, IDC_STAGE_BACKGROUND_INSERT);
    EXPECT_EQ(3, m_lpSheet->m_lpBasic->m_cgBackgroundWork.Count());
    EXPECT_EQ(2, m_Stage.m_cgBackground.Count());
    Apply();
    ASSERT_EQ(3, m_Stage.m_cgBackground.Count());
    EXPECT_EQ(150, m_Stage.m_cgBackground[0].m_nColour);
    EXPECT_EQ(1, m_Stage.m_cgBackground[0].m_bColourFill);
}

// "参照" takes a file of the project folder as a relative path and leaves the name
// alone for one that cannot be made relative.
TEST_F(StageSettingsTest, TheBackgroundDialogTakesRelativeImagePathsOnly)
{
    m_Stage.m_cgBackground.resize(1);
    m_Stage.m_cgBackground[0].m_strImage = "bmp\\back\\old.bmp";
    Open();
    kstest::FileDialogScript dialogs;
    std::string strNear, strFar;
    BackgroundStep::Arm([&](HWND hDlg) {
        // The scripted file dialog returns a file under the temporary project folder.
        kstest::FileDialogScript::Chosen() = m_pDir->Path() + "\\bmp\\back\\sky.bmp";
        Click(hDlg, IDC_BACKGROUND_BROWSE);
        strNear = Text(hDlg, IDC_BACKGROUND_FILE);
        // A network path that cannot be made relative; the field keeps the relative path set
        // before it.
        kstest::FileDialogScript::Chosen() = "\\\\server\\share\\far.bmp";
        Click(hDlg, IDC_BACKGROUND_BROWSE);
        strFar = Text(hDlg, IDC_BACKGROUND_FILE);
        Click(hDlg, IDC_BACKGROUND_OK);
    });
    Click(Basic(), IDC_STAGE_BACKGROUND_EDIT);
    // The dialog the user is shown.
    const FileDialogRequest& asked = LastFileDialogRequest();
    EXPECT_EQ(0, asked.bSave);
    // The dialog opens in the folder of the layer's current image.
    EXPECT_EQ("bmp\\back\\", asked.strInitialDir);
    EXPECT_EQ("ビットマップの選択", asked.strTitle);
    EXPECT_EQ("BitmapFile ( *.bmp )|*.bmp|", asked.strFilter);
    EXPECT_EQ("bmp", asked.strDefExt);
    EXPECT_EQ(".\\bmp\\back\\sky.bmp", strNear);
    EXPECT_EQ(".\\bmp\\back\\sky.bmp", strFar);
    EXPECT_EQ(".\\bmp\\back\\sky.bmp", m_lpSheet->m_lpBasic->m_cgBackgroundWork[0].m_strImage);
    EXPECT_EQ("bmp\\back\\old.bmp", m_Stage.m_cgBackground[0].m_strImage);  // until the apply
}

void CALLBACK CloseMenu(HWND, UINT, UINT_PTR nId, DWORD)
{
    KillTimer(nullptr, nId);
    EndMenu();
}

// A right click selects the row under the pointer and opens the popup menu.
TEST_F(StageSettingsTest, ARightClickOverTheListSelectsTheRowAndOpensItsMenu)
{
    m_Stage.m_cgBackground.resize(3);
    Open();
    HWND h = Basic();
    HWND hList = GetDlgItem(h, IDC_STAGE_BACKGROUNDS);
    RECT rcRow;
    SendMessageA(hList, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rcRow));
    // A point four pixels into row 2, halfway down, converted to screen coordinates because
    // WM_CONTEXTMENU carries them that way.
    POINT pt = {rcRow.left + 4, (rcRow.top + rcRow.bottom) / 2};
    ClientToScreen(hList, &pt);
    // The timer is set first because SendMessageA below does not return while the menu is open.
    SetTimer(nullptr, 0, 100, CloseMenu);
    SendMessageA(h, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hList), MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(2, m_lpSheet->m_lpBasic->m_cgBackgrounds.m_Ctrl.GetCurSel());
    EXPECT_NE(nullptr, m_lpSheet->m_lpBasic->m_cgBackgrounds.m_Ctrl.m_hPopupMenu);
}

TEST_F(StageSettingsTest, PlayPlaysTheChosenMusicAndNothingForNone)
{
    Open();
    HWND h = Basic();
    // Position 0 is the entry for no music: Play plays nothing and shows no box.
    Select(h, IDC_STAGE_BGM, 0);
    Click(h, IDC_STAGE_BGM_PLAY);
    EXPECT_TRUE(g_Played.empty());
    Select(h, IDC_STAGE_BGM, 2);
    Click(h, IDC_STAGE_BGM_PLAY);
    ASSERT_EQ(1u, g_Played.size());
    EXPECT_EQ("bgm\\two.ogg", g_Played[0]);
    EXPECT_TRUE(Boxes().empty());
    // When playback fails, one box is shown with the failure text.
    g_bPlayWorks = false;
    Click(h, IDC_STAGE_BGM_PLAY);
    ASSERT_EQ(1u, Boxes().size());
    EXPECT_EQ("読み込み失敗！", Boxes()[0].text);
}

TEST_F(StageSettingsTest, TheAdvancedPagesStoreAtApply)
{
    m_Stage.m_nHitRange[HIT_HERO_BLOCK_DISPLAY] = 1;
    m_Stage.m_nHitRange[HIT_HERO_BLOCK_COLOUR] = 5;
    Open();
    HWND h1 = Page(1);
    ASSERT_NE(nullptr, h1);
    // The hit-level combo holds HIT_LEVEL_COUNT entries; choosing position 9 stores level 10 at
    // apply.
    EXPECT_EQ(HIT_LEVEL_COUNT, static_cast<int>(SendDlgItemMessageA(h1, IDC_STAGE_HIT_LEVEL, CB_GETCOUNT, 0, 0)));
    Select(h1, IDC_STAGE_HIT_LEVEL, 9);
    // Unticking the check box of entry 5 disables its edit and ticking it enables it again; the 12
    // typed lands in the VANISH_BLOCK_ENEMY rule's right margin.
    SetCheck(h1, IDC_STAGE_VANISH_ON + 5, false);
    EXPECT_FALSE(Enabled(h1, IDC_STAGE_VANISH + 5));
    SetCheck(h1, IDC_STAGE_VANISH_ON + 5, true);
    EXPECT_TRUE(Enabled(h1, IDC_STAGE_VANISH + 5));
    Type(h1, IDC_STAGE_VANISH + 5, "12");

    HWND h2 = Page(2);
    ASSERT_NE(nullptr, h2);
    // Choosing entry 0 of combo 1318 disables control 1319.
    EXPECT_TRUE(Enabled(h2, 1319));
    Select(h2, 1318, 0);  // "表示しない"
    EXPECT_FALSE(Enabled(h2, 1319));
    EXPECT_EQ("歩行時：対ブロック (16,24,下)", Text(h2, 12862));
    EXPECT_EQ("対ショット (12,8)", Text(h2, 1290));
    Shot("stage_settings_advanced2");
    Apply();
    EXPECT_EQ(10, m_Stage.m_nHitLevel);
    EXPECT_EQ(1, m_Stage.m_VanishRule[VANISH_BLOCK_ENEMY].m_bRight);
    EXPECT_EQ(12, m_Stage.m_VanishRule[VANISH_BLOCK_ENEMY].m_nRightMargin);
    // After the apply the display range is 0, while the colour range keeps its 5.
    EXPECT_EQ(0, m_Stage.m_nHitRange[HIT_HERO_BLOCK_DISPLAY]);
    EXPECT_EQ(5, m_Stage.m_nHitRange[HIT_HERO_BLOCK_COLOUR]);
}

// Every page as it opens, with the texts the pages write (the boxes' defaults beside
// their labels), shows each label, note and check box whole, no control over another;
// a picture of each for a person to look at ("高度な設定": every note whole).
TEST_F(StageSettingsTest, EveryPageShowsItsTextsWholeAndNoControlOverAnother)
{
    Open();
    const char* const shots[] = {"stage_settings_basic_page", "stage_settings_advanced", "stage_settings_advanced2_page"};
    // Page 0 is the basic page, shown by SetActivePage(0); pages 1 and 2 are shown through Page(n)
    // before their layout is checked.
    for (int n = 0; n < 3; ++n) {
        HWND hPage = n == 0 ? Basic() : Page(n);
        if (n == 0) {
            m_lpSheet->SetActivePage(0);
            Pump();
        }
        for (const std::string& strFault : kstest::CheckDialogLayout(hPage)) ADD_FAILURE() << shots[n] << ": " << strFault;
        Shot(shots[n]);
    }
}

TEST_F(StageSettingsTest, CancelAfterEditsOnEveryPageStoresNothingAndTheHistoryIsGone)
{
    // A history of depth 3 holding one step; opening the sheet empties it.
    m_Undo.Setup(3, m_Stage);
    m_Undo.Push(UNDO_ALL_KINDS, m_Stage);
    const StageData before = m_Stage;
    Open();
    EXPECT_EQ(0, m_Undo.UndoCount());
    Type(Basic(), IDC_STAGE_NAME, "変更");
    Type(Basic(), IDC_STAGE_WIDTH, "60");
    Select(Page(1), IDC_STAGE_HIT_LEVEL, 2);
    Select(Page(2), 1318, 2);
    // Presses the sheet's Cancel after edits on all three pages.
    SendMessageA(m_lpSheet->m_hSheetWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    Pump();
    // Nothing is stored: the stage equals its copy, the width stays 30 and the modified counter
    // stays 0.
    EXPECT_TRUE(SerializableRecord::IsEqual(m_Stage, before));
    EXPECT_EQ(30, m_Stage.m_nWidth);
    EXPECT_EQ(0, m_Undo.UndoCount());
    EXPECT_EQ(0, m_nModified);
}

// An advanced page never shown has no controls: the apply keeps the stage's values,
// even one its edit would have clamped.
TEST_F(StageSettingsTest, APageNeverShownStoresNothing)
{
    // Values that only the advanced pages show; with those pages never opened they must come
    // through the apply as they are.
    m_Stage.m_nFrameRate = 200;
    m_Stage.m_nHitRange[HIT_HERO_SHOT_CHARA_W] = 40;
    Open();
    Type(Basic(), IDC_STAGE_NAME, "名前");
    Apply();
    EXPECT_EQ("名前", m_Stage.m_strName);
    EXPECT_EQ(200, m_Stage.m_nFrameRate);
    EXPECT_EQ(40, m_Stage.m_nHitRange[HIT_HERO_SHOT_CHARA_W]);
}

// Width 35 growing left: the objects move five cells right and the direction is in
// EditConfig.dat.
TEST_F(StageSettingsTest, ApplyResizesTowardTheChosenSideAndSavesTheDirection)
{
    m_Stage.m_cgBlock[m_Stage.CellIndex(2, 3)].m_nGraphicNo = 4;
    Open();
    HWND h = Basic();
    Type(h, IDC_STAGE_WIDTH, "35");
    // Position 1 of the horizontal direction combo grows the stage on the left, so the block moves
    // from (2, 3) to (7, 3).
    Select(h, IDC_STAGE_RESIZE_X, 1);
    Apply();
    EXPECT_EQ(35, m_Stage.m_nWidth);
    EXPECT_EQ(4, m_Stage.m_cgBlock[m_Stage.CellIndex(7, 3)].m_nGraphicNo);
    EXPECT_EQ(0, m_Stage.m_cgBlock[m_Stage.CellIndex(2, 3)].m_nGraphicNo);
    EditConfig readBack;
    // The folder made in SetUp must exist for the saved direction to be read back.
    ASSERT_EQ(1, m_nConfigFolder);
    ASSERT_EQ(1, readBack.Load(PathTable[PATH_EDIT_CONFIG]));
    EXPECT_EQ(1, readBack.m_nResizeDirX);
    EXPECT_EQ(0, readBack.m_nResizeDirY);

    // 5 x 3 typed: the stage becomes one screen and the edits show it.
    Type(h, IDC_STAGE_WIDTH, "5");
    Type(h, IDC_STAGE_HEIGHT, "3");
    Apply();
    EXPECT_EQ(20, m_Stage.m_nWidth);
    EXPECT_EQ(15, m_Stage.m_nHeight);
    EXPECT_EQ("20", Text(h, IDC_STAGE_WIDTH));
    EXPECT_EQ("15", Text(h, IDC_STAGE_HEIGHT));
}

TEST_F(StageSettingsTest, ALargerSizeWithoutMemoryIsRefusedOnceAndTheRestIsStored)
{
    Open();
    HWND h = Basic();
    // 1 KB free, too little for a stage 200 wide.
    g_nFree = 1024;
    Type(h, IDC_STAGE_NAME, "大");
    Type(h, IDC_STAGE_WIDTH, "200");
    Apply();
    // The width is refused and the edit goes back to 30, but the name typed in the same apply is
    // stored, and only one box is shown.
    EXPECT_EQ(30, m_Stage.m_nWidth);
    EXPECT_EQ("大", m_Stage.m_strName);
    ASSERT_EQ(1u, Boxes().size());
    EXPECT_EQ("メモリ不足により、サイズの変更に失敗しました！", Boxes()[0].text);
    EXPECT_EQ("30", Text(h, IDC_STAGE_WIDTH));
}

}  // namespace
