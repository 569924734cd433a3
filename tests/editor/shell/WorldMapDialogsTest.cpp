// The world map's settings dialog and event dialog on their own templates, driven
// by messages from inside their modal loops: what Cancel and OK store, the size
// change, the colour preview, the background picture, the enabling of a page's
// world controls, the preview cell, the page limits, the rename of a common
// variable and graphic rows past the event sheet.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "datamodel/GValInfo.h"
#include "datamodel/WorldMapData.h"
#include "editor/controls/SmallDialogIds.h"
#include "editor/controls/StandardSurfaces.h"
#include "editor/controls/StringInputDialog.h"
#include "editor/shell/StageDocument.h"
#include "editor/shell/WorldEventDialog.h"
#include "editor/shell/WorldMapFields.h"
#include "editor/shell/WorldMapIds.h"
#include "editor/shell/WorldMapSettingsDialog.h"
#include "library/core/MessageBox.h"
#include "library/core/RecordFile.h"
#include "library/core/SerializableRecord.h"
#include "library/window/GlobalPalette.h"
#include "tests/editor/shell/ModalStep.h"
#include "tests/editor/support/DialogLayoutCheck.h"
#include "tests/editor/support/FieldTableWalk.h"
#include "tests/support/BitmapForms.h"
#include "tests/support/TestSupport.h"
#include "tests/text/ScreenShot.h"

namespace {

// The records register the fields of the current data version.
const bool s_WorldDataVersion = (SetDataVersion(DATA_VERSION, 0), true);

// Gives the page walk four names, "1" to "4", in both the graphic list and the variable list, so
// any combo value the walk sets has an item to select.
void PrepareEventPage(WorldEventPage&, WorldEventLocals& locals)
{
    // Names enough for the walk's values of the two combos.
    for (int32_t i = 0; i < 4; ++i) {
        StringEx strName;
        FormatString(strName, "%d", i + 1);
        locals.m_cgGraphicNames.push_back(strName);
        locals.m_cgVariableNames.push_back(strName);
    }
}

// The largest map: every start cell lies inside it.
void PrepareSettings(WorldMapData& map, WorldMapSettingsLocals&)
{
    // Starts the settings walk on a map of the largest size, so any start cell it writes stays
    // inside the map.
    map.SetSize(WORLD_MAP_MAX_WIDTH, WORLD_MAP_MAX_HEIGHT);
}

// Each walk runs from the initializer of a namespace-scope bool, so it happens during static
// initialization before any test runs; the settings walk prepares the map with PrepareSettings
// first.
const bool s_SettingsWalk = kstest::WalkFieldTable("WorldMapSettingsDialog", IDD_WORLD_MAP_SETTINGS,
                                                   WorldMapSettingsFields, PrepareSettings);
// The name fields need no preparation, so no prepare function is passed.
const bool s_EventNameWalk = kstest::WalkFieldTable("WorldEventDialog", IDD_WORLD_EVENT, WorldEventNameFields);
// The page fields are walked with PrepareEventPage, so both combos have names to choose from.
const bool s_EventPageWalk =
    kstest::WalkFieldTable("WorldEventDialog pages", IDD_WORLD_EVENT, WorldEventPageFields, PrepareEventPage);
using MF = FieldsOf<WorldMapData>;
// The size goes through the dialog's working copies and SetSize; the row pitch
// follows the width; the text is not edited by the Editor.
const bool s_WorldMapFields = kstest::WalkRecordFields<WorldMapData>({
    MF::Member<&WorldMapData::m_nWidth>(),
    MF::Member<&WorldMapData::m_nHeight>(),
    MF::Member<&WorldMapData::m_nPitch>(),
    MF::Member<&WorldMapData::m_nPitchShift>(),
    MF::Member<&WorldMapData::m_strText>(),
});
using EF = FieldsOf<WorldEvent>;
// The cell is the world map window's (placing, moving).
const bool s_WorldEventFields = kstest::WalkRecordFields<WorldEvent>({
    EF::Member<&WorldEvent::m_nX>(),
    EF::Member<&WorldEvent::m_nY>(),
});
// An empty list: the walk gets no page field to exclude from its check.
const bool s_WorldEventPageFields = kstest::WalkRecordFields<WorldEventPage>({});

// ModalStep::Arm stores a function that gets the dialog's HWND from inside its modal loop;
// TearDown clears all three kinds, so a step that was never used does not carry into the next
// test.
typedef kstest::ModalStep<WorldMapSettingsDialog> SettingsStep;
typedef kstest::ModalStep<WorldEventDialog> EventStep;
typedef kstest::ModalStep<StringInputDialog> InputStep;

// Counts calls to CountBeep; SetUp resets it and installs CountBeep, so each test sees only its
// own beeps.
int g_nBeeps = 0;
// The sound id is ignored; only the number of beeps is checked.
void CountBeep(UINT)
{
    ++g_nBeeps;
}

// Sends the same WM_COMMAND a clicked button sends, with the control's handle as lParam; it does
// not change a check box's state, so callers tick it with CheckDlgButton first.
void Click(HWND hDlg, int nId)
{
    SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hDlg, nId)));
}
// Setting an edit control's text makes the control send EN_CHANGE to the dialog, which is how the
// tests drive the live previews.
void Type(HWND hDlg, int nId, const char* szText)
{
    SetDlgItemTextA(hDlg, nId, szText);
}
// CB_SETCURSEL does not notify the parent, so CBN_SELCHANGE is sent by hand afterwards, as a
// user's pick would send it.
void Pick(HWND hDlg, int nId, int nItem)
{
    HWND hCombo = GetDlgItem(hDlg, nId);
    SendMessageA(hCombo, CB_SETCURSEL, nItem, 0);
    SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hCombo));
}
// The buffer starts zeroed and holds 511 characters plus the terminator; a longer text comes back
// cut short.
std::string Text(HWND hDlg, int nId)
{
    char sz[512] = {};
    GetDlgItemTextA(hDlg, nId, sz, sizeof sz);
    return sz;
}
// If the index has no item, CB_GETLBTEXT writes nothing and the zeroed buffer returns an empty
// string.
std::string ComboItem(HWND hDlg, int nId, int nItem)
{
    char sz[512] = {};
    SendDlgItemMessageA(hDlg, nId, CB_GETLBTEXT, nItem, reinterpret_cast<LPARAM>(sz));
    return sz;
}
// A picture of the dialog for a person to look at.
void Shot(HWND hDlg, const char* szName)
{
    // Messages are pumped so the dialog has painted before its client area is captured and written
    // as a PNG under KS_SHOT_DIR.
    texttest::ScreenTurn turn(hDlg);
    texttest::PumpMessages();
    const texttest::ScreenImage image = texttest::CaptureClientArea(hDlg);
    EXPECT_TRUE(texttest::WritePng(std::string(KS_SHOT_DIR) + "\\" + szName + ".png", image));
}
bool Enabled(HWND hDlg, int nId)
{
    return IsWindowEnabled(GetDlgItem(hDlg, nId)) != FALSE;
}

