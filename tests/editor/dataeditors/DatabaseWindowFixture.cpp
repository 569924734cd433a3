/*
 * Gives the database window tests their files, art and fixture. The free helpers read the ten
 * database files, or serialize the project's lists in memory, in the same order, so a test can
 * compare a snapshot taken before with one taken after. MakeAnime builds animation records, and
 * LoadSampleArt loads the palette and the standard bitmaps. DatabaseWindowTest writes the project
 * in SetUp, and Open builds the window over the hidden owner in the test's group. Pump routes
 * every message through that group; Press, ShowTab and the row selectors each send one message,
 * and the first three then pump.
 */
#include "tests/editor/dataeditors/DatabaseWindowFixture.h"

#include <commctrl.h>
#include <prsht.h>

#include "datamodel/DatabaseFile.h"
#include "datamodel/DatabaseSet.h"
#include "datamodel/PathTable.h"
#include "editor/controls/BitmapFile.h"
#include "editor/controls/EditorObjects.h"
#include "editor/controls/StandardSurfaces.h"
#include "library/core/SerializableRecord.h"
#include "library/window/GlobalPalette.h"

#ifndef KS_ART_DIR
#error "KS_ART_DIR must name the folder of the generated art"
#endif

namespace dbtest {

std::vector<std::string> DatabasePaths()
{
    std::vector<std::string> paths;
    // Only the data path index of each list is used; the list and the third argument are ignored.
    ProjectDatabases.ForEachList([&](auto&, int32_t nDataPath, int32_t) { paths.push_back(PathTable[nDataPath]); });
    return paths;
}

std::vector<std::vector<uint8_t>> ReadDatabaseFiles()
{
    std::vector<std::vector<uint8_t>> files;
    // Same order as DatabasePaths, so index i of the result belongs to paths[i] (index 1 is
    // Anime.dat in the tests).
    for (const std::string& strPath : DatabasePaths()) files.push_back(kstest::ReadFileBytes(strPath));
    return files;
}

std::vector<std::vector<uint8_t>> ProjectDatabaseBytes()
{
    std::vector<std::vector<uint8_t>> lists;
    ProjectDatabases.ForEachList([&](auto& list, int32_t, int32_t) {
        std::vector<uint8_t> bytes;
        // Serialized with SaveDatabaseBuffer, so the project's state can be compared without
        // writing any file.
        SaveDatabaseBuffer(list, bytes);
        lists.push_back(bytes);
    });
    return lists;
}

AnimeRecord MakeAnime(const char* szName, std::initializer_list<std::pair<int32_t, int32_t>> frames, int8_t cKind,
                      int16_t nNumber, int16_t nStart)
{
    AnimeRecord anime;
    anime.m_strName = szName;
    anime.m_cSampleKind = cKind;
    anime.m_nSampleNo = nNumber;
    anime.m_nStartFrame = nStart;
    // Cleared so that the record holds only the given frames, whatever a default-constructed
    // record starts with.
    anime.m_cgFrame.clear();
    for (const auto& f : frames) {
        AnimeFrameRecord frame;
        frame.m_nFrame = f.first;
        frame.m_nTime = f.second;
        anime.m_cgFrame.push_back(frame);
    }
    return anime;
}

void LoadSampleArt()
{
    const std::string strArt = std::string(KS_ART_DIR) + "\\";
    // A failing ASSERT here returns only from this helper; the calling test goes on.
    ASSERT_TRUE(ReadBitmapPalette(GlobalPalette.m_Entries, (strArt + "bmp\\plt\\Palette.bmp").c_str()));
    SetTransparentEntry(&GlobalPalette.m_Entries[0]);
    const int32_t entries[] = {STANDARD_BLOCK, STANDARD_CHARA, STANDARD_CHARA + 1, STANDARD_ITEM, STANDARD_SHOT,
                               STANDARD_MARK};
    for (int32_t i : entries) {
        // A surface that already has a device context is skipped, so calling this from several
        // tests loads each bitmap once.
        if (StandardSurfaces[i].m_hDC) continue;
        BitmapFileDef def = StandardBitmapTable[i];
        // The table entry is copied and its name prefixed with the art folder; snprintf truncates
        // to the size of szName.
        snprintf(def.szName, sizeof def.szName, "%s%s", strArt.c_str(), StandardBitmapTable[i].szName);
        ASSERT_EQ(1, StandardSurfaces[i].LoadBitmapFile(def)) << def.szName;
    }
}

void DatabaseWindowTest::SetUp()
{
    // The base class is set up before MakeProject saves the databases.
    TempDirTest::SetUp();
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&icc);
    SetDataVersion(DATA_VERSION, 0);
    m_lpHost = std::make_unique<kstest::EditorHostRecorder>();
    m_Owner.m_hWnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
    MakeProject();
    // A fresh pattern, so no preview state carries over from an earlier test.
    AnimePreviewPattern = AnimePattern();
}

void DatabaseWindowTest::TearDown()
{
    // The window goes first, then its pending messages are pumped, and only then is the owner it
    // was built over destroyed.
    delete m_lpWindow;
    m_lpWindow = nullptr;
    Pump();
    DestroyWindow(m_Owner.m_hWnd);
    m_Owner.m_hWnd = nullptr;
    m_lpHost.reset();
    TempDirTest::TearDown();
}

