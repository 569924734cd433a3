// The list commands of the database pages as the user gives them: "新規" on every
// tab leaves the new record as the list's selection, so that what follows (a typed
// name, "クリア") acts on it; cut, copy and paste through one page's list keys and
// its popup menu, read back from the file the sheet writes.
#include <windows.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/DatabaseFile.h"
#include "datamodel/PathTable.h"
#include "editor/dataeditors/AnimeIds.h"
#include "editor/dataeditors/DatabaseIds.h"
#include "tests/editor/dataeditors/DataEditorTestSupport.h"
#include "tests/editor/dataeditors/DatabaseWindowFixture.h"

namespace {

using namespace dataeditortest;
using dbtest::DatabaseWindowTest;
using dbtest::TAB_ANIME;

// The ids a database list answers (accelerator table 105, popup menu 112).
const WORD KEY_CUT = 40009;    // Ctrl+X
const WORD KEY_COPY = 40001;   // Ctrl+C
const WORD KEY_PASTE = 40007;  // Ctrl+V
// The items of the popup menu, counted from its top ("切り取り", "コピー", "貼り付け").
const int POPUP_CUT = 1;
const int POPUP_COPY = 2;
const int POPUP_PASTE = 3;

std::vector<int> SelectedRows(HWND hList)
{
    const int nCount = static_cast<int>(SendMessageA(hList, LB_GETSELCOUNT, 0, 0));
    std::vector<int> rows(nCount > 0 ? nCount : 0);
    if (nCount > 0) SendMessageA(hList, LB_GETSELITEMS, nCount, reinterpret_cast<LPARAM>(rows.data()));
    return rows;
}

bool EndsWith(const std::string& strText, const std::string& strEnd)
{
    return strText.size() >= strEnd.size() && strText.compare(strText.size() - strEnd.size(), strEnd.size(), strEnd) == 0;
}

// The popup item to choose, chosen with the keyboard once the menu shows.
int s_nPopupItem = 0;
bool s_bPopupShown = false;
void CALLBACK ChoosePopupItem(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    HWND hPopup = FindWindowA("#32768", nullptr);
    if (!hPopup || !IsWindowVisible(hPopup)) return;
    KillTimer(nullptr, nTimer);
    s_bPopupShown = true;
    for (int i = 0; i < s_nPopupItem; ++i) PostMessageA(hPopup, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageA(hPopup, WM_KEYDOWN, VK_RETURN, 0);
}

class DatabaseListCommandsTest : public DatabaseWindowTest {
protected:
    // A right click on the row (WM_CONTEXTMENU at its point) and the popup item.
    void Popup(HWND hPage, int nListId, int nRow, int nItem)
    {
        HWND hList = GetDlgItem(hPage, nListId);
        RECT rcRow = {};
        SendMessageA(hList, LB_GETITEMRECT, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&rcRow));
        POINT pt = {rcRow.left + 4, (rcRow.top + rcRow.bottom) / 2};
        ClientToScreen(hList, &pt);
        s_nPopupItem = nItem;
        s_bPopupShown = false;
        const UINT_PTR nTimer = SetTimer(nullptr, 0, 30, ChoosePopupItem);
        SendMessageA(hPage, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hList), MAKELPARAM(pt.x, pt.y));
        KillTimer(nullptr, nTimer);
        EXPECT_TRUE(s_bPopupShown) << "row " << nRow;
        Pump();  // the menu's command
    }
    // A key of the list's accelerator table, with the list focused.
    void Key(HWND hPage, int nListId, WORD wCommand)
    {
        SetFocus(GetDlgItem(hPage, nListId));
        SendMessageA(hPage, WM_COMMAND, MAKEWPARAM(wCommand, 1), 0);
        Pump();
    }
};

