// The world map: the layout of WorldMap.dat, the defaults, pages of old files,
// the row pitch and cell count derived from the width, resizing, validation,
// events on cells, automatic world numbers and damaged files.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/WorldMapData.h"
#include "datamodel/WorldMapVocabulary.h"
#include "library/core/Log.h"
#include "library/core/SerializableRecord.h"
#include "tests/support/MutatedFiles.h"
#include "tests/support/TestSupport.h"

using kstest::ByteBuilder;
using kstest::Hex;
using kstest::MessageBoxLog;
using kstest::ReadFileBytes;

namespace {

// Tests WorldMapData against byte streams built by hand. MapFile writes the WorldMap.dat layout
// field by field for a chosen version. Each test loads those bytes through the fixture, checks
// members, and often saves again to compare the output hex with a fresh Build. Validation on read
// is driven through stored pitches, bad sizes, chips, events and page rows. SetSize, event
// placement and world numbering are then called directly. FeedMap loads mutated copies of a small
// valid file and counts refused loads that changed the map and accepted loads that break its
// invariants.
typedef std::vector<uint8_t> Bytes;

// WorldMap.dat written field by field.
struct Page {
    // Page fields in stream order; score is written only for versions 209 and later, the other ten
    // always.
    int type = 0, graphic = 0, world = 0, pass = 0, play = 0, clear = 0, need = 0, var = 0, value = 0, compare = 0,
        score = 0;
    std::string name, stage;
};
// An event defaults to one blank page, as the template of a new map has.
struct Event {
    int x = 0, y = 0;
    std::string name;
    std::vector<Page> pages = std::vector<Page>(1);
};
struct Chip {
    // Chips are aggregate-initialised in stream order: the three ints, then the two strings.
    int reserved, blocked, graphic;
    std::string reservedText, name;
};
struct MapFile {
    // Defaults match a new WorldMapData, so MapFile().Build(501) is the byte image a fresh map
    // saves: width 20 rounds up to pitch 32 (shift 5), and 32 x 15 gives the 480 cells.
    int width = 20, height = 15, pitch = 32, shift = 5, startX = 9, startY = 7, colour = 16, image = 0;
    std::string text = "ワールド", back;
    std::vector<Chip> chips;
    std::vector<int> cells = std::vector<int>(480, 0);
    std::vector<Event> events, templates;

    MapFile()
    {
        // Ten chips whose graphic is their index; chips 0 to 4 are blocked and named impassable, 5
        // to 9 are open.
        for (int i = 0; i < 10; ++i) chips.push_back({0, i < 5 ? 1 : 0, i, "", i < 5 ? "通行不可" : "通行可"});
        Event e;
        e.name = "デフォルト";
        templates.push_back(e);
    }

