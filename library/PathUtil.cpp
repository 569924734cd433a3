#include "library/PathUtil.h"

#include <windows.h>
#include <shlwapi.h>
#include <cstring>

int MakeFullPath(char* szPath)
{
    if (!PathIsRelativeA(szPath)) return 1;
    char szFull[MAX_PATH];
    DWORD n = GetFullPathNameA(szPath, MAX_PATH, szFull, nullptr);
    if (n == 0 || n >= MAX_PATH) return 0;
    memcpy(szPath, szFull, n + 1);
    return 1;
}
