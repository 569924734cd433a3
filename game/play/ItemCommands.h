#pragma once
// The item commands: the handler of each item command kind (0..21), run one after
// the other for the character that receives an item. Kind 1 changes the
// receiver's flows; kinds 2 to 21 share their bodies with the character commands
// 17 to 36 and act once, without a duration. A non-zero result (1 the stage ends,
// 2 the hero is out) ends the item's command list.
#include <cstdint>

#include "datamodel/CommandKinds.h"

class Character;
class CommandRecord;

typedef int32_t (*ItemCommandHandler)(Character* pChara, const CommandRecord& rec);
extern const ItemCommandHandler ItemCommandTable[ITEM_COMMAND_KIND_COUNT];

// One item command through the table; a kind outside it is reported once per
// stage and does nothing (0).
int32_t RunItemCommand(Character* pChara, const CommandRecord& rec);

// Kind 1: adds, replaces or deletes flows of the character. While the hero's own
// flows run, a change for the hero is queued and applied after its flow run
// (bImmediate 0); bImmediate 1 applies it now.
int32_t DoItemFlowChange(Character* pChara, const CommandRecord& rec, int32_t bImmediate);

// Kinds 2 to 9, the action, flow and state commands (ItemActionCommands.cpp).
int32_t ItemStageClear(Character* pChara, const CommandRecord& rec);
int32_t ItemGameWait(Character* pChara, const CommandRecord& rec);
int32_t ItemMessage(Character* pChara, const CommandRecord& rec);
int32_t ItemWarp(Character* pChara, const CommandRecord& rec);
int32_t ItemSetTarget(Character* pChara, const CommandRecord& rec);
int32_t ItemStatusOperation(Character* pChara, const CommandRecord& rec);
int32_t ItemStatusOperation2(Character* pChara, const CommandRecord& rec);
int32_t ItemAcquireItem(Character* pChara, const CommandRecord& rec);

// Kinds 10 to 21, the presentation commands (ItemPresentationCommands.cpp).
int32_t ItemChangeGraphic(Character* pChara, const CommandRecord& rec);
int32_t ItemChangeBasicAnimeSet(Character* pChara, const CommandRecord& rec);
int32_t ItemRunAnime(Character* pChara, const CommandRecord& rec);
int32_t ItemRunEffect(Character* pChara, const CommandRecord& rec);
int32_t ItemRunCharaEffect(Character* pChara, const CommandRecord& rec);
int32_t ItemRunScreenEffect(Character* pChara, const CommandRecord& rec);
int32_t ItemShowPicture(Character* pChara, const CommandRecord& rec);
int32_t ItemChangeScreenColour(Character* pChara, const CommandRecord& rec);
int32_t ItemChangeBackground(Character* pChara, const CommandRecord& rec);
int32_t ItemPlaySoundEffect(Character* pChara, const CommandRecord& rec);
int32_t ItemPlayBgm(Character* pChara, const CommandRecord& rec);
int32_t ItemRunCode(Character* pChara, const CommandRecord& rec);
