/*
 * Path helpers on callers' MAX_PATH-byte buffers: relative paths are expanded in place, and
 * extensions are read or replaced after the path's last '.'.
 */
#include "library/PathUtil.h"

#include <windows.h>
#include <shlwapi.h>
#include <cstring>

int MakeFullPath(char* szPath)
{
    if (!PathIsRelativeA(szPath)) return 1;
    char szFull[MAX_PATH];
    DWORD n = GetFullPathNameA(szPath, MAX_PATH, szFull, nullptr);
    // n counts the result without its terminator; a buffer that is too short makes n the needed
    // size, so n >= MAX_PATH means the result does not fit.
    if (n == 0 || n >= MAX_PATH) return 0;
    memcpy(szPath, szFull, n + 1);
    return 1;
}

#include "library/StringUtil.h"

int ReplaceExtension(char* szDest, const char* szSrc, const char* szNewExt)
{
    BoundedCopy(szDest, MAX_PATH, szSrc);
    char* pDot = strrchr(szDest, '.');
    if (!pDot) return 0;
    if (szNewExt) {
        // Bytes left after the dot: for "a.bmp" the dot is at index 1, so 260 - 2 = 258.
        size_t nRoom = MAX_PATH - static_cast<size_t>(pDot + 1 - szDest);
        BoundedCopy(pDot + 1, nRoom, szNewExt);
    } else {
        *pDot = '\0';
    }
    return 1;
}

int GetExtension(char* szDest, const char* szPath)
{
    const char* pDot = strrchr(szPath, '.');
    if (!pDot) return 0;
    BoundedCopy(szDest, MAX_PATH, pDot + 1);
    return 1;
}
