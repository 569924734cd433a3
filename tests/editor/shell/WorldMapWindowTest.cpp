// The world map window and its palettes on their own templates, driven by
// messages: the mouse over the view, the commands, saving to a file that cannot be
// written, closing without saving (also when the file cannot be read), the
// frame's exit question, the refused minimise, the placement from one session to
// the next, the view's event icons and numbers, and the palettes' selections,
// template insert and delete, and a copied template pasted on the map.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "datamodel/EditConfig.h"
#include "datamodel/PathTable.h"
#include "datamodel/WorldMapData.h"
#include "datamodel/WorldMapVocabulary.h"
#include "editor/controls/SmallDialogIds.h"
#include "editor/controls/StandardSurfaces.h"
#include "editor/controls/ValueInputDialog.h"
#include "editor/shell/EditorFrame.h"
#include "editor/shell/StageDocument.h"
#include "editor/shell/WorldEventDialog.h"
#include "editor/shell/WorldMapDocument.h"
#include "editor/shell/WorldMapIds.h"
#include "editor/shell/WorldMapPalettes.h"
#include "editor/shell/WorldMapSettingsDialog.h"
#include "editor/shell/WorldMapViewDraw.h"
#include "editor/shell/WorldMapWindow.h"
#include "library/core/MessageBox.h"
#include "library/core/SerializableRecord.h"
#include "library/window/GlobalPalette.h"
#include "tests/editor/shell/ModalStep.h"
#include "tests/support/TestSupport.h"
#include "tests/text/ScreenShot.h"

namespace {

using kstest::MessageBoxLog;
// Arm gives each step a callback that gets the dialog's handle and closes it with OK or cancel.
// TearDown clears all three, so that nothing armed in one test carries into the next.
typedef kstest::ModalStep<WorldEventDialog> EventStep;
typedef kstest::ModalStep<WorldMapSettingsDialog> SettingsStep;
typedef kstest::ModalStep<ValueInputDialog> CountStep;

// Counted through the handler installed in SetUp, so that a refused delete can be checked without
// sound.
int g_nBeeps = 0;
void CountBeep(UINT)
{
    ++g_nBeeps;
}

// Byte-for-byte contents, compared before and after to show that a file was left untouched.
std::vector<uint8_t> FileBytes(const char* szPath)
{
    return kstest::ReadFileBytes(szPath);
}

// The view point at the centre of map cell (x, y) with the view at the map's corner.
LPARAM ViewPointOf(const WorldMapWindow& w, int32_t x, int32_t y)
{
    // m_nViewX and m_nViewY shift the map within the view. The extra 16 keeps the point inside
    // cell (x, y), away from its edges.
    return MAKELPARAM(w.m_nViewX + x * WORLD_CELL + 16, w.m_nViewY + y * WORLD_CELL + 16);
}

std::string StatusText(HWND hStatus)
{
    // Zero-initialised, so that an empty status part reads as an empty string.
    char sz[256] = {};
    SendMessageA(hStatus, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(sz));
    return sz;
}

SIZE WindowSize(HWND hWnd)
{
    RECT rc = {};
    GetWindowRect(hWnd, &rc);
    // The outer window size, frame included, is what the placement test compares between sessions.
    return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

class WorldMapWindowTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        // Registers the up-down, standard and status bar classes before any window of the editor
        // is created.
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
        InitCommonControlsEx(&icc);
        SetDataVersion(DATA_VERSION, 0);
        // The folders are created in the test's directory before any path in PathTable is used.
        CreateDirectoryA("data", nullptr);
        CreateDirectoryA("e_data", nullptr);
        CreateDirectoryA("bmp", nullptr);
        EditorConfig.SetDefaults();
        ProjectWorldMap.SetDefaults();
        // All 256 entries get a known ramp (red i/2, green and blue zero), so that drawn colours
        // do not depend on earlier tests.
        for (int32_t i = 0; i < 256; ++i) GlobalPalette.m_Entries[i] = RGBQUAD{0, 0, static_cast<BYTE>(i / 2), 0};
        // Each test starts with the map unmodified and no beeps counted.
        StageDoc.m_bWorldMapModified = 0;
        g_nBeeps = 0;
        m_pfnBeep = SetBeepHandler(CountBeep);
        MessageBoxLog::Get().Clear();
    }
    void TearDown() override
    {
        // The window is destroyed first, while the test's beep handler is still installed.
        Close();
        SetBeepHandler(m_pfnBeep);
        EventStep::Clear();
        SettingsStep::Clear();
        CountStep::Clear();
        // Undoes the read-only attribute that the failed-save test sets on the map file.
        SetFileAttributesA(PathTable[PATH_WORLD_MAP], FILE_ATTRIBUTE_NORMAL);
        EditorConfig.SetDefaults();
        TempDirTest::TearDown();
    }