// The map's whole file as bytes.
std::vector<uint8_t> MapBytes(WorldMapData& map)
{
    // Writes to a relative path inside the test's directory; the inner scope ends the RecordFile
    // before the bytes are read back, and comparing two results shows whether anything stored in
    // the map changed.
    const char* szPath = "map.dat";
    {
        RecordFile file = OpenRecordFileWrite(szPath);
        EXPECT_TRUE(file.IsOpen());
        map.Write(file);
        EXPECT_TRUE(file.Close());
    }
    return kstest::ReadFileBytes(szPath);
}

// Each test gets a fresh map with default values, an empty message box log, a zero beep count and
// the modified flag cleared.
class WorldMapDialogsTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        // Registers the up-down class along with the standard ones, so the dialogs' spin controls
        // can be created.
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&icc);
        SetDataVersion(DATA_VERSION, 0);
        // A variable rename saves into data\GValInfo.dat, and the test pictures are written to
        // bmp\.
        CreateDirectoryA("data", nullptr);
        CreateDirectoryA("bmp", nullptr);
        m_Map.SetDefaults();
        // Entry 5 gets a known name; the rename test expects it to show as "005 鍵の数".
        GValInfo.clear();
        GValInfo.Resize(GVALINFO_COUNT);
        GValInfo[5].m_strName = "鍵の数";
        // Cleared so a test can see that OK in the event dialog sets the flag.
        StageDoc.m_bWorldMapModified = 0;
        g_nBeeps = 0;
        // Keeps the previous handler so TearDown can put it back.
        m_pfnBeep = SetBeepHandler(CountBeep);
        kstest::MessageBoxLog::Get().Clear();
    }
    void TearDown() override
    {
        SetBeepHandler(m_pfnBeep);
        SettingsStep::Clear();
        EventStep::Clear();
        InputStep::Clear();
        // Releases the event sheet and background surfaces some tests create, so later tests start
        // without them.
        StandardSurfaces[STANDARD_WORLD_EVENT].Release();
        StandardSurfaces[STANDARD_WORLD_BACK].Release();
        TempDirTest::TearDown();
    }

    // Arms the step and runs the dialog on m_Map; the tests expect IDOK after OK and 0 after
    // Cancel.
    INT_PTR RunSettings(const std::function<void(HWND)>& fnStep)
    {
        SettingsStep::Arm(fnStep);
        return WorldMapSettingsDialog::Run(nullptr, nullptr, m_Map);
    }
    // The holder points at the caller's event, so what OK stores can be checked directly on it;
    // each call of the callback adds one to m_nPushes.
    INT_PTR RunEvent(WorldEvent& event, const std::function<void(HWND)>& fnStep)
    {
        EventStep::Arm(fnStep);
        WorldEventHolder holder;
        holder.m_lpEvent = &event;
        return WorldEventDialog::Run(nullptr, nullptr, holder, [this]() { ++m_nPushes; }, 0);
    }

    WorldMapData m_Map;
    int m_nPushes = 0;
    BeepHandler m_pfnBeep = nullptr;
};

