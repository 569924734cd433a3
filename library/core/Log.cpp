#include "library/core/Log.h"

#include <cstdarg>
#include <cstdio>

#include "library/core/MessageBox.h"
#include "library/core/StringUtil.h"

namespace {
char g_szReportPath[MAX_PATH];
int g_nEcSwitch = 0;
char g_szEcPath[MAX_PATH + 4];
bool g_bEcWritten = false;

// The logs live in the folder that was current when they were set up: their paths are
// kept whole, so a later change of folder (a file dialog, a test) still finds them.
void KeepFullPath(char* szDest, size_t cbDest, const char* szPath)
{
    char szFull[MAX_PATH];
    DWORD n = szPath[0] ? GetFullPathNameA(szPath, sizeof szFull, szFull, nullptr) : 0;
    BoundedCopy(szDest, cbDest, n > 0 && n < sizeof szFull ? szFull : szPath);
}

// Opens the report file for appending; null when it is missing or was not created.
FILE* OpenReport()
{
    if (!g_szReportPath[0]) return nullptr;
    FILE* fp = fopen(g_szReportPath, "rt+");
    if (fp) fseek(fp, 0, SEEK_END);
    return fp;
}

// The first debug write of a run starts a new file; later ones append.
FILE* OpenEc()
{
    FILE* fp;
    if (!g_bEcWritten) {
        fp = fopen(g_szEcPath, "wt");
        g_bEcWritten = true;
    } else {
        fp = fopen(g_szEcPath, "rt+");
        if (fp) fseek(fp, 0, SEEK_END);
    }
    return fp;
}

int EcLogV(const char* format, va_list args)
{
    if (!g_nEcSwitch) return 0;
    FILE* fp = OpenEc();
    if (!fp) return 0;
    vfprintf(fp, format, args);
    fputc('\n', fp);
    fclose(fp);
    return 1;
}

// ReportLogBoth and ReportLogError: format once, write to both logs, optionally show.
int ReportBothV(bool bShowBox, const char* format, va_list args)
{
    FILE* fp = OpenReport();
    if (!fp) return 0;
    char buf[LOG_BUFFER_SIZE];
    BoundedFormatV(buf, sizeof buf, format, args);
    fputs(buf, fp);
    fputc('\n', fp);
    EcLogLine(buf);
    if (bShowBox) ErrorBox(buf);
    fclose(fp);
    return 1;
}
}  // namespace

int ReportLogCreate(const char* szPath)
{
    if (!szPath) return 0;
    FILE* fp = fopen(szPath, "wt");
    if (!fp) return 0;
    fclose(fp);
    KeepFullPath(g_szReportPath, sizeof g_szReportPath, szPath);
    return 1;
}

const char* ReportLogPath()
{
    return g_szReportPath;
}

void ReportLogStop()
{
    g_szReportPath[0] = '\0';
}

int ReportLog(const char* format, ...)
{
    FILE* fp = OpenReport();
    if (!fp) return 0;
    va_list args;
    va_start(args, format);
    vfprintf(fp, format, args);
    va_end(args);
    fputc('\n', fp);
    fclose(fp);
    return 1;
}

int ReportLogBoth(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int r = ReportBothV(false, format, args);
    va_end(args);
    return r;
}

int ReportLogError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int r = ReportBothV(true, format, args);
    va_end(args);
    return r;
}

void EcLogSetup(int nSwitch, const char* szPath)
{
    g_nEcSwitch = nSwitch;
    char szOld[sizeof g_szEcPath];
    BoundedCopy(szOld, sizeof szOld, g_szEcPath);
    KeepFullPath(g_szEcPath, sizeof g_szEcPath, szPath ? szPath : "");
    // A log set up in another file starts that file anew on its first write.
    if (lstrcmpiA(szOld, g_szEcPath) != 0) g_bEcWritten = false;
}

int EcLogEnabled()
{
    return g_nEcSwitch;
}

int EcLogLine(const char* szText)
{
    if (!g_nEcSwitch) return 0;
    FILE* fp = OpenEc();
    if (!fp) return 0;
    fputs(szText ? szText : "", fp);
    fputc('\n', fp);
    fclose(fp);
    return 1;
}

int EcLogText(const char* szText)
{
    return EcLogLine(szText);
}

int EcLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int r = EcLogV(format, args);
    va_end(args);
    return r;
}

void EcLogAndClose(HWND hWnd, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    EcLogV(format, args);
    va_end(args);
    PostMessageA(hWnd, WM_CLOSE, 0, 0);
}
