// The cell drawing on the generated art: which sheet, version and rectangle each
// graphic type takes, where the small and shot forms land, the animation-set offsets,
// the character-specific bitmaps (plain and giant), and the values from files that
// lie outside every sheet or database, which draw nothing and never end the Editor.
#include <windows.h>

#include <gtest/gtest.h>

#include "datamodel/DatabaseSet.h"
#include "datamodel/cEdBlock.h"
#include "datamodel/cEdChara.h"
#include "datamodel/cEdItem.h"
#include "editor/controls/CellDrawing.h"
#include "editor/shell/ProjectLoad.h"
#include "library/core/AppState.h"
#include "tests/editor/stageview/StageArtFixture.h"

namespace {

using stageviewtest::BACKGROUND;
using stageviewtest::Rgb;

// Each call to the fatal-close handler is counted here; SetUp sets the count back to zero, so a
// test that ends with zero has shown that no drawing asked the main window to close.
int g_nFatalCloses = 0;
void CountFatalClose()
{
    ++g_nFatalCloses;
}

// Every test starts from a 96 x 96 background target with CountFatalClose installed as the
// fatal-close handler. TearDown puts back the previous handler before the base teardown, which is
// the reverse of the order SetUp used.
class CellDrawingTest : public stageviewtest::StageArtTest {
protected:
    void SetUp() override
    {
        StageArtTest::SetUp();
        MakeTarget(m_Target, 96, 96);
        g_nFatalCloses = 0;
        // The old handler is kept so that TearDown can restore it; without that, later tests would
        // still report to this test's counter.
        m_pfnOldClose = SetFatalCloseHandler(CountFatalClose);
    }
    void TearDown() override
    {
        SetFatalCloseHandler(m_pfnOldClose);
        StageArtTest::TearDown();
    }
    // Character sheets are stored as left and right pairs, so sheet n facing right is
    // STANDARD_CHARA + 2n + 1; for example, sheet 1 facing right is STANDARD_CHARA + 3.
    const GdiSurface& Chara(int32_t nSheet, bool bRight) const
    {
        return StandardSurfaces[STANDARD_CHARA + 2 * nSheet + (bRight ? 1 : 0)];
    }
    // Builds a character record that draws from the standard character sheets, with the pattern
    // kept in m_nGraphicShift and the facing kept as a 0/1 flag.
    static cEdChara MakeChara(int16_t nGraphic, int16_t nPattern, int8_t bRight)
    {
        cEdChara c;
        c.m_cGraphicKind = CELL_GRAPHIC_CHARA;
        c.m_nGraphicNo = nGraphic;
        c.m_nGraphicShift = nPattern;
        c.m_bFaceRight = bRight;
        return c;
    }
    // Everything outside the square at (x, y) of the size is still background.
    bool OnlyInside(int32_t x, int32_t y, int32_t nSize)
    {
        // Only the dots outside the square are checked, so this shows that nothing spilled out but
        // not that anything was drawn; the tests pair it with Mismatches or Untouched for the
        // inside.
        for (int32_t j = 0; j < m_Target.m_nHeight; ++j)
            for (int32_t i = 0; i < m_Target.m_nWidth; ++i) {
                if (i >= x && i < x + nSize && j >= y && j < y + nSize) continue;
                if (Dot(m_Target, i, j) != Rgb(BACKGROUND)) return false;
            }
        return true;
    }

