/*
 * BrowseForFolder shows the shell's folder picker opened at the full path of szStartFolder and
 * writes the chosen file-system folder into szOut. It returns 1, or 0 with szOut empty on cancel
 * or failure.
 */
#include "library/window/FolderBrowser.h"

#include <shlobj.h>

#include <cstring>

#include "library/core/PathUtil.h"
#include "library/core/StringUtil.h"

int CALLBACK BrowseForFolderCallback(HWND hWnd, UINT uMsg, LPARAM lParam, LPARAM lpData)
{
    if (uMsg == BFFM_INITIALIZED) {
        // TRUE says lpData is a path string (szStart), not an item list.
        SendMessageA(hWnd, BFFM_SETSELECTIONA, TRUE, lpData);
    } else if (uMsg == BFFM_SELCHANGED) {
        char szPath[MAX_PATH];
        if (SHGetPathFromIDListA(reinterpret_cast<LPCITEMIDLIST>(lParam), szPath))
            SendMessageA(hWnd, BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>(szPath));
    }
    return 0;
}

int32_t BrowseForFolder(HWND hOwner, char* szOut, const char* szStartFolder, const char* szTitle)
{
    // szOut must hold MAX_PATH bytes; clearing it leaves it empty when the picker is cancelled.
    memset(szOut, 0, MAX_PATH);
    char szStart[MAX_PATH];
    BoundedCopy(szStart, sizeof szStart, szStartFolder);
    MakeFullPath(szStart);
    BROWSEINFOA bi = {};
    bi.hwndOwner = hOwner;
    bi.lpszTitle = szTitle;
    bi.ulFlags = BIF_RETURNONLYFSDIRS;
    bi.lpfn = BrowseForFolderCallback;
    bi.lParam = reinterpret_cast<LPARAM>(szStart);
    LPITEMIDLIST lpList = SHBrowseForFolderA(&bi);
    if (!lpList) return 0;
    const BOOL bPath = SHGetPathFromIDListA(lpList, szOut);
    CoTaskMemFree(lpList);
    if (!bPath) {
        szOut[0] = '\0';
        return 0;
    }
    return 1;
}
