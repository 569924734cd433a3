// The project options sheet on its real templates, driven by messages: the general
// page's enables and program choice, the data windows it opens on the default
// records, the inheritance page's combos and its 183 checks, the apply with its file
// (twice, a page never shown, a file that cannot be written), and the walk over both
// pages' field tables.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "datamodel/PathTable.h"
#include "datamodel/ProjectOptionData.h"
#include "editor/dataeditors/BlockDataIds.h"
#include "editor/dataeditors/BlockDataWindow.h"
#include "editor/dataeditors/CharaDataWindow.h"
#include "editor/dataeditors/ItemDataWindow.h"
#include "editor/shell/ProjectOptionsFields.h"
#include "editor/shell/ProjectOptionsIds.h"
#include "editor/shell/ProjectOptionsWindow.h"
#include "library/core/SerializableRecord.h"
#include "library/window/WindowGroup.h"
#include "tests/editor/support/DialogDriving.h"
#include "tests/editor/support/EditorHostRecorder.h"
#include "tests/editor/support/FileDialogScript.h"
#include "tests/editor/support/FieldTableWalk.h"
#include "tests/editor/support/SheetDriving.h"
#include "tests/support/TestSupport.h"

namespace {

// The nine flag vectors, each a part of the record that the inheritance page's
// checks must bind byte by byte.
bool WalkProjectOptions()
{
    kstest::WalkCoverage coverage = kstest::MakeWalkCoverage<ProjectOptionData>({});
    for (int32_t c = 0; c < INHERIT_COLUMN_COUNT; ++c) {
        kstest::WalkPart part;
        part.strName = "flag column " + std::to_string(c);
        part.fnSpan = [c, strName = part.strName](kstest::WalkSubject& subject) {
            CheckedVector<int8_t>& flags = InheritFlags(static_cast<ProjectOptionData&>(subject.Record()), c);
            kstest::WalkSpan span;
            span.lpBase = reinterpret_cast<const uint8_t*>(flags.data());
            span.nSize = flags.size();
            for (size_t i = 0; i < flags.size(); ++i)
                span.slots.push_back({span.lpBase + i, 1, strName + " byte " + std::to_string(i)});
            return span;
        };
        coverage.parts.push_back(part);
    }
    kstest::WalkCoverages().push_back(coverage);
    return true;
}

const bool s_DataVersion = (SetDataVersion(DATA_VERSION, 0), true);
const bool s_GeneralWalk = kstest::WalkFieldTable("ProjectGeneralPage", IDD_PROJECT_GENERAL, ProjectGeneralFields);
const bool s_InheritWalk =
    kstest::WalkFieldTable("InheritDefaultsPage", IDD_INHERIT_DEFAULTS, InheritDefaultsFields);
const bool s_OptionFields = WalkProjectOptions();

// What the program dialog chooses (empty: it is cancelled).
std::string& g_strChosen = kstest::FileDialogScript::Chosen();
int g_nClosed = 0;
void RecordClosed()
{
    ++g_nClosed;
}

using kstest::Checked;
using kstest::Click;
using kstest::Command;
using kstest::Enabled;
using kstest::Select;
using kstest::SetCheck;
using kstest::Text;

class ProjectOptionsTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        kstest::InstallMessageBoxRecorder();
        kstest::MessageBoxLog::Get().Clear();
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&icc);
        SetDataVersion(DATA_VERSION, 0);
        CreateDirectoryA("data", nullptr);
        m_Options.SetDefaults();
        g_strChosen.clear();
        g_nClosed = 0;
        m_Parent.m_hWnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                          GetModuleHandleA(nullptr), nullptr);
    }
    void TearDown() override
    {
        delete m_lpSheet;
        m_lpSheet = nullptr;
        DestroyWindow(m_Parent.m_hWnd);
        SetFileAttributesA(PathTable[PATH_PRJ_OPTION], FILE_ATTRIBUTE_NORMAL);
        TempDirTest::TearDown();
    }

    void Open()
    {
        m_lpSheet = new ProjectOptionsWindow(&m_Parent, &m_Group, m_Options);
        m_lpSheet->m_pfnClosed = RecordClosed;
        m_Group.RegisterDataWindow(m_lpSheet, &m_lpSheet, &m_lpSheet->m_hSheetWnd);
        m_lpSheet->CreatePages();
        ASSERT_NE(nullptr, m_lpSheet->m_hSheetWnd);
        Pump();
    }
    HWND General() { return m_lpSheet->m_lpGeneral->m_hWnd; }
    HWND Inherit()
    {
        m_lpSheet->SetActivePage(1);
        Pump();
        return m_lpSheet->m_lpInherit->m_hWnd;
    }
    // Messages through the window group, which deletes a sheet the user closed.
    void Pump() { kstest::PumpSheet(&m_Group, m_Parent.m_hWnd); }
    void Apply() { kstest::PressApply(m_lpSheet->m_hSheetWnd, &m_Group, m_Parent.m_hWnd); }
    const std::vector<kstest::ShownBox>& Boxes() { return kstest::MessageBoxLog::Get().Boxes(); }
    void Shot(const char* szName) { EXPECT_TRUE(kstest::ShotOfSheet(m_lpSheet->m_hSheetWnd, KS_SHOT_DIR, szName)); }

    kstest::EditorHostRecorder m_Host;
    ProjectOptionData m_Options;
    WindowBase m_Parent;
    WindowGroup m_Group;
    ProjectOptionsWindow* m_lpSheet = nullptr;
    kstest::FileDialogScript m_Dialogs;
};