// On every tab, "新規" selects the new record alone (its row is the caret): the name
// typed then is its name, and "クリア" clears it, while the row selected before keeps
// its own.
TEST_F(DatabaseListCommandsTest, NewMakesTheNewRecordTheSelectionOnEveryTab)
{
    Open();
    for (int32_t nTab = 0; nTab < DATABASE_TAB_COUNT; ++nTab) {
        if (!DatabaseTabs[nTab].pfnCreate) continue;
        ShowTab(nTab);
        const HWND hPage = PageWnd(nTab);
        const int nListId = DatabaseTabs[nTab].wListId;
        const HWND hList = GetDlgItem(hPage, nListId);
        SelectListRow(hPage, nListId, 0);
        const std::string strFirst = ListRowText(hPage, nListId, 0);
        Click(hPage, IDC_DB_NEW);
        // The new record is the last row before the terminator.
        const int nNew = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0)) - 2;
        ASSERT_GT(nNew, 0) << nTab;
        EXPECT_EQ(SelectedRows(hList), std::vector<int>{nNew}) << nTab;
        EXPECT_EQ(SendMessageA(hList, LB_GETCARETINDEX, 0, 0), nNew) << nTab;
        TypeText(hPage, IDC_DB_NAME, "新しい");
        EXPECT_TRUE(EndsWith(ListRowText(hPage, nListId, nNew), "新しい")) << nTab;
        EXPECT_EQ(ListRowText(hPage, nListId, 0), strFirst) << nTab;
        Click(hPage, IDC_DB_CLEAR);
        EXPECT_FALSE(EndsWith(ListRowText(hPage, nListId, nNew), "新しい")) << nTab;
        EXPECT_EQ(ListRowText(hPage, nListId, 0), strFirst) << nTab;
        EXPECT_EQ(SelectedRows(hList), std::vector<int>{nNew}) << nTab;
    }
}

// The animation page's list: Ctrl+C, Ctrl+V, Ctrl+X, then the popup's "コピー",
// "貼り付け" and "切り取り"; each paste leaves the pasted record selected and shown,
// and the file written by OK holds the animations the list shows.
TEST_F(DatabaseListCommandsTest, CutCopyAndPasteThroughTheListKeysAndThePopup)
{
    Open();
    ShowTab(TAB_ANIME);
    const HWND hPage = PageWnd(TAB_ANIME);
    const HWND hList = GetDlgItem(hPage, IDC_ANIME_LIST);
    ASSERT_EQ(RecordRows(hPage, IDC_ANIME_LIST), (std::vector<std::string>{"1 アクションA", "2 歩き"}));

    SelectListRow(hPage, IDC_ANIME_LIST, 1);
    Key(hPage, IDC_ANIME_LIST, KEY_COPY);
    SelectListRow(hPage, IDC_ANIME_LIST, 0);
    Key(hPage, IDC_ANIME_LIST, KEY_PASTE);
    EXPECT_EQ(RecordRows(hPage, IDC_ANIME_LIST), (std::vector<std::string>{"1 歩き", "2 アクションA", "3 歩き"}));
    EXPECT_EQ(SelectedRows(hList), std::vector<int>{0});
    EXPECT_EQ(ItemText(hPage, IDC_DB_NAME), "歩き");
    SelectListRow(hPage, IDC_ANIME_LIST, 1);
    Key(hPage, IDC_ANIME_LIST, KEY_CUT);
    EXPECT_EQ(RecordRows(hPage, IDC_ANIME_LIST), (std::vector<std::string>{"1 歩き", "2 歩き"}));
    EXPECT_TRUE(ApplyEnabled());

    // The popup: the row under the click is selected, then its item runs.
    Popup(hPage, IDC_ANIME_LIST, 0, POPUP_PASTE);  // the cut "アクションA" before row 0
    EXPECT_EQ(RecordRows(hPage, IDC_ANIME_LIST), (std::vector<std::string>{"1 アクションA", "2 歩き", "3 歩き"}));
    EXPECT_EQ(SelectedRows(hList), std::vector<int>{0});
    EXPECT_EQ(ItemText(hPage, IDC_DB_NAME), "アクションA");
    Popup(hPage, IDC_ANIME_LIST, 2, POPUP_CUT);
    EXPECT_EQ(RecordRows(hPage, IDC_ANIME_LIST), (std::vector<std::string>{"1 アクションA", "2 歩き"}));
    Popup(hPage, IDC_ANIME_LIST, 0, POPUP_COPY);
    Popup(hPage, IDC_ANIME_LIST, 2, POPUP_PASTE);  // the terminator row: appended
    EXPECT_EQ(RecordRows(hPage, IDC_ANIME_LIST),
              (std::vector<std::string>{"1 アクションA", "2 歩き", "3 アクションA"}));
    EXPECT_EQ(SelectedRows(hList), std::vector<int>{2});

    Press(PSBTN_OK);
    CheckedVector<AnimeRecord> animes;
    ASSERT_EQ(1, LoadDatabaseFile(animes, PathTable[PATH_ANIME]));
    std::vector<std::string> names;
    for (const AnimeRecord& anime : animes) names.push_back(anime.m_strName.c_str());
    EXPECT_EQ(names, (std::vector<std::string>{"なし", "アクションA", "歩き", "アクションA"}));
    ASSERT_EQ(animes.Count(), 4);
    EXPECT_EQ(animes[2].m_cgFrame.Count(), 3);  // "歩き" with its frames, not a default one
}

}  // namespace