    GdiSurface m_Target;
    FatalCloseHandler m_pfnOldClose = nullptr;
};

TEST_F(CellDrawingTest, ARightFacingCharacterComesFromTheRightVersionOfItsSheet)
{
    // Graphic 17: sheet 17 / 15 = 1 (Character2.bmp), row 17 % 15 = 2.
    DrawCharaCell(m_Target, 32, 32, MakeChara(17, 3, 1), 0);
    // Pattern 3 and row 2 give the source rectangle (96, 64, 32 x 32) on the right-facing version.
    EXPECT_EQ(0, Mismatches(m_Target, 32, 32, Chara(1, true), 3 * 32, 2 * 32, 32));
    // The generated left and right versions differ in this cell, so the match above proves that
    // the right version was chosen and not merely that both versions look alike.
    EXPECT_GT(Mismatches(m_Target, 32, 32, Chara(1, false), 3 * 32, 2 * 32, 32), 0);
    EXPECT_TRUE(OnlyInside(32, 32, 32));
    WriteShot(m_Target, "cell_chara_right_17.png");

    // The target is rebuilt so that the left-facing draw is compared against pure background and
    // not against the earlier right-facing picture.
    MakeTarget(m_Target, 96, 96);
    DrawCharaCell(m_Target, 32, 32, MakeChara(17, 3, 0), 0);
    EXPECT_EQ(0, Mismatches(m_Target, 32, 32, Chara(1, false), 3 * 32, 2 * 32, 32));
}

// A pattern below 20 reads column = pattern from the left version, while 20 and above read column
// = pattern - 20 from the right version; for example, 23 gives the right version, column 3, and 19
// gives the left version, column 19.
TEST_F(CellDrawingTest, BlocksAndItemsTakeTheRightVersionFromPattern20)
{
    struct Case {
        int16_t nPattern;
        bool bRight;
        int32_t nColumn;
    };
    for (const Case& c : {Case{3, false, 3}, Case{19, false, 19}, Case{20, true, 0}, Case{23, true, 3}}) {
        SCOPED_TRACE(c.nPattern);
        cEdBlock block;
        block.m_cGraphicKind = CELL_GRAPHIC_CHARA;
        block.m_nGraphicNo = 31;  // sheet 2, row 1
        block.m_nFrameCount = c.nPattern;
        MakeTarget(m_Target, 96, 96);
        DrawBlockCell(m_Target, 0, 0, block, 0);
        // Row 1 of the sheet starts at source y 32; the item is then drawn at (64, 64) on the same
        // target, and the same source cell is expected there.
        EXPECT_EQ(0, Mismatches(m_Target, 0, 0, Chara(2, c.bRight), c.nColumn * 32, 32, 32));
        cEdItem item;
        item.m_cGraphicKind = CELL_GRAPHIC_CHARA;
        item.m_nGraphicNo = 31;
        item.m_nFrameCount = c.nPattern;
        DrawItemCell(m_Target, 64, 64, item, 0);
        EXPECT_EQ(0, Mismatches(m_Target, 64, 64, Chara(2, c.bRight), c.nColumn * 32, 32, 32));
    }
}

// Animation set 1 adds 4 for block, 2 for invincible and 7 for fly to the base pattern 1. A switch
// adds its offset once whatever nonzero value it holds: invincible 2 gives 1 + 2 = 3, and all
// three switches give 1 + 4 + 2 + 7 = 14.
TEST_F(CellDrawingTest, TheAnimationSetRaisesTheCharacterPatternByItsSwitchedOffsets)
{
    // The size is 2 so that index 1 exists; entry 0 keeps its default values.
    ProjectDatabases.m_cgAnimeSet.Resize(2);
    AnimeSetRecord& set = ProjectDatabases.m_cgAnimeSet[1];
    set.m_nBlockFrameShift = 4;
    set.m_nInvincibleFrameShift = 2;
    set.m_nFlyFrameShift = 7;
    struct Case {
        int8_t bBlock, cInvincible, cFly;
        int32_t nColumn;
    };
    for (const Case& c : {Case{0, 0, 0, 1}, Case{1, 0, 0, 5}, Case{0, 2, 0, 3}, Case{0, 0, 1, 8}, Case{1, 1, 3, 14}}) {
        SCOPED_TRACE(c.nColumn);
        cEdChara chara = MakeChara(5, 1, 0);
        chara.m_nAnimeSet = 1;
        chara.m_bBlock = c.bBlock;
        chara.m_cInvincible = c.cInvincible;
        chara.m_cFly = c.cFly;
        MakeTarget(m_Target, 96, 96);
        DrawCharaCell(m_Target, 0, 0, chara, 0);
        // Graphic 5 is sheet 0, row 5, and the character faces left, so every case reads the left
        // version at source y 160.
        EXPECT_EQ(0, Mismatches(m_Target, 0, 0, Chara(0, false), c.nColumn * 32, 5 * 32, 32));
    }
}

TEST_F(CellDrawingTest, SmallItemsAndShotsLandAtTheirOffsets)
{
    // Item 17, full: the first frame of column 1 of Item.bmp.
    cEdItem item;
    item.m_nGraphicNo = 17;
    DrawItemCell(m_Target, 32, 32, item, 0);
    EXPECT_EQ(0, Mismatches(m_Target, 32, 32, StandardSurfaces[STANDARD_ITEM], 64, 64, 32));
    // Small: Item_Mini.bmp copied 1:1 into the top-right quarter.
    MakeTarget(m_Target, 96, 96);
    DrawItemCell(m_Target, 32, 32, item, 1);
    // Item_Mini is read at (32, 32), 16 x 16, and lands at (x + 16, y), which is the top-right
    // quarter of the cell.
    EXPECT_EQ(0, Mismatches(m_Target, 48, 32, StandardSurfaces[STANDARD_ITEM + 1], 32, 2 * 16, 16));
    EXPECT_TRUE(OnlyInside(48, 32, 16));
    WriteShot(m_Target, "cell_item_small_17.png");

    // Shot 31: column 1, row 1 of Shot.bmp, 16 x 16 at (x + 8, y + 8).
    MakeTarget(m_Target, 96, 96);
    // The arguments are the target, the cell origin, the object kind, the graphic kind, the
    // graphic number, the pattern, an optional character record, two zeros and finally the small
    // flag.
    DrawPaletteCell(m_Target, 32, 32, CELL_OBJECT_ITEM, CELL_GRAPHIC_SHOT, 31, 0, nullptr, 0, 0, 0);
    EXPECT_EQ(0, Mismatches(m_Target, 40, 40, StandardSurfaces[STANDARD_SHOT], 32, 16, 16));
    EXPECT_TRUE(OnlyInside(40, 40, 16));
    // Small: stretched to 8 x 8 at (x + 20, y + 4).
    MakeTarget(m_Target, 96, 96);
    DrawPaletteCell(m_Target, 32, 32, CELL_OBJECT_ITEM, CELL_GRAPHIC_SHOT, 31, 0, nullptr, 0, 0, 1);
    // A stretched copy cannot be compared dot for dot, so the test checks only that the 8 x 8
    // square changed and that nothing outside it did.
    EXPECT_TRUE(OnlyInside(52, 36, 8));
    EXPECT_FALSE(Untouched(m_Target, 52, 36, 8, 8));
}

TEST_F(CellDrawingTest, SmallBlocksAndCharactersAreStretchedIntoTheTopRightQuarter)
{
    cEdBlock block;
    block.m_nGraphicNo = 17;
    DrawBlockCell(m_Target, 32, 32, block, 1);
    EXPECT_TRUE(OnlyInside(48, 32, 16));
    EXPECT_FALSE(Untouched(m_Target, 48, 32, 16, 16));
    // Block graphics are opaque: every dot of the quarter is one of the source's.
    MakeTarget(m_Target, 96, 96);
    // A character drawn small at (0, 0) lands in its top-right quarter at (16, 0).
    DrawCharaCell(m_Target, 0, 0, MakeChara(17, 0, 1), 1);
    EXPECT_TRUE(OnlyInside(16, 0, 16));
}

TEST_F(CellDrawingTest, TheMarkFollowsTheGraphicWhenItIsShown)
{
    cEdBlock block;
    block.m_nGraphicNo = 3;
    block.m_cEmblemShow = 1;
    block.m_nEmblemNo = 17;
    // Block graphic 3 has the mark 17 shown on top of it.
    DrawBlockCell(m_Target, 0, 0, block, 0);
    GdiSurface expected;
    MakeTarget(expected, 32, 32);
    // The expected picture is the block cell at (0, 96) masked in first, then the mark cell at
    // (32, 64) masked over it; the dot-by-dot comparison therefore also fixes the drawing order.
    expected.BltMasked(0, 0, 32, 32, StandardSurfaces[STANDARD_BLOCK], 0, 3 * 32, 0);
    expected.BltMasked(0, 0, 32, 32, StandardSurfaces[STANDARD_MARK], 32, 2 * 32, 0);
    int32_t nDiffer = 0;
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 32; ++x) nDiffer += Dot(m_Target, x, y) != Dot(expected, x, y);
    EXPECT_EQ(0, nDiffer);
    // Mark drawn alone, small: the top-right quarter.
    MakeTarget(m_Target, 96, 96);
    DrawMarkCell(m_Target, 0, 0, 17, 1);
    EXPECT_TRUE(OnlyInside(16, 0, 16));
}

