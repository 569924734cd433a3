/*
 * Writes the probe's log through one file handle held for the whole run; until ProbeLogOpen
 * succeeds, and after ProbeLogClose, every ProbeLog call writes nothing.
 */
#include "tools/editorprobe/ProbeLog.h"

#include <cstdarg>
#include <cstdio>

namespace {
FILE* g_fpProbeLog = nullptr;
}

bool ProbeLogOpen(const char* szPath)
{
    // Lines end with a bare line feed, for the tests that read the log.
    g_fpProbeLog = fopen(szPath, "wb");
    return g_fpProbeLog != nullptr;
}

void ProbeLogClose()
{
    if (g_fpProbeLog) fclose(g_fpProbeLog);
    g_fpProbeLog = nullptr;
}

void ProbeLog(const char* szFormat, ...)
{
    if (!g_fpProbeLog) return;
    char buf[1024];
    va_list args;
    va_start(args, szFormat);
    vsnprintf(buf, sizeof buf, szFormat, args);
    va_end(args);
    fprintf(g_fpProbeLog, "%s\n", buf);
    fflush(g_fpProbeLog);
}

void ProbeLogPlace(const char* szName, HWND hWnd)
{
    RECT rc = {};
    // A null handle and a failed GetWindowRect both log "none", so a test still finds one line for
    // each name it asks about.
    if (!hWnd || !GetWindowRect(hWnd, &rc)) {
        ProbeLog("place %s none", szName);
        return;
    }
    ProbeLog("place %s %ld %ld %ld %ld", szName, rc.left, rc.top, rc.right, rc.bottom);
}
