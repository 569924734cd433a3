// The game-system settings sheet on its real templates, driven by messages: the
// enables of every page, the previews of sounds and music, the font preview's one
// font, the limits of the texts, the System.ini rows by kind, the apply with its file
// (twice, a page never shown, a file that cannot be written) and the closing step.
// The walk over the six pages' field tables.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/DatabaseSet.h"
#include "datamodel/PathTable.h"
#include "datamodel/SystemData.h"
#include "editor/shell/SystemSettingsFields.h"
#include "editor/shell/SystemSettingsIds.h"
#include "editor/shell/SystemSettingsWindow.h"
#include "library/core/SerializableRecord.h"
#include "library/window/WindowGroup.h"
#include "tests/editor/support/DialogDriving.h"
#include "tests/editor/support/FieldTableWalk.h"
#include "tests/editor/support/FileDialogScript.h"
#include "tests/editor/support/SheetDriving.h"
#include "tests/support/TestSupport.h"

namespace {

// The walk saves the record, which checks the menu music against the music
// database: a database of the combos' length keeps every value the walk writes.
void PrepareStock(SystemData&, SystemStockLocals& locals)
{
    if (ProjectDatabases.m_cgBgm.Count() < 4) ProjectDatabases.m_cgBgm.resize(4);
    for (const char* szName : {"なし", "001 a", "002 b", "003 c"}) {
        StringEx strName;
        strName.Set(szName);
        locals.m_cgBgmNames.push_back(strName);
    }
}

const bool s_DataVersion = (SetDataVersion(DATA_VERSION, 0), true);
const bool s_GeneralWalk = kstest::WalkFieldTable("SystemGeneralPage", IDD_SYSTEM_GENERAL, SystemGeneralFields);
const bool s_ModesWalk = kstest::WalkFieldTable("SystemModesPage", IDD_SYSTEM_MODES, SystemModesFields);
const bool s_StockWalk =
    kstest::WalkFieldTable("SystemStockPage", IDD_SYSTEM_STOCK, SystemStockFields, PrepareStock);
const bool s_StatusWalk = kstest::WalkFieldTable("SystemStatusPage", IDD_SYSTEM_STATUS, SystemStatusFields);
const bool s_TermsWalk = kstest::WalkFieldTable("SystemTermsPage", IDD_SYSTEM_TERMS, SystemTermsFields);
const bool s_IniWalk = kstest::WalkFieldTable("SystemIniPage", IDD_SYSTEM_INI, SystemIniFields);
const bool s_SystemFields = kstest::WalkRecordFields<SystemData>({});

std::vector<std::string> g_Played, g_Sounds;
bool g_bPlayWorks = true;
int g_nStops = 0, g_nClosed = 0;
// What the sound dialog chooses (empty: it is cancelled).
std::string& g_strChosen = kstest::FileDialogScript::Chosen();
bool RecordBgm(const char* szPath)
{
    g_Played.push_back(szPath);
    return g_bPlayWorks;
}
int32_t RecordSound(HWND, const char* szPath)
{
    g_Sounds.push_back(szPath);
    return 1;
}
void RecordStop()
{
    ++g_nStops;
}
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
void Type(HWND hDlg, int nId, const char* szText)
{
    SetDlgItemTextA(hDlg, nId, szText);  // the edit reports EN_CHANGE itself
}
// Typed key by key into an emptied edit, as the user types.
void TypeKeys(HWND hDlg, int nId, const wchar_t* szText)
{
    HWND hEdit = GetDlgItem(hDlg, nId);
    SetWindowTextA(hEdit, "");
    for (const wchar_t* p = szText; *p; ++p) {
        SendMessageW(hEdit, EM_SETSEL, static_cast<WPARAM>(-1), -1);
        SendMessageW(hEdit, WM_CHAR, *p, 1);
    }
}
void Pump()
{
    kstest::PumpSheet();
}

class SystemSettingsTest : public kstest::TempDirTest {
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
        ProjectDatabases.m_cgBgm.clear();
        ProjectDatabases.m_cgBgm.resize(3);
        ProjectDatabases.m_cgBgm[1].m_strName = "one";
        ProjectDatabases.m_cgBgm[1].m_strPath = "bgm\\one.ogg";
        ProjectDatabases.m_cgBgm[2].m_strName = "two";
        ProjectDatabases.m_cgBgm[2].m_strPath = "bgm\\two.ogg";
        m_Data.SetDefaults();
        g_Played.clear();
        g_Sounds.clear();
        g_bPlayWorks = true;
        g_nStops = g_nClosed = 0;
        g_strChosen.clear();
        m_pfnOldBgm = SystemStockPage::PlayBgm;
        m_pfnOldSound = SystemStockPage::PlayEffect;
        m_pfnOldStop = SystemSettingsWindow::StopMusic;
        SystemStockPage::PlayBgm = RecordBgm;
        SystemStockPage::PlayEffect = RecordSound;
        SystemSettingsWindow::StopMusic = RecordStop;
        m_Parent.m_hWnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                          GetModuleHandleA(nullptr), nullptr);
    }
    void TearDown() override
    {
        delete m_lpSheet;
        m_lpSheet = nullptr;
        DestroyWindow(m_Parent.m_hWnd);
        SystemStockPage::PlayBgm = m_pfnOldBgm;
        SystemStockPage::PlayEffect = m_pfnOldSound;
        SystemSettingsWindow::StopMusic = m_pfnOldStop;
        ProjectDatabases.m_cgBgm.clear();
        TempDirTest::TearDown();
    }

    void Open()
    {
        m_lpSheet = new SystemSettingsWindow(&m_Parent, &m_Group, m_Data);
        m_lpSheet->m_pfnClosed = RecordClosed;
        m_Group.RegisterDataWindow(m_lpSheet, &m_lpSheet, &m_lpSheet->m_hSheetWnd);
        m_lpSheet->CreatePages();
        ASSERT_NE(nullptr, m_lpSheet->m_hSheetWnd);
        Pump();
    }
    // Shows page n (0 to 5) and gives its window.
    HWND Page(int n)
    {
        m_lpSheet->SetActivePage(n);
        Pump();
        DialogBase* const pages[] = {m_lpSheet->m_lpGeneral, m_lpSheet->m_lpModes, m_lpSheet->m_lpStock,
                                     m_lpSheet->m_lpStatus, m_lpSheet->m_lpTerms, m_lpSheet->m_lpIni};
        return pages[n]->m_hWnd;
    }
    // Messages through the window group, which deletes a sheet the user closed.
    void RoutedPump() { kstest::PumpSheet(&m_Group, m_Parent.m_hWnd); }
    void Apply() { kstest::PressApply(m_lpSheet->m_hSheetWnd); }
    const std::vector<kstest::ShownBox>& Boxes() { return kstest::MessageBoxLog::Get().Boxes(); }
    void Shot(const char* szName) { EXPECT_TRUE(kstest::ShotOfSheet(m_lpSheet->m_hSheetWnd, KS_SHOT_DIR, szName)); }

    SystemData m_Data;
    WindowBase m_Parent;
    WindowGroup m_Group;
    SystemSettingsWindow* m_lpSheet = nullptr;
    bool (*m_pfnOldBgm)(const char*) = nullptr;
    int32_t (*m_pfnOldSound)(HWND, const char*) = nullptr;
    kstest::FileDialogScript m_Dialogs;
    void (*m_pfnOldStop)() = nullptr;
};

