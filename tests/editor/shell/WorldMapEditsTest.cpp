// The world map's edits apart from the window, with a site that records the undo
// pushes and answers the event dialog: the picked brush stamped and clipped, the
// template placed once per cell of a drag (with a dialog per cell when asked), cut
// and paste over an occupied cell, automatic world numbers that count the replaced
// event's number as free, and clearing with undo through the document's history.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/WorldMapData.h"
#include "datamodel/WorldMapVocabulary.h"
#include "editor/shell/WorldMapDocument.h"
#include "editor/shell/WorldMapEdits.h"
#include "editor/shell/WorldMapPalettes.h"
#include "library/core/SerializableRecord.h"

namespace {

const bool s_EditsDataVersion = (SetDataVersion(DATA_VERSION, 0), true);

// Records what the edits ask of the window; the undo pushes go to a document.
class RecordingSite : public WorldMapEditSite {
public:
    explicit RecordingSite(WorldMapDocument& doc, WorldMapData& map) : m_Doc(doc), m_Map(map) {}
    void PushUndo() override
    {
        ++nPushes;
        m_Doc.PushUndo(m_Map);
        m_Doc.ClearRedo();
    }
    bool EditEvent(WorldEvent& event, int32_t bNew) override
    {
        ++nDialogs;
        if (!bAnswerOk) return false;
        PushUndo();
        if (!strRename.empty()) event.m_strName = strRename;
        lastNew.push_back(bNew);
        return true;
    }
    void OfferTemplate(const WorldEvent& event) override { offered.push_back(event.m_strName); }

    int nPushes = 0;
    int nDialogs = 0;
    bool bAnswerOk = true;
    std::string strRename;
    std::vector<int32_t> lastNew;
    std::vector<std::string> offered;

private:
    WorldMapDocument& m_Doc;
    WorldMapData& m_Map;
};

WorldEvent NamedEvent(const char* szName, int32_t nWorldNo)
{
    WorldEvent event;
    event.m_strName = szName;
    event.m_cgPages[0].m_nType = WORLD_EVENT_WORLD;
    event.m_cgPages[0].m_nWorldNo = nWorldNo;
    return event;
}

class WorldMapEditsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        map.SetDefaults();
        doc.Reset(map);
        // A chip per cell that names its cell, so that a stamp shows where it came from.
        for (int32_t y = 0; y < map.m_nHeight; ++y)
            for (int32_t x = 0; x < map.m_nWidth; ++x) map.m_cgCells[map.CellIndex(x, y)] = (x + y) % 10;
    }
    int32_t Chip(int32_t x, int32_t y) const { return map.m_cgCells[map.CellIndex(x, y)]; }
    void Pen(UINT uMsg, int32_t x, int32_t y, WorldPlaceOptions options = WorldPlaceOptions())
    {
        WorldPen(doc, map, site, options, uMsg, 1, POINT{x, y}, &ptLast);
    }

    WorldMapData map;
    WorldMapDocument doc;
    RecordingSite site{doc, map};
    POINT ptLast = {-1, -1};
};

}  // namespace

TEST_F(WorldMapEditsTest, APickedThreeByTwoBrushStampsSixCellsAndIsClippedAtTheEdges)
{
    // Right-drag from (19, 4) back to (17, 3): the map's right edge.
    EXPECT_TRUE(WorldPickRectangle(doc, map, WM_RBUTTONDOWN, POINT{19, 4}));
    EXPECT_EQ(WORLD_SELECT_RECTANGLE, doc.m_nSelectionMode);
    EXPECT_EQ(-1, doc.m_nSelectedIndex);
    EXPECT_TRUE(WorldPickRectangle(doc, map, WM_RBUTTONUP, POINT{17, 3}));
    EXPECT_EQ(3, doc.m_nBrushWidth);
    EXPECT_EQ(2, doc.m_nBrushHeight);
    EXPECT_EQ(WORLD_SELECT_NORMAL, doc.m_nSelectionMode);
    EXPECT_EQ(0, doc.m_bRectangleActive);
    std::vector<int32_t> picked;
    for (int32_t i = 0; i < 2; ++i)
        for (int32_t j = 0; j < 3; ++j) picked.push_back(Chip(17 + j, 3 + i));

    // A click stamps all six cells.
    Pen(WM_LBUTTONDOWN, 2, 8);
    EXPECT_EQ(1, site.nPushes);
    for (int32_t i = 0; i < 2; ++i)
        for (int32_t j = 0; j < 3; ++j) EXPECT_EQ(picked[i * 3 + j], Chip(2 + j, 8 + i)) << j << "," << i;
    EXPECT_EQ((1 + 8) % 10, Chip(1, 8));
    EXPECT_EQ((5 + 8) % 10, Chip(5, 8));

    // At the bottom-right corner only the one cell inside the map changes.
    const WorldMapData before = map;
    Pen(WM_LBUTTONDOWN, 19, 14);
    EXPECT_EQ(picked[0], Chip(19, 14));
    int32_t nChanged = 0;
    for (size_t i = 0; i < map.m_cgCells.size(); ++i) nChanged += map.m_cgCells[i] != before.m_cgCells[i];
    EXPECT_LE(nChanged, 1);
}