    // Each session resets the document to the project map, so no history from an earlier session
    // carries over. Pumping lets the creation messages be handled before the test sends input.
    WorldMapWindow& Open()
    {
        Close();
        WorldMapDoc.Reset(ProjectWorldMap);
        // Owned by the fixture. Close deletes it, and a second Open closes the first window.
        m_lpWindow = new WorldMapWindow(nullptr, nullptr);
        m_lpWindow->CreateModeless(0, TRUE);
        texttest::PumpMessages();
        return *m_lpWindow;
    }
    void Close()
    {
        delete m_lpWindow;
        m_lpWindow = nullptr;
    }
    void Command(WORD wId)
    {
        SendMessageA(m_lpWindow->m_hWnd, WM_COMMAND, MAKEWPARAM(wId, 0), 0);
    }
    void Click(UINT uDown, UINT uUp, int32_t x, int32_t y)
    {
        // The down message carries the button flag in wParam. The up message carries none, because
        // the button has been released.
        const WPARAM wButton = uDown == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON;
        SendMessageA(m_lpWindow->m_hWnd, uDown, wButton, ViewPointOf(*m_lpWindow, x, y));
        SendMessageA(m_lpWindow->m_hWnd, uUp, 0, ViewPointOf(*m_lpWindow, x, y));
    }
    int32_t Chip(int32_t x, int32_t y) const
    {
        return ProjectWorldMap.m_cgCells[ProjectWorldMap.CellIndex(x, y)];
    }

    WorldMapWindow* m_lpWindow = nullptr;
    BeepHandler m_pfnBeep = nullptr;
};

// What a list box is told: whether its drawing is on (the last WM_SETREDRAW) and how
// often it was emptied to be filled again. Watches one list box at a time.
class ListWatch {
public:
    // Subclasses the list box. Proc reaches this object through s_lpWatch, so only the most recent
    // ListWatch receives the messages.
    explicit ListWatch(HWND hList) : m_hList(hList)
    {
        s_lpWatch = this;
        m_pfnOld = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(hList, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ListWatch::Proc)));
    }
    ~ListWatch()
    {
        // The old procedure is put back only if the list still exists, because the window may
        // already have been destroyed.
        if (IsWindow(m_hList)) SetWindowLongPtrA(m_hList, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnOld));
        s_lpWatch = nullptr;
    }
    // A copy would restore the same procedure twice and clear s_lpWatch early.
    ListWatch(const ListWatch&) = delete;
    ListWatch& operator=(const ListWatch&) = delete;

    int TopRow() const { return static_cast<int>(SendMessageA(m_hList, LB_GETTOPINDEX, 0, 0)); }

    bool m_bDrawing = true;
    int m_nRefills = 0;

private:
    static LRESULT CALLBACK Proc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
    {
        // WM_SETREDRAW turns drawing on when wParam is nonzero, so the last one seen tells the
        // current state.
        if (uMsg == WM_SETREDRAW) s_lpWatch->m_bDrawing = wParam != 0;
        if (uMsg == LB_RESETCONTENT) ++s_lpWatch->m_nRefills;
        // Every message is forwarded after it is recorded, so the list behaves as usual.
        return CallWindowProcA(s_lpWatch->m_pfnOld, hWnd, uMsg, wParam, lParam);
    }

    static ListWatch* s_lpWatch;
    HWND m_hList;
    WNDPROC m_pfnOld = nullptr;
};
ListWatch* ListWatch::s_lpWatch = nullptr;

}  // namespace

TEST_F(WorldMapWindowTest, AClickStampsThePickedBrushAndUndoRestoresIt)
{
    ProjectWorldMap.m_cgCells[ProjectWorldMap.CellIndex(1, 1)] = 4;
    ProjectWorldMap.m_cgCells[ProjectWorldMap.CellIndex(2, 1)] = 6;
    WorldMapWindow& w = Open();
    // A right drag over two cells picks them; a click stamps them.
    SendMessageA(w.m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON, ViewPointOf(w, 1, 1));
    SendMessageA(w.m_hWnd, WM_MOUSEMOVE, MK_RBUTTON, ViewPointOf(w, 2, 1));
    SendMessageA(w.m_hWnd, WM_RBUTTONUP, 0, ViewPointOf(w, 2, 1));
    EXPECT_EQ(2, WorldMapDoc.m_nBrushWidth);
    // The click at (5, 3) stamps 4 there and 6 at (6, 3), marks the map modified and shows the
    // cell in the status bar.
    Click(WM_LBUTTONDOWN, WM_LBUTTONUP, 5, 3);
    EXPECT_EQ(4, Chip(5, 3));
    EXPECT_EQ(6, Chip(6, 3));
    EXPECT_EQ(1, StageDoc.m_bWorldMapModified);
    EXPECT_EQ("座標 (5,3)", StatusText(w.m_hStatusBar));
    // The key variants of undo and redo move cell (5, 3) back to 0 and then forward to 4.
    Command(CMD_WORLD_UNDO_KEY);
    EXPECT_EQ(0, Chip(5, 3));
    Command(CMD_WORLD_REDO_KEY);
    EXPECT_EQ(4, Chip(5, 3));
}

