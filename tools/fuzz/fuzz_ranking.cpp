// Fuzz driver of the ranking files (user_data\{story,challenge,free}\<stage>rkg):
// blank rankings and rankings with results and double-byte names, each also as
// read under versions before 181. Every read, accepted or refused, must leave
// five rankings of twenty rows; accepted ones must read back the same.
#include "game/base/PlayerFiles.h"
#include "game/base/Ranking.h"
#include "tools/fuzz/FuzzHarness.h"
#include "tools/fuzz/FuzzProject.h"

const char* const g_szFuzzKind = "ranking";

namespace {

ksfuzz::Bytes Stored(RankingSetRecord& set)
{
    ksfuzz::Bytes bytes;
    set.SaveToBuffer(bytes);
    return bytes;
}

void CheckShape(RankingSetRecord& set)
{
    if (set.m_vRankings.Count() != RANKING_COUNT) FuzzFault("not five rankings");
    for (Ranking& r : set.m_vRankings)
        if (r.m_vEntries.Count() != RANKING_ROWS) FuzzFault("not twenty rows");
}

}  // namespace

void FuzzSeeds(std::vector<std::vector<uint8_t>>& seeds)
{
    ksfuzz::ResetProject();
    RankingSetRecord set;
    ksfuzz::AddSeedWithVersions(seeds, Stored(set), {180});
    for (int32_t k = 0; k < RANKING_COUNT; ++k)
        for (int32_t i = 0; i < 25; ++i) set.m_vRankings[k].Insert(i % 2 ? "表あ" : "abc", i * 37 - 100);
    ksfuzz::AddSeedWithVersions(seeds, Stored(set), {120, 181});
}

bool FuzzLoad(const char* szPath)
{
    ksfuzz::ResetProject();
    RankingSetRecord set;
    set.m_vRankings[0].Insert("keep", 5);
    const ksfuzz::Bytes before = Stored(set);
    if (!LoadPlayerFile(set, szPath, false)) {
        if (Stored(set) != before) FuzzFault("a refused file changed the rankings");
        CheckShape(set);
        return false;
    }
    CheckShape(set);
    const ksfuzz::Bytes once = Stored(set);
    RankingSetRecord again;
    if (!again.LoadFromBuffer(once) || Stored(again) != once) FuzzFault("accepted rankings do not read back");
    return true;
}
