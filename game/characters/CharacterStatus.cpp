/*
 * Neutral status reads, comparisons, conditions and operations: every read gives 0, every
 * comparison and condition gives false, and a status operation changes nothing.
 */
#include "game/characters/CharacterStatus.h"

#include "datamodel/CommandRecord.h"
#include "datamodel/ConditionRecord.h"
#include "game/characters/Character.h"

int32_t ReadStatusValue(Character&, int32_t, int32_t) { return 0; }
int32_t ReadSystemValue(int32_t) { return 0; }
bool CompareStatus(int64_t, int64_t, int32_t) { return false; }
bool StatusCondition(ConditionRecord&, Character&) { return false; }
bool StatusCondition2(Character&, const ConditionRecord&) { return false; }
bool StatusCondition3(Character&, const ConditionRecord&) { return false; }
void DoStatusOperation(Character&, const CommandRecord&) {}