    // Every group of ints and every group of strings is preceded by its count, and the event list
    // and template list share one layout.
    Bytes Build(int version) const
    {
        ByteBuilder b;
        // The 8 counts the header ints that follow it, width through image.
        b.I32(version).I32(8).I32(width).I32(height).I32(pitch).I32(shift).I32(startX).I32(startY).I32(colour).I32(image);
        b.I32(2).Str(text).Str(back);
        b.I32(static_cast<int32_t>(chips.size()));
        for (const Chip& c : chips) b.I32(3).I32(c.reserved).I32(c.blocked).I32(c.graphic).I32(2).Str(c.reservedText).Str(c.name);
        b.I32(static_cast<int32_t>(cells.size()));
        for (int c : cells) b.I32(c);
        for (const std::vector<Event>* list : {&events, &templates}) {
            b.I32(static_cast<int32_t>(list->size()));
            for (const Event& e : *list) {
                b.I32(2).I32(e.x).I32(e.y).I32(1).Str(e.name).I32(static_cast<int32_t>(e.pages.size()));
                for (const Page& p : e.pages) {
                    // Pages of files older than 209 have ten ints; from 209 an eleventh, the total
                    // score, follows the compare value.
                    b.I32(version >= 209 ? 11 : 10).I32(p.type).I32(p.graphic).I32(p.world).I32(p.pass).I32(p.play);
                    b.I32(p.clear).I32(p.need).I32(p.var).I32(p.value).I32(p.compare);
                    if (version >= 209) b.I32(p.score);
                    b.I32(2).Str(p.name).Str(p.stage);
                }
            }
        }
        return b.Data();
    }
};

// A stream-side event with one page; type and world default to 0.
Event EventAt(int x, int y, const std::string& name, int world = 0, int type = 0)
{
    Event e;
    e.x = x;
    e.y = y;
    e.name = name;
    e.pages[0].type = type;
    e.pages[0].world = world;
    return e;
}

// A placed event with one page of the given type and world number.
WorldEvent Placed(int x, int y, int world, int type = WORLD_EVENT_WORLD)
{
    // The model-side twin of EventAt, for tests that place events directly; the default type is
    // the one whose pages reserve world numbers.
    WorldEvent e;
    e.m_nX = x;
    e.m_nY = y;
    e.m_cgPages[0].m_nType = type;
    e.m_cgPages[0].m_nWorldNo = world;
    return e;
}

// Each test runs in a temp directory, and SetUp fixes the data version so Save writes the layout
// compared against Build(501).
class WorldMapDataTest : public kstest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        SetDataVersion(DATA_VERSION, 0);
    }
    Bytes Saved(WorldMapData& m)
    {
        // Save returns 1 on success; the written file is read back whole for a hex compare.
        EXPECT_EQ(1, m.Save("WorldMap.dat"));
        return ReadFileBytes("WorldMap.dat");
    }
    int32_t LoadBytes(WorldMapData& m, const Bytes& bytes)
    {
        // The bytes go through a real file so Load's file path runs; its result (1 accepted, 0
        // refused) is passed on.
        EXPECT_TRUE(ByteBuilder().Append(bytes).WriteTo("in.dat"));
        return m.Load("in.dat");
    }
};

TEST_F(WorldMapDataTest, NewMap)
{
    WorldMapData m;
    EXPECT_EQ(20, m.m_nWidth);
    EXPECT_EQ(15, m.m_nHeight);
    EXPECT_EQ(32, m.m_nPitch);
    EXPECT_EQ(5, m.m_nPitchShift);
    EXPECT_EQ(480, m.m_cgCells.Count());
    EXPECT_EQ(9, m.m_nStartX);
    EXPECT_EQ(7, m.m_nStartY);
    EXPECT_EQ(16, m.m_nBackColour);
    ASSERT_EQ(10, m.m_cgChips.Count());
    EXPECT_EQ("通行不可", m.m_cgChips[4].m_strName);
    EXPECT_EQ(1, m.m_cgChips[4].m_bBlocked);
    EXPECT_EQ("通行可", m.m_cgChips[5].m_strName);
    EXPECT_EQ(0, m.m_cgChips[5].m_bBlocked);
    EXPECT_EQ(9, m.m_cgChips[9].m_nGraphic);
    EXPECT_TRUE(m.m_cgEvents.empty());
    ASSERT_EQ(1, m.m_cgTemplates.Count());
    EXPECT_EQ("デフォルト", m.m_cgTemplates[0].m_strName);
    EXPECT_EQ(1, m.m_cgTemplates[0].m_cgPages.Count());
    // A new map saves exactly the MapFile defaults at 501, which ties the helper's defaults to the
    // model's.
    EXPECT_EQ(Hex(MapFile().Build(501)), Hex(Saved(m)));
    EXPECT_STREQ("壁", WorldEventTypeNames[2]);
    EXPECT_STREQ("2周目へ突入", GameClearActionNames[1]);
}

