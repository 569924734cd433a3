// The world map's editing state, headless: the history's depth and sides, the
// memory estimate with the test's figure, and the palette modes' saved states.
#include <gtest/gtest.h>

#include "datamodel/WorldMapData.h"
#include "editor/shell/WorldMapDocument.h"
#include "library/core/SerializableRecord.h"

namespace {

// Free memory that TestFreeMemory reports to the document. Tests set it to PLENTY, or to a figure
// at or below a state's size so that a push runs short.
uint64_t g_nFreeMemory = 0;
uint64_t TestFreeMemory()
{
    return g_nFreeMemory;
}
// 2^32 bytes, far above the size of any state these small maps give. Pushes therefore succeed
// unless a test lowers g_nFreeMemory.
const uint64_t PLENTY = uint64_t(1) << 32;

class WorldMapDocumentTest : public ::testing::Test {
protected:
    // The previous memory source is kept so that TearDown can restore it. The map gets its
    // defaults before Reset, so the document starts from that map with an empty history.
    void SetUp() override
    {
        SetDataVersion(DATA_VERSION, 0);
        m_Map.SetDefaults();
        g_nFreeMemory = PLENTY;
        m_pfnPrevious = SetWorldMapMemorySource(TestFreeMemory);
        m_Doc.Reset(m_Map);
    }
    // Puts back the source saved in SetUp, so later tests see the memory source they had before.
    void TearDown() override { SetWorldMapMemorySource(m_pfnPrevious); }

    // One edit as the window makes it: the state before it pushed, the redo side
    // emptied, then cell 0 set to the chip.
    void Edit(int32_t nChip)
    {
        m_Doc.PushUndo(m_Map);
        m_Doc.ClearRedo();
        m_Map.m_cgCells[0] = nChip;
    }

