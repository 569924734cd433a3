#include "library/core/PathUtil.h"

#include <windows.h>
#include <shlwapi.h>
#include <cstring>
#include <cstdio>

#include "library/core/DbcsText.h"
#include "library/core/StringUtil.h"

int MakeRelativePath(char* szPath)
{
    if (PathIsRelativeA(szPath)) return 1;
    char szCwd[MAX_PATH];
    DWORD n = GetCurrentDirectoryA(MAX_PATH, szCwd);
    if (n == 0 || n >= MAX_PATH) return 0;
    char szRelative[MAX_PATH];
    if (!PathRelativePathToA(szRelative, szCwd, FILE_ATTRIBUTE_DIRECTORY, szPath, FILE_ATTRIBUTE_NORMAL))
        return 0;
    BoundedCopy(szPath, MAX_PATH, szRelative);
    return 1;
}

int MakeRelativePathString(std::string& strPath)
{
    // Cutting a longer path to fit the buffer would hand back a different path.
    if (strPath.size() >= MAX_PATH) return 0;
    char szPath[MAX_PATH];
    BoundedCopy(szPath, sizeof szPath, strPath.c_str());
    int nResult = MakeRelativePath(szPath);
    strPath = szPath;
    return nResult;
}

int MakeFullPath(char* szPath)
{
    if (!PathIsRelativeA(szPath)) return 1;
    char szFull[MAX_PATH];
    DWORD n = GetFullPathNameA(szPath, MAX_PATH, szFull, nullptr);
    if (n == 0 || n >= MAX_PATH) return 0;
    memcpy(szPath, szFull, n + 1);
    return 1;
}

void StripDirectory(char* szPath)
{
    // Walk forward character by character: only a backslash that starts a
    // character separates; one that ends a double-byte character does not.
    char* pName = nullptr;
    for (char* p = szPath; *p;) {
        if (IsDbcsPair(p)) {
            p += 2;
            continue;
        }
        if (*p == '\\') pName = p + 1;
        ++p;
    }
    if (pName) memmove(szPath, pName, strlen(pName) + 1);
}

int ReplaceExtension(char* szDest, const char* szSrc, const char* szNewExt)
{
    BoundedCopy(szDest, MAX_PATH, szSrc);
    char* pDot = strrchr(szDest, '.');
    if (!pDot) return 0;
    if (szNewExt) {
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

int InsertNumberSuffix(char* szDest, const char* szSrc, int32_t nDigitA, int32_t nDigitB)
{
    BoundedCopy(szDest, MAX_PATH, szSrc);
    char* pDot = strrchr(szDest, '.');
    if (!pDot) return 0;
    size_t nTail = strlen(pDot);  // the dot, the extension
    if (static_cast<size_t>(pDot - szDest) + 3 + nTail >= MAX_PATH) return 0;
    memmove(pDot + 3, pDot, nTail + 1);
    pDot[0] = '_';
    pDot[1] = static_cast<char>('0' + nDigitA);
    pDot[2] = static_cast<char>('0' + nDigitB);
    return 1;
}

int FindLatestNumberedFile(char* szResult, const char* szPath, const char* szExt)
{
    if (!szPath || strlen(szPath) >= MAX_PATH) return 0;
    char szBase[MAX_PATH];
    ReplaceExtension(szBase, szPath, szExt);
    // Every candidate must fit whole: a cut name would test a different file.
    if (strlen(szBase) + 4 >= MAX_PATH) return 0;
    char szName[MAX_PATH];
    for (int h = 9; h >= 0; --h) {
        for (int t = 9; t >= 0; --t) {
            for (int u = 9; u >= 0; --u) {
                BoundedFormat(szName, sizeof szName, "%s_%d%d%d", szBase, h, t, u);
                if (GetFileAttributesA(szName) != INVALID_FILE_ATTRIBUTES) {
                    BoundedCopy(szResult, MAX_PATH, szName);
                    return 1;
                }
            }
        }
    }
    return 0;
}

int FindLatestNumberedFileString(std::string& strResult, const std::string& strPath, const char* szExt)
{
    char szResult[MAX_PATH];
    if (!FindLatestNumberedFile(szResult, strPath.c_str(), szExt)) return 0;
    strResult = szResult;
    return 1;
}

void StripDirectoryString(StringEx& strPath)
{
    char szPath[MAX_PATH];
    BoundedCopy(szPath, sizeof szPath, strPath.SafeCStr());
    StripDirectory(szPath);
    strPath.Set(szPath);
}

int RemoveExtension(char* szPath)
{
    char* pDot = strrchr(szPath, '.');
    if (!pDot) return 0;
    *pDot = '\0';
    return 1;
}

int RemoveExtensionString(StringEx& strPath)
{
    // A path cut to fit the buffer would lose its true extension.
    if (static_cast<size_t>(strPath.StoredLength()) >= MAX_PATH) return 0;
    char szPath[MAX_PATH];
    BoundedCopy(szPath, sizeof szPath, strPath.SafeCStr());
    if (!RemoveExtension(szPath)) return 0;
    strPath.Set(szPath);
    return 1;
}

int HasExtension(const char* szPath, const char* szExt)
{
    char szFound[MAX_PATH];
    if (!GetExtension(szFound, szPath)) return 0;
    return lstrcmpA(szFound, szExt) == 0 ? 1 : 0;
}

int ListFilesWithExtension(std::vector<StringEx>& out, const char* szFolder, const char* szExt)
{
    char szPattern[MAX_PATH];
    // A pattern cut to fit would search another folder or extension.
    if (static_cast<size_t>(snprintf(szPattern, sizeof szPattern, "%s\\*.%s", szFolder, szExt)) >= sizeof szPattern)
        return 0;
    WIN32_FIND_DATAA fd;
    HANDLE hFind = FindFirstFileA(szPattern, &fd);
    if (hFind == INVALID_HANDLE_VALUE) return 0;
    do {
        StringEx strEntry;
        FormatString(strEntry, "%s\\%s", szFolder, fd.cFileName);
        out.push_back(strEntry);
    } while (FindNextFileA(hFind, &fd));
    FindClose(hFind);
    return 1;
}