TEST_F(WorldMapEditsTest, ChipsPastTheDefinitionsAreNotStamped)
{
    doc.BrushChip(0, 0) = 10;  // ten definitions: 0..9
    Pen(WM_LBUTTONDOWN, 4, 4);
    EXPECT_EQ(8, Chip(4, 4));
    doc.BrushChip(0, 0) = 7;
    Pen(WM_LBUTTONDOWN, 4, 4);
    EXPECT_EQ(7, Chip(4, 4));
}

TEST_F(WorldMapEditsTest, AnEventDragPlacesOncePerCellAndOpensOneDialogPerCellBeforePlacing)
{
    doc.SelectPaletteMode(WORLD_PALETTE_EVENTS);
    doc.m_TemplateBrush = NamedEvent("town", 0);
    WorldPlaceOptions options;
    options.bEditBeforePlacing = 1;
    Pen(WM_LBUTTONDOWN, 2, 2, options);
    Pen(WM_MOUSEMOVE, 2, 2, options);
    Pen(WM_MOUSEMOVE, 3, 2, options);
    Pen(WM_MOUSEMOVE, 3, 2, options);
    Pen(WM_MOUSEMOVE, 4, 3, options);
    EXPECT_EQ(3, site.nDialogs);
    EXPECT_EQ((std::vector<int32_t>{1, 1, 1}), site.lastNew);
    // Only the dialogs' OK pushed undo states: the press did not.
    EXPECT_EQ(3, site.nPushes);
    ASSERT_EQ(3u, map.m_cgEvents.size());
    EXPECT_TRUE(map.HasEventAt(2, 2) && map.HasEventAt(3, 2) && map.HasEventAt(4, 3));

    // Cancelling a dialog places nothing there.
    site.bAnswerOk = false;
    Pen(WM_LBUTTONDOWN, 6, 6, options);
    EXPECT_FALSE(map.HasEventAt(6, 6));

    // Without the option the drag places without dialogs, one undo state per press.
    site.nDialogs = 0;
    site.nPushes = 0;
    Pen(WM_LBUTTONDOWN, 8, 8);
    Pen(WM_MOUSEMOVE, 9, 8);
    EXPECT_EQ(0, site.nDialogs);
    EXPECT_EQ(1, site.nPushes);
    EXPECT_TRUE(map.HasEventAt(8, 8) && map.HasEventAt(9, 8));
}

TEST_F(WorldMapEditsTest, EditIfPlacedOpensThePlacedEventInsteadOfReplacingIt)
{
    doc.SelectPaletteMode(WORLD_PALETTE_EVENTS);
    doc.m_TemplateBrush = NamedEvent("new", 0);
    WorldEvent old = NamedEvent("old", 0);
    map.PlaceEvent(old, 5, 5);
    WorldPlaceOptions options;
    options.bEditPlaced = 1;
    site.strRename = "edited";
    Pen(WM_LBUTTONDOWN, 5, 5, options);
    ASSERT_EQ(1u, map.m_cgEvents.size());
    EXPECT_EQ("edited", map.m_cgEvents[0].m_strName);
    EXPECT_EQ((std::vector<int32_t>{0}), site.lastNew);
}

TEST_F(WorldMapEditsTest, ACutEventPastedOnAnOccupiedCellReplacesTheEventThere)
{
    WorldEvent a = NamedEvent("a", 0);
    WorldEvent b = NamedEvent("b", 0);
    map.PlaceEvent(a, 1, 1);
    map.PlaceEvent(b, 5, 5);
    doc.m_lpContextEvent = map.FindEvent(1, 1);
    EXPECT_TRUE(CutContextEvent(doc, map, site));
    EXPECT_FALSE(map.HasEventAt(1, 1));
    EXPECT_EQ(1, doc.m_bEventClipboardValid);
    EXPECT_EQ((std::vector<std::string>{"a"}), site.offered);
    EXPECT_EQ(1, site.nPushes);

    EXPECT_TRUE(PasteEventAt(doc, map, site, WorldPlaceOptions(), POINT{5, 5}));
    ASSERT_EQ(1u, map.m_cgEvents.size());
    EXPECT_EQ("a", map.m_cgEvents[0].m_strName);
    EXPECT_EQ(5, map.m_cgEvents[0].m_nX);
    EXPECT_EQ(5, map.m_cgEvents[0].m_nY);

    // Undo brings b back.
    EXPECT_EQ(1, doc.Undo(map.m_cgCells, map.m_cgEvents));
    ASSERT_EQ(1u, map.m_cgEvents.size());
    EXPECT_EQ("b", map.m_cgEvents[0].m_strName);
}