    WorldMapData m_Map;
    WorldMapDocument m_Doc;
    WorldMapMemoryFn m_pfnPrevious = nullptr;
};

TEST_F(WorldMapDocumentTest, FourEditsKeepThreeUndoStatesAndLoseTheFirst)
{
    // Each Edit pushes the map before it sets cell 0. The four pushed states therefore hold 0, 1,
    // 2 and 3 in cell 0, and only the last three are kept.
    for (int32_t nChip = 1; nChip <= 4; ++nChip) Edit(nChip);
    EXPECT_EQ(3u, m_Doc.m_cgUndoCells.size());
    EXPECT_EQ(3u, m_Doc.m_cgUndoEvents.size());
    int32_t nUndone = 0;
    while (m_Doc.Undo(m_Map.m_cgCells, m_Map.m_cgEvents)) ++nUndone;
    EXPECT_EQ(3, nUndone);
    // The state before the first edit (chip 0) is gone: the oldest kept is after it.
    EXPECT_EQ(1, m_Map.m_cgCells[0]);
    // Each undo moved the state it replaced onto the redo side, so three are there. The first redo
    // brings back the state with chip 2.
    EXPECT_EQ(3u, m_Doc.m_cgRedoCells.size());
    EXPECT_TRUE(m_Doc.Redo(m_Map.m_cgCells, m_Map.m_cgEvents));
    EXPECT_EQ(2, m_Map.m_cgCells[0]);
}

TEST_F(WorldMapDocumentTest, UndoRestoresCellsAndEventsAndAnEditEmptiesRedo)
{
    // A copy of the events, so the count after the undo can be compared with the count before the
    // event was placed.
    const CheckedVector<WorldEvent> cgBefore = m_Map.m_cgEvents;
    m_Doc.PushUndo(m_Map);
    m_Map.PlaceEvent(m_Map.m_cgTemplates[0], 3, 4);
    m_Map.m_cgCells[5] = 7;
    // Only one state was pushed, so after this undo nothing is left to undo.
    ASSERT_TRUE(m_Doc.CanUndo());
    EXPECT_TRUE(m_Doc.Undo(m_Map.m_cgCells, m_Map.m_cgEvents));
    EXPECT_EQ(0, m_Map.m_cgCells[5]);
    EXPECT_EQ(cgBefore.size(), m_Map.m_cgEvents.size());
    EXPECT_TRUE(m_Doc.CanRedo());
    EXPECT_FALSE(m_Doc.CanUndo());
    // Edit pushes and then empties the redo side, as the window does, so the undone state cannot
    // come back.
    Edit(9);
    EXPECT_FALSE(m_Doc.CanRedo());
    EXPECT_TRUE(m_Doc.CanUndo());
    // Nothing to redo: the map stays.
    EXPECT_FALSE(m_Doc.Redo(m_Map.m_cgCells, m_Map.m_cgEvents));
    EXPECT_EQ(9, m_Map.m_cgCells[0]);
}

TEST_F(WorldMapDocumentTest, StateSizeCountsCellsEventsAndPages)
{
    // resize(3) gives the first event three pages. The second keeps the pages PlaceEvent gives it,
    // which the figure counts as one.
    m_Map.PlaceEvent(m_Map.m_cgTemplates[0], 1, 1).m_cgPages.resize(3);
    m_Map.PlaceEvent(m_Map.m_cgTemplates[0], 2, 1);
    const uint64_t nCells = m_Map.m_cgCells.size();
    // The test's figure is 4 bytes per cell, plus 76 bytes per event and 16 per page. For 300
    // cells this would be 1200 + 124 + 92 = 1416.
    EXPECT_EQ(4 * nCells + (76 + 16 * 3) + (76 + 16 * 1),
              WorldMapDocument::StateSize(m_Map.m_cgCells, m_Map.m_cgEvents));
}

TEST_F(WorldMapDocumentTest, ShortMemoryEmptiesBothSidesAndTheEditStillHappens)
{
    Edit(1);
    Edit(2);
    ASSERT_TRUE(m_Doc.Undo(m_Map.m_cgCells, m_Map.m_cgEvents));
    ASSERT_TRUE(m_Doc.CanUndo());
    ASSERT_TRUE(m_Doc.CanRedo());
    // Exactly the estimate is not enough.
    g_nFreeMemory = WorldMapDocument::StateSize(m_Map.m_cgCells, m_Map.m_cgEvents);
    // PushUndo returns 0 when it runs short. The checks below show that it then drops both the
    // undo and the redo states.
    EXPECT_EQ(0, m_Doc.PushUndo(m_Map));
    // The edit goes ahead although its push failed, so the map is still changed.
    m_Map.m_cgCells[0] = 5;
    EXPECT_FALSE(m_Doc.CanUndo());
    EXPECT_FALSE(m_Doc.CanRedo());
    EXPECT_EQ(5, m_Map.m_cgCells[0]);
    g_nFreeMemory = PLENTY;
    // With the memory back, the next push succeeds and returns 1.
    EXPECT_EQ(1, m_Doc.PushUndo(m_Map));
}

TEST_F(WorldMapDocumentTest, UndoStopsWhenTheRedoPushFails)
{
    Edit(1);
    Edit(2);
    // With no free memory, Undo cannot push the current state onto the redo side. It then returns
    // false, leaves chip 2 in place and leaves both sides empty.
    g_nFreeMemory = 0;
    EXPECT_FALSE(m_Doc.Undo(m_Map.m_cgCells, m_Map.m_cgEvents));
    EXPECT_EQ(2, m_Map.m_cgCells[0]);
    EXPECT_FALSE(m_Doc.CanUndo());
    EXPECT_FALSE(m_Doc.CanRedo());
}

TEST_F(WorldMapDocumentTest, EachPaletteModeKeepsItsSelectionAndBrush)
{
    m_Doc.m_nSelectedIndex = 4;
    m_Doc.m_nBrushWidth = 3;
    m_Doc.m_nBrushHeight = 2;
    // Switching to events returns true and loads that mode's saved state: index 0 and a one-cell
    // brush, as Reset left it for a map with a template.
    EXPECT_TRUE(m_Doc.SelectPaletteMode(WORLD_PALETTE_EVENTS));
    EXPECT_EQ(WORLD_PALETTE_EVENTS, m_Doc.m_nPaletteMode);
    EXPECT_EQ(0, m_Doc.m_nSelectedIndex);
    EXPECT_EQ(1, m_Doc.m_nBrushWidth);
    m_Doc.m_nSelectedIndex = 1;
    m_Doc.m_nTemplateRow = 1;
    // Selecting the mode that is already active returns false.
    EXPECT_FALSE(m_Doc.SelectPaletteMode(WORLD_PALETTE_EVENTS));
    // Toggling back stores the events mode's index and row. It then restores the chips mode's
    // index 4 and its 3×2 brush.
    EXPECT_TRUE(m_Doc.TogglePaletteMode());
    EXPECT_EQ(WORLD_PALETTE_CHIPS, m_Doc.m_nPaletteMode);
    EXPECT_EQ(4, m_Doc.m_nSelectedIndex);
    EXPECT_EQ(3, m_Doc.m_nBrushWidth);
    EXPECT_EQ(2, m_Doc.m_nBrushHeight);
    EXPECT_TRUE(m_Doc.TogglePaletteMode());
    EXPECT_EQ(1, m_Doc.m_nSelectedIndex);
    EXPECT_EQ(1, m_Doc.m_nTemplateRow);
}

TEST_F(WorldMapDocumentTest, ResetTakesTheFirstTemplateOrNothing)
{
    m_Map.m_cgTemplates[0].m_strName = "城";
    // These are set so that the Reset below shows it clearing the clipboard flag and the rectangle
    // selection.
    m_Doc.m_bEventClipboardValid = 1;
    m_Doc.m_nSelectionMode = WORLD_SELECT_RECTANGLE;
    m_Doc.Reset(m_Map);
    EXPECT_EQ("城", m_Doc.m_TemplateBrush.m_strName);
    EXPECT_EQ(0, m_Doc.m_bEventClipboardValid);
    EXPECT_EQ(WORLD_SELECT_NORMAL, m_Doc.m_nSelectionMode);
    EXPECT_EQ(-1, m_Doc.m_ptRectStart.x);
    EXPECT_EQ(-1, m_Doc.m_ptRectStart.y);
    // A reference into the document, so it also shows the values after the second Reset.
    const WorldMapModeState& events = m_Doc.m_ModeStates[WORLD_PALETTE_EVENTS];
    EXPECT_EQ(0, events.m_nSelectedIndex);
    EXPECT_EQ(1, events.m_nBrushWidth);

    // With no templates, Reset gives the events mode no selection (-1) and a 0×0 brush. It also
    // drops the state pushed by Edit(3).
    m_Map.m_cgTemplates.clear();
    Edit(3);
    m_Doc.Reset(m_Map);
    EXPECT_FALSE(m_Doc.CanUndo());
    EXPECT_EQ(-1, events.m_nSelectedIndex);
    EXPECT_EQ(-1, events.m_nTemplateRow);
    EXPECT_EQ(0, events.m_nBrushWidth);
    EXPECT_EQ(0, events.m_nBrushHeight);
    // Switching to events afterwards takes over those empty values.
    m_Doc.SelectPaletteMode(WORLD_PALETTE_EVENTS);
    EXPECT_EQ(-1, m_Doc.m_nSelectedIndex);
    EXPECT_EQ(0, m_Doc.m_nBrushWidth);
}

TEST_F(WorldMapDocumentTest, ThePenEndsARectanglePick)
{
    m_Doc.m_nSelectionMode = WORLD_SELECT_RECTANGLE;
    // Tool 1 keeps the rectangle pick going. The pen, set below, ends it.
    m_Doc.SetTool(1);
    EXPECT_EQ(WORLD_SELECT_RECTANGLE, m_Doc.m_nSelectionMode);
    m_Doc.SetTool(WORLD_TOOL_PEN);
    EXPECT_EQ(WORLD_TOOL_PEN, m_Doc.m_nTool);
    EXPECT_EQ(WORLD_SELECT_NORMAL, m_Doc.m_nSelectionMode);
}

}  // namespace
