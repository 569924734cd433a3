#pragma once
// The field tables of the animation-set page, the animation page and the animation
// pattern dialog (AnimePages.rc).
#include <cstdint>

#include "datamodel/AnimeFrameRecord.h"
#include "datamodel/AnimeRecord.h"
#include "datamodel/AnimeSetRecord.h"
#include "editor/controls/FieldTable.h"

// The sample of a set as the animation-set page edits it: its first animation's
// sample, copied in before the page's controls load and back after they store (the
// first animation lives in a vector that a new set may move).
struct AnimeSetSample {
    int8_t cKind = 1;
    int16_t nNumber = 0;
    int16_t nStart = 0;

    void LoadFrom(const AnimeSetRecord& set);
    void StoreInto(AnimeSetRecord& set) const;
};

// Name, the three frame offsets, and the sample of the first animation.
extern const FieldTable<AnimeSetRecord, AnimeSetSample> AnimeSetFields;
// Name and sample.
extern const FieldTable<AnimeRecord> AnimeFields;
// The run-command flag, the frame and its display time.
extern const FieldTable<AnimeFrameRecord> AnimePatternFields;
