/*
 * Loads a stage file for play on the data model's loading thread. LoadStageThreaded settles the
 * path, makes it relative and checks the file's end. It then passes the path to
 * StageLoadThreadBody through s_strLoadPath, and that body reads the file into CurrentStage and
 * raises StageLoaded. Once the thread has ended, the caller checks that flag and the hero before
 * it copies the settings.
 */
#include "game/base/StageLoading.h"

#include <windows.h>

#include <string>

#include "datamodel/PathTable.h"
#include "datamodel/StageFile.h"
#include "library/core/Log.h"
#include "library/core/MessageBox.h"
#include "library/core/PathUtil.h"

namespace {
// The path the loading thread reads; written only while no load runs.
std::string s_strLoadPath;
}  // namespace

void CopyStageSettings(const StageData& from, StageData& to)
{
    to.CopySettingsFrom(from, 1);
}

namespace GameStage {

int32_t CheckStageFileEnd(const char* szPath)
{
    if (::CheckStageFileEnd(szPath) != STAGE_FILE_DAMAGED) return 1;
    ErrorBoxF("ステージファイル %s が破損しています！", szPath);
    return 0;
}

unsigned __stdcall StageLoadThreadBody(void*)
{
    int32_t nOk = ReadStageOnLoadThread(CurrentStage, s_strLoadPath.c_str());
    if (nOk) StageLoaded = 1;
    return static_cast<unsigned>(nOk);
}

int32_t LoadStageThreaded(const char* szPath, int32_t nComplete, StageData* pTarget)
{
    if (!szPath) szPath = "";
    if (nComplete) {
        char szFound[MAX_PATH];
        if (!FindLatestNumberedFile(szFound, szPath, ExtensionTable[EXT_STAGE])) return 0;
        CurrentStagePath = szFound;
    } else {
        CurrentStagePath = szPath;
    }
    // CurrentStagePath is set twice: first from the path as found, then in its relative form once
    // MakeRelativePathString has rewritten the copy.
    std::string strPath = CurrentStagePath.SafeCStr();
    MakeRelativePathString(strPath);
    CurrentStagePath = strPath.c_str();

    if (!CheckStageFileEnd(strPath.c_str())) return 0;
    // Cleared before the thread starts, so a 1 left over from an earlier load cannot pass the
    // check after it.
    StageLoaded = 0;
    s_strLoadPath = strPath;
    // Any result other than STAGE_THREAD_ENDED returns 0 with no message here.
    if (RunStageLoadThread(StageLoadThreadBody, nullptr, STAGE_WAIT_DISPATCH) != STAGE_THREAD_ENDED) return 0;
    if (!StageLoaded) {
        ErrorBoxF("ステージファイル %s の読み込みに失敗しました！", strPath.c_str());
        return 0;
    }
    if (!CurrentStage.HasHeroForPlay()) {
        ErrorBoxF("主人公が配置されていないのでプレイできません！");
        return 0;
    }
    if (pTarget) CopyStageSettings(CurrentStage, *pTarget);
    ReportLog("Stage file %s loaded for play", strPath.c_str());
    return 1;
}

}  // namespace GameStage