TEST_F(ProjectOptionsTest, TheGeneralPageShowsTheOptionsAndFollowsTheAutomaticSearch)
{
    m_Options.m_bFindGameProgram = 0;
    m_Options.m_strGameProgram = "bin\\Game.exe";
    m_Options.m_nOldVersionHandling = OLD_VERSION_DELETE;
    Open();
    char szTitle[64] = {};
    GetWindowTextA(m_lpSheet->m_hSheetWnd, szTitle, sizeof szTitle);
    EXPECT_STREQ("プロジェクトオプション", szTitle);
    EXPECT_EQ(2, TabCtrl_GetItemCount(PropSheet_GetTabControl(m_lpSheet->m_hSheetWnd)));
    HWND h = General();
    EXPECT_EQ("旧バージョンのステージファイルを削除", Text(h, IDC_PRJ_OLD_VERSION));
    EXPECT_EQ("bin\\Game.exe", Text(h, IDC_PRJ_GAME_PATH));
    EXPECT_TRUE(Enabled(h, IDC_PRJ_GAME_PATH));
    // "自動で取得" on: the path edit disabled, its text kept (and stored).
    SetCheck(h, IDC_PRJ_FIND_GAME, true);
    EXPECT_FALSE(Enabled(h, IDC_PRJ_GAME_PATH));
    EXPECT_EQ("bin\\Game.exe", Text(h, IDC_PRJ_GAME_PATH));
    Select(h, IDC_PRJ_OLD_VERSION, OLD_VERSION_KEEP);
    Shot("project_options_general");
    Apply();
    EXPECT_EQ(1, m_Options.m_bFindGameProgram);
    EXPECT_EQ("bin\\Game.exe", m_Options.m_strGameProgram);
    EXPECT_EQ(OLD_VERSION_KEEP, m_Options.m_nOldVersionHandling);
    SetCheck(h, IDC_PRJ_FIND_GAME, false);
    EXPECT_TRUE(Enabled(h, IDC_PRJ_GAME_PATH));
}

