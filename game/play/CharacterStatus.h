#pragma once
// A character's status as flows read and change it: the status and system values,
// the operand of a status condition or operation, the three status condition
// kinds and the status operation command (kind table and arithmetic in
// StatusKinds.h).
#include <cstdint>

#include "game/play/StatusKinds.h"

class Character;
class CommandRecord;
class ConditionRecord;

// The status value of a kind (0 for a kind outside the table); nIndex is the
// character-variable index of kind 0 (outside the variables: 0). Reading the
// stop-easily value also sets the character's deceleration from it.
int32_t ReadStatusValue(Character& chara, int32_t nKind, int32_t nIndex);
// The system value of a kind (0 outside the table, and for the time while no time
// limit runs, and for unlimited lives).
int32_t ReadSystemValue(int32_t nKind);

// Condition kind 4: a status or variable against the operand; the operand is
// stored in the record's constant.
bool StatusCondition(ConditionRecord& cond, Character& chara);
// Condition kind 5: a flag of the definition, or the stage's scroll type.
bool StatusCondition2(Character& chara, const ConditionRecord& cond);
// Condition kind 6: facing, standing, on screen.
bool StatusCondition3(Character& chara, const ConditionRecord& cond);

// The status operation command (character command 22 and the item command that
// shares it), run by chara.
void DoStatusOperation(Character& chara, const CommandRecord& cmd);

// The parameter indices of the status operation command.
enum StatusOperationParam : int32_t {
    SOP_LEFT_GROUP, SOP_LEFT_SCOPE, SOP_LEFT_INDEX, SOP_LEFT_OWNER, SOP_LEFT_KIND, SOP_OPERATOR, SOP_OPERAND_KIND,
    SOP_CONSTANT, SOP_RANDOM_A, SOP_RANDOM_B, SOP_OPERAND_SCOPE, SOP_OPERAND_INDEX, SOP_OPERAND_OWNER,
    SOP_OPERAND_KIND_OF, SOP_PERCENT, SOP_GAUGE_MODE, SOP_SHOW_GAUGE, SOP_SKIP_INVINCIBLE, SOP_PARAM_COUNT
};
