/*
 * Gathers the machine facts for the report log and turns them into text lines.
 * QuerySystemInfoExceptClock fills a SystemInfo at once: the OS name from GetVersionExA and a
 * lookup table, the CPUID vendor and brand, memory capped to 32 bits, and free disk space.
 * QuerySystemInfo adds the one-second clock measurement. ReportSystemInfo writes the three
 * formatted parts together. ReportSystemInfoInBackground writes the OS and memory lines at once
 * and hands the CPU line to StartReportTask, which measures the clock on another thread. Both
 * first pass an empty text to ReportLogText to learn whether the report can be written at all.
 */
#include "library/core/SystemReport.h"

#include <cpuid.h>
#include <x86intrin.h>
#include <cstring>
#include <string>

#include "library/core/Log.h"
#include "library/core/ReportTask.h"
#include "library/core/StringUtil.h"

namespace {
// A row matches on the platform id, with ANY_VERSION in a version field matching any value.
struct OsNameRow {
    DWORD nPlatform;
    DWORD nMajor;  // ANY_VERSION: any
    DWORD nMinor;  // ANY_VERSION: any
    const char* szName;
};
const DWORD ANY_VERSION = 0xFFFFFFFF;

// The first matching row wins: platform 1 with minor 10 gives "Windows 98", while platform 2 with
// major 10 matches no row and gives "".
const OsNameRow OS_NAMES[] = {
    {0, ANY_VERSION, ANY_VERSION, "Windows 3.1"},
    {1, ANY_VERSION, 0, "Windows 95"},
    {1, ANY_VERSION, 10, "Windows 98"},
    {1, ANY_VERSION, 90, "Windows Me"},
    {2, 3, ANY_VERSION, "Windows NT 3.51"},
    {2, 4, ANY_VERSION, "Windows NT 4.0"},
    {2, 5, 0, "Windows 2000"},
    {2, 5, 1, "Windows XP"},
    {2, 5, 2, "Windows XP Professional x64 Edition ?"},
    {2, 6, 0, "Windows Vista"},
    {2, 6, 1, "Windows 7"},
};

const char* LookUpOsName(const OSVERSIONINFOA& vi)
{
    for (const OsNameRow& row : OS_NAMES) {
        if (row.nPlatform != vi.dwPlatformId) continue;
        if (row.nMajor != ANY_VERSION && row.nMajor != vi.dwMajorVersion) continue;
        if (row.nMinor != ANY_VERSION && row.nMinor != vi.dwMinorVersion) continue;
        return row.szName;
    }
    return "";
}

// GlobalMemoryStatus counts in SIZE_T; the report takes them as 32-bit values, and
// a 64-bit build must not wrap a larger amount to a small one.
uint32_t Cap32(SIZE_T n)
{
    uint64_t nWide = n;
    // Anything above 32 bits saturates: 6 GB gives 0xFFFFFFFF.
    return nWide > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(nWide);
}

// A binary megabyte, 1024 × 1024 bytes.
const double BYTES_PER_MB = 1048576.0;
}  // namespace

int32_t FormatOSName(const OSVERSIONINFOA& vi, char* szBuf, size_t nSize, int32_t* pnMajor, int32_t* pnMinor)
{
    int32_t nMajor, nMinor;
    // Platform 0 reports 1.0; platform 1 reports major 1 with its own minor; an unknown platform
    // reports 5.1. So VersionAtLeast(…, 6, 0) is false on platforms 0 and 1.
    switch (vi.dwPlatformId) {
    case 0: nMajor = 1; nMinor = 0; break;
    case 1: nMajor = 1; nMinor = static_cast<int32_t>(vi.dwMinorVersion); break;
    case 2:
        nMajor = static_cast<int32_t>(vi.dwMajorVersion);
        nMinor = static_cast<int32_t>(vi.dwMinorVersion);
        break;
    default: nMajor = 5; nMinor = 1; break;
    }
    if (pnMajor) *pnMajor = nMajor;
    if (pnMinor) *pnMinor = nMinor;
    // The version numbers are written even without a buffer, which is all IsOSVersionAtLeast asks
    // for.
    if (!szBuf || nSize == 0) return 0;
    char szServicePack[sizeof vi.szCSDVersion + 1];
    BoundedCopy(szServicePack, sizeof szServicePack, vi.szCSDVersion);
    // The result has the form "Windows XP Service Pack 3 PID 2 Build 2600"; the PID field is the
    // platform id.
    return static_cast<int32_t>(BoundedFormat(szBuf, nSize, "%s %s PID %d Build %d", LookUpOsName(vi),
                                              szServicePack, static_cast<int>(vi.dwPlatformId),
                                              static_cast<int>(vi.dwBuildNumber)));
}

