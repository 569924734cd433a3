// The item command table and the item command of its own: the flow change.
#include "game/play/ItemCommands.h"

#include "datamodel/CommandRecord.h"
#include "game/play/PlayObjects.h"
#include "game/play/PlayScene.h"
#include "game/play/StageReports.h"

namespace {

// Kind 0 returns 0, so a record of kind 0 never ends the item's command list.
int32_t ItemNothing(Character*, const CommandRecord&)
{
    return 0;
}

// The table entry for kind 1 always passes bImmediate 0, so a change for the hero made while the
// hero's own flows run is queued rather than applied.
int32_t ItemFlowChange(Character* pChara, const CommandRecord& rec)
{
    return DoItemFlowChange(pChara, rec, 0);
}

// A parameter past the end reads as 0, so a record with no parameters takes the add case of
// DoItemFlowChange.
int32_t ParamOf(const CommandRecord& rec, int32_t n)
{
    return n < rec.m_params.Count() ? rec.m_params[n] : 0;
}

}  // namespace

// Looked up by position with the record's kind, so the entries must stay in kind order.
const ItemCommandHandler ItemCommandTable[ITEM_COMMAND_KIND_COUNT] = {
    ItemNothing,             // 0
    ItemFlowChange,          // 1 "フローの変更"
    ItemStageClear,          // 2
    ItemGameWait,            // 3
    ItemMessage,             // 4
    ItemWarp,                // 5
    ItemSetTarget,           // 6
    ItemStatusOperation,     // 7
    ItemStatusOperation2,    // 8
    ItemAcquireItem,         // 9
    ItemChangeGraphic,       // 10
    ItemChangeBasicAnimeSet, // 11
    ItemRunAnime,            // 12
    ItemRunEffect,           // 13
    ItemRunCharaEffect,      // 14
    ItemRunScreenEffect,     // 15
    ItemShowPicture,         // 16
    ItemChangeScreenColour,  // 17
    ItemChangeBackground,    // 18
    ItemPlaySoundEffect,     // 19
    ItemPlayBgm,             // 20
    ItemRunCode,             // 21
};

int32_t RunItemCommand(Character* pChara, const CommandRecord& rec)
{
    const int32_t nKind = rec.m_kind;
    if (nKind < 0 || nKind >= ITEM_COMMAND_KIND_COUNT) {
        ReportOncePerStage(STAGE_REPORT_ITEM_COMMAND_KIND, "Unknown item command kind %d", nKind);
        return 0;
    }
    return ItemCommandTable[nKind](pChara, rec);
}

int32_t DoItemFlowChange(Character* pChara, const CommandRecord& rec, int32_t bImmediate)
{
    if (!pChara) return 0;
    Hero* pHero = PlayerHero();
    // Only the hero, and only while the scene's current character is the hero, has the change
    // queued; the record is copied into the queue and 0 is returned.
    if (!bImmediate && pHero && pChara == pHero && g_pPlayScene && g_pPlayScene->m_pCurChara == pHero) {
        pHero->m_vQueuedCommands.push_back(rec);
        return 0;
    }
    const int32_t nFacing = pChara->m_Def.m_bFaceRight;
    // Param 0 picks the operation. 0 adds the record's flows with -1 as the last argument. 1
    // deletes the flows picked by the low byte of param 1 (0x105 picks 5) and passes DeleteFlows'
    // result in place of that -1. 2 only deletes. Any other value changes nothing.
    switch (ParamOf(rec, 0)) {
    case 0:
        pChara->BuildFlows(rec.m_flows, nFacing, 1, -1);
        break;
    case 1:
        pChara->BuildFlows(rec.m_flows, nFacing, 1, pChara->DeleteFlows(ParamOf(rec, 1) & 0xFF));
        break;
    case 2:
        pChara->DeleteFlows(ParamOf(rec, 1) & 0xFF);
        break;
    default:
        break;
    }
    return 0;
}