TEST_F(SystemSettingsTest, TheSheetShowsTheSettingsOnSixTabs)
{
    m_Data.m_strGameTitle = "剣の国";
    Open();
    char szTitle[64] = {};
    GetWindowTextA(m_lpSheet->m_hSheetWnd, szTitle, sizeof szTitle);
    EXPECT_STREQ("システムの設定", szTitle);
    HWND hTabs = PropSheet_GetTabControl(m_lpSheet->m_hSheetWnd);
    EXPECT_EQ(6, TabCtrl_GetItemCount(hTabs));
    HWND hGeneral = Page(0);
    EXPECT_EQ("剣の国", Text(hGeneral, IDC_SYS_TITLE));
    EXPECT_EQ("ＭＳ Ｐゴシック", Text(hGeneral, IDC_SYS_FONT));
    EXPECT_TRUE(Checked(hGeneral, IDC_SYS_HIDE_ON_PAUSE));
    // The extra-life score only while extra lives at a clear are on.
    EXPECT_FALSE(Enabled(hGeneral, IDC_SYS_EXTRA_LIFE_SCORE));
    SetCheck(hGeneral, IDC_SYS_EXTRA_LIFE, true);
    EXPECT_TRUE(Enabled(hGeneral, IDC_SYS_EXTRA_LIFE_SCORE));
    Shot("system_settings_general");
    for (int n = 1; n < 6; ++n) {
        EXPECT_NE(nullptr, Page(n));
        Shot(("system_settings_page" + std::to_string(n + 1)).c_str());
    }
}