TEST_F(WorldMapWindowTest, ClearAllChipsAsksAndIsUndone)
{
    ProjectWorldMap.m_cgCells[ProjectWorldMap.CellIndex(3, 3)] = 7;
    Open();
    // No leaves the chips as they are. The second command, answered Yes, clears them, so the log
    // holds both questions.
    MessageBoxLog::Get().Answer(IDNO);
    Command(CMD_WORLD_CLEAR_CHIPS);
    EXPECT_EQ(7, Chip(3, 3));
    MessageBoxLog::Get().Answer(IDYES);
    Command(CMD_WORLD_CLEAR_CHIPS);
    EXPECT_EQ(0, Chip(3, 3));
    ASSERT_EQ(2u, MessageBoxLog::Get().Boxes().size());
    EXPECT_EQ("全てのマップチップをクリアしますか？", MessageBoxLog::Get().Boxes()[1].text);
    EXPECT_EQ("データクリアの確認", MessageBoxLog::Get().Boxes()[1].caption);
    Command(CMD_WORLD_UNDO);
    EXPECT_EQ(7, Chip(3, 3));
}

TEST_F(WorldMapWindowTest, ASaveThatFailsIsReportedKeepsTheFlagAndKeepsTheWindowOnClose)
{
    // The map is saved first so that the file exists and can be made read-only.
    ASSERT_TRUE(ProjectWorldMap.Save(PathTable[PATH_WORLD_MAP]));
    SetFileAttributesA(PathTable[PATH_WORLD_MAP], FILE_ATTRIBUTE_READONLY);
    WorldMapWindow& w = Open();
    Click(WM_LBUTTONDOWN, WM_LBUTTONUP, 2, 2);
    ASSERT_EQ(1, StageDoc.m_bWorldMapModified);
    // The failed save is reported with the file's path, and the modified flag stays set.
    Command(CMD_WORLD_SAVE_KEY);
    ASSERT_EQ(1u, MessageBoxLog::Get().Boxes().size());
    EXPECT_EQ(std::string(PathTable[PATH_WORLD_MAP]) + " の保存に失敗しました！",
              MessageBoxLog::Get().Boxes()[0].text);
    EXPECT_EQ(1, StageDoc.m_bWorldMapModified);

    // Closing with "はい": the save fails again and the window stays with its edits.
    MessageBoxLog::Get().Clear();
    // Yes to the save question leads to a second failed save and its report, hence two boxes. The
    // window and its edits stay.
    MessageBoxLog::Get().Answer(IDYES);
    SendMessageA(w.m_hWnd, WM_CLOSE, 0, 0);
    ASSERT_EQ(2u, MessageBoxLog::Get().Boxes().size());
    EXPECT_EQ("ワールドマップが変更された可能性があります。\n保存しますか？", MessageBoxLog::Get().Boxes()[0].text);
    EXPECT_EQ("保存確認", MessageBoxLog::Get().Boxes()[0].caption);
    EXPECT_TRUE(w.HasWindow());
    EXPECT_EQ(1, StageDoc.m_bWorldMapModified);

    // Writable again: the save clears the flag.
    SetFileAttributesA(PathTable[PATH_WORLD_MAP], FILE_ATTRIBUTE_NORMAL);
    // Once the file is writable, the save clears the flag and the file reads back with the map's
    // cells.
    Command(CMD_WORLD_SAVE);
    EXPECT_EQ(0, StageDoc.m_bWorldMapModified);
    WorldMapData read;
    ASSERT_TRUE(read.Load(PathTable[PATH_WORLD_MAP]));
    EXPECT_TRUE(read.m_cgCells == ProjectWorldMap.m_cgCells);
}

TEST_F(WorldMapWindowTest, ClosingWithNoPutsBackTheMapAsOpenedAndLeavesTheFileAlone)
{
    // Both cases are run: a saved file, and no file at all.
    for (bool bFile : {true, false}) {
        SCOPED_TRACE(bFile ? "with the file" : "without a readable file");
        ProjectWorldMap.SetDefaults();
        ProjectWorldMap.m_cgCells[ProjectWorldMap.CellIndex(1, 1)] = 3;
        // The file is removed first, so that the case without a file really has none.
        DeleteFileA(PathTable[PATH_WORLD_MAP]);
        if (bFile) {
            ASSERT_TRUE(ProjectWorldMap.Save(PathTable[PATH_WORLD_MAP]));
        }
        const std::vector<uint8_t> before = bFile ? FileBytes(PathTable[PATH_WORLD_MAP]) : std::vector<uint8_t>();
        // The map as opened, to compare against after the window is closed with No.
        const WorldMapData opened = ProjectWorldMap;
        WorldMapWindow& w = Open();
        WorldMapDoc.BrushChip(0, 0) = 9;
        Click(WM_LBUTTONDOWN, WM_LBUTTONUP, 1, 1);
        ASSERT_EQ(9, Chip(1, 1));
        MessageBoxLog::Get().Clear();
        MessageBoxLog::Get().Answer(IDNO);
        // No closes the window and puts back chip 3 at (1, 1). The file keeps its bytes, or stays
        // absent.
        SendMessageA(w.m_hWnd, WM_CLOSE, 0, 0);
        EXPECT_FALSE(w.HasWindow());
        EXPECT_EQ(3, Chip(1, 1));
        EXPECT_TRUE(ProjectWorldMap.m_cgCells == opened.m_cgCells);
        if (bFile) EXPECT_EQ(before, FileBytes(PathTable[PATH_WORLD_MAP]));
        else EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(PathTable[PATH_WORLD_MAP]));
    }
}

