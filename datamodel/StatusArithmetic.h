#pragma once
// The vocabulary and the arithmetic of a character's status: the status kinds a
// flow can read and change (with the width each is stored in and the range an
// operation keeps it within in play), the system values of the stage, the
// operators, and the one arithmetic rule every change goes through.
//
// Every operation is computed in 64 bits (percentages in doubles), clamped to the
// target's range and only then stored in the target's width, so no operand is
// narrowed before the operation and nothing wraps. Whenever no intermediate value
// leaves the int32 range the results are those of plain int32 arithmetic.
//
// Nothing here reads a character or the play scene: the Game's status operations
// and flow conditions, the run-code language and the Editor's check of that
// language share it.
#include <cstdint>

#include "datamodel/FlowVocabulary.h"

// Status kinds (the left or operand kind of a character's status); the rows of
// CharaStatusTable, whose names the Editor shows.
enum CharaStatusKind : int32_t {
    CHARA_STATUS_VARIABLE,        // a character variable
    CHARA_STATUS_HP,
    CHARA_STATUS_SP,
    CHARA_STATUS_MAX_HP,
    CHARA_STATUS_MAX_SP,
    CHARA_STATUS_ID,
    CHARA_STATUS_Z,
    CHARA_STATUS_MARK,
    CHARA_STATUS_SIGHT,
    CHARA_STATUS_BODY_POWER,
    CHARA_STATUS_BODY_IMPACT,
    CHARA_STATUS_DEFENCE,
    CHARA_STATUS_IMPACT_RESIST,
    CHARA_STATUS_STOP_EASILY,
    CHARA_STATUS_SCORE,
};

// System values (owner "システム"); the rows of SystemValueTable.
enum SystemValueKind : int32_t {
    SYSTEM_VALUE_TIME,
    SYSTEM_VALUE_SCROLL_X,
    SYSTEM_VALUE_SCROLL_Y,
    SYSTEM_VALUE_SCORE,
    SYSTEM_VALUE_LIVES,
};

// Operators, the rows of the operator table of the variable vocabulary.
enum StatusOperator : int32_t {
    OPERATOR_SET, OPERATOR_ADD, OPERATOR_SUBTRACT, OPERATOR_MULTIPLY, OPERATOR_DIVIDE, OPERATOR_REMAINDER,
    OPERATOR_PERCENT
};

const int32_t STATUS_VALUE_MAX = 999999;

// How a status of one kind is stored in play: its width (8, 16 or 32 bits) and
// the range an operation keeps it within (narrower than what the Editor offers
// where play holds a tighter limit, e.g. Z 0..7).
struct StatusKindRow {
    int32_t m_nBits;
    int32_t m_nLow, m_nHigh;
};

extern const StatusKindRow StatusKindTable[CHARA_STATUS_COUNT];
extern const StatusKindRow SystemKindTable[SYSTEM_VALUE_COUNT];

// The row of a kind, or null outside the table.
const StatusKindRow* StatusKindRowOf(int32_t nKind);
const StatusKindRow* SystemValueRowOf(int32_t nKind);

// A character's size ("巨大化" of "ステータスの操作2") kept within the values the
// state takes (1 normal size .. 10), so that the scale and the stored byte agree.
int32_t ClampGiantSize(int32_t nSize);

// v kept within lo..hi.
int64_t ClampStatus(int64_t v, int64_t nLow, int64_t nHigh);
// a x b / 100 in doubles, rounded half away from zero, saturated to the int64
// range (a percentage of a value).
int64_t RoundPercent(int64_t a, int64_t b);
// The operator applied to v and x in 64 bits (a divisor of 0 leaves v, an unknown
// operator leaves v), then kept within lo..hi.
int64_t StatusArithmetic(int64_t v, int64_t x, int32_t nOperator, int64_t nLow, int64_t nHigh);

// A uniformly drawn operand between two bounds in either order, from a draw of the
// play generator (draw % span + the lower bound, computed without overflow).
int32_t RandomOperand(int32_t nA, int32_t nB, int32_t nDraw);
