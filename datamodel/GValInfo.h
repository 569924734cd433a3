#pragma once
// The names of the common variables (data\GValInfo.dat): a record file with an
// int32 count and that many GValInfoEntry streams. Only the Editor uses it. The
// list always holds at least GVALINFO_COUNT names, so that every variable number
// has an entry to select in a list.
#include <cstdint>

#include "datamodel/GValInfoEntry.h"
#include "library/core/CheckedContainers.h"

const int32_t GVALINFO_COUNT = 256;

// The Editor's names of the common variables.
extern CheckedVector<GValInfoEntry> GValInfo;

// Reads the names: 1, the list holding the file's names padded with empty names to
// GVALINFO_COUNT (a longer list is kept whole) and without carriage returns when
// StripCROnRead is set; 0 when the file cannot be opened or is damaged (the list is
// then unchanged).
int32_t LoadGValInfo(CheckedVector<GValInfoEntry>& list, const char* szPath);
// Writes the names: 1, or 0 when the file cannot be written (the previous file is
// then kept).
int32_t SaveGValInfo(CheckedVector<GValInfoEntry>& list, const char* szPath);