TEST_F(WorldMapWindowTest, TheFramesExitAsksAboutTheMapFirstAndCancelKeepsTheEditor)
{
    Open();
    StageDoc.m_bWorldMapModified = 1;
    MessageBoxLog::Get().Answer(IDCANCEL);
    // The map's question comes first. Cancel makes ConfirmClose return false, is the only box
    // shown, and leaves the window open.
    EXPECT_FALSE(EditorFrameWindow.ConfirmClose(nullptr));
    ASSERT_EQ(1u, MessageBoxLog::Get().Boxes().size());
    EXPECT_EQ("保存確認", MessageBoxLog::Get().Boxes()[0].caption);
    EXPECT_TRUE(m_lpWindow->HasWindow());
}

TEST_F(WorldMapWindowTest, MinimisingIsRefused)
{
    WorldMapWindow& w = Open();
    // After SC_MINIMIZE has been handled, the window is neither iconic nor hidden.
    SendMessageA(w.m_hWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    texttest::PumpMessages();
    EXPECT_FALSE(IsIconic(w.m_hWnd));
    EXPECT_TRUE(IsWindowVisible(w.m_hWnd));
}

TEST_F(WorldMapWindowTest, ThePlacementKeepsTheSizeFromOneSessionToTheNext)
{
    WorldMapWindow& w = Open();
    // Moved to (40, 30) and sized to 420×330. Pumping lets the move be handled before the size is
    // read.
    SetWindowPos(w.m_hWnd, nullptr, 40, 30, 420, 330, SWP_NOZORDER);
    texttest::PumpMessages();
    const SIZE first = WindowSize(w.m_hWnd);
    SendMessageA(w.m_hWnd, WM_CLOSE, 0, 0);
    // Closing stored the placement in EditorConfig.
    ASSERT_EQ(1, EditorConfig.m_cgWindows[EDIT_WINDOW_WORLD_MAP].m_bStored);
    // Two further sessions each open at the stored size, so reopening and closing does not change
    // it.
    for (int i = 0; i < 2; ++i) {
        WorldMapWindow& again = Open();
        const SIZE size = WindowSize(again.m_hWnd);
        EXPECT_EQ(first.cx, size.cx) << "session " << i + 2;
        EXPECT_EQ(first.cy, size.cy) << "session " << i + 2;
        SendMessageA(again.m_hWnd, WM_CLOSE, 0, 0);
    }
}

TEST_F(WorldMapWindowTest, EventIconsSitAtTheirCellsCornerWithTheNumberPlacedByItsDigits)
{
    WorldEvent event;
    event.m_cgPages[0].m_nType = WORLD_EVENT_WORLD;
    // A three-digit number at cell (0, 0) and a one-digit number at cell (2, 1).
    event.m_cgPages[0].m_nWorldNo = 123;
    ProjectWorldMap.PlaceEvent(event, 0, 0);
    event.m_cgPages[0].m_nWorldNo = 7;
    ProjectWorldMap.PlaceEvent(event, 2, 1);
    WorldMapWindow& w = Open();
    // The cursor is put on cell (5, 5) so that the pen's frame is drawn there.
    w.UpdateCursorCell(5 * WORLD_CELL, 5 * WORLD_CELL);
    // Painted directly, so that the view's surface can be read without pumping.
    w.OnPaint();
    const GdiSurface& view = w.m_View.m_Ctrl.m_Surface;
    ASSERT_NE(nullptr, view.m_hDC);
    // The same offset inside cells (0, 0) and (2, 1) is yellow: the icon sits at the same corner
    // of each cell.
    EXPECT_EQ(RGB(255, 255, 0), GetPixel(view.m_hDC, 15, 1));
    EXPECT_EQ(RGB(255, 255, 0), GetPixel(view.m_hDC, 2 * WORLD_CELL + 15, WORLD_CELL + 1));
    // One digit starts 4 dots to the right, two digits at 0, three digits 8 dots to the left.
    EXPECT_EQ(4, WorldNumberOffset(7));
    EXPECT_EQ(0, WorldNumberOffset(42));
    EXPECT_EQ(-8, WorldNumberOffset(123));
    // White text dots left of the icon: the three-digit number starts 8 dots before it.
    int32_t nWhiteLeft = 0;
    // The area x 7..13, y 2..15 of cell (0, 0) is searched for white dots.
    for (int32_t y = 2; y < 16; ++y)
        for (int32_t x = 7; x < 14; ++x) nWhiteLeft += GetPixel(view.m_hDC, x, y) == RGB(255, 255, 255);
    EXPECT_GT(nWhiteLeft, 0);
    // The cursor frame of the pen.
    const bool bFrame = GetPixel(view.m_hDC, 5 * WORLD_CELL, 5 * WORLD_CELL + 8) == RGB(128, 0, 255) ||
                        GetPixel(view.m_hDC, 5 * WORLD_CELL - 1, 5 * WORLD_CELL + 8) == RGB(128, 0, 255);
    EXPECT_TRUE(bFrame);
    texttest::ScreenTurn turn(w.m_hWnd);
    texttest::PumpMessages();
    const texttest::ScreenImage image = texttest::CaptureClientArea(w.m_hWnd);
    // The client area is written as a picture under KS_SHOT_DIR, and only the write's success is
    // checked.
    EXPECT_TRUE(texttest::WritePng(std::string(KS_SHOT_DIR) + "\\WorldMapWindow.png", image));
}

TEST_F(WorldMapWindowTest, TheChipPaletteSelectsChipFiveFromTheSecondRow)
{
    WorldMapWindow& w = Open();
    ASSERT_NE(nullptr, w.m_lpChipPalette);
    MapChipPaletteDialog& palette = *w.m_lpChipPalette;
    ASSERT_TRUE(palette.HasWindow());
    // A point 4 dots into the first column of the palette's second row, with the palette view at
    // its top. It selects chip 5 as both index and brush.
    SendMessageA(palette.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON,
                 MAKELPARAM(palette.m_nViewX + 4, palette.m_nViewY + WORLD_CELL + 4));
    EXPECT_EQ(5, WorldMapDoc.m_nSelectedIndex);
    EXPECT_EQ(5, WorldMapDoc.BrushChip(0, 0));
    EXPECT_EQ("5 : 通行可", StatusText(palette.m_hStatusBar));
    texttest::ScreenTurn turn(palette.m_hWnd);
    texttest::PumpMessages();
    EXPECT_TRUE(texttest::WritePng(std::string(KS_SHOT_DIR) + "\\MapChipPalette.png",
                                   texttest::CaptureClientArea(palette.m_hWnd)));
}

TEST_F(WorldMapWindowTest, SpaceSwitchesToTheEventPaletteWhichKeepsTheTemplatesOnCancelAndRefusesDeletingTheLast)
{
    WorldMapWindow& w = Open();
    // Space switches to events: the chip palette is gone and the event palette is open.
    SendMessageA(w.m_hWnd, WM_KEYDOWN, VK_SPACE, 0);
    ASSERT_EQ(WORLD_PALETTE_EVENTS, WorldMapDoc.m_nPaletteMode);
    EXPECT_EQ(nullptr, w.m_lpChipPalette);
    ASSERT_NE(nullptr, w.m_lpEventPalette);
    EventPaletteDialog& palette = *w.m_lpEventPalette;
    HWND hPalette = palette.m_hWnd;
    HWND hList = GetDlgItem(hPalette, IDC_TEMPLATE_LIST);
    // The templates and the list's empty last row.
    ASSERT_EQ(2, static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0)));

    // Insert, then cancel the event dialog: the list is as it was.
    EventStep::Arm([](HWND hDlg) { PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDC_WORLD_CANCEL, BN_CLICKED), 0); });
    SendMessageA(hPalette, WM_COMMAND, MAKEWPARAM(IDC_TEMPLATE_INSERT, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(hPalette, IDC_TEMPLATE_INSERT)));
    EXPECT_EQ(1u, ProjectWorldMap.m_cgTemplates.size());
    EXPECT_EQ(2, static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0)));
    EXPECT_EQ("デフォルト", ProjectWorldMap.m_cgTemplates[0].m_strName);

    // Insert with OK: two templates.
    EventStep::Arm([](HWND hDlg) {
        // EN_CHANGE is sent after the text so that the dialog takes the name before the posted OK
        // arrives.
        SetDlgItemTextA(hDlg, IDC_EVENT_NAME, "町");
        SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDC_EVENT_NAME, EN_CHANGE), 0);
        PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDC_WORLD_OK, BN_CLICKED), 0);
    });
    SendMessageA(hPalette, WM_COMMAND, MAKEWPARAM(IDC_TEMPLATE_INSERT, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(hPalette, IDC_TEMPLATE_INSERT)));
    ASSERT_EQ(2u, ProjectWorldMap.m_cgTemplates.size());
    EXPECT_EQ(3, static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0)));

    // Delete both: the last one stays.
    for (int i = 0; i < 2; ++i)
        SendMessageA(hPalette, WM_COMMAND, MAKEWPARAM(IDC_TEMPLATE_DELETE, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(hPalette, IDC_TEMPLATE_DELETE)));
    EXPECT_EQ(1u, ProjectWorldMap.m_cgTemplates.size());
    EXPECT_EQ(2, static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0)));
    EXPECT_GE(g_nBeeps, 1);

    // The options are stored at once.
    EXPECT_TRUE(IsWindowEnabled(hPalette));
    EXPECT_TRUE(IsWindowEnabled(w.m_hWnd));
    HWND hAuto = GetDlgItem(hPalette, IDC_TEMPLATE_AUTO_NUMBER);
    // The box is checked as a click would leave it, then BN_CLICKED is sent. The option reaches
    // EditorConfig without any OK.
    CheckDlgButton(hPalette, IDC_TEMPLATE_AUTO_NUMBER, BST_CHECKED);
    SendMessageA(hPalette, WM_COMMAND, MAKEWPARAM(IDC_TEMPLATE_AUTO_NUMBER, BN_CLICKED), reinterpret_cast<LPARAM>(hAuto));
    EXPECT_EQ(1, EditorConfig.m_bAutoWorldNumber);
    texttest::ScreenTurn turn(hPalette);
    texttest::PumpMessages();
    EXPECT_TRUE(texttest::WritePng(std::string(KS_SHOT_DIR) + "\\EventPalette.png",
                                   texttest::CaptureClientArea(hPalette)));
}

