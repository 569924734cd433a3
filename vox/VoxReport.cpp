#include "vox/VoxReport.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>

namespace {
// Written by the program's thread, read by the players' threads: one pointer-sized
// exchange each way.
VoxReportProc volatile g_pfnReport = nullptr;
const size_t REPORT_BUFFER_SIZE = 1024;
}  // namespace

void SetVoxReportProc(VoxReportProc pfnReport)
{
    InterlockedExchangePointer(reinterpret_cast<PVOID volatile*>(&g_pfnReport), reinterpret_cast<PVOID>(pfnReport));
}

void VoxReport(const char* format, ...)
{
    VoxReportProc pfnReport = g_pfnReport;
    if (!pfnReport) return;
    char szLine[REPORT_BUFFER_SIZE];
    va_list args;
    va_start(args, format);
    int n = vsnprintf(szLine, sizeof szLine, format, args);
    va_end(args);
    if (n < 0) return;
    szLine[sizeof szLine - 1] = '\0';
    pfnReport(szLine);
}
