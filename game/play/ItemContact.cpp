// Items given to the hero: taken from the stage by touch, given by a shot or a
// block; and the draws of items and shots.
#include "game/play/PlayObjects.h"
#include "game/play/PlayScene.h"
#include "game/play/TextObject.h"
#include "game/base/GameGlobals.h"
#include "library/draw/DrawDevice.h"
#include "library/sound/SoundRequest.h"

namespace {
// Trigger fired on the hero on every frame its item box overlaps an item it may take.
const int32_t TRIGGER_ITEM_CONTACT = 8;
// Take types: a take-once item leaves the list after it is taken; a take-again item can be taken
// again after the hero leaves it and touches it anew; a take-never item is skipped.
const int32_t TAKE_ONCE = 0, TAKE_AGAIN = 1, TAKE_NEVER = 2;
// Frames the taken item is shown rising over the hero.
const int32_t TAKEN_ITEM_FRAMES = 30;

// The bounds are inclusive, so boxes that only meet at an edge overlap; the object's m_dX and m_dY
// serve as its left and top.
bool Overlap(const HitBox& box, const GameObject& o)
{
    return box.m_dLeft <= o.m_dRight && box.m_dRight >= o.m_dX && box.m_dTop <= o.m_dBottom && box.m_dBottom >= o.m_dY;
}
}  // namespace

int32_t PlayScene::ApplyItemToCharacter(ItemObject* pItem, Hero& hero)
{
    // An item with graphic 0, of the take-never type or inactive gives nothing and returns 0.
    if (!pItem || pItem->m_Draw.m_nGraphic == 0 || pItem->m_Def.m_cTakeType == TAKE_NEVER || !pItem->m_bActive)
        return 0;
    const cEdItem& def = pItem->m_Def;
    if (def.m_bShowOnTake) {
        m_TextList.emplace_back(new TextObject(TEXT_KIND_CHIP, nullptr, def.m_cGraphicKind, def.m_nGraphicNo,
                                               def.m_nFrameCount, TEXT_PLACE_ABOVE, 0, 0, 0, 0, 0, TEXT_SHOW_TIMED,
                                               TAKEN_ITEM_FRAMES, 0, hero.m_nId, 0, 0));
    }
    if (def.m_nTakeSound != 0) PlayUserSound(def.m_nTakeSound);
    // The commands run from the item's own copy: a command may change the list
    // the item came from.
    const CheckedVector<CommandRecord> commands = def.m_cgCommand;
    // The hero's command result is returned; a non-zero value stops the scan in HeroItemContact.
    return hero.RunItemCommands(commands);
}

int32_t PlayScene::ApplyItemToCharacter(Character& chara, const cEdItem& item)
{
    Hero* pHero = PlayerHero();
    // Only the player's hero receives a given item; any other character gets 0.
    if (!pHero || &chara != pHero) return 0;
    ItemObject given;
    // Set up as a direct item, so it is active at once and passes the checks of the overload it is
    // handed to.
    given.InitFromPlacement(0, item, 1);
    return ApplyItemToCharacter(&given, *pHero);
}

int32_t PlayScene::HeroItemContact()
{
    Hero* pHero = PlayerHero();
    if (!pHero) return 0;
    Hero& hero = *pHero;
    for (auto it = ItemList.begin(); it != ItemList.end();) {
        ItemObject& item = **it;
        const int32_t nMode = item.m_Def.m_cTakeType;
        if (!item.m_bActive || item.m_bDirect || nMode == TAKE_NEVER) {
            ++it;
            continue;
        }
        if (!Overlap(hero.m_ItemBox, item)) {
            // Leaving a take-again item clears the hero's contact with it, so the next overlap
            // counts as new.
            if (nMode == TAKE_AGAIN) hero.ForgetContact(item.m_nId);
            ++it;
            continue;
        }
        // Fires on every overlapping frame, also when a take-again item is skipped below as not
        // new.
        hero.FireTrigger(TRIGGER_ITEM_CONTACT);
        if (nMode == TAKE_AGAIN) {
            if (!hero.IsNewContact(item.m_nId)) {
                ++it;
                continue;
            }
            // Recording the id makes the following frames of the same touch skip the item.
            hero.m_lsTouchedItems.push_back(item.m_nId);
        }
        const int32_t r = ApplyItemToCharacter(&item, hero);
        // The take-once item is erased only after its commands ran, so the reference stayed valid
        // during them; erase hands back the next position.
        if (nMode == TAKE_ONCE) it = ItemList.erase(it);
        else ++it;
        // A non-zero result stops the scan at once; items after this one are not checked this
        // frame.
        if (r) return r;
    }
    return 0;
}

void PlayScene::DrawItem(ItemObject& item, int32_t bFrozen)
{
    item.Draw(&BackBuffer, bFrozen);
}

void PlayScene::DrawShot(ShotObject& shot, int32_t bFrozen)
{
    shot.Draw(&BackBuffer, bFrozen);
}