// Character-specific bitmaps made in the test: each 32 x 32 cell (64 x 64 for the
// giant entry) one colour that names its surface, column and row.
class CharaExcTest : public CellDrawingTest {
protected:
    // Red names the surface, green the column and blue the row; for surfaces 2 to 5 and at most 16
    // cells a row, no two cells share a colour.
    static COLORREF CellColour(int32_t nSurface, int32_t nColumn, int32_t nRow)
    {
        return RGB(nSurface * 20 + 10, nColumn * 8 + 4, nRow * 8 + 4);
    }
    // Entry n owns surfaces 2n (left) and 2n + 1 (right), so entries 1 and 2 fill surfaces 2 to 5
    // and surfaces 0 and 1 stay empty. Entry 2 is giant, so its surfaces 4 and 5 are cut into
    // 64-dot cells, eight to a row, where the others have 16 cells of 32 dots.
    void SetUp() override
    {
        CellDrawingTest::SetUp();
        CheckedVector<CharaExcBmpRecord>& db = ProjectDatabases.m_cgCharaExcBmp;
        db.Resize(3);
        db[2].m_bGiant = 1;
        db[2].m_nGiantSize = 2;
        CharaExcSurfaces.resize(6);
        for (int32_t s = 2; s < 6; ++s) {
            const int32_t nCell = s >= 4 ? 64 : 32;
            GdiSurface& surface = CharaExcSurfaces[s];
            // An ASSERT in SetUp ends the setup, so the test body runs without the painted
            // surfaces.
            ASSERT_EQ(1, surface.CreateDib(512, 512, 32, 0));
            for (int32_t r = 0; r < 512 / nCell; ++r)
                for (int32_t c = 0; c < 512 / nCell; ++c) {
                    HBRUSH hBrush = CreateSolidBrush(CellColour(s, c, r));
                    RECT rc = {c * nCell, r * nCell, (c + 1) * nCell, (r + 1) * nCell};
                    FillRect(surface.m_hDC, &rc, hBrush);
                    DeleteObject(hBrush);
                }
        }
    }
    // The one colour of the destination square, or 0xFFFFFFFF when it has several.
    uint32_t SquareColour(int32_t x, int32_t y, int32_t nSize)
    {
        // Every dot of the square is compared with its top-left dot, so a uniform result shows
        // that one whole source cell, and only one, filled the square.
        uint32_t c = Dot(m_Target, x, y);
        for (int32_t j = 0; j < nSize; ++j)
            for (int32_t i = 0; i < nSize; ++i)
                if (Dot(m_Target, x + i, y + j) != c) return 0xFFFFFFFF;
        return c;
    }
};