TEST_F(SystemSettingsTest, TheModesPageFollowsItsSwitches)
{
    m_Data.m_cgStartLives[GAME_STORY] = 7;
    m_Data.m_cgInfiniteLives[GAME_STORY] = 0;
    Open();
    HWND h = Page(1);
    EXPECT_TRUE(Enabled(h, IDC_SYS_STORY_LIVES));
    // A ticked "∞" disables its lives edit and keeps the value.
    SetCheck(h, IDC_SYS_STORY_INFINITE, true);
    EXPECT_FALSE(Enabled(h, IDC_SYS_STORY_LIVES));
    EXPECT_EQ("7", Text(h, IDC_SYS_STORY_LIVES));
    // The ranking kinds follow their mode's "ランキングON".
    SetCheck(h, IDC_SYS_CHALLENGE_RANKING, false);
    for (int k = 1; k <= RANKING_KIND_COUNT; ++k) {
        EXPECT_FALSE(Enabled(h, PlayModeControls[GAME_CHALLENGE].wRanking[k]));
        EXPECT_TRUE(Enabled(h, PlayModeControls[GAME_STORY].wRanking[k]));
    }
    // Lives not shared: the two map switches disabled and cleared at once.
    SetCheck(h, IDC_SYS_SHARE_LIVES, false);
    EXPECT_FALSE(Checked(h, IDC_SYS_RETURN_TO_MAP));
    EXPECT_FALSE(Checked(h, IDC_SYS_LIVES_ON_MAP));
    EXPECT_FALSE(Enabled(h, IDC_SYS_RETURN_TO_MAP));
    EXPECT_FALSE(Enabled(h, IDC_SYS_LIVES_ON_MAP));
    Apply();
    EXPECT_EQ(0, m_Data.m_bStoryShareLives);
    EXPECT_EQ(0, m_Data.m_bReturnToMapOnDeath);
    EXPECT_EQ(0, m_Data.m_bShowLivesOnMap);
    EXPECT_EQ(7, m_Data.m_cgStartLives[GAME_STORY]);
    EXPECT_EQ(1, m_Data.m_cgInfiniteLives[GAME_STORY]);
    EXPECT_EQ(0, m_Data.m_cgRankings[GAME_CHALLENGE].m_bEnabled);
    // The fourth entries, not shown, keep their values.
    EXPECT_EQ(99, m_Data.m_cgStartLives[3]);
}