TEST_F(WorldMapWindowTest, ACopiedTemplateIsPastedOnTheClickedCell)
{
    ProjectWorldMap.m_cgTemplates[0].m_strName = "城";
    WorldMapWindow& w = Open();
    Command(CMD_WORLD_EVENTS);
    ASSERT_NE(nullptr, w.m_lpEventPalette);
    HWND hPalette = w.m_lpEventPalette->m_hWnd;
    StageDoc.m_bWorldMapModified = 0;
    // A selection change in the template list marks the map modified.
    SendMessageA(hPalette, WM_COMMAND, MAKEWPARAM(IDC_TEMPLATE_LIST, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(hPalette, IDC_TEMPLATE_LIST)));
    EXPECT_EQ(1, StageDoc.m_bWorldMapModified);
    // Copy (Ctrl+C) in the focused list.
    SetFocus(GetDlgItem(hPalette, IDC_TEMPLATE_LIST));
    // Sent as an accelerator command (code 1) with the focus in the list, as the comment above
    // says of Ctrl+C.
    SendMessageA(hPalette, WM_COMMAND, MAKEWPARAM(40001, 1), 0);
    ASSERT_EQ(1, WorldMapDoc.m_bEventClipboardValid);
    // View coordinates inside cell (4, 2), so the paste goes there.
    w.UpdateCursorCell(4 * WORLD_CELL + 3, 2 * WORLD_CELL + 3);
    Command(CMD_WORLD_EVENT_PASTE);
    const WorldEvent* lpPlaced = ProjectWorldMap.FindEvent(4, 2);
    ASSERT_NE(nullptr, lpPlaced);
    EXPECT_EQ("城", lpPlaced->m_strName);

    // A placed event copied on the map reaches the template list's clipboard.
    WorldMapDoc.m_lpContextEvent = ProjectWorldMap.FindEvent(4, 2);
    // Renamed after placing, so the clipboard must hold the placed event rather than the template.
    ProjectWorldMap.FindEvent(4, 2)->m_strName = "村";
    Command(CMD_WORLD_EVENT_COPY);
    ASSERT_EQ(1u, w.m_lpEventPalette->m_cgList.m_Ctrl.m_ClipVector.size());
    EXPECT_EQ("村", w.m_lpEventPalette->m_cgList.m_Ctrl.m_ClipVector[0].m_strName);
}

