/*
 * Builds the sample game's data in memory: the list of stage files, a world map, the system
 * settings, the menu music record and each stage's file path. The world map is a meadow with a
 * rock border. Roads run from the start cell to each world entry in turn, and each world gets one
 * event. BuildSampleWorldMap relies on SetDefaults for the map's size before it paints any cells.
 * It clears the events before adding them, so a second call still leaves one event per world. Each
 * stage reuses the sample stage's layout and changes only its name.
 */
#include "sample/SampleWorld.h"

#include <windows.h>

#include <cstdio>

#include "datamodel/PathTable.h"
#include "library/core/SerializableRecord.h"
#include "sample/SampleDefinitions.h"
#include "sample/SampleStage.h"

// A path relative to the project folder; ApplySampleGameDatabases stores it in the menu music
// record.
const char* const SAMPLE_MENU_MUSIC_FILE = "bgm\\Menu.ogg";

// Each entry is a map cell x and y, a world number, a name and a start stage path. The order
// matters: roads join each entry to the one before it, and each later world needs the previous
// entry's world number.
const SampleWorldEntry SAMPLE_WORLDS[SAMPLE_WORLD_COUNT] = {
    {7, 7, 1, "はじまりの草原", "data\\stg4\\W1-1.stg4"},
    {11, 7, 2, "ふたつの丘", "data\\stg4\\W2-1.stg4"},
    {15, 5, 3, "さいごの崖", "data\\stg4\\W3-1.stg4"},
};

namespace {

// Chips of the default chip set: 0 to 4 block the way, 5 to 9 do not.
const int32_t CHIP_ROCK = 0;
const int32_t CHIP_MEADOW = 5;
const int32_t CHIP_ROAD = 6;
// The graphic row of the worlds' picture in bmp\WorldEvent.bmp.
const int32_t EVENT_GRAPHIC_WORLD = 0;

// Writes the chip at the index that CellIndex gives for (x, y); nothing here checks the
// coordinates.
void SetCell(WorldMapData& map, int32_t x, int32_t y, int32_t nChip)
{
    map.m_cgCells[map.CellIndex(x, y)] = nChip;
}

// A road of cells from (x0, y0) to (x1, y1): along the row, then the column.
void LayRoad(WorldMapData& map, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    // The loops stop one short of x1 and y1, so the end cell is set on its own afterwards. From
    // (11, 7) to (15, 5), for example, the road covers x 11 to 14 on row 7, then (15, 7) and (15,
    // 6) on column 15, then (15, 5).
    for (int32_t x = x0; x != x1; x += x1 > x0 ? 1 : -1) SetCell(map, x, y0, CHIP_ROAD);
    for (int32_t y = y0; y != y1; y += y1 > y0 ? 1 : -1) SetCell(map, x1, y, CHIP_ROAD);
    SetCell(map, x1, y1, CHIP_ROAD);
}

}  // namespace

std::vector<SampleGameStage> SampleGameStages()
{
    return {
        {"W1-1", "はじまりの草原"}, {"W2-1", "ふたつの丘 前半"}, {"W2-2", "ふたつの丘 後半"},
        {"W3-1", "さいごの崖"},     {"c01-1", "チャレンジ1"},   {"c02-1", "チャレンジ2"},
    };
}

void BuildSampleWorldMap(WorldMapData& map)
{
    map.SetDefaults();
    for (int32_t y = 0; y < map.m_nHeight; ++y) {
        for (int32_t x = 0; x < map.m_nWidth; ++x) {
            // Uses the size that SetDefaults just set, so the four edge rows and columns become
            // rock and everything inside becomes meadow before any roads are laid.
            const bool bBorder = x == 0 || y == 0 || x == map.m_nWidth - 1 || y == map.m_nHeight - 1;
            SetCell(map, x, y, bBorder ? CHIP_ROCK : CHIP_MEADOW);
        }
    }
    // The first road starts at the start cell. Each later road starts at the world before it, so
    // the road passes the worlds in array order.
    LayRoad(map, SAMPLE_MAP_START_X, SAMPLE_MAP_START_Y, SAMPLE_WORLDS[0].x, SAMPLE_WORLDS[0].y);
    for (int32_t i = 1; i < SAMPLE_WORLD_COUNT; ++i)
        LayRoad(map, SAMPLE_WORLDS[i - 1].x, SAMPLE_WORLDS[i - 1].y, SAMPLE_WORLDS[i].x, SAMPLE_WORLDS[i].y);
    map.m_nStartX = SAMPLE_MAP_START_X;
    map.m_nStartY = SAMPLE_MAP_START_Y;
    // Clears any old events so the map holds exactly one event per SAMPLE_WORLDS entry.
    map.m_cgEvents.clear();
    for (int32_t i = 0; i < SAMPLE_WORLD_COUNT; ++i) {
        const SampleWorldEntry& entry = SAMPLE_WORLDS[i];
        WorldEvent event;
        event.m_nX = entry.x;
        event.m_nY = entry.y;
        event.m_strName = entry.szName;
        // Only the event's first page is filled in.
        WorldEventPage& page = event.m_cgPages[0];
        page.m_nType = 0;
        page.m_nGraphic = EVENT_GRAPHIC_WORLD;
        page.m_nWorldNo = entry.nWorld;
        page.m_bPlayAfterClear = 1;
        // The first world needs 0. Each later world needs the world number of the entry before it,
        // so world 3 needs 2.
        page.m_nNeedWorld = i == 0 ? 0 : SAMPLE_WORLDS[i - 1].nWorld;
        page.m_strWorldName = entry.szName;
        page.m_strStartStage = entry.szStage;
        map.m_cgEvents.push_back(event);
    }
}

void ApplySampleGameSystem(SystemData& system)
{
    // Every menu slot plays the same record, and every slot is set to loop.
    for (int32_t i = 0; i < system.m_cgMenuBgm.Count(); ++i) system.m_cgMenuBgm[i] = SAMPLE_BGM_MENU;
    for (int32_t i = 0; i < system.m_cgMenuBgmLoop.Count(); ++i) system.m_cgMenuBgmLoop[i] = 1;
    system.m_nChallengeWorlds = SAMPLE_CHALLENGE_COUNT;
    system.m_bShowLivesOnMap = 1;
}

void ApplySampleGameDatabases(DatabaseSet& databases)
{
    // Names record SAMPLE_BGM_MENU (1) and points it at the Ogg file, which matches the record
    // number the system settings above refer to.
    BgmRecord& music = EntryAt(databases.m_cgBgm, SAMPLE_BGM_MENU);
    music.m_strName = "メニュー";
    music.m_strPath = SAMPLE_MENU_MUSIC_FILE;
}

std::string SampleGameStagePath(const SampleGameStage& stage)
{
    char szPath[MAX_PATH];
    // For example, file "W1-1" with data version 5 gives "data\stg4\W1-1." followed by the stage
    // extension and "_005"; %03d pads the version to three digits.
    std::snprintf(szPath, sizeof szPath, "data\\stg4\\%s.%s_%03d", stage.m_szFile, ExtensionTable[EXT_STAGE],
                  static_cast<int>(CurrentDataVersion));
    return szPath;
}

void BuildSampleGameStage(StageData& stage, PaletteData& palette, const SampleGameStage& which)
{
    // Every stage gets the same layout and palette; only its shown name comes from the entry.
    BuildSampleStage(stage, palette);
    stage.m_strName = which.m_szTitle;
}