TEST_F(WorldMapEditsTest, PastingWithAutomaticNumbersCountsTheReplacedEventsNumberAsFree)
{
    WorldEvent first = NamedEvent("first", 1);
    WorldEvent second = NamedEvent("second", 2);
    map.PlaceEvent(first, 5, 5);
    map.PlaceEvent(second, 6, 6);
    doc.m_EventClipboard = NamedEvent("copy", 7);
    doc.m_bEventClipboardValid = 1;
    WorldPlaceOptions options;
    options.bAutoNumber = 1;
    EXPECT_TRUE(PasteEventAt(doc, map, site, options, POINT{5, 5}));
    const WorldEvent* lpPasted = map.FindEvent(5, 5);
    ASSERT_NE(nullptr, lpPasted);
    EXPECT_EQ("copy", lpPasted->m_strName);
    EXPECT_EQ(1, lpPasted->m_cgPages[0].m_nWorldNo);
    // On a free cell the next free number.
    EXPECT_TRUE(PasteEventAt(doc, map, site, options, POINT{7, 7}));
    EXPECT_EQ(3, map.FindEvent(7, 7)->m_cgPages[0].m_nWorldNo);
    // Without the option the clipboard's number stays.
    EXPECT_TRUE(PasteEventAt(doc, map, site, WorldPlaceOptions(), POINT{8, 8}));
    EXPECT_EQ(7, map.FindEvent(8, 8)->m_cgPages[0].m_nWorldNo);
}

TEST_F(WorldMapEditsTest, NewAndDeleteActOnTheClickedCell)
{
    EXPECT_TRUE(NewEventAt(map, site, WorldPlaceOptions(), POINT{3, 4}));
    EXPECT_TRUE(map.HasEventAt(3, 4));
    site.bAnswerOk = false;
    EXPECT_FALSE(NewEventAt(map, site, WorldPlaceOptions(), POINT{5, 4}));
    EXPECT_FALSE(map.HasEventAt(5, 4));
    // Delete needs the context event of the popup.
    EXPECT_FALSE(DeleteEventsAt(doc, map, site, POINT{3, 4}));
    doc.m_lpContextEvent = map.FindEvent(3, 4);
    EXPECT_TRUE(DeleteEventsAt(doc, map, site, POINT{3, 4}));
    EXPECT_FALSE(map.HasEventAt(3, 4));
}

TEST_F(WorldMapEditsTest, ClearingAllChipsIsUndoneAndAFourthEditDropsTheOldestState)
{
    const CheckedVector<int32_t> original = map.m_cgCells;
    ClearAllChips(map, site);
    for (int32_t c : map.m_cgCells) ASSERT_EQ(0, c);
    EXPECT_EQ(1, doc.Undo(map.m_cgCells, map.m_cgEvents));
    EXPECT_TRUE(map.m_cgCells == original);

    // Four edits: three can be undone, the state before the first is gone.
    doc.ClearHistory();
    doc.BrushChip(0, 0) = 9;
    for (int32_t i = 0; i < 4; ++i) Pen(WM_LBUTTONDOWN, i, 0);
    int32_t nUndone = 0;
    while (doc.Undo(map.m_cgCells, map.m_cgEvents)) ++nUndone;
    EXPECT_EQ(3, nUndone);
    EXPECT_EQ(9, Chip(0, 0));
    EXPECT_EQ(original[map.CellIndex(1, 0)], Chip(1, 0));
}

TEST_F(WorldMapEditsTest, ClearingAllEventsIsUndone)
{
    WorldEvent a = NamedEvent("a", 0);
    map.PlaceEvent(a, 1, 1);
    ClearAllEvents(doc, map, site);
    EXPECT_TRUE(map.m_cgEvents.empty());
    doc.Undo(map.m_cgCells, map.m_cgEvents);
    EXPECT_TRUE(map.HasEventAt(1, 1));
}

TEST(WorldMapChipPalette, NamesTheSelectedChipAndMapsCellsToChips)
{
    WorldMapData map;
    map.SetDefaults();
    // The first cell of the second row with the view at the top.
    EXPECT_EQ(5, ChipAtCell(0, 1, 0));
    EXPECT_EQ(7, ChipAtCell(2, 0, 1));
    EXPECT_EQ("5 : 通行可", ChipStatusText(map, 5));
    EXPECT_EQ("0 : 通行不可", ChipStatusText(map, 0));
    EXPECT_EQ("", ChipStatusText(map, 10));
    EXPECT_EQ("", ChipStatusText(map, -1));
}