// A program in the project folder is taken relative; one on another drive is not,
// without a message.
TEST_F(ProjectOptionsTest, TheProgramChosenIsTakenOnlyRelative)
{
    m_Options.m_bFindGameProgram = 0;
    m_Options.m_strGameProgram = "Game.exe";
    Open();
    HWND h = General();
    char szFolder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, szFolder);
    // Another drive of Wine's than the project folder's.
    const char cOther = std::toupper(static_cast<unsigned char>(szFolder[0])) == 'C' ? 'Z' : 'C';
    g_strChosen = std::string(1, cOther) + ":\\games\\Game.exe";
    Click(h, IDC_PRJ_BROWSE_GAME);
    EXPECT_EQ("Game.exe", Text(h, IDC_PRJ_GAME_PATH));
    // The dialog the user is shown.
    const FileDialogRequest& asked = LastFileDialogRequest();
    EXPECT_EQ(0, asked.bSave);
    EXPECT_EQ(".\\", asked.strInitialDir);
    EXPECT_EQ("ゲームプログラムの選択", asked.strTitle);
    EXPECT_EQ("ExeFile ( *.exe )|*.exe|", asked.strFilter);
    EXPECT_EQ("exe", asked.strDefExt);
    EXPECT_TRUE(Boxes().empty());
    g_strChosen = std::string(szFolder) + "\\bin\\Game.exe";
    Click(h, IDC_PRJ_BROWSE_GAME);
    EXPECT_EQ(".\\bin\\Game.exe", Text(h, IDC_PRJ_GAME_PATH));
    // A cancelled dialog changes nothing.
    g_strChosen.clear();
    Click(h, IDC_PRJ_BROWSE_GAME);
    EXPECT_EQ(".\\bin\\Game.exe", Text(h, IDC_PRJ_GAME_PATH));
    Apply();
    EXPECT_EQ(".\\bin\\Game.exe", m_Options.m_strGameProgram);
    EXPECT_TRUE(Boxes().empty());
}

// "継承しない" / "コモンパレット" store 0 / 1; in a "ステージ→配置" combo "継承しない"
// / "ステージパレット" store 0 / 2.
TEST_F(ProjectOptionsTest, TheInheritancePaletteCombosStoreTheirValues)
{
    m_Options.m_nStagePlaceKind[PALETTE_CHARA] = SOURCE_NONE;
    Open();
    HWND h = Inherit();
    EXPECT_EQ("ステージパレット", Text(h, IDC_INH_BLOCK_STAGE_PLACE_KIND));
    EXPECT_EQ("継承しない", Text(h, IDC_INH_CHARA_STAGE_PLACE_KIND));
    EXPECT_EQ("コモンパレット", Text(h, IDC_INH_ITEM_COMMON_PLACE_KIND));
    EXPECT_EQ("継承しない", Text(h, IDC_INH_ITEM_STAGE_KIND));
    Select(h, IDC_INH_CHARA_STAGE_PLACE_KIND, 1);
    Select(h, IDC_INH_BLOCK_STAGE_PLACE_KIND, 0);
    Select(h, IDC_INH_ITEM_STAGE_KIND, 1);
    Select(h, IDC_INH_BLOCK_COMMON_PLACE_KIND, 0);
    Shot("project_options_inherit");
    Apply();
    EXPECT_EQ(SOURCE_STAGE, m_Options.m_nStagePlaceKind[PALETTE_CHARA]);
    EXPECT_EQ(SOURCE_NONE, m_Options.m_nStagePlaceKind[PALETTE_BLOCK]);
    EXPECT_EQ(SOURCE_STAGE, m_Options.m_nStagePlaceKind[PALETTE_ITEM]);
    EXPECT_EQ(SOURCE_COMMON, m_Options.m_nStageEntryKind[PALETTE_ITEM]);
    EXPECT_EQ(SOURCE_NONE, m_Options.m_nCommonPlaceKind[PALETTE_BLOCK]);
    EXPECT_EQ(SOURCE_COMMON, m_Options.m_nCommonPlaceKind[PALETTE_CHARA]);
}

// Check i of each column shows byte i of that column's vector and stores into it:
// every check of the table, loaded from a pattern, then each one flipped.
TEST_F(ProjectOptionsTest, EveryCheckEditsItsByteOfItsColumn)
{
    auto pattern = [](int32_t c, int32_t i) { return static_cast<int8_t>((c * 7 + i * 3) % 5 < 2 ? 1 : 0); };
    for (int32_t c = 0; c < INHERIT_COLUMN_COUNT; ++c) {
        CheckedVector<int8_t>& flags = InheritFlags(m_Options, c);
        ASSERT_EQ(InheritColumnLength(c), flags.Count());
        for (int32_t i = 0; i < flags.Count(); ++i) flags[i] = pattern(c, i);
    }
    Open();
    HWND h = Inherit();
    int32_t nChecks = 0;
    for (int32_t c = 0; c < INHERIT_COLUMN_COUNT; ++c)
        for (int32_t i = 0; i < InheritColumnLength(c); ++i) {
            const WORD wId = InheritCheckIds[InheritColumnStart(c) + i];
            EXPECT_EQ(pattern(c, i) != 0, Checked(h, wId)) << "column " << c << " check " << i << " (" << wId << ")";
            SetCheck(h, wId, !pattern(c, i));
            ++nChecks;
        }
    EXPECT_EQ(INHERIT_CHECK_COUNT, nChecks);
    Apply();
    for (int32_t c = 0; c < INHERIT_COLUMN_COUNT; ++c) {
        const CheckedVector<int8_t>& flags = InheritFlags(m_Options, c);
        for (int32_t i = 0; i < flags.Count(); ++i)
            EXPECT_EQ(pattern(c, i) ? 0 : 1, flags[i]) << "column " << c << " byte " << i;
    }
}