TEST_F(WorldMapDialogsTest, SettingsCancelAfterEveryChangeLeavesTheMapAsItWas)
{
    const std::vector<uint8_t> before = MapBytes(m_Map);
    EXPECT_EQ(0, RunSettings([](HWND hDlg) {
        EXPECT_EQ("20", Text(hDlg, IDC_WORLD_WIDTH));
        EXPECT_EQ("9", Text(hDlg, IDC_WORLD_START_X));
        // The name fits the bitmap table's 260-byte name with its end.
        Type(hDlg, IDC_WORLD_BACK_IMAGE, std::string(300, 'a').c_str());
        // 259 characters plus the terminator fill the 260 bytes of the name, so the 300 typed
        // characters are cut to 259.
        EXPECT_EQ(259u, Text(hDlg, IDC_WORLD_BACK_IMAGE).size());
        Type(hDlg, IDC_WORLD_WIDTH, "100");
        Type(hDlg, IDC_WORLD_HEIGHT, "80");
        Type(hDlg, IDC_WORLD_START_X, "50");
        Type(hDlg, IDC_WORLD_START_Y, "40");
        Type(hDlg, IDC_WORLD_BACK_COLOUR, "100");
        CheckDlgButton(hDlg, IDC_WORLD_BACK_IMAGE_ON, BST_CHECKED);
        // Ticking the box alone sends nothing, so the click notifies the dialog of the new state.
        Click(hDlg, IDC_WORLD_BACK_IMAGE_ON);
        Type(hDlg, IDC_WORLD_BACK_IMAGE, "bmp\\x.bmp");
        Click(hDlg, IDC_WORLD_CANCEL);
    }));
    // Cancel after every kind of change must leave the file the map writes byte for byte as it
    // was.
    EXPECT_EQ(before, MapBytes(m_Map));
}

TEST_F(WorldMapDialogsTest, SettingsShrinkKeepsTheTopLeftChipsAndStoresTheRest)
{
    // SetSize returns 1 when it succeeds.
    ASSERT_EQ(1, m_Map.SetSize(40, 30));
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 40; ++x) m_Map.m_cgCells[m_Map.CellIndex(x, y)] = (x + y) % 10;
    EXPECT_EQ(IDOK, RunSettings([](HWND hDlg) {
        Type(hDlg, IDC_WORLD_WIDTH, "20");
        Type(hDlg, IDC_WORLD_HEIGHT, "15");
        Type(hDlg, IDC_WORLD_START_X, "3");
        Type(hDlg, IDC_WORLD_START_Y, "4");
        // Ticked with an empty picture name, the picture loaded before stays, so OK still goes
        // through.
        CheckDlgButton(hDlg, IDC_WORLD_BACK_IMAGE_ON, BST_CHECKED);
        Click(hDlg, IDC_WORLD_BACK_IMAGE_ON);
        Click(hDlg, IDC_WORLD_OK);
    }));
    EXPECT_EQ(20, m_Map.m_nWidth);
    EXPECT_EQ(15, m_Map.m_nHeight);
    EXPECT_EQ(3, m_Map.m_nStartX);
    EXPECT_EQ(4, m_Map.m_nStartY);
    EXPECT_EQ(1, m_Map.m_bBackImage);
    // Only the kept 20 by 15 corner is checked, each cell against the value it held before.
    for (int32_t y = 0; y < 15; ++y)
        for (int32_t x = 0; x < 20; ++x) ASSERT_EQ((x + y) % 10, m_Map.m_cgCells[m_Map.CellIndex(x, y)]);
}