int32_t GetOSName(char* szBuf, size_t nSize, int32_t* pnMajor, int32_t* pnMinor)
{
    OSVERSIONINFOA vi;
    // Zeroed, so if GetVersionExA fails the platform reads 0, giving "Windows 3.1" and version
    // 1.0.
    memset(&vi, 0, sizeof vi);
    vi.dwOSVersionInfoSize = sizeof vi;  // 148 bytes
    GetVersionExA(&vi);
    return FormatOSName(vi, szBuf, nSize, pnMajor, pnMinor);
}

bool VersionAtLeast(int32_t nHaveMajor, int32_t nHaveMinor, int32_t nMajor, int32_t nMinor)
{
    // Major first, then minor: having 5.1 against 6.0 is false, and 6.1 against 6.0 is true.
    return nHaveMajor > nMajor || (nHaveMajor == nMajor && nHaveMinor >= nMinor);
}

bool IsOSVersionAtLeast(int32_t nMajor, int32_t nMinor)
{
    int32_t nHaveMajor = 0, nHaveMinor = 0;
    GetOSName(nullptr, 0, &nHaveMajor, &nHaveMinor);
    return VersionAtLeast(nHaveMajor, nHaveMinor, nMajor, nMinor);
}

void GetMemoryStatus(MEMORYSTATUS& ms)
{
    memset(&ms, 0, sizeof ms);
    ms.dwLength = sizeof ms;  // 32 in the PE32 build
    GlobalMemoryStatus(&ms);
}

double GetCpuClock()
{
    LARGE_INTEGER c0, c1, c2, f;
    QueryPerformanceCounter(&c0);
    // Two back-to-back reads measure the cost of one counter read.
    QueryPerformanceCounter(&c1);
    unsigned long long t0 = __rdtsc();
    DWORD nStart = GetTickCount();
    // The unsigned subtraction stays right even when GetTickCount wraps during the wait.
    while (GetTickCount() - nStart < 1000) {
    }
    QueryPerformanceCounter(&c2);
    unsigned long long t1 = __rdtsc();
    QueryPerformanceFrequency(&f);
    // The interval less the cost of one counter read.
    long long nElapsed = (c2.QuadPart - c1.QuadPart) - (c1.QuadPart - c0.QuadPart);
    if (nElapsed <= 0 || f.QuadPart <= 0) return 0.0;
    // Timestamp cycles over seconds: 2,400,000,000 cycles over 10,000,000 ticks at 10 MHz (1 s)
    // give 2.4e9 Hz. A non-positive interval or frequency yields 0.0.
    return static_cast<double>(t1 - t0) / (static_cast<double>(nElapsed) / static_cast<double>(f.QuadPart));
}

void GetCpuName(CpuInfo& info)
{
    GetCpuIdentity(info);
    info.dClock = GetCpuClock();
}

void GetCpuIdentity(CpuInfo& info)
{
    // Cleared first, so a processor without CPUID leaves both texts empty and the clock at 0.
    info.szBrand[0] = '\0';
    info.szVendor[0] = '\0';
    info.dClock = 0.0;
    // Zero when the processor has no CPUID instruction (the flags' bit 21 does not
    // toggle) or reports no leaves.
    unsigned nMaxLeaf = __get_cpuid_max(0, nullptr);
    if (nMaxLeaf != 0) {
        unsigned a, b, c, d;
        __cpuid(0, a, b, c, d);
        // The vendor text comes back in EBX, EDX, ECX order.
        memcpy(info.szVendor + 0, &b, 4);
        memcpy(info.szVendor + 4, &d, 4);
        memcpy(info.szVendor + 8, &c, 4);
        info.szVendor[12] = '\0';
        // The brand needs extended leaves 0x80000002 to 0x80000004, each giving 16 bytes, 48 in
        // all.
        if (__get_cpuid_max(0x80000000, nullptr) >= 0x80000004) {
            for (unsigned i = 0; i < 3; ++i) {
                unsigned r[4];
                __cpuid(0x80000002 + i, r[0], r[1], r[2], r[3]);
                memcpy(info.szBrand + 16 * i, r, 16);
            }
            // Terminated at 48 because the brand may fill all 48 bytes.
            info.szBrand[48] = '\0';
        }
    }
}

