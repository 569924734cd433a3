// Prints a project's world map (data\WorldMap.dat) read with the data model's own
// reader, for the end-to-end tests: "size width height", then one line per cell
// whose chip is not 0, "M x y chip", in row order, then one line per placed event,
// "E x y name" (the name in the file's Shift-JIS). Run in the project folder.
// Usage: worldcells (exit code 0 when the map was read)
#include <cstdio>

#include "datamodel/PathTable.h"
#include "datamodel/WorldMapData.h"
#include "library/core/SerializableRecord.h"

int main()
{
    SetDataVersion(DATA_VERSION, 0);
    WorldMapData map;
    if (!map.Load(PathTable[PATH_WORLD_MAP])) return 1;
    printf("size %d %d\n", map.m_nWidth, map.m_nHeight);
    for (int32_t y = 0; y < map.m_nHeight; ++y)
        for (int32_t x = 0; x < map.m_nWidth; ++x) {
            const int32_t nChip = map.m_cgCells[map.CellIndex(x, y)];
            if (nChip) printf("M %d %d %d\n", x, y, nChip);
        }
    for (const WorldEvent& event : map.m_cgEvents) printf("E %d %d %s\n", event.m_nX, event.m_nY, event.m_strName.c_str());
    return 0;
}