TEST_F(WorldMapDataTest, RoundTrip)
{
    MapFile f;
    f.width = 40;
    f.height = 30;
    f.pitch = 64;
    f.shift = 6;
    // Width 40 needs pitch 64, so 64 x 30 cells; values 0..9 all name existing chips and survive
    // validation.
    f.cells.assign(64 * 30, 0);
    for (int i = 0; i < 64 * 30; ++i) f.cells[i] = i % 10;
    f.startX = 39;
    f.startY = 29;
    f.colour = 200;
    f.image = 1;
    f.back = "bmp\\world.bmp";
    f.chips[0] = {7, 0, 12, "x", "草"};
    Event e = EventAt(3, 4, "城", 5);
    Page& p = e.pages[0];
    p.graphic = 2, p.pass = 1, p.play = 1, p.clear = 2, p.need = 4, p.var = 9, p.value = -7, p.compare = 5, p.score = 1000;
    p.name = "ワールド1";
    p.stage = "data\\stg4\\a.stg4_501";
    e.pages.push_back(Page());
    f.events.push_back(e);
    f.templates.push_back(EventAt(0, 0, "道", 0, 1));

    WorldMapData m;
    ASSERT_EQ(1, LoadBytes(m, f.Build(501)));
    ASSERT_EQ(1, m.m_cgEvents.Count());
    const WorldEventPage& page = m.m_cgEvents[0].m_cgPages[0];
    EXPECT_EQ(1000, page.m_nTotalScore);
    EXPECT_EQ(-7, page.m_nCondValue);
    EXPECT_EQ("data\\stg4\\a.stg4_501", page.m_strStartStage);
    EXPECT_EQ(2, m.m_cgEvents[0].m_cgPages.Count());
    EXPECT_EQ(7, m.m_cgChips[0].m_nReserved);
    EXPECT_EQ("x", m.m_cgChips[0].m_strReserved);
    // Saving the loaded map reproduces the input byte for byte, including the second blank page,
    // the reserved chip fields and the score.
    EXPECT_EQ(Hex(f.Build(501)), Hex(Saved(m)));
}

TEST_F(WorldMapDataTest, Version208PagesHaveTenFields)
{
    MapFile f;
    Event e = EventAt(1, 1, "a", 3);
    e.pages[0].compare = 4;
    e.pages[0].score = 555;  // not stored by 208
    e.pages[0].name = "n";
    e.pages[0].stage = "s";
    f.events.push_back(e);
    WorldMapData m;
    // The 208 stream has no score field, so 555 never reaches the file; the page reads 0 and the
    // fields after it stay aligned.
    ASSERT_EQ(1, LoadBytes(m, f.Build(208)));
    const WorldEventPage& page = m.m_cgEvents[0].m_cgPages[0];
    EXPECT_EQ(0, page.m_nTotalScore);
    EXPECT_EQ(4, page.m_nCompare);
    EXPECT_EQ(3, page.m_nWorldNo);
    EXPECT_EQ("s", page.m_strStartStage);
    e.pages[0].score = 0;
    MapFile expected = f;
    expected.events[0] = e;
    // Saving always writes the 501 layout, so the expected bytes are the same map built at 501
    // with score 0.
    EXPECT_EQ(Hex(expected.Build(501)), Hex(Saved(m)));
}

// Whatever pitch and cell count the file stored, the map takes the pitch of its
// width and pitch x height cells.
TEST_F(WorldMapDataTest, PitchAndCellsFollowTheWidth)
{
    struct Case {
        int width, height, storedPitch, storedShift, storedCells, pitch, shift;
    };
    // Expected pitch is the smallest power of two not below the width, and shift is its log2:
    // width 33 gives 64 and 6, width 129 gives 256 and 8, width 1 gives 1 and 0. Stored pitch and
    // shift are ignored.
    const Case cases[] = {
        {20, 15, 20, 4, 300, 32, 5},   // pitch not a power of two, too few cells
        {33, 15, 32, 5, 480, 64, 6},   // pitch below the width
        {20, 15, 32, 5, 9000, 32, 5},  // too many cells
        {1, 1, 0, 0, 0, 1, 0},
        {200, 150, 256, 8, 0, 256, 8},
        {129, 2, 4, 9, 17, 256, 8},
    };
    for (const Case& c : cases) {
        MapFile f;
        f.width = c.width, f.height = c.height, f.pitch = c.storedPitch, f.shift = c.storedShift;
        // Start at 0,0 so the 1 x 1 case keeps its start inside the map.
        f.startX = f.startY = 0;
        f.cells.assign(c.storedCells, 1);
        WorldMapData m;
        ASSERT_EQ(1, LoadBytes(m, f.Build(501))) << c.width;
        EXPECT_EQ(c.pitch, m.m_nPitch) << c.width;
        EXPECT_EQ(c.shift, m.m_nPitchShift) << c.width;
        EXPECT_EQ(c.pitch * c.height, m.m_cgCells.Count()) << c.width;
        // Stored cells fill the array from index 0; those past pitch x height are dropped, and
        // missing ones are 0.
        int kept = std::min(c.storedCells, c.pitch * c.height);
        EXPECT_EQ(c.storedCells ? 1 : 0, m.m_cgCells[0]) << c.width;
        // The last cell is 1 only if the stored cells reach it: in the first case 300 stored cells
        // cannot cover 32 x 15 = 480, so it is 0.
        EXPECT_EQ(kept < c.pitch * c.height ? 0 : 1, m.m_cgCells[c.pitch * c.height - 1]) << c.width;
    }
}

