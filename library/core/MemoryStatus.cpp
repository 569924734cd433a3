#include "library/core/MemoryStatus.h"

#include <windows.h>

#include <cstdint>

uint64_t SaturateMemorySize(uint64_t nBytes, uint64_t nMax)
{
    return nBytes > nMax ? nMax : nBytes;
}

size_t FreePhysicalMemory()
{
    // GlobalMemoryStatus cuts 64-bit amounts; the extended form counts them whole.
    MEMORYSTATUSEX ms = {};
    ms.dwLength = sizeof ms;
    if (!GlobalMemoryStatusEx(&ms)) return 0;
    return static_cast<size_t>(SaturateMemorySize(ms.ullAvailPhys, SIZE_MAX));
}
