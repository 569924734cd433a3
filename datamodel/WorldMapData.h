#pragma once
// WorldMapData: the story-mode map of a project (data\WorldMap.dat): a grid of map
// chips over which the player walks between events (worlds, roads, walls), the
// event templates of the Editor's event palette, the start cell and the
// background.
//
// The cells are a vector of row pitch x height chip indices, the row pitch being
// the smallest power of two not below the width; cell (x, y) is entry
// (y << pitch shift) + x.
//
// File: the data version; the record stream (eight int32: width, height, row
// pitch, pitch shift, start column, start row, background colour, background
// image on; two strings: text, background image); the chips (int32 count and the
// MapChipRecord streams); the cells (int32 count and the int32 values); the placed
// events and the event templates (each an int32 count and the WorldEvent streams
// with their pages). No end code.
#include <windows.h>

#include <cstdint>
#include <string>

#include "datamodel/MapChipRecord.h"
#include "datamodel/WorldEvent.h"
#include "library/core/CheckedContainers.h"
#include "library/core/SerializableRecord.h"

const int32_t WORLD_MAP_MAX_WIDTH = 200;
const int32_t WORLD_MAP_MAX_HEIGHT = 150;
const int32_t WORLD_MAP_DEFAULT_CHIPS = 10;
const int32_t WORLD_NUMBER_MAX = 999;

class WorldMapData : public SerializableRecord {
public:
    WorldMapData();
    WorldMapData(const WorldMapData& src) = default;
    WorldMapData& operator=(const WorldMapData& src) = default;

    // A 20 x 15 map of chip 0, the ten default chips, no placed events and one
    // template "デフォルト"; start (9, 7).
    void SetDefaults();
    void RegisterFields(int32_t nVersion) override;
    // Reads the whole file's contents. A file without chips gets one default chip.
    // A damaged file (a bad count, a size outside 1 x 1 to 200 x 150, bytes after
    // the templates) returns false and
    // leaves the map as it was; the reason is in the report log. The row pitch and
    // the number of cells follow the width and height, whatever the file stored.
    bool Read(RecordFile& file) override;
    bool Write(RecordFile& file) override;

    // Pulls the start into the map, removes the placed events outside it and sets
    // cells of a chip that does not exist to chip 0. Runs after every read and
    // before every write.
    void Validate();

    // Resizes the map at its right and bottom edges, keeping the cells that stay
    // inside. 0 (nothing changes) when a size is 0 or outside the limits.
    int32_t SetSize(int32_t nWidth, int32_t nHeight);
    void ClearCells();
    int32_t CellIndex(int32_t nX, int32_t nY) const { return (nY << m_nPitchShift) + nX; }

    int32_t HasEventAt(int32_t nX, int32_t nY) const;
    // The first placed event on the cell, or null.
    WorldEvent* FindEvent(int32_t nX, int32_t nY);
    WorldEvent* FindEventAtPoint(POINT ptCell);
    // Removes the placed events on the cell and places a copy of the event there
    // (the event itself takes the cell too, unless it is one of the placed events).
    // Returns the placed copy.
    WorldEvent& PlaceEvent(WorldEvent& event, int32_t nX, int32_t nY);
    int32_t RemoveEventsAt(int32_t nX, int32_t nY);
    int32_t RemoveEvent(const WorldEvent* pEvent);

    // The smallest world number 1..999 that no world page of another placed event
    // uses (the event's own pages do not count); 0 when all are taken.
    int32_t FindFreeWorldNumber(const WorldEvent& event) const;
    // Every world page of the event gets FindFreeWorldNumber.
    void NumberNewPages(WorldEvent& event);

    static int32_t PitchShiftFor(int32_t nWidth);

    int32_t m_nWidth = 0;                    // cells, 1..200
    int32_t m_nHeight = 0;                   // cells, 1..150
    int32_t m_nPitch = 0;                    // smallest power of two not below the width
    int32_t m_nPitchShift = 0;               // log2 of the row pitch
    CheckedVector<MapChipRecord> m_cgChips;
    CheckedVector<int32_t> m_cgCells;        // chip index of each cell
    CheckedVector<WorldEvent> m_cgEvents;    // placed events
    CheckedVector<WorldEvent> m_cgTemplates; // the event palette
    int32_t m_nStartX = 0;                   // start column, below the width
    int32_t m_nStartY = 0;                   // start row, below the height
    int32_t m_nBackColour = 0;               // palette colour, 16..207
    int32_t m_bBackImage = 0;                // "背景画像を使用する"
    std::string m_strText;                   // not edited by the Editor
    std::string m_strBackImage;              // background bitmap file

private:
    bool ReadContents(RecordFile& file);
    void SetDefaultChips();
};

// The project's world map.
extern WorldMapData ProjectWorldMap;
