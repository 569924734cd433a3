#pragma once
// A database image set: its surfaces and, beside them, their definitions.
#include <cstdint>
#include <functional>
#include <vector>

#include "library/draw/DrawSurface.h"

struct ImageSet {
    std::vector<DDSURFACEDATA>& Surfaces;
    std::vector<SURFACEDEF>& Definitions;
};

// Releases and empties the set.
void ReleaseImageSet(ImageSet& set);
// The one loader of the three sets: the set emptied, then for every record from
// nFirstRecord its definitions appended and their surfaces created (the last
// first); a surface that cannot be made writes szFailure with its file to the
// debug log and stays empty. pPartners names, per surface of a record, the
// surface of the same record its plain copy draws from (-1 none).
void LoadImageSet(ImageSet& set, int32_t nRecords, int32_t nFirstRecord, int32_t nPerRecord,
                  const std::function<std::vector<SURFACEDEF>(int32_t)>& defsOf, const int32_t* pPartners,
                  const char* szFailure);
void AppendImageSetRecord(ImageSet& set, const std::vector<SURFACEDEF>& defs, const int32_t* pPartners,
                          const char* szFailure);