TEST_F(WorldMapWindowTest, TheSettingsResizeTheMapRemoveEventsOutsideAndEmptyTheHistory)
{
    WorldEvent event;
    // A 40×30 map with an event at (35, 25), which lies outside the 20×15 size set below.
    ProjectWorldMap.SetSize(40, 30);
    ProjectWorldMap.PlaceEvent(event, 35, 25);
    WorldMapWindow& w = Open();
    Click(WM_LBUTTONDOWN, WM_LBUTTONUP, 1, 1);
    ASSERT_TRUE(WorldMapDoc.CanUndo());
    StageDoc.m_bWorldMapModified = 0;
    bool bHiddenMeanwhile = false;
    SettingsStep::Arm([&](HWND hDlg) {
        // Read inside the callback, so it shows the window's state while the dialog is open.
        bHiddenMeanwhile = !IsWindowVisible(w.m_hWnd);
        SetDlgItemTextA(hDlg, IDC_WORLD_WIDTH, "20");
        SetDlgItemTextA(hDlg, IDC_WORLD_HEIGHT, "15");
        PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDC_WORLD_OK, BN_CLICKED), 0);
    });
    // After OK the map is 20×15, the event is gone, and the history is empty. The map is marked
    // modified, and the window and chip palette are shown and enabled again.
    Command(CMD_WORLD_SETTINGS);
    EXPECT_TRUE(bHiddenMeanwhile);
    EXPECT_EQ(20, ProjectWorldMap.m_nWidth);
    EXPECT_EQ(15, ProjectWorldMap.m_nHeight);
    EXPECT_TRUE(ProjectWorldMap.m_cgEvents.empty());
    EXPECT_FALSE(WorldMapDoc.CanUndo());
    EXPECT_EQ(1, StageDoc.m_bWorldMapModified);
    EXPECT_TRUE(IsWindowVisible(w.m_hWnd));
    EXPECT_TRUE(IsWindowEnabled(w.m_hWnd));
    ASSERT_NE(nullptr, w.m_lpChipPalette);
    EXPECT_TRUE(IsWindowVisible(w.m_lpChipPalette->m_hWnd));
}

