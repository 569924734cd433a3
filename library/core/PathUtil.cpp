/*
 * Keeps one global project folder, stored with a trailing backslash, and joins relative paths to
 * it through ResolveProjectPath and ProjectPath, which MakeFullPath and the file searches use;
 * MakeRelativePath goes the other way through BaseFolder. The other helpers edit MAX_PATH buffers
 * in place, stepping through Shift-JIS text a character at a time where a backslash matters.
 */
#include "library/core/PathUtil.h"

#include <windows.h>
#include <shlwapi.h>
#include <cstring>
#include <cstdio>

#include "library/core/DbcsText.h"
#include "library/core/StringUtil.h"

namespace {
// Written once at start-up, before any thread that reads it starts.
char g_szProjectFolder[MAX_PATH];

bool IsAbsolutePath(const char* szPath)
{
    // Absolute means a leading slash or backslash, or anything PathIsRelativeA does not call
    // relative, such as a path with a drive.
    return szPath[0] == '\\' || szPath[0] == '/' || !PathIsRelativeA(szPath);
}

// The folder paths are taken relative to: the project folder, else the current one;
// without its last separator (but for a drive's root), as the current folder comes.
bool BaseFolder(char* szFolder)
{
    if (!g_szProjectFolder[0]) {
        // GetCurrentDirectoryA returns 0 on failure and the needed size when the buffer is too
        // small, so only 1 to MAX_PATH-1 is a usable length.
        DWORD n = GetCurrentDirectoryA(MAX_PATH, szFolder);
        return n > 0 && n < MAX_PATH;
    }
    BoundedCopy(szFolder, MAX_PATH, g_szProjectFolder);
    const size_t nLength = strlen(szFolder);
    if (nLength > 3) szFolder[nLength - 1] = '\0';
    return true;
}
}  // namespace

bool SetProjectFolderFromCurrent()
{
    char szFolder[MAX_PATH];
    DWORD n = GetCurrentDirectoryA(MAX_PATH, szFolder);
    if (n == 0 || n >= MAX_PATH) return false;
    SetProjectFolder(szFolder);
    return true;
}

void SetProjectFolder(const char* szFolder)
{
    // Cleared first, so a rejected value leaves no project folder rather than the previous one.
    g_szProjectFolder[0] = '\0';
    if (!szFolder || !szFolder[0]) return;
    const size_t nLength = strlen(szFolder);
    // Room for the separator and at least a short name after it.
    if (nLength + 2 >= MAX_PATH) return;
    memcpy(g_szProjectFolder, szFolder, nLength + 1);
    // A trail byte 0x5C ends a double-byte character, not the folder name.
    const char* pLast = szFolder;
    // pLast ends on the start of the last character, so a double-byte character whose trail byte
    // is 0x5C still gets a separator appended; C:\game becomes C:\game\.
    for (const char* p = szFolder; *p; p += IsDbcsPair(p) ? 2 : 1) pLast = p;
    if (*pLast != '\\' || IsDbcsPair(pLast)) {
        g_szProjectFolder[nLength] = '\\';
        g_szProjectFolder[nLength + 1] = '\0';
    }
}

const char* ProjectFolder()
{
    return g_szProjectFolder;
}

bool ResolveProjectPath(char* szOut, size_t nOut, const char* szPath)
{
    if (!szOut || nOut == 0) return false;
    if (!szPath) szPath = "";
    if (!g_szProjectFolder[0] || !szPath[0] || IsAbsolutePath(szPath)) {
        BoundedCopy(szOut, nOut, szPath);
        return strlen(szPath) < nOut;
    }
    const size_t nFolder = strlen(g_szProjectFolder), nPath = strlen(szPath);
    if (nFolder + nPath >= nOut) {
        BoundedCopy(szOut, nOut, szPath);
        return false;
    }
    memcpy(szOut, g_szProjectFolder, nFolder);
    memcpy(szOut + nFolder, szPath, nPath + 1);
    return true;
}

std::string ProjectPath(const char* szPath)
{
    if (!szPath) szPath = "";
    if (!g_szProjectFolder[0] || !szPath[0] || IsAbsolutePath(szPath)) return szPath;
    return std::string(g_szProjectFolder) + szPath;
}

int MakeRelativePath(char* szPath)
{
    if (PathIsRelativeA(szPath)) return 1;
    char szCwd[MAX_PATH];
    if (!BaseFolder(szCwd)) return 0;
    char szRelative[MAX_PATH];
    // Computes the route from the base folder to the file; it fails when none exists, as between
    // drives, and szPath is overwritten only after success.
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
    char szJoined[MAX_PATH];
    if (!ResolveProjectPath(szJoined, sizeof szJoined, szPath)) return 0;
    char szFull[MAX_PATH];
    // The joined path is normalised by the system; n at or above MAX_PATH is the size it would
    // need, not a result.
    DWORD n = GetFullPathNameA(szJoined, MAX_PATH, szFull, nullptr);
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
        // Room from just after the dot to the buffer's end, so a long extension is cut rather than
        // run past MAX_PATH; a\b.txt with bmp becomes a\b.bmp.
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
    // The part before the dot, the three inserted bytes and the tail with its NUL must together
    // fit in MAX_PATH.
    if (static_cast<size_t>(pDot - szDest) + 3 + nTail >= MAX_PATH) return 0;
    // Shifts the dot, extension and NUL three places right to open a gap; each digit is written as
    // '0' plus its value, so 0 to 9 give digit characters.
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
    // Without a dot the base is the whole path; with one, rep.dat and rpy give candidates
    // rep.rpy_999 down to rep.rpy_000.
    ReplaceExtension(szBase, szPath, szExt);
    // Every candidate must fit whole: a cut name would test a different file.
    if (strlen(szBase) + 4 >= MAX_PATH) return 0;
    char szName[MAX_PATH];
    for (int h = 9; h >= 0; --h) {
        for (int t = 9; t >= 0; --t) {
            for (int u = 9; u >= 0; --u) {
                BoundedFormat(szName, sizeof szName, "%s_%d%d%d", szBase, h, t, u);
                // Each of up to 1000 candidates is checked against the project folder, while the
                // name stored in szResult is the unresolved one.
                if (GetFileAttributesA(ProjectPath(szName).c_str()) != INVALID_FILE_ATTRIBUTES) {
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
    HANDLE hFind = FindFirstFileA(ProjectPath(szPattern).c_str(), &fd);
    if (hFind == INVALID_HANDLE_VALUE) return 0;
    do {
        StringEx strEntry;
        // Entries name the folder as given, not the resolved path the search used.
        FormatString(strEntry, "%s\\%s", szFolder, fd.cFileName);
        out.push_back(strEntry);
    } while (FindNextFileA(hFind, &fd));
    FindClose(hFind);
    return 1;
}
