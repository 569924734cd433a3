// Character search benchmark: a group list of 1,000 characters spread over a stage
// twenty screens wide, most of them off the screen, and 10,000 nearest-character
// searches from the characters' own screen centres (the target-setting command's
// use), through the list's index and by a scan of the list for comparison. Prints
// both times; the goal for the indexed searches is at most 2 ms.
//
// Usage: character_search_bench [characters] [searches] [repetitions]
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "bench/BenchClock.h"
#include "game/play/CharacterLists.h"
#include "game/play/NpcCharacter.h"

int main(int argc, char** argv)
{
    const int nCharas = argc > 1 ? atoi(argv[1]) : 1000;
    const int nSearches = argc > 2 ? atoi(argv[2]) : 10000;
    const int nRepeats = argc > 3 ? atoi(argv[3]) : 5;
    std::mt19937 rng(12345);
    std::vector<std::unique_ptr<NpcCharacter>> pool;
    CharacterGroupList list;
    for (int i = 0; i < nCharas; ++i) {
        pool.emplace_back(new NpcCharacter());
        NpcCharacter& c = *pool.back();
        c.m_nId = i;
        c.m_bActive = 1;
        const int x = static_cast<int>(rng() % 12800) - 6400;
        const int y = static_cast<int>(rng() % 960) - 240;
        c.m_bOnScreen = x >= -32 && x < 640 && y >= -32 && y < 480;
        c.m_Draw.m_Rect.m_nDrawWidth = c.m_Draw.m_Rect.m_nDrawHeight = 32;
        c.m_Draw.m_Rect.m_nScrLeft = x;
        c.m_Draw.m_Rect.m_nScrTop = y;
        list.Add(&c);
    }
    std::vector<int> from(nSearches);
    for (int& n : from) n = static_cast<int>(rng() % nCharas);
    CharacterFilter filter;
    filter.m_bSkipSelf = 1;

    double dBestIndexed = 1e9, dBestScan = 1e9;
    long long nChecksum = 0;
    for (int r = 0; r < nRepeats; ++r) {
        double t0 = Now();
        for (int i = 0; i < nSearches; ++i) {
            const NpcCharacter& me = *pool[from[i]];
            const Character* p = FindNearestCharacter(me.ScreenCentreX(), me.ScreenCentreY(), list, i % 3, 0, 0, 1, 0,
                                                      0, 0, &me);
            nChecksum += p ? p->m_nId : -1;
        }
        double t1 = Now();
        for (int i = 0; i < nSearches; ++i) {
            const NpcCharacter& me = *pool[from[i]];
            filter.m_pSelf = &me;
            const int nMode = i % 3;
            const Character* p = list.NearestByScan(me.ScreenCentreX(), me.ScreenCentreY(), filter, nMode != 1);
            if (!p && nMode == 0) p = list.NearestByScan(me.ScreenCentreX(), me.ScreenCentreY(), filter, false);
            nChecksum -= p ? p->m_nId : -1;
        }
        double t2 = Now();
        if (t1 - t0 < dBestIndexed) dBestIndexed = t1 - t0;
        if (t2 - t1 < dBestScan) dBestScan = t2 - t1;
    }
    printf("%d nearest searches over %d characters: indexed %.3f ms, scan %.3f ms (best of %d)%s\n", nSearches,
           nCharas, dBestIndexed * 1000, dBestScan * 1000, nRepeats, nChecksum == 0 ? "" : " (answers differ!)");
    return nChecksum == 0 ? 0 : 1;
}