TEST_F(WorldMapWindowTest, TheDataCountSetsTheNumberOfTemplates)
{
    WorldMapWindow& w = Open();
    Command(CMD_WORLD_EVENTS);
    ASSERT_NE(nullptr, w.m_lpEventPalette);
    HWND hPalette = w.m_lpEventPalette->m_hWnd;
    std::string strShown;
    CountStep::Arm([&](HWND hDlg) {
        // Read before the edit is changed, so it shows the count the dialog opened with.
        strShown = [&] {
            char sz[32] = {};
            GetDlgItemTextA(hDlg, IDC_INPUT_EDIT, sz, sizeof sz);
            return std::string(sz);
        }();
        SetDlgItemTextA(hDlg, IDC_INPUT_EDIT, "4");
        PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDC_SMALL_OK, BN_CLICKED), 0);
    });
    SendMessageA(hPalette, WM_COMMAND, MAKEWPARAM(IDC_TEMPLATE_COUNT, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(hPalette, IDC_TEMPLATE_COUNT)));
    // The dialog opened showing 1. After OK with 4 there are four templates and five rows, the
    // empty last row included.
    EXPECT_EQ("1", strShown);
    EXPECT_EQ(4u, ProjectWorldMap.m_cgTemplates.size());
    EXPECT_EQ(5, static_cast<int>(SendDlgItemMessageA(hPalette, IDC_TEMPLATE_LIST, LB_GETCOUNT, 0, 0)));
}

// In event mode the template list is left alone while the mouse only moves over the
// map: scrolled by the wheel (the list box alone moves), it keeps its top row and is
// not filled again. A stamp reloads it, still where it was scrolled.
TEST_F(WorldMapWindowTest, InEventModeMovesKeepTheTemplateListAndAStampReloadsItWhereItWasScrolled)
{
    // Thirty templates, so the list has rows to scroll.
    ProjectWorldMap.m_cgTemplates.resize(30);
    for (int32_t i = 0; i < 30; ++i) ProjectWorldMap.m_cgTemplates[i].m_strName = "町" + std::to_string(i);
    WorldMapWindow& w = Open();
    Command(CMD_WORLD_EVENTS);
    ASSERT_NE(nullptr, w.m_lpEventPalette);
    HWND hList = GetDlgItem(w.m_lpEventPalette->m_hWnd, IDC_TEMPLATE_LIST);
    // Scrolled before the watch is attached, so m_nRefills counts only what follows.
    SendMessageA(hList, LB_SETTOPINDEX, 10, 0);
    ListWatch watch(hList);
    ASSERT_EQ(10, watch.TopRow());
    // Moves over the map with no button pressed neither refill the list nor move its top row.
    for (int32_t x = 0; x < 6; ++x) SendMessageA(w.m_hWnd, WM_MOUSEMOVE, 0, ViewPointOf(w, x, 2));
    EXPECT_EQ(10, watch.TopRow());
    EXPECT_EQ(0, watch.m_nRefills);

    // Placed at once, without the event dialog.
    EditorConfig.m_bEditBeforePlacing = 0;
    Click(WM_LBUTTONDOWN, WM_LBUTTONUP, 3, 3);
    ASSERT_NE(nullptr, ProjectWorldMap.FindEvent(3, 3));
    // Placing refilled the list at least once, yet it is back at row 10 and drawing.
    EXPECT_GE(watch.m_nRefills, 1);
    EXPECT_EQ(10, watch.TopRow());
    EXPECT_TRUE(watch.m_bDrawing);
}

// Every command of the event palette leaves its list drawing: the three options
// (stored at once) and a command of no control of the palette, as well as a list
// command.
TEST_F(WorldMapWindowTest, EveryCommandOfTheEventPaletteLeavesTheTemplateListDrawing)
{
    WorldMapWindow& w = Open();
    Command(CMD_WORLD_EVENTS);
    ASSERT_NE(nullptr, w.m_lpEventPalette);
    HWND hPalette = w.m_lpEventPalette->m_hWnd;
    HWND hList = GetDlgItem(hPalette, IDC_TEMPLATE_LIST);
    // Each case gives a control, its notification code and the option it should set. The option is
    // null for commands that set none.
    struct Case {
        int nId;
        WORD wCode;
        int32_t* lpOption;
    } cases[] = {
        {IDC_TEMPLATE_EDIT_PLACED, BN_CLICKED, &EditorConfig.m_bEditPlacedEvent},
        {IDC_TEMPLATE_EDIT_BEFORE, BN_CLICKED, &EditorConfig.m_bEditBeforePlacing},
        {IDC_TEMPLATE_AUTO_NUMBER, BN_CLICKED, &EditorConfig.m_bAutoWorldNumber},
        {IDC_TEMPLATE_GROUP, 0, nullptr},
        {IDC_TEMPLATE_LIST, LBN_SELCHANGE, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nId);
        // A fresh watch per case, so m_bDrawing starts true and shows only this command's effect.
        ListWatch watch(hList);
        // Checked first, as a click would leave it, so that BN_CLICKED stores 1.
        if (c.lpOption) CheckDlgButton(hPalette, c.nId, BST_CHECKED);
        SendMessageA(hPalette, WM_COMMAND, MAKEWPARAM(c.nId, c.wCode),
                     reinterpret_cast<LPARAM>(GetDlgItem(hPalette, c.nId)));
        EXPECT_TRUE(watch.m_bDrawing);
        if (c.lpOption) {
            EXPECT_EQ(1, *c.lpOption);
        }
    }
}