TEST_F(SystemSettingsTest, TheStockPageFollowsItsSwitches)
{
    m_Data.m_nBitmapMode = 0;
    m_Data.m_cTransRed = 200;
    Open();
    HWND h = Page(2);
    for (int nId : {IDC_SYS_TRANS_RED, IDC_SYS_TRANS_GREEN, IDC_SYS_TRANS_BLUE}) EXPECT_FALSE(Enabled(h, nId));
    EXPECT_EQ("200", Text(h, IDC_SYS_TRANS_RED));
    // A stock check off disables its reset check; on enables it again.
    ASSERT_TRUE(Checked(h, StockTargetIds[0]));
    EXPECT_TRUE(Enabled(h, IDC_SYS_STOCK_RESET));
    SetCheck(h, StockTargetIds[0], false);
    EXPECT_FALSE(Enabled(h, IDC_SYS_STOCK_RESET));
    SetCheck(h, StockTargetIds[0], true);
    EXPECT_TRUE(Enabled(h, IDC_SYS_STOCK_RESET));
    Apply();
    EXPECT_EQ(200, m_Data.m_cTransRed);
    EXPECT_EQ(0, m_Data.m_nBitmapMode);
    Select(h, IDC_SYS_COLOUR_MODE, 1);
    for (int nId : {IDC_SYS_TRANS_RED, IDC_SYS_TRANS_GREEN, IDC_SYS_TRANS_BLUE}) EXPECT_TRUE(Enabled(h, nId));
}

TEST_F(SystemSettingsTest, SoundsAndMusicArePlayedAndChosen)
{
    Open();
    HWND h = Page(2);
    const SoundRowIds& cursor = SystemSoundControls[0];
    // An empty edit plays nothing.
    Click(h, cursor.wPlay);
    EXPECT_TRUE(g_Sounds.empty());
    // A chosen file outside the project folder is not taken; one inside is, relative.
    char szFolder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, szFolder);
    g_strChosen = "Z:\\elsewhere\\a.wav";
    Click(h, cursor.wBrowse);
    EXPECT_EQ("", Text(h, cursor.wEdit));
    // The dialog the user is shown.
    const FileDialogRequest& asked = LastFileDialogRequest();
    EXPECT_EQ(0, asked.bSave);
    EXPECT_EQ("wave\\", asked.strInitialDir);
    EXPECT_EQ("効果音の選択", asked.strTitle);
    EXPECT_EQ("WaveFile ( *.wav )|*.wav|", asked.strFilter);
    EXPECT_EQ("wav", asked.strDefExt);
    g_strChosen = std::string(szFolder) + "\\wave\\cursor.wav";
    Click(h, cursor.wBrowse);
    EXPECT_EQ(".\\wave\\cursor.wav", Text(h, cursor.wEdit));
    Click(h, cursor.wPlay);
    ASSERT_EQ(1u, g_Sounds.size());
    EXPECT_EQ(".\\wave\\cursor.wav", g_Sounds[0]);
    // Music: "なし" plays nothing; an entry plays its file; a failure has its message.
    Click(h, MenuMusicControls[0].wPlay);
    EXPECT_TRUE(g_Played.empty());
    Select(h, MenuMusicControls[1].wCombo, 2);
    Click(h, MenuMusicControls[1].wPlay);
    ASSERT_EQ(1u, g_Played.size());
    EXPECT_EQ("bgm\\two.ogg", g_Played[0]);
    g_bPlayWorks = false;
    Click(h, MenuMusicControls[1].wPlay);
    ASSERT_EQ(1u, Boxes().size());
    EXPECT_EQ("読み込み失敗！", Boxes()[0].text);
    Apply();
    EXPECT_EQ(".\\wave\\cursor.wav", m_Data.m_cgSoundFiles[0]);
    EXPECT_EQ(2, m_Data.m_cgMenuBgm[1]);
}

