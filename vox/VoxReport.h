#pragma once
// The report of Vox.dll: lines go to the function the program installed through the
// export VoxSetReport, one call per line; with none installed they are dropped.
#include "vox/VoxExtras.h"

void SetVoxReportProc(VoxReportProc pfnReport);
// Formats one line (cut to the buffer) and hands it on.
void VoxReport(const char* format, ...);
