#pragma once
// The database window in a test: a project folder with its ten database files, the
// window built over a hidden owner in a group of its own with a recorder as the stage
// editor, its pages driven by messages, the messages pumped through the group's
// routing (which deletes a sheet the user closed), and the standard art for the
// sample pictures.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/dataeditors/AnimePage.h"
#include "editor/dataeditors/AnimeSetPage.h"
#include "editor/dataeditors/DatabaseWindow.h"
#include "library/window/WindowGroup.h"
#include "tests/editor/support/EditorHostRecorder.h"
#include "tests/support/TestSupport.h"

namespace dbtest {

const int32_t TAB_ANIME_SET = 0;
const int32_t TAB_ANIME = 1;
const int32_t TAB_CHARA_EXC_BMP = 2;
const int32_t TAB_SWORD_TYPE = 3;
const int32_t TAB_EFFECT = 4;
const int32_t TAB_CHARA_EFFECT = 5;
const int32_t TAB_SCR_EFFECT = 6;
const int32_t TAB_PICTURE = 7;
const int32_t TAB_SOUND = 8;
const int32_t TAB_BGM = 9;

// The paths of the ten database files, in the order they are saved.
std::vector<std::string> DatabasePaths();
// The bytes of each of the files (empty for a missing one).
std::vector<std::vector<uint8_t>> ReadDatabaseFiles();
// The bytes each of the project's ten lists would be written as.
std::vector<std::vector<uint8_t>> ProjectDatabaseBytes();

// An animation of frames {frame, time} with a sample.
AnimeRecord MakeAnime(const char* szName, std::initializer_list<std::pair<int32_t, int32_t>> frames,
                      int8_t cKind = 1, int16_t nNumber = 1, int16_t nStart = 0);

// Loads the standard art the samples draw with (blocks, the first character sheet,
// items, shots) and the palette.
void LoadSampleArt();

class DatabaseWindowTest : public kstest::TempDirTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The project's databases as every test starts from them: two sets ("勇者",
    // "スライム"), the animations "なし", "アクションA" and "歩き" (frames 0, 1, 2 of
    // times 1, 2, 3), written to data\database.
    static void MakeProject();
    // The window built and shown on its first tab.
    void Open();
    // The messages waiting, through the group's routing.
    void Pump();
    // A button of the sheet (PSBTN_OK, PSBTN_CANCEL, PSBTN_APPLYNOW).
    void Press(int nButton);
    // The sheet on a tab (its page made when first shown).
    void ShowTab(int32_t nTab);
    HWND SheetWnd() const;
    HWND PageWnd(int32_t nTab) const;
    // Whether the sheet's "適用" button is enabled (a page told it of a change).
    bool ApplyEnabled() const;
    AnimeSetPage* SetPage() const;
    AnimePage* AnimesPage() const;
    // Row nRow of a page's multi-selection list made the only selected one, as a
    // click does (the selection, then LBN_SELCHANGE).
    static void SelectListRow(HWND hPage, int nListId, int nRow);
    // Row nRow of a single-selection list selected as a click does.
    static void SelectSingleRow(HWND hPage, int nListId, int nRow);
    static std::string ListRowText(HWND hPage, int nListId, int nRow);

    WindowBase m_Owner;
    WindowGroup m_Group;
    DatabaseWindow* m_lpWindow = nullptr;
    std::unique_ptr<kstest::EditorHostRecorder> m_lpHost;
};

}  // namespace dbtest