// The popup's items by what lies under the click and what the clipboard holds.
TEST_F(WorldMapWindowTest, ThePopupEnablesFollowTheContextEventAndTheClipboard)
{
    WorldEvent event;
    ProjectWorldMap.PlaceEvent(event, 2, 2);
    WorldMapWindow& w = Open();
    Command(CMD_WORLD_EVENTS);
    ASSERT_NE(nullptr, w.m_hPopup);
    struct Case {
        bool bOnEvent;
        int32_t bClipboard;
        const char* szEnabled;  // edit, cut, copy, delete, paste, new: 'o' enabled, '-' greyed
    } cases[] = {
        {true, 0, "oooo-o"},
        {true, 1, "oooooo"},
        {false, 0, "-----o"},
        {false, 1, "----oo"},
    };
    const UINT ids[] = {CMD_WORLD_EVENT_EDIT,   CMD_WORLD_EVENT_CUT,   CMD_WORLD_EVENT_COPY,
                        CMD_WORLD_EVENT_DELETE, CMD_WORLD_EVENT_PASTE, CMD_WORLD_EVENT_NEW};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szEnabled);
        // Cell 2 holds the event and cell 4 is empty, on the diagonal.
        const int32_t nCell = c.bOnEvent ? 2 : 4;
        w.UpdateCursorCell(nCell * WORLD_CELL + 5, nCell * WORLD_CELL + 5);
        WorldMapDoc.m_bEventClipboardValid = c.bClipboard;
        // PreparePopup sets the items' enables and the context event. The loop writes each item's
        // grey state in the pattern's order.
        w.PreparePopup();
        std::string strShown;
        for (UINT uId : ids) strShown += (GetMenuState(w.m_hPopup, uId, MF_BYCOMMAND) & MF_GRAYED) ? '-' : 'o';
        EXPECT_EQ(c.szEnabled, strShown);
        // The context event is the event under the cursor cell, or null on an empty cell.
        EXPECT_EQ(c.bOnEvent ? ProjectWorldMap.FindEvent(2, 2) : nullptr, WorldMapDoc.m_lpContextEvent);
    }
}

// Three undo states are few: a click that stamps what is there already, and an
// event dialog closed with OK on an unchanged event, take none of them, and leave
// the redo side as it was.
TEST_F(WorldMapWindowTest, EditsThatChangeNothingTakeNoUndoState)
{
    WorldEvent event;
    ProjectWorldMap.PlaceEvent(event, 8, 8);
    WorldMapWindow& w = Open();
    WorldMapDoc.BrushChip(0, 0) = 9;
    // Three clicks that each change a cell fill the three undo states.
    Click(WM_LBUTTONDOWN, WM_LBUTTONUP, 1, 1);
    Click(WM_LBUTTONDOWN, WM_LBUTTONUP, 2, 2);
    Click(WM_LBUTTONDOWN, WM_LBUTTONUP, 3, 3);
    ASSERT_EQ(3u, WorldMapDoc.m_cgUndoCells.size());
    // Stamping 9 where 9 already is takes no state, so the count stays at three.
    Click(WM_LBUTTONDOWN, WM_LBUTTONUP, 3, 3);
    // OK on the unchanged event takes no state either.
    EventStep::Arm([](HWND hDlg) { PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDC_WORLD_OK, BN_CLICKED), 0); });
    w.UpdateCursorCell(8 * WORLD_CELL + 5, 8 * WORLD_CELL + 5);
    WorldMapDoc.m_lpContextEvent = ProjectWorldMap.FindEvent(8, 8);
    Command(CMD_WORLD_EVENT_EDIT);
    EXPECT_EQ(3u, WorldMapDoc.m_cgUndoCells.size());
    // The three undos reach back to before the first click.
    for (int i = 0; i < 3; ++i) Command(CMD_WORLD_UNDO);
    EXPECT_EQ(0, Chip(1, 1));
    EXPECT_EQ(0, Chip(3, 3));
    // Redo puts 9 back at (1, 1). The click there below changes nothing and keeps the redo side.
    Command(CMD_WORLD_REDO);
    ASSERT_EQ(9, Chip(1, 1));
    // A click on (1, 1) again changes nothing: the redo side stays.
    Click(WM_LBUTTONDOWN, WM_LBUTTONUP, 1, 1);
    EXPECT_TRUE(WorldMapDoc.CanRedo());
    Command(CMD_WORLD_REDO);
    EXPECT_EQ(9, Chip(2, 2));
    // A click that changes a cell empties it.
    Click(WM_LBUTTONDOWN, WM_LBUTTONUP, 5, 5);
    EXPECT_FALSE(WorldMapDoc.CanRedo());
    EXPECT_EQ(3u, WorldMapDoc.m_cgUndoCells.size());
}
