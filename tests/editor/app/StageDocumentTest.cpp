// The stage document's editing state: kinds keep their own selection and brush,
// the stage window's rebuild starts the state afresh around the open file, the
// parameter pen draws with the fill tool.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor/shell/EditorFrame.h"
#include "editor/shell/StageDocument.h"
#include "tests/editor/app/EditorAppSupport.h"

namespace {

// A named case runs its steps on the document and then its check; the name also becomes the test's
// name, so it may hold only letters, digits and underscores.
struct DocumentCase {
    const char* szName;
    std::function<void(StageDocument&)> steps;
    std::function<void(const StageDocument&)> check;
};

// Each case acts on the shared StageDoc, so a case's check sees only what its own steps and the
// fixture's OpenStageWindow left behind.
const DocumentCase DOCUMENT_CASES[] = {
    {"CharacterBrushComesBackAfterBlocks",
     [](StageDocument& doc) {
         // Block gets selection 4 first; chara then gets 7 and a 3 x 2 brush; returning to block
         // must give back 4 and 1 x 1, so SelectPaletteKind stores the leaving kind's selection
         // and brush and restores the entering kind's.
         doc.SelectPaletteKind(PALETTE_KIND_BLOCK);
         doc.m_Selection.nIndex = 4;
         doc.SelectPaletteKind(PALETTE_KIND_CHARA);
         doc.m_Selection.nIndex = 7;
         doc.m_nBrushWidth = 3;
         doc.m_nBrushHeight = 2;
         doc.SelectPaletteKind(PALETTE_KIND_BLOCK);
     },
     [](const StageDocument& doc) {
         // Meanwhile the block kind has its own selection and a 1 x 1 brush.
         EXPECT_EQ(PALETTE_KIND_BLOCK, doc.m_nPaletteKind);
         EXPECT_EQ(4, doc.m_Selection.nIndex);
         EXPECT_EQ(1, doc.m_nBrushWidth);
         EXPECT_EQ(1, doc.m_nBrushHeight);
         // The check takes a const document, so it casts to switch kinds once more and prove the
         // chara's 7 and 3 x 2 were kept while block was active.
         StageDocument& back = const_cast<StageDocument&>(doc);
         back.SelectPaletteKind(PALETTE_KIND_CHARA);
         EXPECT_EQ(7, doc.m_Selection.nIndex);
         EXPECT_EQ(3, doc.m_nBrushWidth);
         EXPECT_EQ(2, doc.m_nBrushHeight);
     }},
    {"RebuildStartsAfreshAroundTheOpenFile",
     [](StageDocument& doc) {
         // Path and open flag are set before the rebuild and must survive it, while the kind, pen,
         // tool, brush size, brush items and clipboard set here must all be reset.
         doc.m_strStagePath = "data\\stg4\\A.stg4_501";
         doc.m_bStageOpen = 1;
         doc.SelectPaletteKind(PALETTE_KIND_ITEM);
         doc.SetPenMode(PEN_RECTANGLE);
         doc.m_nBrushWidth = 4;
         doc.m_nBrushHeight = 3;
         doc.m_cgBrushItems.resize(12);
         doc.m_Clipboard.bValid = 1;
         EditorFrameWindow.RebuildStageWindow(1);
     },
     [](const StageDocument& doc) {
         EXPECT_EQ("data\\stg4\\A.stg4_501", doc.m_strStagePath);
         EXPECT_EQ(1, doc.m_bStageOpen);
         EXPECT_EQ(PALETTE_KIND_BLOCK, doc.m_nPaletteKind);
         EXPECT_EQ(PEN_NORMAL, doc.m_nPenMode);
         EXPECT_EQ(PEN_NORMAL, doc.m_nDrawTool);
         EXPECT_EQ(1, doc.m_nBrushWidth);
         EXPECT_EQ(1, doc.m_nBrushHeight);
         // The twelve brush items shrink back to one, matching the 1 x 1 brush and the origin
         // column of -1.
         EXPECT_EQ(1, doc.m_cgBrushItems.Count());
         EXPECT_EQ(0, doc.m_Clipboard.bValid);
         EXPECT_EQ(-1, doc.m_BrushOrigin.nColumn);
     }},
    {"ParameterPenDrawsWithTheFillTool",
     [](StageDocument& doc) {
         // Line is chosen first so the draw tool that follows PEN_PARAMETER is the fill tool and
         // not the line the previous pen left.
         doc.SetPenMode(PEN_LINE);
         doc.SetPenMode(PEN_PARAMETER);
     },
     [](const StageDocument& doc) {
         EXPECT_EQ(PEN_PARAMETER, doc.m_nPenMode);
         EXPECT_EQ(PEN_FILL, doc.m_nDrawTool);
     }},
};

// The cases run on the Editor's own document, beside a frame that can rebuild
// its stage window.
class StageDocumentCases : public kstest::EditorFrameTest,
                           public ::testing::WithParamInterface<DocumentCase> {};

TEST_P(StageDocumentCases, Holds)
{
    // The stage window must exist before the steps, because the rebuild case calls
    // RebuildStageWindow on the frame.
    OpenStageWindow();
    GetParam().steps(StageDoc);
    GetParam().check(StageDoc);
}

// Each instance takes its gtest name from szName.
INSTANTIATE_TEST_SUITE_P(EdgeCases, StageDocumentCases, ::testing::ValuesIn(DOCUMENT_CASES),
                         [](const ::testing::TestParamInfo<DocumentCase>& info) { return info.param.szName; });

// One cycle from a fresh document reaches chara and two more reach block, so three steps cover the
// three kinds and come back round.
TEST(StageDocumentTest, KindsCycleAndRememberWhereToReturn)
{
    StageDocument doc;
    doc.CyclePaletteKind();
    EXPECT_EQ(PALETTE_KIND_CHARA, doc.m_nPaletteKind);
    doc.CyclePaletteKind();
    doc.CyclePaletteKind();
    EXPECT_EQ(PALETTE_KIND_BLOCK, doc.m_nPaletteKind);
    // The temporary switch keeps block as the kind to return to.
    doc.SwitchPaletteKindTemporarily(PALETTE_KIND_ITEM);
    EXPECT_EQ(PALETTE_KIND_ITEM, doc.m_nPaletteKind);
    EXPECT_EQ(PALETTE_KIND_BLOCK, doc.m_nPreviousPaletteKind);
    // A kind outside the three only empties the clipboard.
    doc.m_Clipboard.bValid = 1;
    doc.m_Clipboard.pBlock = std::make_shared<cEdBlock>();
    // Kind 3 is outside the three, so the kind stays item and only the clipboard is emptied, its
    // block pointer included.
    doc.SetPaletteKind(3);
    EXPECT_EQ(PALETTE_KIND_ITEM, doc.m_nPaletteKind);
    EXPECT_EQ(0, doc.m_Clipboard.bValid);
    EXPECT_EQ(nullptr, doc.m_Clipboard.pBlock);
}

// Pen 9 is stored as the pen mode, but the draw tool keeps the rectangle from the call before.
TEST(StageDocumentTest, PenOutsideTheFiveLeavesTheTool)
{
    StageDocument doc;
    doc.SetPenMode(PEN_RECTANGLE);
    doc.SetPenMode(9);
    EXPECT_EQ(9, doc.m_nPenMode);
    EXPECT_EQ(PEN_RECTANGLE, doc.m_nDrawTool);
}

}  // namespace
