// The graphic selection on its own template with the generated art: the cell under
// the mouse framed, a click on a cell ends it with the cell's number, a click beside
// the sheet is ignored, the close box and Escape leave the value, and a graphic kind
// without a sheet opens nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "editor/controls/BitmapFile.h"
#include "editor/controls/StandardSurfaces.h"
#include "editor/dataeditors/GraphicDialog.h"
#include "library/window/GlobalPalette.h"
#include "tests/editor/dataeditors/DataEditorTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/text/ScreenShot.h"

#ifndef KS_ART_DIR
#error "KS_ART_DIR must name the folder of the generated art"
#endif

namespace {

using namespace dataeditortest;

const uint32_t WHITE = 0xFFFFFF;

std::string ArtPath(const char* szName)
{
    return std::string(KS_ART_DIR) + "\\bmp\\" + szName;
}

LPARAM Point(int x, int y)
{
    return MAKELPARAM(x, y);
}

class GraphicDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(ReadBitmapPalette(GlobalPalette.m_Entries, ArtPath("plt\\Palette.bmp").c_str()));
        ASSERT_EQ(1, StandardSurfaces[STANDARD_SHEET_BLOCK].LoadBitmapFile(ArtPath("Block.bmp").c_str(), 0, 0, 0, 0));
        ASSERT_EQ(1, StandardSurfaces[STANDARD_SHEET_MARK].LoadBitmapFile(ArtPath("Mark.bmp").c_str(), 0, 0, 0, 0));
    }
    static void TearDownTestSuite()
    {
        StandardSurfaces[STANDARD_SHEET_BLOCK].Release();
        StandardSurfaces[STANDARD_SHEET_MARK].Release();
    }

    // The selection of the sheet for the kind; the step ends it.
    INT_PTR RunForKind(int16_t* lpValue, int32_t nKind, Step fnStep)
    {
        StepWhenUp<GraphicDialog> step(std::move(fnStep));
        return OpenGraphicDialogForKind(lpValue, nKind, nullptr, nullptr);
    }
};

TEST_F(GraphicDialogTest, CellsRunDownTheColumnsFifteenToAColumn)
{
    struct Case {
        int x, y, cell;
    };
    const Case cases[] = {{40, 70, 17}, {0, 0, 0},    {31, 31, 0},    {32, 0, 15},  {255, 479, 119},
                          {256, 0, -1}, {300, 10, -1}, {0, 480, -1}, {-1, 5, -1}, {5, -3, -1}};
    for (const Case& c : cases) EXPECT_EQ(GraphicDialog::CellAt(c.x, c.y), c.cell) << c.x << "," << c.y;
}

// The cell under the mouse is framed in white over the whole sheet; a click beside
// the sheet changes nothing, a click on (40, 70) chooses 17.
TEST_F(GraphicDialogTest, AClickOnACellChoosesItAClickBesideTheSheetIsIgnored)
{
    int16_t value = 5;
    bool bStillOpen = false;
    RECT rcClient = {};
    uint32_t nFrame = 0, nInside = 0, nSheetDot = 0, nShownDot = 0;
    INT_PTR nResult = RunForKind(&value, 0, [&](HWND hDlg) {
        GetClientRect(hDlg, &rcClient);
        SendMessageA(hDlg, WM_MOUSEMOVE, 0, Point(40, 70));
        {
            texttest::ScreenTurn turn(hDlg);
            SendMessageA(hDlg, WM_MOUSEMOVE, 0, Point(40, 70));
            texttest::PumpMessages();
            texttest::ScreenImage image = texttest::CaptureClientArea(hDlg);
            EXPECT_TRUE(texttest::WritePng(std::string(KS_SHOT_DIR) + "\\graphic_dialog.png", image));
            if (image.nWidth >= 256 && image.nHeight >= 480) {
                nFrame = image.At(32, 80);
                nInside = image.At(48, 80);
                nShownDot = image.At(200, 300);
            }
        }
        const GdiSurface& sheet = StandardSurfaces[STANDARD_SHEET_BLOCK];
        const COLORREF cr = GetPixel(sheet.m_hDC, 200, 300);
        nSheetDot = static_cast<uint32_t>(GetRValue(cr)) << 16 | GetGValue(cr) << 8 | GetBValue(cr);
        SendMessageA(hDlg, WM_LBUTTONDOWN, MK_LBUTTON, Point(300, 10));
        bStillOpen = GraphicDialog::Live() != nullptr && IsWindow(hDlg);
        SendMessageA(hDlg, WM_LBUTTONDOWN, MK_LBUTTON, Point(40, 70));
    });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(value, 17);
    EXPECT_TRUE(bStillOpen);
    EXPECT_EQ(rcClient.right, STANDARD_SHEET_WIDTH);
    EXPECT_EQ(rcClient.bottom, STANDARD_SHEET_HEIGHT);
    EXPECT_EQ(nFrame, WHITE);
    EXPECT_NE(nInside, WHITE);
    EXPECT_EQ(nShownDot, nSheetDot);
}

TEST_F(GraphicDialogTest, TheCloseBoxAndEscapeLeaveTheValue)
{
    for (int bEscape = 0; bEscape < 2; ++bEscape) {
        int16_t value = 42;
        INT_PTR nResult = RunForKind(&value, 3, [&](HWND hDlg) {
            SendMessageA(hDlg, WM_MOUSEMOVE, 0, Point(100, 100));
            if (bEscape) Click(hDlg, IDCANCEL);
            else PostMessageA(hDlg, WM_CLOSE, 0, 0);
        });
        EXPECT_EQ(nResult, 0);
        EXPECT_EQ(value, 42);
    }
}

// The emblem sheet opens through its sheet number; a character-specific bitmap (kind
// 4) and kinds or sheets outside the table open nothing.
TEST_F(GraphicDialogTest, KindFourAndNumbersOutsideTheSheetsOpenNothing)
{
    int16_t value = 9;
    const int32_t kinds[] = {GRAPHIC_KIND_CHARA_EXC, -1, 5, 200};
    for (int32_t nKind : kinds) {
        bool bOpened = false;
        INT_PTR nResult = RunForKind(&value, nKind, [&](HWND hDlg) {
            bOpened = true;
            PostMessageA(hDlg, WM_CLOSE, 0, 0);
        });
        EXPECT_EQ(nResult, 0) << nKind;
        EXPECT_FALSE(bOpened) << nKind;
    }
    EXPECT_EQ(OpenGraphicDialog(&value, -1, nullptr, nullptr), 0);
    EXPECT_EQ(OpenGraphicDialog(&value, GRAPHIC_SHEET_COUNT, nullptr, nullptr), 0);
    EXPECT_EQ(value, 9);

    StepWhenUp<GraphicDialog> step([](HWND hDlg) {
        SendMessageA(hDlg, WM_MOUSEMOVE, 0, Point(250, 470));
        Shot(hDlg, "graphic_dialog_marks.png");
        SendMessageA(hDlg, WM_LBUTTONDOWN, MK_LBUTTON, Point(250, 470));
    });
    EXPECT_EQ(OpenGraphicDialog(&value, GRAPHIC_SHEET_MARK, nullptr, nullptr), IDOK);
    EXPECT_EQ(value, 119);
}

}  // namespace
