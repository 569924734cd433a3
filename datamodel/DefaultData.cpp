#include "datamodel/DefaultData.h"

#include <shellapi.h>
#include <cstring>
#include <string>

#include "datamodel/PathTable.h"
#include "library/core/MessageBox.h"
#include "library/core/PathUtil.h"
#include "library/core/StringUtil.h"

namespace {
const char* const CREATE_QUESTION = "データが存在しません！デフォルトデータを作成しますか？\n";
const char* const CREATE_CAPTION = "デフォルトデータ作成の確認";

// No confirmations, no progress window; the one source goes to the one destination
// name, so "data" becomes a copy of the "default" folder itself.
const FILEOP_FLAGS SHELL_FLAGS = FOF_NOCONFIRMATION | FOF_SILENT | FOF_MULTIDESTFILES;

bool PathExists(const char* szPath)
{
    return GetFileAttributesA(szPath) != INVALID_FILE_ATTRIBUTES;
}

bool IsFolder(const char* szPath)
{
    DWORD dwAttr = GetFileAttributesA(szPath);
    return dwAttr != INVALID_FILE_ATTRIBUTES && (dwAttr & FILE_ATTRIBUTE_DIRECTORY);
}

void DropTrailingBackslash(char* szPath)
{
    size_t n = strlen(szPath);
    if (n > 0 && szPath[n - 1] == '\\') szPath[n - 1] = '\0';
}

// The absolute form of a table path, in a 260-byte buffer; false when it does not fit.
bool FullPath(char* szDest, const char* szRelative)
{
    if (BoundedCopy(szDest, MAX_PATH, szRelative) != strlen(szRelative)) return false;
    return MakeFullPath(szDest) != 0;
}

// True when every folder and file of the source tree is in the destination tree,
// files with their sizes. The shell's copy may skip a file it cannot read and still
// report success; a project must not start on such a partial copy.
bool IsCompleteCopy(const std::string& strSource, const std::string& strDest)
{
    WIN32_FIND_DATAA fd;
    HANDLE hFind = FindFirstFileA((strSource + "\\*").c_str(), &fd);
    if (hFind == INVALID_HANDLE_VALUE) return false;
    bool bComplete = true;
    do {
        std::string strName = fd.cFileName;
        if (strName == "." || strName == "..") continue;
        std::string strFrom = strSource + "\\" + strName;
        std::string strTo = strDest + "\\" + strName;
        WIN32_FILE_ATTRIBUTE_DATA copy;
        if (!GetFileAttributesExA(strTo.c_str(), GetFileExInfoStandard, &copy)) {
            bComplete = false;
        } else if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            bComplete = (copy.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsCompleteCopy(strFrom, strTo);
        } else {
            bComplete = !(copy.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                        copy.nFileSizeLow == fd.nFileSizeLow && copy.nFileSizeHigh == fd.nFileSizeHigh;
        }
    } while (bComplete && FindNextFileA(hFind, &fd));
    FindClose(hFind);
    return bComplete;
}

// One shell file operation on one path (and one destination). The shell takes lists
// of paths ended by an empty path, hence the second NUL.
bool ShellOperation(HWND hOwner, UINT wFunc, const char* szFrom, const char* szTo)
{
    char szFromList[MAX_PATH + 1] = {};
    char szToList[MAX_PATH + 1] = {};
    memcpy(szFromList, szFrom, strlen(szFrom));
    if (szTo) memcpy(szToList, szTo, strlen(szTo));

    SHFILEOPSTRUCTA op = {};
    op.hwnd = hOwner;
    op.wFunc = wFunc;
    op.pFrom = szFromList;
    op.pTo = szTo ? szToList : nullptr;
    op.fFlags = SHELL_FLAGS;
    return SHFileOperationA(&op) == 0 && !op.fAnyOperationsAborted;
}
}  // namespace

int32_t CreateDefaultData(HWND hOwner)
{
    const char* szData = PathTable[PATH_DATA_DIR];
    const char* szDefault = PathTable[PATH_DEFAULT_DIR];
    if (IsFolder(szData)) return 1;
    if (!IsFolder(szDefault)) return 0;

    char szDataNoSlash[MAX_PATH];
    BoundedCopy(szDataNoSlash, sizeof szDataNoSlash, szData);
    DropTrailingBackslash(szDataNoSlash);
    // A file in the way of the folder: the copy could only fail, and its clean-up
    // must never remove something this call did not create.
    if (PathExists(szDataNoSlash)) return 0;

    // The question goes through the program's message box seam, which owns the box
    // by the active window; hOwner owns the shell operation's own windows.
    if (ShowMessageBox(CREATE_QUESTION, CREATE_CAPTION, MB_YESNO) != IDYES) return 0;

    char szFrom[MAX_PATH];
    char szTo[MAX_PATH];
    if (!FullPath(szFrom, szDefault) || !FullPath(szTo, szData)) return 0;
    // Both name the folders themselves: given the destination with its trailing
    // backslash, some shells copy the template into a "default" folder inside "data"
    // instead of making "data" the copy.
    DropTrailingBackslash(szFrom);
    DropTrailingBackslash(szTo);

    if (ShellOperation(hOwner, FO_COPY, szFrom, szTo) && IsFolder(szData) && IsCompleteCopy(szFrom, szTo))
        return 1;

    // Remove whatever part of "data" the failed copy created.
    if (PathExists(szTo)) ShellOperation(hOwner, FO_DELETE, szTo, nullptr);
    return 0;
}