TEST_F(CharaExcTest, EntriesPickTheirSurfaceByFacingAndTheirCellByPattern)
{
    // Entry 1 has 16 patterns a row, so pattern 17 is column 1, row 1, which is expected on
    // surface 3 when facing right and on surface 2 when facing left.
    cEdChara chara = MakeChara(1, 17, 1);
    chara.m_cGraphicKind = CELL_GRAPHIC_CHARA_EXC;
    DrawCharaCell(m_Target, 0, 0, chara, 0);
    EXPECT_EQ(Rgb(CellColour(3, 1, 1)), SquareColour(0, 0, 32));  // right: surface 2n + 1
    chara.m_bFaceRight = 0;
    DrawCharaCell(m_Target, 32, 0, chara, 1);
    EXPECT_EQ(Rgb(CellColour(2, 1, 1)), SquareColour(48, 0, 16));  // left, small
    // A block has no facing: the stored surface.
    cEdBlock block;
    block.m_cGraphicKind = CELL_GRAPHIC_CHARA_EXC;
    block.m_nGraphicNo = 1;
    // Pattern 35 is column 35 % 16 = 3 and row 35 / 16 = 2 on surface 2.
    block.m_nFrameCount = 35;
    DrawBlockCell(m_Target, 0, 32, block, 0);
    EXPECT_EQ(Rgb(CellColour(2, 3, 2)), SquareColour(0, 32, 32));
}