TEST_F(WorldMapDialogsTest, SettingsColourShowsAtOnceAndReachesTheMapOnlyByOk)
{
    // Colours the preview cannot show by chance.
    const RGBQUAD saved100 = GlobalPalette.m_Entries[100];
    // RGBQUAD lists blue, green and red in that order, so entry 100 is RGB(10, 200, 30) and entry
    // 207 is RGB(128, 0, 0).
    const RGBQUAD saved207 = GlobalPalette.m_Entries[207];
    GlobalPalette.m_Entries[100] = {30, 200, 10, 0};
    GlobalPalette.m_Entries[207] = {0, 0, 128, 0};
    const COLORREF crWanted = RGB(GlobalPalette.m_Entries[100].rgbRed, GlobalPalette.m_Entries[100].rgbGreen,
                                  GlobalPalette.m_Entries[100].rgbBlue);
    WorldMapData& map = m_Map;
    EXPECT_EQ(IDOK, RunSettings([&](HWND hDlg) {
        // Live gives the open dialog, whose preview surface is read with GetPixel while the dialog
        // is still open.
        const GdiSurface& preview = WorldMapSettingsDialog::Live()->PreviewSurface();
        Type(hDlg, IDC_WORLD_BACK_COLOUR, "100");
        EXPECT_EQ(crWanted, GetPixel(preview.m_hDC, 5, 5));
        // The map keeps the default colour 16 until OK, even though the preview already shows
        // colour 100.
        EXPECT_EQ(16, map.m_nBackColour);
        Shot(hDlg, "world_map_settings_dialog");
        // A number past the range while typing shows the range's last colour.
        Type(hDlg, IDC_WORLD_BACK_COLOUR, "999");
        // 999 is past the range, so the preview shows entry 207, the last one: RGB(128, 0, 0).
        EXPECT_EQ(RGB(128, 0, 0), GetPixel(preview.m_hDC, 5, 5));
        Type(hDlg, IDC_WORLD_BACK_COLOUR, "100");
        Click(hDlg, IDC_WORLD_OK);
    }));
    EXPECT_EQ(100, m_Map.m_nBackColour);
    // Restores the global palette so later tests see it as it was.
    GlobalPalette.m_Entries[100] = saved100;
    GlobalPalette.m_Entries[207] = saved207;
}

TEST_F(WorldMapDialogsTest, SettingsBackgroundPictureEmptyKeepsDamagedRefusesGoodLoads)
{
    GdiSurface& back = StandardSurfaces[STANDARD_WORLD_BACK];
    // A width of 64 marks the old picture, so a later width check shows whether it was replaced.
    ASSERT_EQ(1, back.CreateDib(64, 48, 8, 0));
    const std::string strOldName = StandardBitmapTable[STANDARD_WORLD_BACK].szName;
    // Ticked with an empty name: the picture loaded before stays.
    EXPECT_EQ(IDOK, RunSettings([](HWND hDlg) {
        CheckDlgButton(hDlg, IDC_WORLD_BACK_IMAGE_ON, BST_CHECKED);
        Click(hDlg, IDC_WORLD_BACK_IMAGE_ON);
        Click(hDlg, IDC_WORLD_OK);
    }));
    EXPECT_EQ(64, back.m_nWidth);
    EXPECT_EQ(strOldName, StandardBitmapTable[STANDARD_WORLD_BACK].szName);

    // A damaged file for a picture in use: the loader's message, the dialog stays,
    // nothing stored.
    ASSERT_TRUE(kstest::WriteFileBytes("bmp\\bad.bmp", {'B', 'M', 1, 2, 3}));
    // With the picture in use, the name is loaded on OK, and the failure stops the dialog.
    m_Map.m_bBackImage = 1;
    const std::vector<uint8_t> before = MapBytes(m_Map);
    bool bStayed = false;
    EXPECT_EQ(0, RunSettings([&](HWND hDlg) {
        Type(hDlg, IDC_WORLD_WIDTH, "30");
        Type(hDlg, IDC_WORLD_BACK_IMAGE, "bmp\\bad.bmp");
        Click(hDlg, IDC_WORLD_OK);
        // Checked right after OK: the window must still exist and be live; Cancel then ends the
        // loop, so Run returns 0.
        bStayed = IsWindow(hDlg) && WorldMapSettingsDialog::Live();
        Click(hDlg, IDC_WORLD_CANCEL);
    }));
    EXPECT_TRUE(bStayed);
    ASSERT_EQ(1u, kstest::MessageBoxLog::Get().Boxes().size());
    EXPECT_NE(std::string::npos, kstest::MessageBoxLog::Get().Boxes()[0].text.find("bmp\\bad.bmp"));
    // The width of 30 typed before OK is not stored either.
    EXPECT_EQ(before, MapBytes(m_Map));
    EXPECT_EQ(64, back.m_nWidth);

    // A good 8-bit file for a picture in use becomes the background bitmap's.
    kstest::BitmapSpec spec = {};
    // Picks an uncompressed 8-bit form with a 40-byte header stored bottom-up; spec starts zeroed,
    // so the assertion below fails if no form matches.
    for (const kstest::BitmapSpec& form : kstest::BitmapForms())
        if (form.nBits == 8 && form.nCompression == BI_RGB && form.nInfoSize == 40 && !form.bTopDown) spec = form;
    ASSERT_EQ(8, spec.nBits);
    ASSERT_TRUE(kstest::WriteFileBytes("bmp\\good.bmp", kstest::BuildBitmap(spec, kstest::TestPicture(8))));
    EXPECT_EQ(IDOK, RunSettings([](HWND hDlg) {
        Type(hDlg, IDC_WORLD_BACK_IMAGE, "bmp\\good.bmp");
        Click(hDlg, IDC_WORLD_OK);
    }));
    EXPECT_EQ("bmp\\good.bmp", m_Map.m_strBackImage);
    EXPECT_STREQ("bmp\\good.bmp", StandardBitmapTable[STANDARD_WORLD_BACK].szName);
    EXPECT_EQ(kstest::TestPicture(8).nWidth, back.m_nWidth);
    // Puts the old name back in the bitmap table, bounded by MAX_PATH, for the tests after this
    // one.
    snprintf(StandardBitmapTable[STANDARD_WORLD_BACK].szName, MAX_PATH, "%s", strOldName.c_str());
}