TEST_F(WorldMapDataTest, RefusedFilesLeaveTheMap)
{
    struct Case {
        int width, height, chips;
    };
    // Width must be 1..200 and height 1..150 (200 x 150 loads in the pitch test); each refusal
    // must leave text, cells and width untouched.
    const Case cases[] = {{0, 15, 10}, {-1, 15, 10}, {201, 15, 10}, {20, 0, 10}, {20, 151, 10}, {0, 15, 0}};
    for (const Case& c : cases) {
        MapFile f;
        f.width = c.width;
        f.height = c.height;
        f.chips.resize(c.chips);
        WorldMapData m;
        m.m_strText = "keep";
        m.m_cgCells[3] = 4;
        EXPECT_EQ(0, LoadBytes(m, f.Build(501))) << c.width << " " << c.height;
        EXPECT_EQ("keep", m.m_strText);
        EXPECT_EQ(4, m.m_cgCells[3]);
        EXPECT_EQ(20, m.m_nWidth);
    }
    std::string log = kstest::ReadFileText("Report_Test.txt");
    // The refusals are written to the report log with this wording.
    EXPECT_NE(std::string::npos, log.find("map size outside"));
}

// The chip list can be emptied: such a map saves, and reads back with one default
// chip that every cell shows, like an empty database keeps its fallback record.
TEST_F(WorldMapDataTest, MapSavedWithoutChipsLoadsWithOneDefaultChip)
{
    WorldMapData m;
    m.m_cgChips.clear();
    // On the default pitch CellIndex(3, 2) is 2 x 32 + 3, the same cell the MapFile edit below
    // uses.
    m.m_cgCells[m.CellIndex(3, 2)] = 4;
    m.m_strText = "空";
    // Saving with no chips must not write chip 4 into that cell, so the expected bytes keep every
    // cell 0.
    Bytes saved = Saved(m);
    MapFile f;
    f.chips.clear();
    f.text = "空";
    // The layout is unchanged: a chip count of 0, and no cell shows a chip that
    // does not exist.
    EXPECT_EQ(Hex(f.Build(501)), Hex(saved));

    // A file from elsewhere may still name chip 4 in a cell.
    f.cells[2 * 32 + 3] = 4;
    WorldMapData loaded;
    // A file with zero chips is accepted, unlike a bad size.
    ASSERT_EQ(1, LoadBytes(loaded, f.Build(501)));
    // One default chip is added, so 0 is the only valid cell value left.
    ASSERT_EQ(1, loaded.m_cgChips.Count());
    const MapChipRecord& chip = loaded.m_cgChips[0];
    EXPECT_EQ(0, chip.m_bBlocked);
    EXPECT_EQ(0, chip.m_nGraphic);
    EXPECT_EQ("", chip.m_strName);
    EXPECT_EQ(0, loaded.m_cgCells[loaded.CellIndex(3, 2)]);  // chip 4 no longer exists
    EXPECT_EQ("空", loaded.m_strText);
    EXPECT_NE(std::string::npos, kstest::ReadFileText("Report_Test.txt").find("no map chips; one default chip added"));

    // Saved again, the map keeps its one chip.
    Bytes resaved;
    // The in-memory save now writes a chip count of 1, so the reload does not add another.
    ASSERT_EQ(1, loaded.SaveToBuffer(resaved));
    WorldMapData again;
    ASSERT_EQ(1, again.LoadFromBuffer(resaved));
    EXPECT_EQ(1, again.m_cgChips.Count());
}