TEST_F(CharaExcTest, AGiantEntryIsStretchedFromItsLargerGrid)
{
    // Size 2: 8 patterns of 64 dots per row; pattern 9 is (1, 1).
    cEdChara chara = MakeChara(2, 9, 0);
    chara.m_cGraphicKind = CELL_GRAPHIC_CHARA_EXC;
    DrawCharaCell(m_Target, 0, 0, chara, 0);
    // The 64-dot cell is shrunk to 32 dots; because every source cell is one colour, the square
    // still shows exactly one colour.
    EXPECT_EQ(Rgb(CellColour(4, 1, 1)), SquareColour(0, 0, 32));
    DrawCharaCell(m_Target, 32, 0, chara, 1);
    EXPECT_EQ(Rgb(CellColour(4, 1, 1)), SquareColour(48, 0, 16));
    // A giant size outside 2..10 is read as a plain entry: 16 patterns of 32 dots per
    // row, pattern 9 at (288, 0), which lies in the 64-dot cell (4, 0).
    for (int32_t s : {0, 1, 11, 20, -2}) {
        SCOPED_TRACE(s);
        ProjectDatabases.m_cgCharaExcBmp[2].m_nGiantSize = s;
        MakeTarget(m_Target, 96, 96);
        DrawCharaCell(m_Target, 0, 0, chara, 0);
        EXPECT_EQ(Rgb(CellColour(4, 4, 0)), SquareColour(0, 0, 32));
        EXPECT_EQ(0, g_nFatalCloses);
    }
}

