#pragma once
// The frame lists of the Anime and Effect databases as animation patterns: built
// once at start-up, one list per record, from which every animation a flow or a
// command starts (and every effect) takes its own copy.
#include "datamodel/AnimeRecord.h"
#include "datamodel/EffectRecord.h"
#include "library/core/AnimePattern.h"
#include "library/core/CheckedContainers.h"

// One list per record of the Anime database, in database order.
extern CheckedVector<CheckedVector<AnimeFrame>> AnimePatternTables;

// Record 0 ("none"): every frame lasts 0 ticks and is locked, and the list loops
// ({-2, 0, 1}). Any other record: each frame lasts its time x 6 ticks, the frames
// from the first run-command frame on are locked, and the list ends ({-4, 0, 0}).
CheckedVector<AnimeFrame> BuildAnimePatternList(const AnimeRecord& anime, bool bNoneRecord);
// Fills AnimePatternTables from the given records (the project's Anime database
// at start-up).
void BuildAnimePatternTables(const CheckedVector<AnimeRecord>& cgAnime);
void BuildAnimePatternTables();

// One list per record of the Effect database, in database order.
extern CheckedVector<CheckedVector<AnimeFrame>> EffectPatternTables;

// As for the Anime database, but Effect frames have no run-command flag: no frame
// is locked except in the list of record 0.
CheckedVector<AnimeFrame> BuildEffectPatternList(const EffectRecord& effect, bool bNoneRecord);
void BuildEffectPatternTables(const CheckedVector<EffectRecord>& cgEffect);
void BuildEffectPatternTables();