void DatabaseWindowTest::MakeProject()
{
    ProjectDatabases.SetDefaults();
    ProjectDatabases.m_cgAnimeSet[0].m_strName = "勇者";
    AnimeSetRecord slime;
    slime.m_strName = "スライム";
    slime.m_nFlyFrameShift = 3;
    ProjectDatabases.m_cgAnimeSet.push_back(slime);
    ProjectDatabases.m_cgAnime.push_back(MakeAnime("歩き", {{0, 1}, {1, 2}, {2, 3}}, 1, 1, 0));
    ASSERT_EQ(1, ProjectDatabases.SaveAll());
}

void DatabaseWindowTest::Open()
{
    // The window receives the address of m_lpWindow; the tests expect the pointer to be null once
    // the sheet has closed.
    m_lpWindow = new DatabaseWindow(1, &m_Owner, &m_Group, &m_lpWindow);
    m_lpWindow->Build();
    Pump();
    // A failure here returns only from Open.
    ASSERT_NE(nullptr, SheetWnd());
}

void DatabaseWindowTest::Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (m_Group.RouteMessage(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void DatabaseWindowTest::Press(int nButton)
{
    SendMessageA(SheetWnd(), PSM_PRESSBUTTON, static_cast<WPARAM>(nButton), 0);
    Pump();
}

void DatabaseWindowTest::ShowTab(int32_t nTab)
{
    // The sheet counts only the tabs that have a page.
    int32_t nIndex = 0;
    // Example: if tab 2 had no pfnCreate, ShowTab(3) would select sheet index 2.
    for (int32_t i = 0; i < nTab; ++i) {
        if (DatabaseTabs[i].pfnCreate) ++nIndex;
    }
    SendMessageA(SheetWnd(), PSM_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
    Pump();
}

HWND DatabaseWindowTest::SheetWnd() const
{
    return m_lpWindow ? m_lpWindow->m_hSheetWnd : nullptr;
}

HWND DatabaseWindowTest::PageWnd(int32_t nTab) const
{
    // Null when there is no window or the tab has no page yet.
    DatabasePage* lpPage = m_lpWindow ? m_lpWindow->PageOfTab(nTab) : nullptr;
    return lpPage ? lpPage->m_hWnd : nullptr;
}

bool DatabaseWindowTest::ApplyEnabled() const
{
    // The property sheet's own Apply button id.
    const int APPLY_BUTTON_ID = 0x3021;
    return IsWindowEnabled(GetDlgItem(SheetWnd(), APPLY_BUTTON_ID)) != FALSE;
}

AnimeSetPage* DatabaseWindowTest::SetPage() const
{
    return m_lpWindow ? dynamic_cast<AnimeSetPage*>(m_lpWindow->PageOfTab(TAB_ANIME_SET)) : nullptr;
}

AnimePage* DatabaseWindowTest::AnimesPage() const
{
    return m_lpWindow ? dynamic_cast<AnimePage*>(m_lpWindow->PageOfTab(TAB_ANIME)) : nullptr;
}

void DatabaseWindowTest::SelectListRow(HWND hPage, int nListId, int nRow)
{
    HWND hList = GetDlgItem(hPage, nListId);
    // A row index of -1 clears every row; the caret and anchor then start from nRow. The parent is
    // notified by hand, since selecting by message raises no LBN_SELCHANGE.
    SendMessageA(hList, LB_SETSEL, FALSE, -1);
    SendMessageA(hList, LB_SETSEL, TRUE, nRow);
    SendMessageA(hList, LB_SETCARETINDEX, static_cast<WPARAM>(nRow), 0);
    SendMessageA(hList, LB_SETANCHORINDEX, static_cast<WPARAM>(nRow), 0);
    SendMessageA(hPage, WM_COMMAND, MAKEWPARAM(nListId, LBN_SELCHANGE), reinterpret_cast<LPARAM>(hList));
}

void DatabaseWindowTest::SelectSingleRow(HWND hPage, int nListId, int nRow)
{
    HWND hList = GetDlgItem(hPage, nListId);
    // LB_SETCURSEL does not notify the parent either, so LBN_SELCHANGE is sent here as well.
    SendMessageA(hList, LB_SETCURSEL, static_cast<WPARAM>(nRow), 0);
    SendMessageA(hPage, WM_COMMAND, MAKEWPARAM(nListId, LBN_SELCHANGE), reinterpret_cast<LPARAM>(hList));
}

std::string DatabaseWindowTest::ListRowText(HWND hPage, int nListId, int nRow)
{
    char sz[256] = {};
    const LRESULT nLength = SendDlgItemMessageA(hPage, nListId, LB_GETTEXTLEN, static_cast<WPARAM>(nRow), 0);
    // A bad row (LB_ERR) or text too long for the buffer gives an empty string: a length of 255
    // fits with its terminator, 256 does not.
    if (nLength < 0 || nLength >= static_cast<LRESULT>(sizeof sz)) return "";
    SendDlgItemMessageA(hPage, nListId, LB_GETTEXT, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(sz));
    return sz;
}

}  // namespace dbtest
