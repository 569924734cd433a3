// Block characters: characters whose definition makes them act as blocks for the
// others. The tests against them walk the stage's character list.
#include "game/play/PlayScene.h"

namespace {

// A block character that acts as a block for the object with id nSelfId.
bool IsLiveBlockChara(const NpcCharacter& x, int32_t nSelfId)
{
    return x.m_bBlockChara && !x.m_bDead && x.m_bActive && x.m_nId != nSelfId;
}

bool PassesThrough(const GameObject& obj)
{
    return obj.m_bFlying && obj.m_cBlockMode == 0;
}

}  // namespace

bool PlayScene::OverlapsBlockChara(const GameObject& obj) const
{
    return OverlapsOtherBlockChara(obj, obj.m_nId);
}

bool PlayScene::OverlapsOtherBlockChara(const GameObject& obj, int32_t nExceptId) const
{
    if (PassesThrough(obj)) return false;
    for (const auto& p : CharaList) {
        if (!IsLiveBlockChara(*p, obj.m_nId) || p->m_nId == nExceptId) continue;
        if (p->OverlapsRect(obj.m_dX, obj.m_dY, obj.m_dRight, obj.m_dBottom)) return true;
    }
    return false;
}

bool PlayScene::StandsOnBlockChara(const Character&) const { return false; }
bool PlayScene::StandsOnRiddenChara(const Character&) const { return false; }
void PlayScene::PushOutOfBlockCharas(Character&, int32_t) {}
bool PlayScene::IsSqueezed(const Character&, const SavedRect&) const { return false; }