TEST_F(ProjectOptionsTest, ApplyWritesTheFileAndAgainTheSameBytes)
{
    Open();
    SetCheck(Inherit(), InheritCheckIds[InheritColumnStart(5) + 23], false);
    Apply();
    const std::vector<uint8_t> first = kstest::ReadFileBytes(PathTable[PATH_PRJ_OPTION]);
    ASSERT_FALSE(first.empty());
    ASSERT_TRUE(DeleteFileA(PathTable[PATH_PRJ_OPTION]));
    Apply();
    EXPECT_EQ(first, kstest::ReadFileBytes(PathTable[PATH_PRJ_OPTION]));
    EXPECT_TRUE(Boxes().empty());
    ProjectOptionData read;
    ASSERT_EQ(1, read.Load(PathTable[PATH_PRJ_OPTION]));
    EXPECT_EQ(0, read.m_bbStagePlaceInherit[PALETTE_CHARA][23]);
}

// Only the general page shown: the inheritance page has no controls and the apply
// keeps the vectors as they were, though the record changed since the sheet opened.
TEST_F(ProjectOptionsTest, AnInheritancePageNeverShownStoresNothing)
{
    Open();
    m_Options.m_nStagePlaceKind[PALETTE_ITEM] = SOURCE_NONE;
    for (int32_t c = 0; c < INHERIT_COLUMN_COUNT; ++c) InheritFlags(m_Options, c).assign(InheritColumnLength(c), 1);
    const ProjectOptionData before = m_Options;
    Apply();
    EXPECT_FALSE(m_lpSheet->m_lpInherit->HasWindow());
    for (int32_t c = 0; c < INHERIT_COLUMN_COUNT; ++c)
        EXPECT_EQ(InheritFlags(const_cast<ProjectOptionData&>(before), c), InheritFlags(m_Options, c)) << c;
    EXPECT_EQ(SOURCE_NONE, m_Options.m_nStagePlaceKind[PALETTE_ITEM]);
}

// A file that cannot be written: one message (though both pages hear the apply), the
// sheet stays open and the file keeps its bytes.
TEST_F(ProjectOptionsTest, AFileThatCannotBeWrittenKeepsTheSheetOpen)
{
    ASSERT_EQ(1, m_Options.Save(PathTable[PATH_PRJ_OPTION]));
    const std::vector<uint8_t> before = kstest::ReadFileBytes(PathTable[PATH_PRJ_OPTION]);
    // Read-only; held open without sharing as well, since an administrator (as these
    // tests may run) writes read-only files.
    ASSERT_TRUE(SetFileAttributesA(PathTable[PATH_PRJ_OPTION], FILE_ATTRIBUTE_READONLY));
    HANDLE hHeld =
        CreateFileA(PathTable[PATH_PRJ_OPTION], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hHeld);
    Open();
    SetCheck(General(), IDC_PRJ_FIND_GAME, false);
    SetCheck(Inherit(), InheritCheckIds[0], true);
    SendMessageA(m_lpSheet->m_hSheetWnd, PSM_PRESSBUTTON, PSBTN_OK, 0);
    Pump();
    CloseHandle(hHeld);
    ASSERT_NE(nullptr, m_lpSheet);
    EXPECT_NE(0, SendMessageA(m_lpSheet->m_hSheetWnd, PSM_GETCURRENTPAGEHWND, 0, 0));
    ASSERT_EQ(1u, Boxes().size());
    EXPECT_EQ("data\\PrjOption.dat の保存に失敗しました！", Boxes()[0].text);
    EXPECT_EQ(before, kstest::ReadFileBytes(PathTable[PATH_PRJ_OPTION]));
    EXPECT_EQ(0, g_nClosed);
}