// Values from files that reach no sheet, database entry or cell: nothing is drawn,
// nothing is reported as a bad index, and the main window is not asked to close.
TEST_F(CharaExcTest, ValuesOutsideTheSheetsAndDatabasesDrawNothing)
{
    // With only two animation sets, 99 and -1 lie outside the database.
    ProjectDatabases.m_cgAnimeSet.Resize(2);
    struct Case {
        const char* szName;
        int32_t nObjectKind, nKind, nGraphic, nPattern;
        int8_t bBlock;
        int16_t nAnimeSet;
    };
    const Case cases[] = {
        {"block graphic 500", 0, CELL_GRAPHIC_BLOCK, 500, 0, 0, 0},
        {"block graphic -3", 0, CELL_GRAPHIC_BLOCK, -3, 0, 0, 0},
        {"character graphic 500 (sheet 33)", 1, CELL_GRAPHIC_CHARA, 500, 0, 0, 0},
        {"character graphic 120 (sheet 8)", 1, CELL_GRAPHIC_CHARA, 120, 0, 0, 0},
        {"character graphic -3", 1, CELL_GRAPHIC_CHARA, -3, 0, 0, 0},
        {"character pattern past the sheet", 1, CELL_GRAPHIC_CHARA, 5, 20, 0, 0},
        {"character pattern -1", 1, CELL_GRAPHIC_CHARA, 5, -1, 0, 0},
        {"block pattern past the right version", 0, CELL_GRAPHIC_CHARA, 5, 40, 0, 0},
        {"item graphic 500", 2, CELL_GRAPHIC_ITEM, 500, 0, 0, 0},
        {"shot graphic 500", 2, CELL_GRAPHIC_SHOT, 500, 0, 0, 0},
        {"bitmap entry 99", 1, CELL_GRAPHIC_CHARA_EXC, 99, 0, 0, 0},
        {"bitmap entry -3", 1, CELL_GRAPHIC_CHARA_EXC, -3, 0, 0, 0},
        {"bitmap pattern -1", 1, CELL_GRAPHIC_CHARA_EXC, 1, -1, 0, 0},
        {"bitmap pattern past the surface", 1, CELL_GRAPHIC_CHARA_EXC, 1, 1000, 0, 0},
        {"animation set 99", 1, CELL_GRAPHIC_CHARA, 5, 0, 1, 99},
        {"animation set -1", 1, CELL_GRAPHIC_CHARA, 5, 0, 1, -1},
        {"animation set 99 of a bitmap", 1, CELL_GRAPHIC_CHARA_EXC, 1, 0, 1, 99},
        {"graphic type 9", 0, 9, 5, 0, 0, 0},
        {"graphic type -1", 0, -1, 5, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // The character record mirrors the case, but it is passed only when the object kind is
        // CELL_OBJECT_CHARA; every other case gets nullptr.
        cEdChara chara = MakeChara(static_cast<int16_t>(c.nGraphic), static_cast<int16_t>(c.nPattern), 0);
        chara.m_cGraphicKind = static_cast<int8_t>(c.nKind);
        chara.m_bBlock = c.bBlock;
        chara.m_nAnimeSet = c.nAnimeSet;
        MakeTarget(m_Target, 96, 96);
        // The full and the small form are both drawn onto the same target, so the whole 96 x 96
        // area must stay background after both.
        for (int32_t bSmall = 0; bSmall < 2; ++bSmall)
            DrawPaletteCell(m_Target, 32, 32, c.nObjectKind, c.nKind, c.nGraphic, c.nPattern,
                            c.nObjectKind == CELL_OBJECT_CHARA ? &chara : nullptr, 0, 0, bSmall);
        EXPECT_TRUE(Untouched(m_Target, 0, 0, 96, 96));
        EXPECT_EQ(0, g_nFatalCloses);
    }
    for (int32_t nMark : {500, 120, -1}) {
        SCOPED_TRACE(nMark);
        MakeTarget(m_Target, 96, 96);
        DrawMarkCell(m_Target, 32, 32, nMark, 0);
        DrawMarkCell(m_Target, 32, 32, nMark, 1);
        EXPECT_TRUE(Untouched(m_Target, 0, 0, 96, 96));
    }
    EXPECT_EQ(0, g_nFatalCloses);
    // The message box log stays empty, so out-of-range values are not reported to the user.
    EXPECT_TRUE(kstest::MessageBoxLog::Get().Boxes().empty());
}

TEST_F(CellDrawingTest, LoadingTheBitmapsStopsAtTheFirstFileThatFails)
{
    // Entry 0 has no path; entry 1 should fill surfaces 2 and 3, entry 2 fails, and entry 3 is
    // never reached.
    CheckedVector<CharaExcBmpRecord> db(4);
    db[1].m_strPath = "bmp\\Character3.bmp";
    db[2].m_strPath = "bmp\\NoSuch.bmp";
    db[3].m_strPath = "bmp\\Character4.bmp";
    std::vector<GdiSurface> surfaces(2);
    // A failure returns 0, yet the vector is still resized to 2 x 4 = 8 surfaces even though it
    // came in with 2.
    EXPECT_EQ(0, LoadCharaBitmaps(surfaces, db));
    ASSERT_EQ(8u, surfaces.size());
    EXPECT_NE(nullptr, surfaces[2].m_hDC);
    EXPECT_NE(nullptr, surfaces[3].m_hDC);
    EXPECT_EQ(nullptr, surfaces[4].m_hDC);
    // Surface 6 stays empty, which shows that loading stopped at entry 2 instead of going on to
    // entry 3.
    EXPECT_EQ(nullptr, surfaces[6].m_hDC);
    bool bNamed = false;
    for (const auto& box : kstest::MessageBoxLog::Get().Boxes())
        bNamed |= box.text == "bmp\\NoSuch.bmp の読み込みに失敗！";
    EXPECT_TRUE(bNamed);
    // The mirrored copy turns each 32-dot cell over.
    db[2].m_strPath.clear();
    ASSERT_EQ(1, LoadCharaBitmaps(surfaces, db));
    // Mirroring works within each 32-dot cell, so dot x of the left version matches dot 31 - x of
    // the right version; for example, 3 maps to 28.
    EXPECT_EQ(GetPixel(surfaces[2].m_hDC, 3, 40), GetPixel(surfaces[3].m_hDC, 28, 40));
}

}  // namespace
