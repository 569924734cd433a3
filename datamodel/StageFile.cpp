#include "datamodel/StageFile.h"

#include <windows.h>
#include <shlwapi.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "datamodel/PathTable.h"
#include "library/core/Log.h"
#include "library/core/MessageBox.h"
#include "library/core/PathUtil.h"
#include "library/core/StringUtil.h"

WorkerThread StageLoadThread;

namespace {
// The path the loading thread reads; written only while no load runs.
std::string s_strLoadPath;

bool NoQuitPosted()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        if (msg.message == WM_QUIT) return false;
    return true;
}

// Posts WM_APP until the new thread's queue takes it (or the thread has ended).
void WaitForThreadQueue(WorkerThread& thread)
{
    while (!PostThreadMessageA(thread.ThreadId(), WM_APP, 0, 0)) {
        if (WaitForSingleObject(thread.Handle(), 0) != WAIT_TIMEOUT) return;
        Sleep(1);
    }
}

// Takes one message off the calling thread's queue in the wait's form; false for
// WM_QUIT (left in msg).
bool TakeMessage(MSG& msg, int32_t nWaitForm, std::vector<HWND>& cgPaint)
{
    if (msg.message == WM_QUIT) return false;
    if (nWaitForm == STAGE_WAIT_DISPATCH) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    } else if (msg.message == WM_PAINT && msg.hwnd) {
        cgPaint.push_back(msg.hwnd);
        ValidateRect(msg.hwnd, nullptr);  // else it comes back at once
    }
    return true;
}