// A second press of "ブロック" replaces the first window; the default block renamed
// there and OK: no modified flag; the sheet's apply writes the name.
TEST_F(ProjectOptionsTest, TheDefaultBlockIsEditedInItsDataWindow)
{
    Open();
    HWND h = General();
    Click(h, IDC_PRJ_DEFAULT_BLOCK);
    Pump();
    BlockDataWindow* lpFirst = m_lpSheet->m_lpGeneral->m_lpBlockDataWindow;
    ASSERT_NE(nullptr, lpFirst);
    const HWND hFirst = lpFirst->m_hSheetWnd;
    EXPECT_TRUE(IsWindow(hFirst));
    EXPECT_EQ(EDIT_TARGET_DEFAULT, m_Host.m_State.m_nEditTarget);
    EXPECT_EQ(&m_Options.m_DefBlock, m_Host.m_State.m_lpEditedBlock);
    // The sheet is disabled with its group while the data window is open.
    EXPECT_NE(0, GetWindowLongA(m_lpSheet->m_hSheetWnd, GWL_STYLE) & WS_DISABLED);
    Click(h, IDC_PRJ_DEFAULT_BLOCK);
    Pump();
    BlockDataWindow* lpSecond = m_lpSheet->m_lpGeneral->m_lpBlockDataWindow;
    ASSERT_NE(nullptr, lpSecond);
    EXPECT_FALSE(IsWindow(hFirst));
    EXPECT_EQ(2, m_Group.m_cgSheets.Count());  // the options and one block window
    EXPECT_EQ(lpSecond, m_Host.m_State.m_lpBlockDataWindow);

    HWND hPage = lpSecond->Page()->m_hWnd;
    SetDlgItemTextA(hPage, IDC_BLOCK_NAME, "既定のブロック");
    m_Host.m_Calls.clear();
    SendMessageA(lpSecond->m_hSheetWnd, PSM_PRESSBUTTON, PSBTN_OK, 0);
    Pump();
    EXPECT_EQ(nullptr, m_lpSheet->m_lpGeneral->m_lpBlockDataWindow);
    EXPECT_EQ("既定のブロック", m_Options.m_DefBlock.m_strName);
    for (const std::string& strCall : m_Host.m_Calls) {
        EXPECT_NE("StageModified", strCall);
        EXPECT_NE("CommonPaletteModified", strCall);
    }
    EXPECT_NE(m_Host.m_Calls.end(), std::find(m_Host.m_Calls.begin(), m_Host.m_Calls.end(), "OnBlockDataClosed"));
    Apply();
    ProjectOptionData read;
    ASSERT_EQ(1, read.Load(PathTable[PATH_PRJ_OPTION]));
    EXPECT_EQ("既定のブロック", read.m_DefBlock.m_strName);
}

// The character and item buttons open their kinds on their default records; the
// page takes its windows along when the sheet goes.
TEST_F(ProjectOptionsTest, TheOtherKindsOpenOnTheirDefaultsAndGoWithTheSheet)
{
    Open();
    HWND h = General();
    Click(h, IDC_PRJ_DEFAULT_CHARA);
    Pump();
    ASSERT_NE(nullptr, m_lpSheet->m_lpGeneral->m_lpCharaDataWindow);
    EXPECT_EQ(&m_Options.m_DefChara, m_Host.m_State.m_lpEditedChara);
    Click(h, IDC_PRJ_DEFAULT_ITEM);
    Pump();
    ASSERT_NE(nullptr, m_lpSheet->m_lpGeneral->m_lpItemDataWindow);
    EXPECT_EQ(&m_Options.m_DefItem, m_Host.m_State.m_lpEditedItem);
    const HWND hItem = m_lpSheet->m_lpGeneral->m_lpItemDataWindow->m_hSheetWnd;
    delete m_lpSheet;
    m_lpSheet = nullptr;
    EXPECT_FALSE(IsWindow(hItem));
    EXPECT_EQ(0, m_Group.m_cgSheets.Count());
}

}  // namespace
