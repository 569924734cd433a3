// The appearance conditions of map blocks, characters and items: an object whose
// list does not hold is neither active nor drawn, and a block neither drawn nor
// solid, until the list holds.
#include "datamodel/ConditionRecord.h"
#include "game/play/FlowConditions.h"
#include "game/play/PlayScene.h"

namespace {

// An empty list holds; a list with the latch holds once it has held; otherwise it
// is evaluated against the hero with its combine mode, and holding sets the latch.
bool AppearanceHolds(const CheckedVector<ConditionRecord>& cgConds, int8_t cJudge, int8_t bLatch, int32_t& bLatched)
{
    if (cgConds.empty()) return true;
    if (bLatch && bLatched) return true;
    Hero* pHero = PlayerHero();
    if (!pHero || !EvaluateConditions(g_pPlayScene, cgConds, cJudge, *pHero)) return false;
    bLatched = 1;
    return true;
}

}  // namespace

bool BlockConditionsHold(int32_t nCell)
{
    MapCell& cell = MapCells[nCell];
    const cEdBlock& block = cell.m_Block;
    return AppearanceHolds(block.m_cgAppearCond, block.m_cAppearJudge, block.m_bAppearLatch, cell.m_bLatched);
}

bool PlayScene::CharaConditionsHold(Character& chara)
{
    const cEdChara& def = chara.m_Def;
    return AppearanceHolds(def.m_cgAppearCond, def.m_cAppearJudge, def.m_bAppearLatch, chara.m_bAppearLatched);
}

bool PlayScene::ItemConditionsHold(ItemObject& item)
{
    const cEdItem& def = item.m_Def;
    return AppearanceHolds(def.m_cgAppearCond, def.m_cAppearJudge, def.m_bAppearLatch, item.m_bAppearLatched);
}