// Events off the map (negative positions included) are dropped, the start is
// pulled inside and cells of chips that do not exist show chip 0.
TEST_F(WorldMapDataTest, ValidationOnRead)
{
    MapFile f;
    // Start 25,-3 on a 20 x 15 map is clamped to 19,0. Events at x 20, y 15 or any negative
    // coordinate are dropped, and the rest keep their order.
    f.startX = 25;
    f.startY = -3;
    f.events = {EventAt(19, 14, "keep"), EventAt(20, 0, "x"), EventAt(0, 15, "y"), EventAt(-1, 3, "z"),
                EventAt(3, -1, "w"), EventAt(0, 0, "keep2")};
    // Cell values must name one of the ten chips: 10 and -1 become chip 0, and 9 stays.
    f.cells[0] = 10;
    f.cells[1] = -1;
    f.cells[2] = 9;
    WorldMapData m;
    ASSERT_EQ(1, LoadBytes(m, f.Build(501)));
    ASSERT_EQ(2, m.m_cgEvents.Count());
    EXPECT_EQ("keep", m.m_cgEvents[0].m_strName);
    EXPECT_EQ("keep2", m.m_cgEvents[1].m_strName);
    EXPECT_EQ(19, m.m_nStartX);
    EXPECT_EQ(0, m.m_nStartY);
    EXPECT_EQ(0, m.m_cgCells[0]);
    EXPECT_EQ(0, m.m_cgCells[1]);
    EXPECT_EQ(9, m.m_cgCells[2]);
}

TEST_F(WorldMapDataTest, PageRowsOutsideTheirTablesBecomeZero)
{
    MapFile f;
    Event e = EventAt(1, 1, "a");
    // Type 3, game clear -1 and compare 6 lie outside their tables and read as 0; the graphic has
    // no table check, so 77 is kept.
    e.pages[0].type = 3;
    e.pages[0].clear = -1;
    e.pages[0].compare = 6;
    e.pages[0].graphic = 77;
    f.events.push_back(e);
    WorldMapData m;
    ASSERT_EQ(1, LoadBytes(m, f.Build(501)));
    const WorldEventPage& page = m.m_cgEvents[0].m_cgPages[0];
    EXPECT_EQ(0, page.m_nType);
    EXPECT_EQ(0, page.m_nGameClear);
    EXPECT_EQ(0, page.m_nCompare);
    EXPECT_EQ(77, page.m_nGraphic);
}

// The map grows and shrinks at its right and bottom edges; what leaves the map is
// dropped at the next validation.
TEST_F(WorldMapDataTest, ShrinkingAndGrowing)
{
    WorldMapData m;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x) m.m_cgCells[m.CellIndex(x, y)] = (x + y) % 10;
    WorldEvent inside = m.m_cgTemplates[0];
    m.PlaceEvent(inside, 2, 2);
    WorldEvent outside;
    // PlaceEvent writes the position into the event passed in, so reusing outside for two cells
    // adds two events.
    m.PlaceEvent(outside, 15, 3);
    m.PlaceEvent(outside, 3, 12);

    // Shrinking to 10 x 10 gives pitch 16 (shift 4) and 16 x 10 = 160 cells; each kept cell keeps
    // its value at its new index.
    ASSERT_EQ(1, m.SetSize(10, 10));
    EXPECT_EQ(16, m.m_nPitch);
    EXPECT_EQ(4, m.m_nPitchShift);
    EXPECT_EQ(160, m.m_cgCells.Count());
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) ASSERT_EQ((x + y) % 10, m.m_cgCells[m.CellIndex(x, y)]) << x << "," << y;
    // SetSize leaves events and the start alone. Validate then drops the two events now off the
    // map, and the start 9,7 still fits.
    EXPECT_EQ(3, m.m_cgEvents.Count());  // until the next validation
    m.Validate();
    ASSERT_EQ(1, m.m_cgEvents.Count());
    EXPECT_EQ(2, m.m_cgEvents[0].m_nX);
    EXPECT_EQ(9, m.m_nStartX);
    EXPECT_EQ(7, m.m_nStartY);

    ASSERT_EQ(1, m.SetSize(5, 5));
    // Save validates first, which clamps the start 9,7 into the 5 x 5 map as 4,4.
    Saved(m);  // validated before writing
    EXPECT_EQ(4, m.m_nStartX);
    EXPECT_EQ(4, m.m_nStartY);

    // Growing to 33 x 6 needs pitch 64. Old cells keep their values, so (4,4) still holds (4+4)%10
    // = 8, while new columns and rows are 0.
    ASSERT_EQ(1, m.SetSize(33, 6));
    EXPECT_EQ(64, m.m_nPitch);
    EXPECT_EQ(64 * 6, m.m_cgCells.Count());
    EXPECT_EQ(8, m.m_cgCells[m.CellIndex(4, 4)]);
    EXPECT_EQ(0, m.m_cgCells[m.CellIndex(5, 4)]);
    EXPECT_EQ(0, m.m_cgCells[m.CellIndex(0, 5)]);
}

