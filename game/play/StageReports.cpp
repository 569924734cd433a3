/*
 * Keeps one flag per report kind, so each kind writes at most one log line until ResetStageReports
 * clears every flag; a kind out of range writes nothing.
 */
#include "game/play/StageReports.h"

#include <cstdarg>
#include <cstdio>

#include "library/core/Log.h"

namespace {
bool g_bReported[STAGE_REPORT_KIND_COUNT] = {};
}  // namespace

void ReportOncePerStage(StageReportKind nKind, const char* szFormat, ...)
{
    if (nKind < 0 || nKind >= STAGE_REPORT_KIND_COUNT || g_bReported[nKind]) return;
    g_bReported[nKind] = true;
    char szLine[512];
    va_list args;
    va_start(args, szFormat);
    vsnprintf(szLine, sizeof(szLine), szFormat, args);
    va_end(args);
    ReportLog("%s", szLine);
}

void ResetStageReports()
{
    for (bool& b : g_bReported) b = false;
}
