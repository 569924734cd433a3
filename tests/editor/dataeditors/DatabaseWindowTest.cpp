// The database window over a project folder: its tabs and title, what Cancel, Apply,
// OK and a reopening leave in the files and in the project, edits kept across a
// switch of tabs, the count of a list, a file that cannot be written, and the close
// step; driven by messages to the real sheet and its pages.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/DatabaseFile.h"
#include "datamodel/DatabaseSet.h"
#include "datamodel/PathTable.h"
#include "editor/controls/ValueInputDialog.h"
#include "editor/controls/SmallDialogIds.h"
#include "editor/dataeditors/AnimeIds.h"
#include "tests/editor/dataeditors/DataEditorTestSupport.h"
#include "tests/editor/dataeditors/DatabaseWindowFixture.h"

namespace {

using namespace dataeditortest;
using dbtest::DatabaseWindowTest;
using dbtest::TAB_ANIME;
using dbtest::TAB_ANIME_SET;

std::string TabText(HWND hSheet, int nTab)
{
    HWND hTab = reinterpret_cast<HWND>(SendMessageA(hSheet, PSM_GETTABCONTROL, 0, 0));
    char sz[64] = {};
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = sz;
    item.cchTextMax = sizeof sz;
    SendMessageA(hTab, TCM_GETITEMA, static_cast<WPARAM>(nTab), reinterpret_cast<LPARAM>(&item));
    return sz;
}

template <class T>
CheckedVector<T> ReadList(const std::string& strPath)
{
    CheckedVector<T> list;
    EXPECT_EQ(1, LoadDatabaseFile(list, strPath.c_str())) << strPath;
    return list;
}

void DeleteDatabaseFiles()
{
    for (const std::string& strPath : dbtest::DatabasePaths()) DeleteFileA(strPath.c_str());
}

TEST(DatabaseTabs, TheTenTabsKeepTheirOrderTemplatesCaptionsAndLists)
{
    struct Expected {
        WORD wTemplate;
        const char* szCaption;
        WORD wList;
    };
    const Expected expected[DATABASE_TAB_COUNT] = {
        {212, "基本アニメセット", 1159}, {226, "アニメ", 1160},        {141, "キャラの専用bmp", 1054},
        {222, "ソードタイプ", 1207},     {211, "エフェクト", 1158},    {210, "キャラエフェクト", 1157},
        {235, "画面エフェクト", 1224},   {237, "ピクチャー", 1232},    {199, "効果音", 1057},
        {220, "BGM", 1198},
    };
    for (int32_t i = 0; i < DATABASE_TAB_COUNT; ++i) {
        EXPECT_EQ(DatabaseTabs[i].wTemplateId, expected[i].wTemplate) << i;
        EXPECT_STREQ(DatabaseTabs[i].szCaption, expected[i].szCaption) << i;
        EXPECT_EQ(DatabaseTabs[i].wListId, expected[i].wList) << i;
    }
}

TEST_F(DatabaseWindowTest, TheSheetIsTitledAndItsPagesShowTheirCaptionsAndLists)
{
    Open();
    EXPECT_EQ(Text(SheetWnd()), "データベース");
    ShowTab(TAB_ANIME);
    for (int32_t nTab : {TAB_ANIME_SET, TAB_ANIME}) {
        EXPECT_EQ(TabText(SheetWnd(), nTab), DatabaseTabs[nTab].szCaption);
        ASSERT_NE(nullptr, PageWnd(nTab));
        EXPECT_NE(nullptr, GetDlgItem(PageWnd(nTab), DatabaseTabs[nTab].wListId));
    }
    // The sets from element 0, numbered; the animations from element 1 ("なし" hidden).
    EXPECT_EQ(ListRowText(PageWnd(TAB_ANIME_SET), IDC_ANIME_SET_LIST, 0), "1 勇者");
    EXPECT_EQ(ListRowText(PageWnd(TAB_ANIME_SET), IDC_ANIME_SET_LIST, 1), "2 スライム");
    EXPECT_EQ(ListRowText(PageWnd(TAB_ANIME), IDC_ANIME_LIST, 0), "1 アクションA");
    EXPECT_EQ(ListRowText(PageWnd(TAB_ANIME), IDC_ANIME_LIST, 1), "2 歩き");
    EXPECT_EQ(ListRowText(PageWnd(TAB_ANIME_SET), IDC_SET_ANIMES, 2), "飛行 ×1");
    Shot(PageWnd(TAB_ANIME), "database_anime_page.png");
    ShowTab(TAB_ANIME_SET);
    Shot(PageWnd(TAB_ANIME_SET), "database_anime_set_page.png");
}

// Nothing reaches the files or the project before an apply.
TEST_F(DatabaseWindowTest, CancelAfterEditsOnBothTabsLeavesTheFilesAndTheProjectAsTheyWere)
{
    const auto files = dbtest::ReadDatabaseFiles();
    const auto lists = dbtest::ProjectDatabaseBytes();
    Open();
    TypeText(PageWnd(TAB_ANIME_SET), IDC_DB_NAME, "改名");
    TypeText(PageWnd(TAB_ANIME_SET), IDC_SET_FLY, "12");
    Click(PageWnd(TAB_ANIME_SET), IDC_DB_NEW);
    ShowTab(TAB_ANIME);
    TypeText(PageWnd(TAB_ANIME), IDC_DB_NAME, "走り");
    Click(PageWnd(TAB_ANIME), IDC_DB_CLEAR);
    Press(PSBTN_CANCEL);
    EXPECT_EQ(nullptr, m_lpWindow);  // the routing deleted the closed sheet
    EXPECT_EQ(dbtest::ReadDatabaseFiles(), files);
    EXPECT_EQ(dbtest::ProjectDatabaseBytes(), lists);
}

// Every apply writes the ten files; a database whose tab was never shown is written
// as the project holds it; a second apply writes the same bytes.
TEST_F(DatabaseWindowTest, ApplyWritesTheTenFilesTheUnshownOnesAsTheyWereAndTheSameBytesTwice)
{
    const auto before = dbtest::ReadDatabaseFiles();
    Open();
    DeleteDatabaseFiles();
    TypeText(PageWnd(TAB_ANIME_SET), IDC_DB_NAME, "勇者改");
    Press(PSBTN_APPLYNOW);
    ASSERT_NE(nullptr, m_lpWindow);  // "適用" leaves the sheet open
    const auto first = dbtest::ReadDatabaseFiles();
    const std::vector<std::string> paths = dbtest::DatabasePaths();
    for (size_t i = 0; i < paths.size(); ++i) EXPECT_FALSE(first[i].empty()) << paths[i];
    EXPECT_EQ(first[1], before[1]) << "Anime.dat";
    EXPECT_EQ(ReadList<AnimeSetRecord>(PathTable[PATH_ANIME_SET])[0].m_strName, "勇者改");
    EXPECT_EQ(ProjectDatabases.m_cgAnimeSet[0].m_strName, "勇者改");

    // A command (the same row again) enables "適用" for the second apply.
    SelectListRow(PageWnd(TAB_ANIME_SET), IDC_ANIME_SET_LIST, 0);
    DeleteDatabaseFiles();
    Press(PSBTN_APPLYNOW);
    EXPECT_EQ(dbtest::ReadDatabaseFiles(), first);
    EXPECT_TRUE(kstest::MessageBoxLog::Get().Boxes().empty());
}

TEST_F(DatabaseWindowTest, UnappliedEditsSurviveASwitchOfTabs)
{
    Open();
    ShowTab(TAB_ANIME);
    SelectListRow(PageWnd(TAB_ANIME), IDC_ANIME_LIST, 1);
    TypeText(PageWnd(TAB_ANIME), IDC_DB_NAME, "歩き改");
    TypeText(PageWnd(TAB_ANIME), IDC_SAMPLE_NUMBER, "7");
    ShowTab(TAB_ANIME_SET);
    TypeText(PageWnd(TAB_ANIME_SET), IDC_DB_NAME, "勇者改");
    ShowTab(TAB_ANIME);
    EXPECT_EQ(ItemText(PageWnd(TAB_ANIME), IDC_DB_NAME), "歩き改");
    EXPECT_EQ(ItemText(PageWnd(TAB_ANIME), IDC_SAMPLE_NUMBER), "7");
    EXPECT_EQ(ListRowText(PageWnd(TAB_ANIME), IDC_ANIME_LIST, 1), "2 歩き改");
    ShowTab(TAB_ANIME_SET);
    EXPECT_EQ(ItemText(PageWnd(TAB_ANIME_SET), IDC_DB_NAME), "勇者改");
    EXPECT_EQ(ProjectDatabases.m_cgAnime[2].m_strName, "歩き");
}

// OK applies and closes; a window opened again shows what was stored, not the edits
// that were cancelled after it.
TEST_F(DatabaseWindowTest, AReopenedWindowShowsTheStoredState)
{
    Open();
    TypeText(PageWnd(TAB_ANIME_SET), IDC_DB_NAME, "一度目");
    Press(PSBTN_APPLYNOW);
    TypeText(PageWnd(TAB_ANIME_SET), IDC_DB_NAME, "二度目");
    Press(PSBTN_CANCEL);
    ASSERT_EQ(nullptr, m_lpWindow);
    Open();
    EXPECT_EQ(ItemText(PageWnd(TAB_ANIME_SET), IDC_DB_NAME), "一度目");
    TypeText(PageWnd(TAB_ANIME_SET), IDC_DB_NAME, "三度目");
    Press(PSBTN_OK);
    EXPECT_EQ(nullptr, m_lpWindow);
    EXPECT_EQ(ReadList<AnimeSetRecord>(PathTable[PATH_ANIME_SET])[0].m_strName, "三度目");
}

// "データ数" counts every set (element 0 is shown on this page): the dialog cannot
// give 0, and a count of 0 reaching the list is refused, changing nothing.
TEST_F(DatabaseWindowTest, ACountOfZeroIsRefused)
{
    Open();
    AnimeSetPage* lpPage = SetPage();
    ASSERT_NE(nullptr, lpPage);
    std::string strShown;
    std::string strTitle;
    {
        StepWhenUp<ValueInputDialog> step([&](HWND hDlg) {
            strTitle = Text(hDlg);
            EXPECT_EQ(ItemText(hDlg, IDC_INPUT_EDIT), "2");
            TypeText(hDlg, IDC_INPUT_EDIT, "0");
            strShown = ItemText(hDlg, IDC_INPUT_EDIT);
            Click(hDlg, IDC_SMALL_CANCEL);
        });
        Click(PageWnd(TAB_ANIME_SET), IDC_DB_COUNT);
    }
    EXPECT_EQ(strTitle, "データ数");
    EXPECT_EQ(strShown, "1");
    EXPECT_EQ(lpPage->Work().Count(), 2);
    EXPECT_FALSE(lpPage->SetListCount(0));
    EXPECT_FALSE(lpPage->SetListCount(1000));
    EXPECT_EQ(lpPage->Work().Count(), 2);
    EXPECT_TRUE(lpPage->SetListCount(3));
    EXPECT_EQ(lpPage->Work().Count(), 3);
    EXPECT_EQ(ListRowText(PageWnd(TAB_ANIME_SET), IDC_ANIME_SET_LIST, 2), "3 ");
}

// A database file that cannot be written: its box once, and the sheet stays open so
// that nothing is lost; once the file can be written, OK closes it.
TEST_F(DatabaseWindowTest, AFileThatCannotBeWrittenGivesOneBoxAndKeepsTheSheetOpen)
{
    const std::string strAnime = PathTable[PATH_ANIME];
    Open();
    TypeText(PageWnd(TAB_ANIME_SET), IDC_DB_NAME, "保存");
    // Read-only; held open without sharing as well, since an administrator (as these
    // tests may run) writes read-only files.
    ASSERT_TRUE(SetFileAttributesA(strAnime.c_str(), FILE_ATTRIBUTE_READONLY));
    HANDLE hHeld = CreateFileA(strAnime.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hHeld);
    Press(PSBTN_OK);
    CloseHandle(hHeld);
    SetFileAttributesA(strAnime.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_NE(nullptr, m_lpWindow);
    EXPECT_NE(0, SendMessageA(SheetWnd(), PSM_GETCURRENTPAGEHWND, 0, 0));
    ASSERT_EQ(kstest::MessageBoxLog::Get().Boxes().size(), 1u);
    const kstest::ShownBox& box = kstest::MessageBoxLog::Get().Boxes()[0];
    EXPECT_EQ(box.caption, "エラー");
    EXPECT_EQ(box.text, "データベースの保存に失敗しました！\n" + strAnime);
    EXPECT_EQ(ReadList<AnimeSetRecord>(PathTable[PATH_ANIME_SET])[0].m_strName, "保存");
    EXPECT_TRUE(m_lpHost->m_Calls.empty());
    Press(PSBTN_OK);
    EXPECT_EQ(nullptr, m_lpWindow);
    EXPECT_EQ(kstest::MessageBoxLog::Get().Boxes().size(), 1u);
}

// The first tab's page is the close step: the music stopped, then the stage window's
// closing step, once, whichever way the sheet ends.
TEST_F(DatabaseWindowTest, ClosingStopsTheMusicThenHandsTheStageWindowItsClosingStep)
{
    for (int nButton : {PSBTN_OK, PSBTN_CANCEL}) {
        m_lpHost->m_Calls.clear();
        Open();
        ShowTab(TAB_ANIME);
        EXPECT_TRUE(m_lpHost->m_Calls.empty());
        Press(nButton);
        EXPECT_EQ(nullptr, m_lpWindow);
        EXPECT_EQ(m_lpHost->m_Calls, (std::vector<std::string>{"StopMusic", "OnDatabaseClosed"})) << nButton;
    }
}

// A project without sets and with the animation "なし" alone gets one default set
// (empty name, the four animations) and one default animation to edit.
TEST_F(DatabaseWindowTest, ATooShortProjectIsPaddedWithDefaultRecords)
{
    ProjectDatabases.m_cgAnimeSet.clear();
    ProjectDatabases.m_cgAnime.resize(1);
    Open();
    ShowTab(TAB_ANIME);
    ASSERT_EQ(ProjectDatabases.m_cgAnimeSet.Count(), 1);
    EXPECT_EQ(ProjectDatabases.m_cgAnimeSet[0].m_strName, "");
    EXPECT_EQ(ProjectDatabases.m_cgAnime.Count(), 2);
    const HWND hSet = PageWnd(TAB_ANIME_SET);
    EXPECT_EQ(ListRowText(hSet, IDC_ANIME_SET_LIST, 0), "1 ");
    const char* const names[] = {"立ち ×1", "立ち移動 ×1", "飛行 ×1", "飛行移動 ×1"};
    for (int nRow = 0; nRow < 4; ++nRow) EXPECT_EQ(ListRowText(hSet, IDC_SET_ANIMES, nRow), names[nRow]);
    EXPECT_EQ(ListRowText(PageWnd(TAB_ANIME), IDC_ANIME_LIST, 0), "1 ");
}

// The 16 ms pacing runs while an animation tab is current, and only while the sheet
// is open.
TEST_F(DatabaseWindowTest, ThePreviewRunsOnTheAnimationTabsWhileTheSheetIsOpen)
{
    Open();
    EXPECT_TRUE(m_lpWindow->PreviewRunning());
    ShowTab(TAB_ANIME);
    EXPECT_TRUE(m_lpWindow->PreviewRunning());
    EXPECT_EQ(m_lpWindow->CurrentPage(), m_lpWindow->PageOfTab(TAB_ANIME));
    SendMessageA(SheetWnd(), PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    EXPECT_FALSE(m_lpWindow->PreviewRunning());
    m_lpWindow->OnIdle(1);  // a closed sheet's idle step reaches no page
    Pump();
    EXPECT_EQ(nullptr, m_lpWindow);
}

// Each of the ten pages shows its whole template (332 x 196 units in the page's own font), also
// where the sheet's font is smaller than the pages': the sheet grows, its buttons
// stay below the tabs and inside it.
TEST_F(DatabaseWindowTest, EveryPageShowsItsWholeTemplate)
{
    Open();
    for (int32_t nTab = DATABASE_TAB_COUNT - 1; nTab >= 0; --nTab) {
        ShowTab(nTab);
        const HWND hPage = PageWnd(nTab);
        ASSERT_NE(nullptr, hPage) << nTab;
        RECT rcNeed = {0, 0, 332, 196};
        MapDialogRect(hPage, &rcNeed);
        RECT rcPage = {};
        GetClientRect(hPage, &rcPage);
        EXPECT_GE(rcPage.right, rcNeed.right) << nTab;
        EXPECT_GE(rcPage.bottom, rcNeed.bottom) << nTab;
        if (nTab != TAB_ANIME_SET && nTab != TAB_ANIME) continue;
        RECT rcPicture = {};
        GetWindowRect(GetDlgItem(hPage, IDC_SAMPLE_PICTURE), &rcPicture);
        RECT rcShown = {};
        GetWindowRect(hPage, &rcShown);
        EXPECT_LE(rcPicture.right, rcShown.right) << nTab;
    }
    RECT rcTab = {};
    RECT rcOk = {};
    RECT rcSheet = {};
    GetWindowRect(reinterpret_cast<HWND>(SendMessageA(SheetWnd(), PSM_GETTABCONTROL, 0, 0)), &rcTab);
    GetWindowRect(GetDlgItem(SheetWnd(), IDOK), &rcOk);
    GetWindowRect(SheetWnd(), &rcSheet);
    EXPECT_GE(rcOk.top, rcTab.bottom);
    EXPECT_LE(rcOk.right, rcSheet.right);
    EXPECT_LE(rcOk.bottom, rcSheet.bottom);
    RECT rcLast = {};
    GetWindowRect(PageWnd(TAB_ANIME), &rcLast);
    EXPECT_GE(rcTab.right, rcLast.right);
}

}  // namespace