TEST_F(WorldMapDataTest, SetSizeRefusesZeroAndOutsideSizes)
{
    // With this log on, SetSize reports through MessageBoxLog; the log is switched off again at
    // the end.
    EcLogSetup(1, "EC_Test.txt");  // the zero-size box is a debugging aid
    WorldMapData m;
    MessageBoxLog::Get().Clear();
    for (auto size : {std::make_pair(0, 5), std::make_pair(5, 0), std::make_pair(-1, 5), std::make_pair(201, 5),
                      std::make_pair(5, 151)}) {
        // A refused size returns 0 and leaves width and cells unchanged.
        EXPECT_EQ(0, m.SetSize(size.first, size.second));
        EXPECT_EQ(20, m.m_nWidth);
        EXPECT_EQ(480, m.m_cgCells.Count());
    }
    // Five refusals yield two boxes, and the first is the zero-size message.
    ASSERT_EQ(2u, MessageBoxLog::Get().Boxes().size());
    EXPECT_EQ("SetSize()で 0 を指定しました！", MessageBoxLog::Get().Boxes()[0].text);
    // A successful resize adds one box with the sizes before the change: width 20, pitch 32, shift
    // 5.
    EXPECT_EQ(1, m.SetSize(21, 15));
    ASSERT_EQ(3u, MessageBoxLog::Get().Boxes().size());
    EXPECT_EQ("nBeforeWidth = 20,nBeforePitch = 32,nBeforePitch_Shift = 5", MessageBoxLog::Get().Boxes()[2].text);
    EcLogSetup(0, "EC_Test.txt");
}

TEST_F(WorldMapDataTest, EventsOnCells)
{
    WorldMapData m;
    WorldEvent a = Placed(0, 0, 1);
    a.m_strName = "a";
    // PlaceEvent returns the stored copy and also writes the position into its argument.
    WorldEvent& placed = m.PlaceEvent(a, 4, 5);
    EXPECT_EQ(4, a.m_nX);  // the event given takes the cell too
    EXPECT_EQ(5, placed.m_nY);
    EXPECT_EQ(1, m.HasEventAt(4, 5));
    EXPECT_EQ(0, m.HasEventAt(5, 4));
    ASSERT_NE(nullptr, m.FindEventAtPoint(POINT{4, 5}));
    EXPECT_EQ("a", m.FindEvent(4, 5)->m_strName);

    WorldEvent b = Placed(0, 0, 2);
    b.m_strName = "b";
    // Placing on an occupied cell replaces what was there, so the count stays 1.
    m.PlaceEvent(b, 4, 5);  // replaces a
    ASSERT_EQ(1, m.m_cgEvents.Count());
    EXPECT_EQ("b", m.FindEvent(4, 5)->m_strName);

    // Moving a placed event: it is copied before its cell is emptied.
    m.PlaceEvent(m.m_cgEvents[0], 4, 5);
    // Placing an element of m_cgEvents on its own cell works because it is copied before the cell
    // is emptied; one event remains.
    ASSERT_EQ(1, m.m_cgEvents.Count());
    EXPECT_EQ("b", m.m_cgEvents[0].m_strName);
    // Placing it on another cell adds a copy and leaves the original at 4,5, hence two events.
    m.PlaceEvent(m.m_cgEvents[0], 6, 6);
    ASSERT_EQ(2, m.m_cgEvents.Count());

    // RemoveEvent takes a pointer into the list and returns 0 for one not in it, such as the local
    // b.
    EXPECT_EQ(1, m.RemoveEvent(m.FindEvent(4, 5)));
    EXPECT_EQ(0, m.RemoveEvent(&b));
    // RemoveEventsAt returns 1 when it removed something and 0 for an empty cell.
    EXPECT_EQ(1, m.RemoveEventsAt(6, 6));
    EXPECT_EQ(0, m.RemoveEventsAt(6, 6));
    EXPECT_EQ(nullptr, m.FindEvent(6, 6));
}

