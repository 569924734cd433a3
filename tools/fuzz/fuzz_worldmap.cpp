// Fuzz driver of the world map file: the new map, and a small map with placed
// events of several pages, templates and an emptied chip list, as the map's own
// writer stores them; each also as read under version 208 (pages without the
// total score). Accepted maps must save and read back.
#include "datamodel/WorldMapData.h"
#include "tools/fuzz/FuzzHarness.h"
#include "tools/fuzz/FuzzProject.h"

const char* const g_szFuzzKind = "worldmap";

void FuzzSeeds(std::vector<std::vector<uint8_t>>& seeds)
{
    ksfuzz::ResetProject();
    WorldMapData fresh;
    ksfuzz::AddSeedWithVersions(seeds, ksfuzz::Saved(fresh), {208});

    WorldMapData rich;
    rich.SetSize(3, 2);
    rich.m_cgCells[rich.CellIndex(2, 1)] = 7;
    WorldEvent event = rich.m_cgTemplates[0];
    event.m_strName = "城";
    event.m_cgPages.resize(2);
    event.m_cgPages[1].m_nWorldNo = 2;
    event.m_cgPages[1].m_strWorldName = "ワールド2";
    rich.PlaceEvent(event, 2, 1);
    rich.PlaceEvent(event, 0, 0);
    rich.m_cgTemplates.push_back(event);
    rich.m_strBackImage = "bmp\\map.bmp";
    ksfuzz::AddSeedWithVersions(seeds, ksfuzz::Saved(rich), {208});

    WorldMapData noChips;
    noChips.m_cgChips.clear();
    seeds.push_back(ksfuzz::Saved(noChips));
}

bool FuzzLoad(const char* szPath)
{
    ksfuzz::ResetProject();
    WorldMapData map;
    bool bOk = map.LoadFromBuffer(ksfuzz::ReadInput(szPath)) == 1;
    if (bOk) ksfuzz::CheckReadsBack(map);
    return bOk;
}
