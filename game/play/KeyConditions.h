#pragma once
// Key conditions of flows: a sequence of key tests matched backwards through the
// key run histories of player 1's input, so that command inputs (down, down-right,
// right, then a button) can start a flow.
//
// The 19 key slots of a condition are the ten direction tests (0 none, 1 left,
// 2 right, 3 up, 4 down, 5 left-up, 6 left-down, 7 right-up, 8 right-down, 9 any)
// and the nine button tests (slots 10..18: no button, buttons 1..8). A slot asks
// for KEY_ANY (nothing), KEY_PRESSED or KEY_RELEASED.
#include <cstdint>

#include "datamodel/FlowLevelVocabulary.h"
#include "game/base/InputState.h"
#include "library/core/CheckedContainers.h"

class KeyConditionRecord;

static_assert(KEY_SLOT_COUNT == DIRECTION_TEST_COUNT + BUTTON_TEST_COUNT, "a key slot per key test");
// The combine modes (KeyJudgeNames).
const int32_t KEY_JUDGE_ALL = 0;
const int32_t KEY_JUDGE_ANY = 1;
const int32_t KEY_JUDGE_ONE = 2;

// Where a match stands in one key test's history: run k (0 the newest) and the
// frame t within it, counted from the run's start (1..length). A position before
// the oldest recorded frame has t < 0 and matches nothing.
struct KeyCursor {
    int32_t m_nRun = 0;
    int64_t m_nPos = 0;
};

// One cursor per key test, slots in key-slot order.
struct KeyCursors {
    KeyCursor m_Slot[KEY_SLOT_COUNT];

    // Every cursor at the present: run 0, t = its length.
    void Reset(const InputState& input);
    // d <= 0: back |d| frames; d > 0: forward d frames. Every test alike.
    void Move(const InputState& input, int64_t nFrames);
};

// The history of a key slot.
const KeyRunHistory& KeySlotHistory(const InputState& input, int32_t nSlot);
// The slot a requirement reads: with mirroring and the character facing left, the
// left and right direction tests change places (1-2, 5-7, 6-8).
int32_t MirroredKeySlot(int32_t nSlot, bool bMirror);

// The present state only: each slot with a requirement against its test's newest
// run (no history, no frame range, no mirroring).
bool KeyConditionHolds(const InputState& input, const KeyConditionRecord& cond);
// The first direction test (0..9) whose newest run is on; 0 when none.
int32_t FirstHeldDirection(const InputState& input);

// One condition at the cursors: whether it matched and the frames s to step back
// before the condition before it is tested.
bool CheckKeyStep(const InputState& input, const KeyConditionRecord& cond, const KeyCursors& cursors,
                  bool bFacingLeft, int64_t& nStepBack);
// The whole sequence, the last condition at the present and each earlier one
// before it, each earlier one allowed to lie up to nLeniency frames earlier than
// expected. An empty sequence does not match.
bool MatchKeySequence(const InputState& input, const CheckedVector<const KeyConditionRecord*>& cgConds,
                      int32_t nLeniency, bool bFacingLeft);