TEST_F(WorldMapDialogsTest, EventRoadDisablesTheWorldControlsAndShowsNumberZero)
{
    WorldEvent event;
    event.m_cgPages[0].m_nWorldNo = 5;
    // The controls that only a world kind of page uses.
    const int worldOnly[] = {IDC_EVENT_WORLD_NO, IDC_EVENT_WORLD_NAME, IDC_EVENT_STAGE,
                             IDC_EVENT_PASS,     IDC_EVENT_PLAY_AFTER, IDC_EVENT_GAME_CLEAR};
    EXPECT_EQ(IDOK, RunEvent(event, [&](HWND hDlg) {
        EXPECT_EQ("5", Text(hDlg, IDC_EVENT_WORLD_NO));
        // The page starts with no variable condition, so the value and comparison controls are
        // off.
        EXPECT_FALSE(Enabled(hDlg, IDC_EVENT_VALUE));
        EXPECT_FALSE(Enabled(hDlg, IDC_EVENT_COMPARE));
        // Item 1 of the kind list turns every world-only control off and sets the world number to
        // 0.
        Pick(hDlg, IDC_EVENT_TYPE, 1);
        for (int nId : worldOnly) EXPECT_FALSE(Enabled(hDlg, nId)) << nId;
        EXPECT_EQ("0", Text(hDlg, IDC_EVENT_WORLD_NO));
        // Going back to item 0 enables the controls again, but the number stays 0.
        Pick(hDlg, IDC_EVENT_TYPE, 0);
        for (int nId : worldOnly) EXPECT_TRUE(Enabled(hDlg, nId)) << nId;
        Pick(hDlg, IDC_EVENT_VARIABLE, 5);
        EXPECT_TRUE(Enabled(hDlg, IDC_EVENT_VALUE));
        EXPECT_TRUE(Enabled(hDlg, IDC_EVENT_COMPARE));
        Shot(hDlg, "world_event_dialog");
        Click(hDlg, IDC_WORLD_OK);
    }));
    // OK stores kind 0, the world number 0 set by the road kind, and variable 5.
    EXPECT_EQ(0, event.m_cgPages[0].m_nType);
    EXPECT_EQ(0, event.m_cgPages[0].m_nWorldNo);
    EXPECT_EQ(5, event.m_cgPages[0].m_nCondVar);
}

