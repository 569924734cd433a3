#pragma once
// The machine lines of the report log: Windows version, processor and its clock,
// memory and free disk space; and the queries behind them. Querying and formatting
// are apart: QuerySystemInfo asks the machine, WriteSystemInfo writes the lines.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

struct CpuInfo {
    char szBrand[256];   // brand string (48 bytes from the processor), "" when unavailable
    char szVendor[256];  // vendor identification (12 characters), "" when unavailable
    double dClock;       // measured clock in Hz
};

// Everything ReportSystemInfo writes.
struct SystemInfo {
    char szOSName[256];
    CpuInfo cpu;
    uint32_t nMemTotal;  // bytes, capped at 4 GB - 1
    uint32_t nMemFree;
    uint32_t nVirTotal;
    uint32_t nVirFree;
    int32_t nDiskFree;   // bytes, capped at 2 GB - 1
};

// Appends the machine lines to the report log; 0 when it cannot be opened. Takes
// about one second (the processor clock is measured).
int32_t ReportSystemInfo();
// The same without the wait: the processor clock is measured on a thread of its
// own while the caller goes on, a part that only measures (ReportTask.h: it waits
// at the measuring gate), and its line takes its place between the OS and memory
// lines when it is ready; the lines written meanwhile wait behind it
// (WaitReportTasks waits for it).
int32_t ReportSystemInfoInBackground();

// Asks the machine for every line; busy for one second (GetCpuClock).
void QuerySystemInfo(SystemInfo& info);
// Every line but the clock (which stays 0): at once.
void QuerySystemInfoExceptClock(SystemInfo& info);
// Writes the OS, CPU, memory and disk lines.
void WriteSystemInfo(FILE* fp, const SystemInfo& info);
// The lines, each ending in "\n": the OS line, the CPU line, the four memory lines
// and the disk line.
std::string FormatOsLine(const SystemInfo& info);
std::string FormatCpuLine(const CpuInfo& cpu);
std::string FormatMemoryAndDiskLines(const SystemInfo& info);

// The text "<name> <service pack> PID <platform> Build <build>" into szBuf (nSize
// bytes; null for none) and the version numbers used for comparisons. Returns the
// text's length.
int32_t GetOSName(char* szBuf, size_t nSize, int32_t* pnMajor, int32_t* pnMinor);
// The same from given version information.
int32_t FormatOSName(const OSVERSIONINFOA& vi, char* szBuf, size_t nSize, int32_t* pnMajor, int32_t* pnMinor);

// True when the running Windows reports at least nMajor.nMinor (6.0: Vista and later).
bool IsOSVersionAtLeast(int32_t nMajor, int32_t nMinor);
bool VersionAtLeast(int32_t nHaveMajor, int32_t nHaveMinor, int32_t nMajor, int32_t nMinor);

void GetMemoryStatus(MEMORYSTATUS& ms);
// Vendor and brand by CPUID, then the clock (GetCpuClock: one second).
void GetCpuName(CpuInfo& info);
// Vendor and brand alone (the clock is left as it is).
void GetCpuIdentity(CpuInfo& info);
// The processor clock in Hz, measured over one second of busy waiting.
double GetCpuClock();

// Free bytes available to the caller on the drive of szRoot (the current drive
// for null), capped at 2147483647; 0 when the query is unavailable or fails.
int32_t GetDiskFree(const char* szRoot);
int32_t CapDiskBytes(uint64_t nBytes);
