/*
 * Starts free play of one stage file, and at start-up plays the stage or replay named on the
 * command line or in szFreeStage. StartFreePlay resets g_SaveData, loads the stage threaded into
 * StageTemplate and records the lives and the stage file in the progress. StartStageAtStartup
 * chooses the path, sends replays to the loader in the request handlers, and sets the scene
 * manager so that the first frame enters the play scene. bStartupStage must be set before
 * StartFreePlay runs, because the lives it grants depend on it.
 */
#include "game/base/FreePlay.h"

#include <windows.h>

#include "datamodel/PathTable.h"
#include "datamodel/SystemData.h"
#include "game/base/StageLoading.h"
#include "game/base/GameRequests.h"
#include "game/base/SaveData.h"
#include "game/base/SceneManager.h"
#include "library/core/Log.h"
#include "library/core/PathUtil.h"
#include "library/core/StringUtil.h"

int32_t bStartupStage = 0;
int32_t bChallengeStage = 0;

namespace {
// The game type and play mode of a replay being played (as the play scene's
// replays know them).
const int32_t GAME_TYPE_REPLAY = 4;
const int32_t PLAY_MODE_REPLAY = 3;

// The path is resolved by ProjectPath; only an existing file counts, and a directory of that name
// does not.
bool IsExistingFile(const char* szPath)
{
    DWORD nAttributes = GetFileAttributesA(ProjectPath(szPath).c_str());
    return nAttributes != INVALID_FILE_ATTRIBUTES && !(nAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

void SetFreePlayLives(SaveData& save)
{
    // Unlimited lives fill both counts. Otherwise one life is in play, so with 3 start lives
    // m_nLivesLeft becomes 2.
    if (bStartupStage || ProjectSystemData.m_cgInfiniteLives[GAME_FREE]) {
        save.m_nLives = save.m_nLivesLeft = UNLIMITED_LIVES;
        return;
    }
    save.m_nLives = ProjectSystemData.m_cgStartLives[GAME_FREE];
    save.m_nLivesLeft = save.m_nLives - 1;
}
}  // namespace

int32_t StartFreePlay(const char* szPath, int32_t nComplete)
{
    char szStage[MAX_PATH];
    // A null path is taken as empty. The stage name is copied because the copy is later made
    // relative in place.
    BoundedCopy(szStage, sizeof szStage, szPath ? szPath : "");
    g_SaveData.Reset();
    // On failure the progress stays reset and neither the numbers nor the lives are set.
    if (!GameStage::LoadStageThreaded(szStage, nComplete, &StageTemplate)) return 0;
    g_SaveData.m_nStageNo = 1;
    g_SaveData.m_nSeqNo = 1;
    SetFreePlayLives(g_SaveData);
    // The load used the path as given; only the path kept in the progress is made relative.
    MakeRelativePath(szStage);
    g_SaveData.SetStageFile(szStage);
    return 1;
}

void EnterReplayMode()
{
    g_SceneManager.m_nGameType = GAME_TYPE_REPLAY;
    g_SceneManager.m_nPlayMode = PLAY_MODE_REPLAY;
    g_SceneManager.m_bRanking = 0;
}

namespace {
// The start-up's replay: loaded by the main thread's replay loader, then played
// at once. A file that cannot be loaded leaves the Game at the title (the loader
// showed its message).
bool StartReplayAtStartup(char* szReplay)
{
    GameRequestHandlers& handlers = RequestHandlers();
    // The loader is called only for an existing file with a registered handler. Any failure clears
    // the path but still returns true, so start-up goes on to the title.
    if (!IsExistingFile(szReplay) || !handlers.pfnLoadReplay || !handlers.pfnLoadReplay(szReplay)) {
        ReportLogBoth("「%s」の読み込みに失敗しました！", szReplay);
        szReplay[0] = '\0';
        return true;
    }
    // A replay clears the start-up and challenge flags before the scene manager enters replay
    // mode.
    bStartupStage = 0;
    bChallengeStage = 0;
    EnterReplayMode();
    g_SceneManager.m_nScene = SCENE_PLAY;
    g_SceneManager.m_nPrevScene = SCENE_TITLE;
    return true;
}
}  // namespace

bool StartStageAtStartup(const char* szCommandLine, char* szFreeStage)
{
    // A non-empty command line replaces System.ini's path, bounded to MAX_PATH bytes.
    if (szCommandLine && szCommandLine[0]) BoundedCopy(szFreeStage, MAX_PATH, szCommandLine);
    if (!szFreeStage[0]) return true;
    if (IsReplayPath(szFreeStage)) return StartReplayAtStartup(szFreeStage);
    char szFound[MAX_PATH];
    // When a newer numbered file with the stage extension is found, it replaces the name;
    // otherwise the name stays as it was.
    if (FindLatestNumberedFile(szFound, szFreeStage, ExtensionTable[EXT_STAGE]))
        BoundedCopy(szFreeStage, MAX_PATH, szFound);
    if (!IsExistingFile(szFreeStage)) {
        ReportLogBoth("「%s」の読み込みに失敗しました！", szFreeStage);
        szFreeStage[0] = '\0';
        return true;
    }
    bStartupStage = 1;
    // Only a failed load returns false. nComplete 1 asks for the newest numbered file.
    if (!StartFreePlay(szFreeStage, 1)) return false;
    bChallengeStage = 0;
    g_SceneManager.m_nPlayMode = GAME_FREE;
    g_SceneManager.m_bRanking = 1;
    g_SceneManager.m_nGameType = 3;
    g_SceneManager.m_nScene = SCENE_PLAY;
    g_SceneManager.m_nPrevScene = SCENE_TITLE;
    return true;
}