TEST_F(WorldMapDataTest, NextFreeWorldNumber)
{
    WorldMapData m;
    // World-type pages hold 1, 2 and 4, while 3 and 5 sit on pages of types 1 and 2, which reserve
    // nothing, so the lowest free number is 3.
    m.m_cgEvents = {Placed(0, 0, 1), Placed(1, 0, 2), Placed(2, 0, 4), Placed(3, 0, 3, 1), Placed(4, 0, 5, 2)};
    WorldEvent fresh = Placed(5, 5, 0);
    EXPECT_EQ(3, m.FindFreeWorldNumber(fresh));  // roads and walls do not take numbers

    // An event's own pages do not count: the placed event with 2 may keep 2.
    EXPECT_EQ(2, m.FindFreeWorldNumber(m.m_cgEvents[1]));

    fresh.m_cgPages.resize(3);
    fresh.m_cgPages[1].m_nType = 1;
    fresh.m_cgPages[1].m_nWorldNo = 0;
    fresh.m_cgPages[2].m_nWorldNo = 9;
    // The free number 3 goes to the pages of the numbered type, the blank one and even the one
    // holding 9; the type-1 page keeps 0.
    m.NumberNewPages(fresh);
    EXPECT_EQ(3, fresh.m_cgPages[0].m_nWorldNo);
    EXPECT_EQ(0, fresh.m_cgPages[1].m_nWorldNo);
    EXPECT_EQ(3, fresh.m_cgPages[2].m_nWorldNo);

    m.m_cgEvents.clear();
    // With 1..999 all taken, 0 comes back, meaning no number is free.
    for (int n = 1; n <= 999; ++n) m.m_cgEvents.push_back(Placed(0, 0, n));
    EXPECT_EQ(0, m.FindFreeWorldNumber(fresh));
}

// Any refused load must leave the map's text. Every accepted load must give pitch x height cells,
// a pitch at least the width, and a start and all events inside the map.
void FeedMap(const Bytes& valid)
{
    kstest::MainWindowProbe probe;
    int nChangedOnRefusal = 0;
    int nBadAccepted = 0;
    // The callback returns whether Load accepted the mutated file.
    kstest::MutationStats stats = kstest::FeedMutatedFiles(valid, [&](const char* path) {
        WorldMapData m;
        m.m_strText = "keep";
        bool ok = m.Load(path) == 1;
        if (!ok && m.m_strText != "keep") ++nChangedOnRefusal;
        if (ok && (m.m_cgCells.Count() != m.m_nPitch * m.m_nHeight || m.m_nPitch < m.m_nWidth ||
                   m.m_nStartX >= m.m_nWidth || m.m_nStartY >= m.m_nHeight))
            ++nBadAccepted;
        for (const WorldEvent& e : m.m_cgEvents)
            if (ok && (e.m_nX < 0 || e.m_nX >= m.m_nWidth || e.m_nY < 0 || e.m_nY >= m.m_nHeight)) ++nBadAccepted;
        return ok;
    }, 500);
    // Over 100 mutations must be refused, none may go unreported, and no load may ask the main
    // window to close.
    EXPECT_GT(stats.nRefused, 100);
    EXPECT_EQ(0, stats.nUnreported);
    EXPECT_EQ(0, nChangedOnRefusal);
    EXPECT_EQ(0, nBadAccepted);
    EXPECT_EQ(0, probe.TakeCloseRequests());
}

MapFile SmallMapWithEvents()
{
    // Width 3 on pitch 4 leaves one padding cell per row, cells 3 and 7 (both 0); event b has two
    // pages.
    MapFile f;
    f.width = 3;
    f.height = 2;
    f.pitch = 4;
    f.shift = 2;
    f.startX = 1;
    f.startY = 1;
    f.cells = {1, 2, 3, 0, 4, 5, 6, 0};
    f.events = {EventAt(0, 0, "a", 1), EventAt(2, 1, "b", 2)};
    f.events[1].pages.push_back(Page());
    return f;
}

TEST_F(WorldMapDataTest, MutatedFiles)
{
    FeedMap(SmallMapWithEvents().Build(501));
}

TEST_F(WorldMapDataTest, MutatedFilesOfVersion208)
{
    // The same map in the 208 layout, whose pages lack the score, so mutations fall on different
    // offsets.
    FeedMap(SmallMapWithEvents().Build(208));
}

}  // namespace
