// The shot, sword and summon commands of characters (kinds 11 to 15): each acts
// on the first step of its command and, but the sword, again every 1/10 s.
#include <memory>

#include "datamodel/CommandRecord.h"
#include "datamodel/DatabaseSet.h"
#include "datamodel/cEdShot.h"
#include "game/play/ActionCommands.h"
#include "game/play/Character.h"
#include "game/play/FlowCommands.h"
#include "game/play/FlowInstance.h"
#include "game/play/PlayScene.h"
#include "game/play/ShotLaunch.h"
#include "game/play/ShotObject.h"
#include "game/base/StageLoading.h"

namespace {

const int32_t TENTH_FRAMES = 6;  // frames of 1/10 s

// The command repeat period: 1/10 s of logic steps.
int32_t RepeatPeriod()
{
    return TENTH_FRAMES * (CurrentStage.m_nSubSteps > 0 ? CurrentStage.m_nSubSteps : 1);
}

const CommandRecord* RecordOf(const CommandInstance* pCmd)
{
    return pCmd ? pCmd->m_lpCommand : nullptr;
}

// The shot and summon kinds: the launch at step counter 0, the counter wrapping at
// the repeat period.
template <class Launch>
void RepeatLaunch(Character* pChara, CommandInstance* pCmd, Launch launch)
{
    const CommandRecord* pRec = RecordOf(pCmd);
    if (!pChara || !pRec) return;
    if (pCmd->m_nStepCount == 0) {
        PlayCommandSound(*pChara, *pRec);
        if (const cEdShot* pShot = pRec->GetShot()) launch(*pShot);
    }
    if (++pCmd->m_nStepCount >= RepeatPeriod()) pCmd->m_nStepCount = 0;
}

// The sword: one ShotObject of the sword type's first frame, aimed at nobody.
void LaunchSword(Character& chara, const CommandRecord& rec, PlayScene& scene)
{
    const cEdShot& shot = *rec.GetShot();
    ShotLaunch launch;
    // A bad index is reported by the database's vector (its first type is used);
    // an empty database or frame list has no size to give.
    const CheckedVector<SwordTypeRecord>& types = ProjectDatabases.m_cgSwordType;
    if (types.Count() > 0) {
        const CheckedVector<SwordFrameRecord>& frames = types[shot.m_moveType].m_cgFrame;
        if (frames.Count() > 0) {
            launch.m_nWidth = frames[0].m_nWidth;
            launch.m_nHeight = frames[0].m_nHeight;
        }
    }
    launch.m_nSize = shot.m_giant;
    std::unique_ptr<ShotObject> pSword(new ShotObject());
    pSword->Init(scene.m_nNextShotSerial, chara, rec.m_kind, std::make_shared<const cEdShot>(shot), launch);
    ShotObject* pAdded = scene.m_ShotList.Add(std::move(pSword));
    ++scene.m_nNextShotSerial;
    if (pAdded) pAdded->SetTarget(nullptr);
}

}  // namespace

void CmdShot(Character* pChara, CommandInstance* pCmd)
{
    PlayScene* pScene = g_pPlayScene;
    if (!pScene) return;
    RepeatLaunch(pChara, pCmd,
                 [&](const cEdShot& shot) { LaunchShotVolley(&pScene->m_ShotList, pChara, pCmd, shot); });
}

void CmdSword(Character* pChara, CommandInstance* pCmd)
{
    const CommandRecord* pRec = RecordOf(pCmd);
    PlayScene* pScene = g_pPlayScene;
    if (!pChara || !pRec || !pScene) return;
    if (pCmd->m_nStepCount == 0) {
        PlayCommandSound(*pChara, *pRec);
        if (pRec->GetShot()) LaunchSword(*pChara, *pRec, *pScene);
    }
    // One sword per run of the command: the counter never wraps.
    if (pCmd->m_nStepCount < 2) ++pCmd->m_nStepCount;
}

void CmdSummonBlock(Character* pChara, CommandInstance* pCmd)
{
    RepeatLaunch(pChara, pCmd, [&](const cEdShot& shot) { LaunchSummonBlock(pChara, pCmd, shot); });
}

void CmdSummonChara(Character* pChara, CommandInstance* pCmd)
{
    RepeatLaunch(pChara, pCmd, [&](const cEdShot& shot) { LaunchSummonChara(pChara, pCmd, shot); });
}

void CmdSummonItem(Character* pChara, CommandInstance* pCmd)
{
    RepeatLaunch(pChara, pCmd, [&](const cEdShot& shot) { LaunchSummonItem(pChara, pCmd, shot); });
}
