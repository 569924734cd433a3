// The end of a stage: the defeat rule that ends it, the finishing step that adds
// the stage's results to the running progress and finds the ranking positions,
// the extra lives earned by score, the ranking registration after the result
// screen, and what follows a cleared stage for each game type.
#include <algorithm>
#include <string>

#include "datamodel/SystemData.h"
#include "datamodel/WorldMapData.h"
#include "game/play/PlayScene.h"
#include "game/play/ReplayPlay.h"
#include "game/base/StageLoading.h"
#include "game/base/FreePlay.h"
#include "game/base/GameGlobals.h"
#include "game/base/GameRequests.h"
#include "game/base/GameWindow.h"
#include "game/base/Ranking.h"
#include "game/base/ReplayRecord.h"
#include "game/base/SaveData.h"
#include "game/base/SceneManager.h"
#include "library/core/PathUtil.h"

namespace {

const int32_t GAME_TYPE_STORY_LAST = 1;
const int32_t GAME_TYPE_CHALLENGE = 2;
const int32_t GAME_TYPE_FREE = 3;
const char* const STAGE_EXTENSION = "stg4";

// The world-clear actions of a world-map entry.
const int32_t WORLD_CLEAR_NEXT_ROUND = 1;
const int32_t WORLD_CLEAR_TO_TITLE = 2;

// The registration modes of the options that take the name from a dialog.
bool ModeAsksName(int32_t nMode)
{
    return nMode == 0 || nMode == 2;
}

// The world-clear action of the world-map entry being played; 0 when there is none.
int32_t WorldClearAction()
{
    const int32_t nEvent = g_SaveData.m_pMapEntry;
    const int32_t nPage = g_SaveData.m_nMapEntryPage;
    if (nEvent == NO_MAP_ENTRY || nPage == NO_MAP_ENTRY) return 0;
    return ProjectWorldMap.m_cgEvents[nEvent].m_cgPages[nPage].m_nGameClear;
}

// Ranking kind nKind counts for the play mode and for the stage.
bool RanksKind(int32_t nKind)
{
    const int32_t nMode = g_SceneManager.m_nPlayMode;
    if (nMode < 0 || nMode >= ProjectSystemData.m_cgRankings.Count()) return false;
    const CheckedVector<int8_t>& cgKinds = ProjectSystemData.m_cgRankings[nMode].m_cgKinds;
    const CheckedVector<int32_t>& cgStage = CurrentStage.m_cgRankingFlags;
    return nKind < cgKinds.Count() && cgKinds[nKind] && nKind < cgStage.Count() && cgStage[nKind];
}

}  // namespace

int32_t NextSequenceFile(std::string& strName, int32_t nNumber)
{
    strName.clear();
    if (!g_SaveData.m_bSequence || !g_pPlayScene || g_pPlayScene->m_nNextStage == 0) return 0;
    // The stored base ends with the dot of its extension; an empty one has none to cut.
    const std::string& strBase = g_SaveData.m_sStageFile;
    if (strBase.empty()) return 0;
    char szName[MAX_PATH * 2];
    snprintf(szName, sizeof szName, "%s-%d.%s", strBase.substr(0, strBase.size() - 1).c_str(),
             static_cast<int>(nNumber), STAGE_EXTENSION);
    std::string strFound;
    if (!FindLatestNumberedFileString(strFound, szName, STAGE_EXTENSION)) return 0;
    strName = strFound;
    return 1;
}

int32_t PlayScene::IsLastInSequence(int32_t nNumber)
{
    std::string strName;
    return NextSequenceFile(strName, nNumber) ? 0 : 1;
}

int32_t PlayScene::DefeatCharacter(Character& chara)
{
    int32_t r = 0;
    if (chara.m_nController == 0) r = 2;
    else if (chara.m_bDead != 1) r = chara.Die();
    if (r == 1) {
        FinishStage();
        m_nState = PLAY_RESULT;
    } else if (r == 2) {
        PlaySystemSound(SYSTEM_SOUND_HERO_DOWN);
        Hero* pHero = PlayerHeroes[0].get();
        if (pHero && pHero->Die() == 1) {
            FinishStage();
            m_nState = PLAY_RESULT;
        }
    }
    return r;
}

