/*
 * Turns each Anime and Effect record into a list of AnimeFrame entries and keeps the lists in two
 * global tables indexed like the databases. Each build clears its table first, so a rebuild
 * replaces the lists rather than appending, and only position 0 gets the none treatment.
 */
#include "game/play/AnimePatternTables.h"

#include "datamodel/DatabaseSet.h"

CheckedVector<CheckedVector<AnimeFrame>> AnimePatternTables;
CheckedVector<CheckedVector<AnimeFrame>> EffectPatternTables;

CheckedVector<AnimeFrame> BuildAnimePatternList(const AnimeRecord& anime, bool bNoneRecord)
{
    CheckedVector<AnimeFrame> cgFrames;
    // The lock is sticky: the first run-command frame and every frame after it stay locked, so
    // flags false, true, false give locks 0, 1, 1.
    uint8_t cLock = bNoneRecord ? 1 : 0;
    for (const AnimeFrameRecord& frame : anime.m_cgFrame) {
        if (frame.m_bRunCommand) cLock = 1;
        AnimeFrame entry;
        entry.m_nFrame = frame.m_nFrame;
        // Record times are scaled by 6, so a time of 5 lasts 30 ticks.
        entry.m_nDuration = bNoneRecord ? 0 : frame.m_nTime * 6;
        entry.m_cLock = cLock;
        cgFrames.push_back(entry);
    }
    // Every list ends with exactly one terminator, so a record with no frames still yields a
    // one-entry list.
    cgFrames.push_back(bNoneRecord ? AnimeFrame{ANIME_LOOP, 0, 1} : AnimeFrame{ANIME_END, 0, 0});
    return cgFrames;
}

void BuildAnimePatternTables(const CheckedVector<AnimeRecord>& cgAnime)
{
    AnimePatternTables.clear();
    for (int32_t i = 0; i < cgAnime.Count(); ++i) AnimePatternTables.push_back(BuildAnimePatternList(cgAnime[i], i == 0));
}

void BuildAnimePatternTables()
{
    BuildAnimePatternTables(ProjectDatabases.m_cgAnime);
}

CheckedVector<AnimeFrame> BuildEffectPatternList(const EffectRecord& effect, bool bNoneRecord)
{
    CheckedVector<AnimeFrame> cgFrames;
    const uint8_t cLock = bNoneRecord ? 1 : 0;
    for (const EffectFrameRecord& frame : effect.m_cgFrame) {
        AnimeFrame entry;
        entry.m_nFrame = frame.m_nFrame;
        entry.m_nDuration = bNoneRecord ? 0 : frame.m_nTime * 6;
        entry.m_cLock = cLock;
        cgFrames.push_back(entry);
    }
    cgFrames.push_back(bNoneRecord ? AnimeFrame{ANIME_LOOP, 0, 1} : AnimeFrame{ANIME_END, 0, 0});
    return cgFrames;
}

void BuildEffectPatternTables(const CheckedVector<EffectRecord>& cgEffect)
{
    EffectPatternTables.clear();
    for (int32_t i = 0; i < cgEffect.Count(); ++i)
        EffectPatternTables.push_back(BuildEffectPatternList(cgEffect[i], i == 0));
}

void BuildEffectPatternTables()
{
    BuildEffectPatternTables(ProjectDatabases.m_cgEffect);
}
