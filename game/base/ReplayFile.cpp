// The replay file: written from a replay buffer with the stage and the progress,
// read back whole or not at all, and the save dialog that proposes its name.
#include <windows.h>

#include <cstdio>
#include <string>

#include "datamodel/ReadAsStored.h"
#include "datamodel/StageData.h"
#include "game/base/StageLoading.h"
#include "game/base/ReplayRecord.h"
#include "game/base/SaveData.h"
#include "library/core/Log.h"
#include "library/core/MessageBox.h"
#include "library/core/PathUtil.h"
#include "library/draw/DrawDevice.h"
#include "library/window/FileDialog.h"

namespace {

const char REPLAY_EXTENSION_FORMAT[] = "rpl4_%s";
const char REPLAY_DATA_VERSION[] = "501";
const char REPLAY_FOLDER[] = "user_data\\rpl4\\";
const char REPLAY_PATH_FORMAT[] = "user_data\\rpl4\\%s";
const char REPLAY_SAVE_TITLE[] = "保存先のファイル選択";
// The suffix digits tried: _00 to _88.
const int32_t SUFFIX_DIGIT_COUNT = 9;

bool FileExists(const char* szPath)
{
    return GetFileAttributesA(ProjectPath(szPath).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The replay folder's path of the name with the first free suffix _ij (i, j from
// 0 to 8), or with the last one tried (_88) when all 81 exist.
void FirstFreeName(char* szTry, const char* szBase)
{
    for (int32_t i = 0; i < SUFFIX_DIGIT_COUNT; ++i)
        for (int32_t j = 0; j < SUFFIX_DIGIT_COUNT; ++j) {
            InsertNumberSuffix(szTry, szBase, i, j);
            if (!FileExists(szTry)) return;
        }
}

// The proposal for a stage path: its name with the replay extension, made free in
// the replay folder, reduced to the file name. Empty for an empty stage path.
void ProposeReplayName(char* szName, const char* szStagePath, const char* szExtension)
{
    szName[0] = '\0';
    if (!szStagePath || !szStagePath[0]) return;
    char szFile[MAX_PATH];
    ReplaceExtension(szFile, szStagePath, szExtension);
    StripDirectory(szFile);
    char szBase[MAX_PATH];
    snprintf(szBase, sizeof szBase, REPLAY_PATH_FORMAT, szFile);
    char szTry[MAX_PATH] = {};
    FirstFreeName(szTry, szBase);
    StripDirectory(szTry);
    snprintf(szName, MAX_PATH, "%s", szTry);
}

// The dialog's filter: its text and its pattern, each ended by a NUL, and a
// second NUL after the last.
std::string ReplayFilter(const char* szExtension)
{
    char szText[MAX_PATH], szPattern[MAX_PATH];
    snprintf(szText, sizeof szText, "ReplayFile ( *.%s )", szExtension);
    snprintf(szPattern, sizeof szPattern, "*.%s", szExtension);
    std::string s(szText);
    s.push_back('\0');
    s += szPattern;
    s.push_back('\0');
    return s;
}

}  // namespace

int32_t SaveReplayFile(ReplayRecord& buffer, const char* szPath, StageData& stage, StageData& stageTemplate,
                       SaveData& progress)
{
    RecordFile file = OpenRecordFileWrite(szPath);
    if (!file.IsOpen()) return 0;
    const bool bOk =
        stage.WriteCompactStageForReplay(file, stageTemplate) && buffer.Write(file) && progress.Write(file);
    // The close commits the file only when every write succeeded; otherwise an
    // earlier file of that name stays as it was.
    const bool bClosed = CloseRecordFile(file);
    return bOk && bClosed ? 1 : 0;
}

int32_t LoadReplay(ReplayRecord& buffer, const char* szPath, StageData& stage, StageData& stageTemplate,
                   SaveData& progress)
{
    RecordFile file = OpenRecordFileRead(szPath);
    if (!file.IsOpen()) {
        ReportLog("Replay file %s cannot be opened", szPath ? szPath : "");
        return 0;
    }
    const int32_t nVersion = FileDataVersion;
    StageData readStage;
    ReplayRecord readBuffer;
    SaveData readProgress(progress);
    bool bOk = readStage.ReadStageForReplay(file);
    if (bOk && !readStage.HasHeroForPlay()) bOk = file.Fail("no hero in the replay's stage");
    bOk = bOk && readBuffer.Read(file);
    // A file older than 173 holds no progress: the replay starts from a new one
    // rather than from whatever game was running before.
    if (bOk && nVersion < VERSION_REPLAY_PROGRESS) {
        readProgress.Reset();
    } else if (bOk) {
        // The progress is played as it was recorded, as the stage is: its status
        // stock keeps the flows it was stored with.
        ReadAsStoredScope asStored;
        bOk = readProgress.Read(file);
    }
    CloseRecordFile(file);
    if (!bOk) return 0;

    stage.TakeStage(readStage);
    CopyStageSettings(stage, stageTemplate);
    buffer = readBuffer;
    buffer.Rewind();
    progress = readProgress;
    return 1;
}

int32_t ChooseReplayFile(char* szName, const char* szStagePath)
{
    char szExtension[32];
    snprintf(szExtension, sizeof szExtension, REPLAY_EXTENSION_FORMAT, REPLAY_DATA_VERSION);
    ProposeReplayName(szName, szStagePath, szExtension);
    const std::string strFilter = ReplayFilter(szExtension);
    DDDialogMode(1);
    const int32_t nChosen = SaveFileDialog(GetActiveWindow(), szName, REPLAY_FOLDER, REPLAY_SAVE_TITLE,
                                           strFilter.c_str(), szExtension, szName[0] != '\0' ? 1 : 0);
    DDDialogMode(0);
    return nChosen ? 1 : 0;
}

// ---- The Game's handlers of the replay requests (main thread) ----

int32_t LoadReplayForPlay(const char* szPath)
{
    std::string strPath = szPath ? szPath : "";
    MakeRelativePathString(strPath);
    if (!LoadReplay(ReplayBuffers[0], strPath.c_str(), CurrentStage, StageTemplate, g_SaveData)) {
        ErrorBoxF("リプレイファイル %s の読み込みに失敗しました！", strPath.c_str());
        return 0;
    }
    CurrentStagePath = strPath.c_str();
    ReportLog("Replay file %s loaded for play", strPath.c_str());
    return 1;
}

int32_t ChooseReplayFileToSave(char* szPath)
{
    return ChooseReplayFile(szPath, g_SaveData.m_sStageFile.c_str());
}

int32_t SaveReplayBuffer(const char* szPath, int32_t nBuffer)
{
    const int32_t n = nBuffer ? 1 : 0;
    SaveData& progress = n ? g_SaveAtPrevStart : g_SaveAtStart;
    if (!SaveReplayFile(ReplayBuffers[n], szPath, CurrentStage, StageTemplate, progress)) {
        ErrorBoxF("リプレイファイル %s の保存に失敗しました！", szPath);
        return 0;
    }
    return 1;
}