void PlayScene::FinishStage()
{
    StageEnd();
    m_bRankDone = 0;
    m_bNewRecord = 0;
    m_vRankPos.assign(RANK_KIND_COUNT, -1);
    if (!bStartupStage) {
        if (!g_SceneManager.m_bRanking) return;
        if (IsLastInSequence(m_nNextStage) == 0) return;
    }
    m_vRankValues.assign({g_SaveData.m_nTotalScore, g_SaveData.m_nSumTimeLeft, g_SaveData.m_nSumPlayTime,
                          g_SaveData.m_nSumHpLeft, g_SaveData.m_nSumSpLeft});
    if (bTestPlay) return;
    for (int32_t i = 0; i < RANK_KIND_COUNT; ++i) {
        if (!RanksKind(i)) continue;
        m_vRankPos[i] = GameRankings.m_vRankings[i].FindInsertPosition(m_vRankValues[i]);
        if (m_vRankPos[i] != -1) m_bNewRecord = 1;
    }
}

void PlayScene::StageEnd()
{
    SaveData& save = g_SaveData;
    const int32_t nOld = save.m_nTotalScore;
    save.m_nTotalScore += save.m_nScore;
    if (!m_bTimeStopped) save.m_nSumTimeLeft += m_nTimeLeft;
    save.m_nSumPlayTime += m_nPlayTime;
    Hero* pHero = PlayerHeroes[0].get();
    save.m_nSumHpLeft += pHero ? pHero->m_nHp : 0;
    save.m_nSumSpLeft += pHero ? pHero->m_nSp : 0;
    GiveExtraLives(ExtraLivesEarned(nOld, save.m_nTotalScore));
}

int32_t PlayScene::ExtraLivesEarned(int32_t nOldTotal, int32_t nNewTotal) const
{
    const int32_t nStep = ProjectSystemData.m_nExtraLifeScore;
    if (g_SaveData.m_nLivesLeft == UNLIMITED_LIVES || !ProjectSystemData.m_bExtraLifeOnClear || nStep == 0) return 0;
    const int32_t n = nNewTotal / nStep - nOldTotal / nStep;
    // Each life is shown for 30 frames: a small step and a big jump of the score
    // must not hold the game for longer than the most lives it can count.
    return std::min(std::max(n, 0), MAX_LIVES);
}

void PlayScene::GiveExtraLives(int32_t nCount)
{
    for (int32_t i = 0; i < nCount; ++i) {
        g_SaveData.m_nLivesLeft = std::min(g_SaveData.m_nLivesLeft + 1, MAX_LIVES);
        PlaySystemSound(SYSTEM_SOUND_EXTRA_LIFE);
        ShowExtraLife();
    }
}

int32_t PlayScene::NextSceneAfterStage()
{
    SaveData& save = g_SaveData;
    if (CurrentStage.m_bStatusToStock) StoreStatusStock();
    const int32_t nSaved = save.m_nSeqNo;
    const int32_t nType = g_SceneManager.m_nGameType;
    const bool bSequenceGoesOn = nType != GAME_TYPE_FREE || !bStartupStage;
    if (bSequenceGoesOn && nType != GAME_TYPE_REPLAY && save.m_bSequence && m_nNextStage != 0) {
        save.m_nSeqNo = m_nNextStage;
        std::string strNext;
        if (NextSequenceFile(strNext, m_nNextStage) && LoadNextStage(strNext)) {
            // A replay holds one stage: neither recording goes on into the next part.
            ReplayBuffers[0].Clear();
            ReplayBuffers[1].Clear();
            return SCENE_PLAY;
        }
    }
    if (nType <= GAME_TYPE_STORY_LAST) return StoryAfterStage(nSaved);
    switch (nType) {
    case GAME_TYPE_CHALLENGE: ChallengeAfterStage(); save.m_nSeqNo = nSaved; return SCENE_CHALLENGE;
    case GAME_TYPE_FREE:
        if (!save.m_bSequence || bStartupStage) return SCENE_PLAY;
        save.m_nSeqNo = nSaved;
        return SCENE_TITLE;
    case GAME_TYPE_REPLAY: save.RestoreStageStart(1); return SCENE_PLAY;
    default: return SCENE_TITLE;
    }
}