// One font per chosen face: painting again and again makes no GDI object; a new face
// replaces the font and deletes the old one.
TEST_F(SystemSettingsTest, TheFontPreviewKeepsOneFont)
{
    Open();
    HWND h = Page(0);
    SystemGeneralPage& page = *m_lpSheet->m_lpGeneral;
    page.OnPaint();
    HFONT hFirst = page.m_hPreviewFont;
    ASSERT_NE(nullptr, hFirst);
    const DWORD nBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    for (int i = 0; i < 500; ++i) page.OnPaint();
    EXPECT_EQ(nBefore, GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
    EXPECT_EQ(hFirst, page.m_hPreviewFont);
    Select(h, IDC_SYS_FONT, 24);
    page.OnPaint();
    EXPECT_NE(hFirst, page.m_hPreviewFont);
    EXPECT_EQ(0u, GetObjectType(hFirst));
    EXPECT_EQ(static_cast<DWORD>(OBJ_FONT), GetObjectType(page.m_hPreviewFont));
    // The sample is drawn: the picture is not all black.
    HWND hPicture = GetDlgItem(h, IDC_SYS_FONT_PREVIEW);
    HDC hDC = GetDC(hPicture);
    RECT rc;
    GetClientRect(hPicture, &rc);
    int nLit = 0;
    for (int y = 0; y < rc.bottom; ++y)
        for (int x = 0; x < rc.right; ++x)
            if (GetPixel(hDC, x, y) == RGB(255, 255, 255)) ++nLit;
    ReleaseDC(hPicture, hDC);
    EXPECT_GT(nLit, 20);
    Apply();
    EXPECT_EQ(24, m_Data.m_nFont);
}

TEST_F(SystemSettingsTest, TheStatusPageFollowsItsSwitchesAndLimitsItsTexts)
{
    Open();
    HWND h = Page(3);
    const StatusItemIds& score = StatusItemControls[STATUS_SCORE];
    const StatusItemIds& hp = StatusItemControls[STATUS_HP];
    // Shown with its symbol (the defaults): the caption disabled, its text kept.
    EXPECT_TRUE(Enabled(h, score.wSymbol));
    EXPECT_FALSE(Enabled(h, score.wCaption));
    EXPECT_EQ("スコア", Text(h, score.wCaption));
    SetCheck(h, score.wSymbol, false);
    EXPECT_TRUE(Enabled(h, score.wCaption));
    // Not shown: symbol, caption and digits disabled; the HP number check never.
    SetCheck(h, score.wShown, false);
    for (WORD wId : {score.wSymbol, score.wCaption, score.wDigits}) EXPECT_FALSE(Enabled(h, wId));
    SetCheck(h, hp.wShown, false);
    EXPECT_TRUE(Enabled(h, hp.wNumber));
    // Six characters typed into a caption keep five; nine into a menu text keep eight.
    TypeKeys(h, score.wCaption, L"あいうえおか");
    TypeKeys(h, MenuRowControls[0].wText, L"ABCDEFGHI");
    EXPECT_EQ("あいうえお", Text(h, score.wCaption));
    EXPECT_EQ("ABCDEFGH", Text(h, MenuRowControls[0].wText));
    // A menu item not offered disables its text.
    SetCheck(h, MenuRowControls[TITLE_MENU_COUNT].wOffered, false);
    EXPECT_FALSE(Enabled(h, MenuRowControls[TITLE_MENU_COUNT].wText));
    Apply();
    EXPECT_EQ("あいうえお", m_Data.m_cgStatusItems[STATUS_SCORE].m_strCaption);
    EXPECT_EQ(0, m_Data.m_cgStatusItems[STATUS_SCORE].m_bShow);
    EXPECT_EQ(3, m_Data.m_cgStatusItems[STATUS_SCORE].m_nDigits);
    EXPECT_EQ("ABCDEFGH", m_Data.m_cgTitleMenu[0].m_strText);
    EXPECT_EQ(0, m_Data.m_cgMapMenu[0].m_bEnabled);
    EXPECT_EQ("セーブ", m_Data.m_cgMapMenu[0].m_strText);
    Shot("system_settings_status");
}

// A row of kind 0 binds its number edit, one of kind 1 its text edit; the other
// control of the row binds nothing.
TEST_F(SystemSettingsTest, IniRowsBindTheEditOfTheirKind)
{
    m_Data.m_cgIniKeys[2].m_nKind = INI_KEY_TEXT;
    m_Data.m_cgIniKeys[2].m_strDefault = "kept";
    Open();
    HWND h = Page(5);
    EXPECT_EQ("Direct3D", Text(h, IniRowControls[0].wKey));
    EXPECT_EQ("2", Text(h, IniRowControls[0].wNumber));
    Type(h, IniRowControls[0].wKey, "UseD3D");
    Type(h, IniRowControls[0].wNumber, "5");
    Type(h, IniRowControls[2].wNumber, "9");
    Type(h, IniRowControls[5].wText, "stage01");
    Apply();
    EXPECT_EQ("UseD3D", m_Data.m_cgIniKeys[0].m_strKey);
    EXPECT_EQ(5, m_Data.m_cgIniKeys[0].m_nDefault);
    EXPECT_EQ(0, m_Data.m_cgIniKeys[2].m_nDefault);
    EXPECT_EQ("kept", m_Data.m_cgIniKeys[2].m_strDefault);
    EXPECT_EQ("stage01", m_Data.m_cgIniKeys[5].m_strDefault);
}

TEST_F(SystemSettingsTest, ApplyWritesTheFileAndAgainTheSameBytes)
{
    Open();
    Type(Page(0), IDC_SYS_TITLE, "新しいゲーム");
    Page(1);
    Page(4);
    Apply();
    const std::vector<uint8_t> first = kstest::ReadFileBytes(PathTable[PATH_SYSTEM]);
    ASSERT_FALSE(first.empty());
    Apply();
    EXPECT_EQ(first, kstest::ReadFileBytes(PathTable[PATH_SYSTEM]));
    EXPECT_TRUE(Boxes().empty());
    SystemData read;
    ASSERT_EQ(1, read.Load(PathTable[PATH_SYSTEM]));
    EXPECT_EQ("新しいゲーム", read.m_strGameTitle);
}

// A page never shown has no controls: the apply keeps the settings it would show.
TEST_F(SystemSettingsTest, APageNeverShownStoresNothing)
{
    m_Data.m_cgTerms[0] = "とても長すぎる用語のテキスト";
    m_Data.m_cgIniKeys[1].m_nDefault = 150;
    Open();
    Apply();
    EXPECT_EQ("とても長すぎる用語のテキスト", m_Data.m_cgTerms[0]);
    EXPECT_EQ(150, m_Data.m_cgIniKeys[1].m_nDefault);
}

// A file that cannot be written: one message (though pages 1 and 2 both hear the
// apply), and the sheet stays open.
TEST_F(SystemSettingsTest, AFileThatCannotBeWrittenKeepsTheSheetOpen)
{
    ASSERT_TRUE(CreateDirectoryA(PathTable[PATH_SYSTEM], nullptr));
    Open();
    Page(1);
    SendMessageA(m_lpSheet->m_hSheetWnd, PSM_PRESSBUTTON, PSBTN_OK, 0);
    RoutedPump();
    ASSERT_NE(nullptr, m_lpSheet);
    EXPECT_NE(0, SendMessageA(m_lpSheet->m_hSheetWnd, PSM_GETCURRENTPAGEHWND, 0, 0));
    ASSERT_EQ(1u, Boxes().size());
    EXPECT_EQ("data\\System.dat の保存に失敗しました！", Boxes()[0].text);
    EXPECT_EQ(0, g_nClosed);
}

// Closing with pages 1 and 2 both made: the music stopped and the closing step once.
TEST_F(SystemSettingsTest, ClosingStopsTheMusicAndRunsTheClosingStepOnce)
{
    Open();
    Page(1);
    Page(2);
    SendMessageA(m_lpSheet->m_hSheetWnd, PSM_PRESSBUTTON, PSBTN_OK, 0);
    RoutedPump();
    EXPECT_EQ(nullptr, m_lpSheet);
    EXPECT_EQ(1, g_nStops);
    EXPECT_EQ(1, g_nClosed);
    EXPECT_TRUE(Boxes().empty());
}

}  // namespace
