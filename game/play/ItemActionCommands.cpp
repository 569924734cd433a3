// The item commands 2 to 9: the bodies of the character commands 17 to 24 (stage
// clear, game wait, message, warp, target, the two status operations, item
// acquisition), run once for the receiving character; and the character handler
// of the status operation, whose body is the character status's.
#include "datamodel/CommandRecord.h"
#include "game/play/ActionCommands.h"
#include "game/play/Character.h"
#include "game/play/CharacterStatus.h"
#include "game/play/FlowInstance.h"
#include "game/play/ItemCommands.h"
#include "game/play/PlayScene.h"

int32_t ItemStageClear(Character* pChara, const CommandRecord& rec)
{
    // The result ends the item's command list.
    return pChara ? DoStageClear(*pChara, rec) : 0;
}

int32_t ItemGameWait(Character* pChara, const CommandRecord& rec)
{
    if (pChara) DoGameWait(*pChara, rec);
    return 0;
}

int32_t ItemMessage(Character* pChara, const CommandRecord& rec)
{
    PlayScene* pScene = g_pPlayScene;
    if (!pChara || !pScene) return 0;
    // The later messages of the same item find the window open.
    DoMessage(*pChara, rec, pScene->m_bItemFlag);
    pScene->m_bItemFlag = 1;
    return 0;
}

int32_t ItemWarp(Character* pChara, const CommandRecord& rec)
{
    if (pChara) DoWarp(*pChara, rec);
    return 0;
}

int32_t ItemSetTarget(Character* pChara, const CommandRecord& rec)
{
    if (pChara) DoSetTarget(*pChara, rec);
    return 0;
}

void CmdStatusOperation(Character* pChara, CommandInstance* pCmd)
{
    if (pChara && pCmd && pCmd->m_lpCommand) DoStatusOperation(*pChara, *pCmd->m_lpCommand);
}

int32_t ItemStatusOperation(Character* pChara, const CommandRecord& rec)
{
    if (pChara) DoStatusOperation(*pChara, rec);
    return 0;
}

int32_t ItemStatusOperation2(Character* pChara, const CommandRecord& rec)
{
    if (pChara) DoStatusOperation2(*pChara, rec);
    return 0;
}

int32_t ItemAcquireItem(Character* pChara, const CommandRecord& rec)
{
    if (pChara) DoAcquireItem(*pChara, rec);
    return 0;
}