void PlayScene::StoreStatusStock()
{
    for (int32_t k = 0; k < PlayerHeroes.Count(); ++k) {
        Hero* pHero = PlayerHeroes[k].get();
        if (!pHero) continue;
        g_SaveData.StoreStock(k, pHero->m_Def, pHero->m_nHp, pHero->m_nSp, pHero->m_Effect.m_nId,
                              pHero->m_Effect.m_nRunType, pHero->m_Effect.m_bLoop, m_nTimeLeft,
                              g_SaveData.m_nLivesLeft, g_SaveData.nStageBgm);
    }
}

int32_t PlayScene::StoryAfterStage(int32_t nSavedSeqNo)
{
    SaveData& save = g_SaveData;
    save.m_vWorldCleared[save.m_nStageNo] = 1;
    save.UpdateEntryValue(save.m_sStageFile.c_str(), save.m_nTotalScore);
    switch (WorldClearAction()) {
    case WORLD_CLEAR_NEXT_ROUND:
        save.ClearWorld();
        save.m_nSeqNo = nSavedSeqNo;
        return SCENE_WORLD_MAP;
    case WORLD_CLEAR_TO_TITLE:
        GameMenuCursor.Current().m_nRow = g_SceneManager.m_nGameType;
        return SCENE_TITLE;
    default:
        save.m_nSeqNo = nSavedSeqNo;
        return SCENE_WORLD_MAP;
    }
}

void PlayScene::ChallengeAfterStage()
{
    SaveData& save = g_SaveData;
    ChallengeRecord& record = save.m_vChallenge[save.m_nStageNo - 1];
    record.m_bCleared = 1;
    if (record.m_nBestScore < save.m_nTotalScore) {
        save.m_nWorldScore += save.m_nTotalScore - record.m_nBestScore;
        record.m_nBestScore = save.m_nTotalScore;
    }
    if (save.m_nStageNo >= save.m_nChallengeOpen)
        save.m_nChallengeOpen = std::min(save.m_nStageNo + 1, ProjectSystemData.m_nChallengeWorlds);
    // A failed save is reported by the save itself; the game goes on.
    save.SaveChallenge();
}

void PlayScene::RegisterRanking()
{
    if (!g_SceneManager.m_bRanking || !m_bNewRecord || m_bRankDone) return;
    const int32_t nMode = GameOptions.m_nRegisterMode;
    if (ModeAsksName(nMode)) {
        m_sRankName = g_SaveData.m_sPlayerName;
        RequestNameEntry();
        g_SaveData.m_sPlayerName = m_sRankName;
    } else {
        m_sRankName = GameOptions.m_strRegisterName;
    }
    PlaySystemSound(SYSTEM_SOUND_RANKING);
    for (int32_t i = 0; i < GameRankings.m_vRankings.Count() && i < m_vRankPos.Count(); ++i)
        if (m_vRankPos[i] != -1) GameRankings.m_vRankings[i].Insert(m_sRankName.c_str(), m_vRankValues[i]);
    // A failed save is reported by the save itself; the ranking is still shown.
    RankingSetRecord::Save(GameRankings, g_SceneManager.m_nPlayMode, g_SaveData.m_sStageFile.c_str());
    m_bRankDone = 1;
    ShowRanking();
}

// Restarts from the progress kept at the stage start (a replay as recorded).
void PlayScene::RestoreStageStart(int32_t bReplay)
{
    g_SaveData.RestoreStageStart(bReplay);
}

void PlayScene::ResetStockAfterDeath()
{
    g_SaveData.ResetStockAfterDeath();
}

bool PlayScene::LoadNextStage(const std::string& strPath)
{
    return GameStage::LoadStageThreaded(strPath.c_str(), 1, &StageTemplate) != 0;
}
