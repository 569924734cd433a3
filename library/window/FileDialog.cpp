/*
 * Runs the common open and save dialogs. Each call records its request for LastFileDialogRequest
 * and keeps the process's current folder across the call. It then either hands the buffer to a
 * scripted answer or builds an OPENFILENAMEA and runs the real dialog through RunDialog. RunDialog
 * resolves the initial folder against the project and calls the palette hook around the dialog.
 * SplitFileDialogResult then turns an open result into full paths.
 */
#include "library/window/FileDialog.h"

#include <commdlg.h>

#include <cstring>
#include <string>

#include "library/core/DbcsText.h"
#include "library/core/PathUtil.h"
#include "library/core/StringUtil.h"
#include "library/core/SystemReport.h"

namespace {

// The open dialog's fixed flags; OFN_ALLOWMULTISELECT is added per call in OpenFileDialog.
const DWORD OPEN_FLAGS = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST | OFN_NONETWORKBUTTON | OFN_EXPLORER;
const DWORD SAVE_FLAGS = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_ALLOWMULTISELECT |
                         OFN_FILEMUSTEXIST | OFN_NONETWORKBUTTON | OFN_EXPLORER;
const DWORD FILE_TITLE_SIZE = 260;
// SaveFileDialog clears and terminates this many bytes of the caller's buffer, so a save buffer
// must hold at least 260 bytes.
const size_t SAVE_BUFFER_SIZE = 260;

// A hook that does nothing: with it, Windows 6.0 and later show the older dialog,
// which draws readably with a borrowed palette.
UINT_PTR CALLBACK PassiveFileDialogHook(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

OPENFILENAMEA MakeDialogRecord(HWND hOwner, char* szFile, size_t nBufferSize, const char* szInitialDir,
                               const char* szTitle, const char* szFilter, const char* szDefExt, DWORD dwFlags)
{
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    ofn.hwndOwner = hOwner;
    ofn.lpstrFilter = szFilter;
    ofn.lpstrFile = szFile;
    ofn.nMaxFile = static_cast<DWORD>(nBufferSize);
    ofn.nMaxFileTitle = FILE_TITLE_SIZE;
    ofn.lpstrInitialDir = szInitialDir;
    ofn.lpstrTitle = szTitle;
    ofn.lpstrDefExt = szDefExt;
    ofn.Flags = dwFlags;
    return ofn;
}

// The dialog moves the process's current folder while the user browses, and
// OFN_NOCHANGEDIR does not bring it back after an open dialog: the folder current
// before the dialog is current again after it, whatever happened inside.
class CurrentFolderKeeper {
public:
    CurrentFolderKeeper()
    {
        // GetCurrentDirectoryA returns 0 on failure and the needed size when MAX_PATH is too
        // small; either way nothing is saved, and the destructor then restores nothing.
        const DWORD n = GetCurrentDirectoryA(MAX_PATH, m_szFolder);
        if (n == 0 || n >= MAX_PATH) m_szFolder[0] = '\0';
    }
    ~CurrentFolderKeeper()
    {
        char szNow[MAX_PATH];
        const DWORD n = GetCurrentDirectoryA(MAX_PATH, szNow);
        // The folder is set back only when one was saved and the current one differs from it
        // (compared without case) or cannot be read.
        if (m_szFolder[0] && (n == 0 || n >= MAX_PATH || lstrcmpiA(szNow, m_szFolder) != 0))
            SetCurrentDirectoryA(m_szFolder);
    }
    CurrentFolderKeeper(const CurrentFolderKeeper&) = delete;
    CurrentFolderKeeper& operator=(const CurrentFolderKeeper&) = delete;

private:
    char m_szFolder[MAX_PATH];
};

// Runs the dialog, lending palette entry 0 while the drawing layer asks for it. A
// relative initial folder is the project's.
BOOL RunDialog(OPENFILENAMEA& ofn, BOOL(WINAPI* pfnRun)(LPOPENFILENAMEA))
{
    // ofn.lpstrInitialDir is pointed into strInitialDir, which lives only until RunDialog returns.
    const std::string strInitialDir = ofn.lpstrInitialDir ? ProjectPath(ofn.lpstrInitialDir) : std::string();
    if (ofn.lpstrInitialDir) ofn.lpstrInitialDir = strInitialDir.c_str();
    const DialogPaletteHook pfnHook = CurrentDialogPaletteHook();
    // The hook is called with false only when its call with true returned true, so a refused loan
    // is never given back.
    bool bLent = pfnHook && pfnHook(true);
    if (bLent && IsOSVersionAtLeast(6, 0)) {
        ofn.Flags |= OFN_ENABLEHOOK;
        ofn.lpfnHook = PassiveFileDialogHook;
    }
    BOOL bChosen = pfnRun(&ofn);
    if (bLent) pfnHook(false);
    return bChosen;
}

FileDialogAnswer ScriptedAnswer = nullptr;
// Overwritten by every OpenFileDialog and SaveFileDialog call, scripted or not, before either
// runs.
FileDialogRequest LastRequest;

void NoteRequest(int32_t bSave, const char* szInitialDir, const char* szTitle, const char* szFilter,
                 const char* szDefExt)
{
    LastRequest.bSave = bSave;
    LastRequest.strInitialDir = szInitialDir ? szInitialDir : "";
    LastRequest.strTitle = szTitle ? szTitle : "";
    LastRequest.strDefExt = szDefExt ? szDefExt : "";
    LastRequest.strFilter.clear();
    // A filter is a list of strings ended by an empty one.
    for (const char* p = szFilter; p && *p; p += strlen(p) + 1) {
        LastRequest.strFilter += p;
        LastRequest.strFilter += '|';
    }
}

// A folder that already ends in a separator (a drive's root) takes no second one.

bool EndsWithSeparator(const std::string& strFolder)
{
    // The walk goes by characters, so a double-byte character whose second byte equals the
    // backslash byte is not taken for a separator. Only the last whole character decides: "C:\"
    // gives true, "C:\Data" false.
    bool bSeparator = false;
    for (const char* p = strFolder.c_str(); *p;) {
        bSeparator = (*p == '\\');
        p += IsDbcsPair(p) ? 2 : 1;
    }
    return bSeparator;
}

}  // namespace

const FileDialogRequest& LastFileDialogRequest()
{
    return LastRequest;
}

FileDialogAnswer SetFileDialogAnswer(FileDialogAnswer pfnAnswer)
{
    FileDialogAnswer pfnPrevious = ScriptedAnswer;
    ScriptedAnswer = pfnAnswer;
    return pfnPrevious;
}

FileDialogPaletteHook SetFileDialogPaletteHook(FileDialogPaletteHook pfnHook)
{
    return SetDialogPaletteHook(pfnHook);
}

int32_t SplitFileDialogResult(const char* szBuffer, size_t nBufferSize, CheckedVector<std::string>& list)
{
    if (!szBuffer || nBufferSize == 0) return 0;
    std::string strFirst;
    // Entries already in the list keep their place and are never prefixed; only those from nFirst
    // on are joined to the folder.
    size_t nFirst = list.size();
    int32_t nStrings = 0;
    for (size_t nPos = 0; nPos < nBufferSize;) {
        // strnlen is bounded by the bytes left, so a buffer with no final NUL ends at nBufferSize.
        size_t nLen = strnlen(szBuffer + nPos, nBufferSize - nPos);
        if (nLen == 0) break;
        std::string str(szBuffer + nPos, nLen);
        if (nStrings == 0) strFirst = str;
        else list.push_back(str);
        ++nStrings;
        nPos += nLen + 1;
    }
    if (nStrings == 0) return 0;
    if (nStrings == 1) {
        list.push_back(strFirst);
        return 1;
    }
    // Example: "C:\Data\0a.txt\0b.txt\0\0" appends "C:\Data\a.txt" and "C:\Data\b.txt" and returns
    // 2; a single string is appended unchanged and returns 1.
    const char* szFormat = EndsWithSeparator(strFirst) ? "%s%s" : "%s\\%s";
    for (size_t i = nFirst; i < list.size(); ++i) FormatString(list[static_cast<int32_t>(i)], szFormat, strFirst.c_str(), list[static_cast<int32_t>(i)].c_str());
    return nStrings - 1;
}

int32_t OpenFileDialog(HWND hOwner, char* szFile, size_t nBufferSize, const char* szInitialDir, const char* szTitle,
                       const char* szFilter, const char* szDefExt, int32_t bMultiSelect,
                       CheckedVector<std::string>* lpList)
{
    if (!szFile || nBufferSize == 0) return 0;
    NoteRequest(0, szInitialDir, szTitle, szFilter, szDefExt);
    memset(szFile, 0, nBufferSize);
    // The keeper is built before both the scripted and the real path, so the folder is restored on
    // every return after it.
    CurrentFolderKeeper keeper;
    if (ScriptedAnswer) {
        // A scripted cancel returns before the list is touched, just like a cancelled dialog.
        if (!ScriptedAnswer(0, szInitialDir, szTitle, szFile, nBufferSize)) return 0;
        if (lpList) SplitFileDialogResult(szFile, nBufferSize, *lpList);
        return 1;
    }
    DWORD dwFlags = OPEN_FLAGS | (bMultiSelect ? OFN_ALLOWMULTISELECT : 0);
    OPENFILENAMEA ofn = MakeDialogRecord(hOwner, szFile, nBufferSize, szInitialDir, szTitle, szFilter, szDefExt, dwFlags);
    if (!RunDialog(ofn, GetOpenFileNameA)) return 0;
    if (lpList) SplitFileDialogResult(szFile, nBufferSize, *lpList);
    return 1;
}

int32_t SaveFileDialog(HWND hOwner, char* szFile, const char* szInitialDir, const char* szTitle, const char* szFilter,
                       const char* szDefExt, int32_t bKeep)
{
    if (!szFile) return 0;
    NoteRequest(1, szInitialDir, szTitle, szFilter, szDefExt);
    if (!bKeep) memset(szFile, 0, SAVE_BUFFER_SIZE);
    // The last byte is always NUL, so a kept proposed name is cut at 259 bytes.
    szFile[SAVE_BUFFER_SIZE - 1] = '\0';
    CurrentFolderKeeper keeper;
    if (ScriptedAnswer) return ScriptedAnswer(1, szInitialDir, szTitle, szFile, SAVE_BUFFER_SIZE) ? 1 : 0;
    OPENFILENAMEA ofn = MakeDialogRecord(hOwner, szFile, SAVE_BUFFER_SIZE, szInitialDir, szTitle, szFilter, szDefExt,
                                         SAVE_FLAGS);
    return RunDialog(ofn, GetSaveFileNameA) ? 1 : 0;
}
