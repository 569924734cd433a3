#include "library/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>

#include "library/core/MessageBox.h"
#include "library/core/StringUtil.h"

namespace {
char g_szReportPath[MAX_PATH];
int g_nEcSwitch = 0;
char g_szEcPath[MAX_PATH + 4];
bool g_bEcWritten = false;

// Both logs are written from more than one thread (the game thread, the threads of
// the slow report parts); a line is written whole under this lock. Recursive: a
// box shown for a line may lead to more lines.
std::recursive_mutex& LogMutex()
{
    static std::recursive_mutex* s_pMutex = new std::recursive_mutex;  // outlives every static
    return *s_pMutex;
}

// Report text waiting behind a place whose text is not ready yet, in order. A place
// (nPlace > 0) holds back everything after it until it is filled.
struct HeldText {
    int32_t nPlace;  // 0: ordinary text
    bool bFilled;
    std::string strText;
};
std::deque<HeldText> g_Held;
int32_t g_nLastPlace = 0;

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

bool AppendReport(const std::string& strText)
{
    FILE* fp = OpenReport();
    if (!fp) return false;
    fputs(strText.c_str(), fp);
    fclose(fp);
    return true;
}

// Writes the held text from the front up to the first place still open.
void WriteHeldText()
{
    while (!g_Held.empty() && (g_Held.front().nPlace == 0 || g_Held.front().bFilled)) {
        AppendReport(g_Held.front().strText);
        g_Held.pop_front();
    }
}

// Text for the report (whole lines with their "\n"): written at once, or held
// behind an open place. False when there is no report, or the file is gone.
bool WriteReport(const std::string& strText)
{
    std::lock_guard<std::recursive_mutex> lock(LogMutex());
    if (!g_szReportPath[0]) return false;
    if (g_Held.empty()) return AppendReport(strText);
    g_Held.push_back(HeldText{0, false, strText});
    return true;
}

std::string FormatToString(const char* format, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    const int n = vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0) return std::string();
    std::string s(static_cast<size_t>(n) + 1, '\0');
    vsnprintf(&s[0], s.size(), format, args);
    s.resize(static_cast<size_t>(n));
    return s;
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
    std::lock_guard<std::recursive_mutex> lock(LogMutex());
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
    char buf[LOG_BUFFER_SIZE];
    BoundedFormatV(buf, sizeof buf, format, args);
    if (!WriteReport(std::string(buf) + "\n")) return 0;
    EcLogLine(buf);
    if (bShowBox) ErrorBox(buf);
    return 1;
}
}  // namespace

int ReportLogCreate(const char* szPath)
{
    if (!szPath) return 0;
    std::lock_guard<std::recursive_mutex> lock(LogMutex());
    FILE* fp = fopen(szPath, "wt");
    if (!fp) return 0;
    fclose(fp);
    KeepFullPath(g_szReportPath, sizeof g_szReportPath, szPath);
    g_Held.clear();  // a new report: places of the old one are forgotten
    return 1;
}

const char* ReportLogPath()
{
    return g_szReportPath;
}

void ReportLogStop()
{
    std::lock_guard<std::recursive_mutex> lock(LogMutex());
    g_szReportPath[0] = '\0';
    g_Held.clear();
}

int ReportLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string strLine = FormatToString(format, args);
    va_end(args);
    return WriteReport(strLine + "\n") ? 1 : 0;
}

int ReportLogText(const char* szText)
{
    return WriteReport(szText ? szText : "") ? 1 : 0;
}

int32_t ReportLogReserve()
{
    std::lock_guard<std::recursive_mutex> lock(LogMutex());
    if (!g_szReportPath[0]) return 0;
    g_Held.push_back(HeldText{++g_nLastPlace, false, std::string()});
    return g_nLastPlace;
}

void ReportLogFill(int32_t nPlace, const char* szText)
{
    std::lock_guard<std::recursive_mutex> lock(LogMutex());
    for (HeldText& held : g_Held) {
        if (held.nPlace != nPlace || nPlace == 0) continue;
        held.strText = szText ? szText : "";
        held.bFilled = true;
        WriteHeldText();
        return;
    }
}

bool ReportLogHolding()
{
    std::lock_guard<std::recursive_mutex> lock(LogMutex());
    return !g_Held.empty();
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
    std::lock_guard<std::recursive_mutex> lock(LogMutex());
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
    std::lock_guard<std::recursive_mutex> lock(LogMutex());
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