TEST_F(WorldMapDialogsTest, EventPreviewTakesColumnOneForNoWorldNumber)
{
    GdiSurface& sheet = StandardSurfaces[STANDARD_WORLD_EVENT];
    // A 64 by 320 sheet of 32-pixel cells: two columns and ten rows, so graphic 3 starts at y = 3
    // * 32 = 96.
    ASSERT_EQ(1, sheet.CreateDib(64, 320, 8, 1));
    // Row 3 of the sheet: column 0 black, column 1 white.
    RECT rcBlack = {0, 96, 32, 128};
    RECT rcWhite = {32, 96, 64, 128};
    FillRect(sheet.m_hDC, &rcBlack, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    FillRect(sheet.m_hDC, &rcWhite, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Makes sure both fills are done on the surface before the dialog copies from it.
    GdiFlush();
    WorldEvent event;
    event.m_cgPages[0].m_nGraphic = 3;
    EXPECT_EQ(0, RunEvent(event, [&](HWND hDlg) {
        WorldEventDialog* lpDialog = WorldEventDialog::Live();
        const GdiSurface& preview = lpDialog->PreviewSurface();
        // World number 0 takes column 1 (x = 32), so the preview shows the white cell.
        Type(hDlg, IDC_EVENT_WORLD_NO, "0");
        EXPECT_EQ(32, lpDialog->PreviewCell().x);
        EXPECT_EQ(96, lpDialog->PreviewCell().y);
        EXPECT_EQ(RGB(255, 255, 255), GetPixel(preview.m_hDC, 10, 10));
        // Any other number, here 5, takes column 0 (x = 0), the black cell.
        Type(hDlg, IDC_EVENT_WORLD_NO, "5");
        EXPECT_EQ(0, lpDialog->PreviewCell().x);
        EXPECT_EQ(RGB(0, 0, 0), GetPixel(preview.m_hDC, 10, 10));
        // Item 9 moves the cell to row 9: y = 9 * 32 = 288.
        Pick(hDlg, IDC_EVENT_GRAPHIC, 9);
        EXPECT_EQ(288, lpDialog->PreviewCell().y);
        Click(hDlg, IDC_WORLD_CANCEL);
    }));
    // Cancel leaves the event.
    EXPECT_EQ(0, event.m_cgPages[0].m_nWorldNo);
    EXPECT_EQ(3, event.m_cgPages[0].m_nGraphic);
    EXPECT_EQ(0, m_nPushes);
    EXPECT_EQ(0, StageDoc.m_bWorldMapModified);
}

TEST_F(WorldMapDialogsTest, EventPagesKeepOneAndAtMostNinetyNine)
{
    WorldEvent event;
    EXPECT_EQ(IDOK, RunEvent(event, [](HWND hDlg) {
        // With only one page, delete beeps and the page stays.
        Click(hDlg, IDC_EVENT_DELETE);
        Click(hDlg, IDC_WORLD_OK);
    }));
    EXPECT_EQ(1u, event.m_cgPages.size());
    EXPECT_GE(g_nBeeps, 1);

    event.m_cgPages.resize(99);
    event.m_cgPages[98].m_nWorldNo = 7;
    g_nBeeps = 0;
    EXPECT_EQ(IDOK, RunEvent(event, [](HWND hDlg) {
        // At 99 pages, insert beeps and adds nothing.
        Click(hDlg, IDC_EVENT_INSERT);
        Click(hDlg, IDC_WORLD_OK);
    }));
    EXPECT_EQ(99u, event.m_cgPages.size());
    EXPECT_GE(g_nBeeps, 1);

    // Below the limit a page goes in before the current one, and the controls then
    // edit the new page.
    event.m_cgPages.resize(2);
    event.m_cgPages[0].m_nWorldNo = 4;
    EXPECT_EQ(IDOK, RunEvent(event, [](HWND hDlg) {
        Click(hDlg, IDC_EVENT_INSERT);
        // The new page starts with world number 0, and the 12 typed after it goes to that page.
        EXPECT_EQ("0", Text(hDlg, IDC_EVENT_WORLD_NO));
        Type(hDlg, IDC_EVENT_WORLD_NO, "12");
        Click(hDlg, IDC_WORLD_OK);
    }));
    ASSERT_EQ(3u, event.m_cgPages.size());
    EXPECT_EQ(12, event.m_cgPages[0].m_nWorldNo);
    EXPECT_EQ(4, event.m_cgPages[1].m_nWorldNo);
}

TEST_F(WorldMapDialogsTest, EventOkWithoutAChangeSetsTheFlagAndPushesOnce)
{
    WorldEvent event;
    event.m_strName = "城";
    event.m_cgPages[0].m_strWorldName = "はじまり";
    // The names pass through the A-version text calls and must come back unchanged.
    EXPECT_EQ(IDOK, RunEvent(event, [](HWND hDlg) {
        EXPECT_EQ("城", Text(hDlg, IDC_EVENT_NAME));
        Click(hDlg, IDC_WORLD_OK);
    }));
    // OK with nothing changed still pushes once and sets the modified flag.
    EXPECT_EQ(1, m_nPushes);
    EXPECT_EQ(1, StageDoc.m_bWorldMapModified);
    EXPECT_EQ("城", event.m_strName);
    EXPECT_EQ("はじまり", event.m_cgPages[0].m_strWorldName);

    // A changed name and world name reach the event.
    EXPECT_EQ(IDOK, RunEvent(event, [](HWND hDlg) {
        Type(hDlg, IDC_EVENT_NAME, "塔");
        Type(hDlg, IDC_EVENT_WORLD_NAME, "おわり");
        Click(hDlg, IDC_WORLD_OK);
    }));
    EXPECT_EQ(2, m_nPushes);
    EXPECT_EQ("塔", event.m_strName);
    EXPECT_EQ("おわり", event.m_cgPages[0].m_strWorldName);
}

TEST_F(WorldMapDialogsTest, EventRenameOfVariableFiveShowsAndSavesTheName)
{
    WorldEvent event;
    event.m_cgPages[0].m_nCondVar = 5;
    EXPECT_EQ(0, RunEvent(event, [](HWND hDlg) {
        // Item 0 stands for no condition, and item n shows n as three digits followed by that
        // variable's name.
        EXPECT_EQ("変数条件なし", ComboItem(hDlg, IDC_EVENT_VARIABLE, 0));
        EXPECT_EQ("005 鍵の数", ComboItem(hDlg, IDC_EVENT_VARIABLE, 5));
        // Armed inside the step, so it runs in the input dialog's own modal loop that the rename
        // button opens.
        InputStep::Arm([](HWND hInput) {
            SetDlgItemTextA(hInput, IDC_INPUT_EDIT, "宝石の数");
            Click(hInput, IDC_SMALL_OK);
        });
        Click(hDlg, IDC_EVENT_RENAME);
        // Both the list item and the text the combo shows take the new name.
        EXPECT_EQ("005 宝石の数", ComboItem(hDlg, IDC_EVENT_VARIABLE, 5));
        EXPECT_EQ("005 宝石の数", Text(hDlg, IDC_EVENT_VARIABLE));
        // With no variable chosen: a beep, no input.
        Pick(hDlg, IDC_EVENT_VARIABLE, 0);
        Click(hDlg, IDC_EVENT_RENAME);
        Click(hDlg, IDC_WORLD_CANCEL);
    }));
    // Only the rename without a variable beeped.
    EXPECT_EQ(1, g_nBeeps);
    // The rename is kept even though the event dialog was cancelled: it is in GValInfo and in the
    // file saved under data.
    EXPECT_EQ("宝石の数", GValInfo[5].m_strName);
    CheckedVector<GValInfoEntry> saved;
    ASSERT_EQ(1, LoadGValInfo(saved, "data\\GValInfo.dat"));
    EXPECT_EQ("宝石の数", saved[5].m_strName);
}

TEST_F(WorldMapDialogsTest, EventGraphicPastTheSheetSurvivesOk)
{
    ASSERT_EQ(1, StandardSurfaces[STANDARD_WORLD_EVENT].CreateDib(64, 320, 8, 1));
    WorldEvent event;
    event.m_cgPages[0].m_nGraphic = 40;
    event.m_cgPages[0].m_nCondVar = 300;  // past the names
    EXPECT_EQ(IDOK, RunEvent(event, [](HWND hDlg) {
        // The sheet's 320 pixels hold ten 32-pixel rows, so the list has ten items, numbered from
        // 1, so its last item reads "10".
        EXPECT_EQ(10, SendDlgItemMessageA(hDlg, IDC_EVENT_GRAPHIC, CB_GETCOUNT, 0, 0));
        EXPECT_EQ("10", ComboItem(hDlg, IDC_EVENT_GRAPHIC, 9));
        Type(hDlg, IDC_EVENT_WORLD_NAME, "x");
        Click(hDlg, IDC_WORLD_OK);
    }));
    // Graphic 40 and variable 300 have no item in their lists, yet OK after a world-name edit
    // keeps both as they were.
    EXPECT_EQ(40, event.m_cgPages[0].m_nGraphic);
    EXPECT_EQ(300, event.m_cgPages[0].m_nCondVar);
}

// The event dialog as it opens (the preview at its drawn size of one cell) and the
// settings dialog: every text whole, the preview clear of the kind's and the
// graphic's lists, no control over another.
TEST_F(WorldMapDialogsTest, TheDialogsShowTheirTextsWholeAndThePreviewBesideTheLists)
{
    WorldEvent event;
    std::vector<std::string> faults;
    EXPECT_EQ(0, RunEvent(event, [&](HWND hDlg) {
        // Faults are gathered inside the step and reported after the dialog closes, each under the
        // name of its dialog.
        faults = kstest::CheckDialogLayout(hDlg);
        Shot(hDlg, "world_event_dialog_layout");
        Click(hDlg, IDC_WORLD_CANCEL);
    }));
    for (const std::string& strFault : faults) ADD_FAILURE() << "イベント: " << strFault;
    faults.clear();
    EXPECT_EQ(0, RunSettings([&](HWND hDlg) {
        faults = kstest::CheckDialogLayout(hDlg);
        Click(hDlg, IDC_WORLD_CANCEL);
    }));
    for (const std::string& strFault : faults) ADD_FAILURE() << "ワールドマップの設定: " << strFault;
}

// With "背景画像を使用する" unticked a picture name that does not load holds nothing
// up: the size is stored, and so is the name, without a message; the picture loaded
// before stays. Ticked again, the name is refused.
TEST_F(WorldMapDialogsTest, SettingsUnusedPictureThatDoesNotLoadLetsTheSizeBeStored)
{
    GdiSurface& back = StandardSurfaces[STANDARD_WORLD_BACK];
    ASSERT_EQ(1, back.CreateDib(64, 48, 8, 0));
    const std::string strOldName = StandardBitmapTable[STANDARD_WORLD_BACK].szName;
    EXPECT_EQ(IDOK, RunSettings([](HWND hDlg) {
        // The default map does not use the background picture.
        EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(hDlg, IDC_WORLD_BACK_IMAGE_ON));
        Type(hDlg, IDC_WORLD_BACK_IMAGE, "bmp\\missing.bmp");
        Type(hDlg, IDC_WORLD_WIDTH, "30");
        Type(hDlg, IDC_WORLD_HEIGHT, "20");
        Click(hDlg, IDC_WORLD_OK);
    }));
    EXPECT_EQ(30, m_Map.m_nWidth);
    EXPECT_EQ(20, m_Map.m_nHeight);
    // The name is stored although it does not load, and no message box appears.
    EXPECT_EQ("bmp\\missing.bmp", m_Map.m_strBackImage);
    EXPECT_TRUE(kstest::MessageBoxLog::Get().Boxes().empty());
    EXPECT_EQ(64, back.m_nWidth);
    EXPECT_EQ(strOldName, StandardBitmapTable[STANDARD_WORLD_BACK].szName);

    bool bStayed = false;
    // Ticked, the same name is refused: one message box, the dialog stays, and the width stays 30.
    EXPECT_EQ(0, RunSettings([&](HWND hDlg) {
        CheckDlgButton(hDlg, IDC_WORLD_BACK_IMAGE_ON, BST_CHECKED);
        Click(hDlg, IDC_WORLD_BACK_IMAGE_ON);
        Type(hDlg, IDC_WORLD_WIDTH, "40");
        Click(hDlg, IDC_WORLD_OK);
        bStayed = IsWindow(hDlg) && WorldMapSettingsDialog::Live();
        Click(hDlg, IDC_WORLD_CANCEL);
    }));
    EXPECT_TRUE(bStayed);
    EXPECT_EQ(1u, kstest::MessageBoxLog::Get().Boxes().size());
    EXPECT_EQ(30, m_Map.m_nWidth);
}

// "削除" takes the page the controls show, also with several pages selected (as a
// shift click selects them).
TEST_F(WorldMapDialogsTest, EventDeleteTakesTheCurrentPageOnly)
{
    WorldEvent event;
    event.m_cgPages.resize(5);
    for (int32_t i = 0; i < 5; ++i) event.m_cgPages[i].m_nWorldNo = i + 1;
    EXPECT_EQ(IDOK, RunEvent(event, [](HWND hDlg) {
        // Pages 2 to 4 selected, page 4 the current one.
        HWND hList = GetDlgItem(hDlg, IDC_EVENT_PAGES);
        // -1 clears the selection of every row in this multiple-selection list.
        SendMessageA(hList, LB_SETSEL, FALSE, -1);
        for (int nRow = 1; nRow <= 3; ++nRow) SendMessageA(hList, LB_SETSEL, TRUE, nRow);
        // The anchor is row 1 and the caret row 3, so page 4 is the current one.
        SendMessageA(hList, LB_SETANCHORINDEX, 1, 0);
        SendMessageA(hList, LB_SETCARETINDEX, 3, 0);
        // LB_SETSEL does not notify the dialog, so the selection change is sent by hand.
        SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDC_EVENT_PAGES, LBN_SELCHANGE), reinterpret_cast<LPARAM>(hList));
        EXPECT_EQ("4", Text(hDlg, IDC_EVENT_WORLD_NO));
        Click(hDlg, IDC_EVENT_DELETE);
        Click(hDlg, IDC_WORLD_OK);
    }));
    // Only the page with world number 4 is removed, and the other pages keep their order.
    ASSERT_EQ(4u, event.m_cgPages.size());
    const int32_t wanted[] = {1, 2, 3, 5};
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(wanted[i], event.m_cgPages[i].m_nWorldNo) << i;
}

}  // namespace