// Handles the calling thread's messages until the loading thread ends. The wait is
// on a handle of its own, so that a dispatched message that stops the thread (the
// main window's close) does not leave it waiting on a closed handle.
int32_t WaitForLoadThread(WorkerThread& thread, int32_t nWaitForm)
{
    HANDLE hThread = nullptr;
    HANDLE hProcess = GetCurrentProcess();
    if (!DuplicateHandle(hProcess, thread.Handle(), hProcess, &hThread, SYNCHRONIZE, FALSE, 0)) {
        thread.Wait();
        return STAGE_THREAD_ENDED;
    }
    std::vector<HWND> cgPaint;
    int32_t nResult = STAGE_THREAD_ENDED;
    while (WaitForSingleObject(hThread, 0) == WAIT_TIMEOUT) {
        MSG msg;
        while (nResult == STAGE_THREAD_ENDED && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (TakeMessage(msg, nWaitForm, cgPaint)) continue;
            EcLog("msg.message == WM_QUIT");
            thread.Exit();
            PostQuitMessage(static_cast<int>(msg.wParam));
            nResult = STAGE_THREAD_QUIT;
        }
        if (nResult != STAGE_THREAD_ENDED) break;
        // Input already seen by the peek above also wakes the wait.
        MsgWaitForMultipleObjectsEx(1, &hThread, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
    CloseHandle(hThread);
    for (HWND hWnd : cgPaint)
        if (IsWindow(hWnd)) InvalidateRect(hWnd, nullptr, FALSE);
    if (nResult == STAGE_THREAD_ENDED && !thread.Handle()) return STAGE_THREAD_STOPPED;
    if (nResult == STAGE_THREAD_ENDED) thread.Exit();
    return nResult;
}

// Copies the file to a temporary name in the target's folder, then gives it the
// target's name, so that the target is never half written.
bool ReplaceFileWithCopy(const char* szFrom, const char* szTo)
{
    char szDir[MAX_PATH];
    BoundedCopy(szDir, sizeof szDir, szTo);
    PathRemoveFileSpecA(szDir);
    char szTemp[MAX_PATH];
    if (!GetTempFileNameA(szDir[0] ? szDir : ".", "stg", 0, szTemp)) return false;
    bool bOk = CopyFileA(szFrom, szTemp, FALSE) && MoveFileExA(szTemp, szTo, MOVEFILE_WRITE_THROUGH);
    if (!bOk) DeleteFileA(szTemp);
    return bOk;
}
}  // namespace

int32_t CheckStageFileEnd(const char* szPath)
{
    FILE* fp = szPath && szPath[0] ? fopen(ProjectPath(szPath).c_str(), "rb") : nullptr;
    if (!fp) return STAGE_FILE_UNREADABLE;
    int32_t nVersion = 0, nEnd = 0;
    long nSize = -1;
    if (fseek(fp, 0, SEEK_END) == 0) nSize = ftell(fp);
    int32_t nState = STAGE_FILE_UNREADABLE;
    if (nSize >= 4 && fseek(fp, 0, SEEK_SET) == 0 && fread(&nVersion, 4, 1, fp) == 1) {
        if (nVersion < VERSION_STAGE_END_CODE_CHECKED) nState = STAGE_FILE_WHOLE;
        else if (nSize >= 8 && fseek(fp, -4, SEEK_END) == 0 && fread(&nEnd, 4, 1, fp) == 1 && nEnd == STAGE_END_CODE)
            nState = STAGE_FILE_WHOLE;
        else nState = STAGE_FILE_DAMAGED;
    }
    fclose(fp);
    return nState;
}

// The same path names the file for the check and the replacement, relative or
// not; the backup is found in the project's work folder. Nothing is touched until
// the backup is known to be whole, and the damaged file is only set aside, never
// deleted.
int32_t RecoverBrokenStageFile(const char* szGivenPath)
{
    if (CheckStageFileEnd(szGivenPath) != STAGE_FILE_DAMAGED) return 1;
    const std::string strPath = ProjectPath(szGivenPath);
    const char* szPath = strPath.c_str();
    char szName[MAX_PATH];
    BoundedCopy(szName, sizeof szName, szPath);
    StripDirectory(szName);
    std::string strBackup = ProjectPath(PathTable[PATH_WORK_DIR]) + szName;
    std::string strAside = strBackup + ".broken";
    ReportLog("Stage file %s has no end code", szPath);
    if (CheckStageFileEnd(strBackup.c_str()) != STAGE_FILE_WHOLE) {
        ReportLog("Stage file %s: the backup %s is missing or damaged", szPath, strBackup.c_str());
        ErrorBoxF("破損ファイル %s を復旧できませんでした！\nバックアップ %s がないか、破損しています。", szPath,
                  strBackup.c_str());
        return 0;
    }
    if (!MoveFileExA(szPath, strAside.c_str(),
                     MOVEFILE_COPY_ALLOWED | MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ReportLog("Stage file %s: cannot set it aside (error %lu)", szPath, GetLastError());
        ErrorBoxF("破損ファイル %s を復旧できませんでした！\n破損ファイルを退避できません。", szPath);
        return 0;
    }
    if (!ReplaceFileWithCopy(strBackup.c_str(), szPath)) {
        ReportLog("Stage file %s: cannot copy the backup (error %lu)", szPath, GetLastError());
        MoveFileExA(strAside.c_str(), szPath, MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH);
        ErrorBoxF("破損ファイル %s を復旧できませんでした！\nバックアップを復元できません。", szPath);
        return 0;
    }
    ReportLog("Stage file %s restored from %s; the damaged file is kept as %s", szPath, strBackup.c_str(),
              strAside.c_str());
    std::string strText;
    FormatString(strText, "破損ファイル %s を復旧しました！\n※ただし、前回の更新内容が保存されていない可能性があります…",
                 szPath);
    ShowMessageBox(strText.c_str(), "ファイルの復旧", MB_OK);
    return 1;
}

int32_t RunStageLoadThread(WorkerThreadProc pfnBody, void* pArg, int32_t nWaitForm)
{
    if (!StageLoadThread.Start(pfnBody, pArg)) {
        ReportLog("Stage file: the loading thread did not start");
        return STAGE_THREAD_ENDED;
    }
    WaitForThreadQueue(StageLoadThread);
    return WaitForLoadThread(StageLoadThread, nWaitForm);
}

int32_t ReadStageOnLoadThread(StageData& stage, const char* szPath)
{
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the queue exists from here on
    stage.m_pfnKeepReading = NoQuitPosted;
    int32_t nOk = stage.Load(szPath);
    stage.m_pfnKeepReading = nullptr;
    return nOk;
}

unsigned __stdcall StageLoadThreadBody(void* pArg)
{
    const std::string& strPath = *static_cast<const std::string*>(pArg);
    if (ReadStageOnLoadThread(OpenStage, strPath.c_str())) OpenStage.m_bLoadSucceeded = 1;
    return 0;
}

// The open stage keeps its path until another file was read: a save after a
// failed open must not write the old stage over the file that failed.
int32_t LoadStageThreaded(const char* szName, int32_t nVersionedLookup, StageData* pSettingsTarget)
{
    std::string strPath = szName ? szName : "";
    if (nVersionedLookup) {
        if (!strchr(strPath.c_str(), '.') || !FindLatestNumberedFileString(strPath, strPath, "stg4")) return 0;
    }
    if (!RecoverBrokenStageFile(strPath.c_str())) return 0;
    s_strLoadPath = strPath;
    OpenStage.m_bLoadSucceeded = 0;
    if (RunStageLoadThread(StageLoadThreadBody, &s_strLoadPath, STAGE_WAIT_DRAIN) != STAGE_THREAD_ENDED) return 0;
    if (!OpenStage.m_bLoadSucceeded) {
        ErrorBoxF("ステージファイル %s の読み込みに失敗しました！", strPath.c_str());
        return 0;
    }
    OpenStage.m_strPath = strPath;
    OpenStage.m_bVersionedName = nVersionedLookup ? 1 : 0;
    if (pSettingsTarget) pSettingsTarget->CopySettingsFrom(OpenStage, 1);
    return 1;
}