int32_t CapDiskBytes(uint64_t nBytes)
{
    // Saturates at the largest int32_t: 3 GB gives 2147483647.
    return nBytes > 2147483647ull ? 2147483647 : static_cast<int32_t>(nBytes);
}

int32_t GetDiskFree(const char* szRoot)
{
    // Looked up at run time: the first Windows 95 lacks it.
    typedef BOOL(WINAPI * DiskFreeProc)(LPCSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER);
    HMODULE hKernel = GetModuleHandleA("kernel32.dll");
    if (!hKernel) return 0;
    DiskFreeProc pfn = reinterpret_cast<DiskFreeProc>(
        reinterpret_cast<void*>(GetProcAddress(hKernel, "GetDiskFreeSpaceExA")));
    if (!pfn) return 0;
    ULARGE_INTEGER nAvailable, nTotal, nFree;
    // The count reported is the space available to the caller, not the drive's total free space.
    if (!pfn(szRoot, &nAvailable, &nTotal, &nFree)) return 0;
    return CapDiskBytes(nAvailable.QuadPart);
}

void QuerySystemInfo(SystemInfo& info)
{
    QuerySystemInfoExceptClock(info);
    info.cpu.dClock = GetCpuClock();
}

void QuerySystemInfoExceptClock(SystemInfo& info)
{
    // The memset also zeroes dClock, which this function leaves at 0.
    memset(&info, 0, sizeof info);
    GetOSName(info.szOSName, sizeof info.szOSName, nullptr, nullptr);
    GetCpuIdentity(info.cpu);
    MEMORYSTATUS ms;
    GetMemoryStatus(ms);
    info.nMemTotal = Cap32(ms.dwTotalPhys);
    info.nMemFree = Cap32(ms.dwAvailPhys);
    info.nVirTotal = Cap32(ms.dwTotalVirtual);
    info.nVirFree = Cap32(ms.dwAvailVirtual);
    info.nDiskFree = GetDiskFree(nullptr);
}

std::string FormatOsLine(const SystemInfo& info)
{
    char szLine[LOG_BUFFER_SIZE];
    BoundedFormat(szLine, sizeof szLine, "OS : %s\n", info.szOSName);
    return szLine;
}

std::string FormatCpuLine(const CpuInfo& cpu)
{
    char szLine[LOG_BUFFER_SIZE];
    BoundedFormat(szLine, sizeof szLine, "CPU : %s %s %d\n", cpu.szVendor, cpu.szBrand,
                  static_cast<int>(cpu.dClock * 1e-6));
    return szLine;
}

std::string FormatMemoryAndDiskLines(const SystemInfo& info)
{
    char szLines[LOG_BUFFER_SIZE];
    BoundedFormat(szLines, sizeof szLines,
                  "Mem Total : %.3fMB\nMem Free : %3.fMB\nVir Total : %.3fMB\nVir Free : %3.fMB\nHD Free : %3.fMB\n",
                  info.nMemTotal / BYTES_PER_MB, info.nMemFree / BYTES_PER_MB, info.nVirTotal / BYTES_PER_MB,
                  info.nVirFree / BYTES_PER_MB, info.nDiskFree / BYTES_PER_MB);
    return szLines;
}

void WriteSystemInfo(FILE* fp, const SystemInfo& info)
{
    fputs(FormatOsLine(info).c_str(), fp);
    fputs(FormatCpuLine(info.cpu).c_str(), fp);
    fputs(FormatMemoryAndDiskLines(info).c_str(), fp);
}

int32_t ReportSystemInfo()
{
    // The empty text only probes the log, so no one-second measurement happens when nothing can be
    // written.
    if (!ReportLogText("")) return 0;  // no report: nothing is measured
    SystemInfo info;
    QuerySystemInfo(info);
    const std::string strLines = FormatOsLine(info) + FormatCpuLine(info.cpu) + FormatMemoryAndDiskLines(info);
    return ReportLogText(strLines.c_str());
}

int32_t ReportSystemInfoInBackground()
{
    if (!ReportLogText("")) return 0;
    SystemInfo info;
    QuerySystemInfoExceptClock(info);
    if (!ReportLogText(FormatOsLine(info).c_str())) return 0;
    // Copied by value into the lambda, since info goes away when this function returns.
    const CpuInfo cpu = info.cpu;
    StartReportTask(
        [cpu]() {
            CpuInfo measured = cpu;
            measured.dClock = GetCpuClock();
            return FormatCpuLine(measured);
        },
        true);
    // The result is the last write's result.
    return ReportLogText(FormatMemoryAndDiskLines(info).c_str());
}
