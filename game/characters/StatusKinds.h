#pragma once
// The vocabulary and the arithmetic of a character's status: the status kinds a
// flow can read and change (with the width each is stored in and the range an
// operation keeps it within), the system values of the stage, the operators and
// the comparisons, and the one arithmetic rule every change goes through.
//
// Every operation is computed in 64 bits (percentages in doubles), clamped to the
// target's range and only then stored in the target's width, so no operand is
// narrowed before the operation and nothing wraps. Whenever no intermediate value
// leaves the int32 range the results are those of plain int32 arithmetic.
//
// Nothing here reads a character or the play scene: the status code, the flow
// conditions and the expression language of the run-code command share it.
#include <cstdint>

// Status kinds (the left or operand kind of a character's status).
enum StatusKind : int32_t {
    STATUS_VARIABLE,        // a character variable
    STATUS_HP,
    STATUS_SP,
    STATUS_MAX_HP,
    STATUS_MAX_SP,
    STATUS_CHARA_ID,
    STATUS_Z,
    STATUS_MARK,
    STATUS_SIGHT,
    STATUS_BODY_POWER,
    STATUS_BODY_IMPACT,
    STATUS_DEFENCE,
    STATUS_IMPACT_RESIST,
    STATUS_STOP_EASILY,
    STATUS_SCORE,
    STATUS_KIND_COUNT
};

// System values (owner "システム").
enum SystemValueKind : int32_t {
    SYSTEM_TIME,
    SYSTEM_SCROLL_X,
    SYSTEM_SCROLL_Y,
    SYSTEM_SCORE,
    SYSTEM_LIVES,
    SYSTEM_VALUE_COUNT
};

// Operators and comparisons.
enum StatusOperator : int32_t {
    OPERATOR_SET, OPERATOR_ADD, OPERATOR_SUBTRACT, OPERATOR_MULTIPLY, OPERATOR_DIVIDE, OPERATOR_REMAINDER,
    OPERATOR_PERCENT, OPERATOR_COUNT
};
const int32_t COMPARISON_COUNT = 6;

// The owners of a status operand.
const int32_t STATUS_OWNER_SELF = 0, STATUS_OWNER_TARGET = 1, STATUS_OWNER_SYSTEM = 2;

// Lives of 999999 mean "unlimited".
const int32_t UNLIMITED_LIVES = 999999;
const int32_t STATUS_VALUE_MAX = 999999;

// One row of the status or system table: its name, the width it is stored in
// (8, 16 or 32 bits) and the range an operation keeps it within.
struct StatusKindRow {
    const char* m_szName;
    int32_t m_nBits;
    int32_t m_nLow, m_nHigh;
};

extern const StatusKindRow StatusKindTable[STATUS_KIND_COUNT];
extern const StatusKindRow SystemValueTable[SYSTEM_VALUE_COUNT];
extern const char* const StatusOperatorNames[OPERATOR_COUNT];
extern const char* const StatusComparisonNames[COMPARISON_COUNT];

// The row of a kind, or null outside the table.
const StatusKindRow* StatusKindRowOf(int32_t nKind);
const StatusKindRow* SystemValueRowOf(int32_t nKind);

// v kept within lo..hi.
int64_t ClampStatus(int64_t v, int64_t nLow, int64_t nHigh);
// a x b / 100 in doubles, rounded half away from zero, saturated to the int64
// range (a percentage of a value).
int64_t RoundPercent(int64_t a, int64_t b);
// The operator applied to v and x in 64 bits (a divisor of 0 leaves v, an unknown
// operator leaves v), then kept within lo..hi.
int64_t StatusArithmetic(int64_t v, int64_t x, int32_t nOperator, int64_t nLow, int64_t nHigh);

// The operator on a stored value of each width: the operand keeps its full
// value; the result is clamped to lo..hi, then stored.
int32_t ApplyOperator(int32_t nValue, int32_t nX, int32_t nOperator, int32_t nLow, int32_t nHigh);
int16_t ApplyOperator(int16_t nValue, int32_t nX, int32_t nOperator, int32_t nLow, int32_t nHigh);
int8_t ApplyOperator(int8_t nValue, int32_t nX, int32_t nOperator, int32_t nLow, int32_t nHigh);

// A uniformly drawn operand between two bounds in either order, from a draw of the
// play generator (draw % span + the lower bound, computed without overflow).
int32_t RandomOperand(int32_t nA, int32_t nB, int32_t nDraw);
