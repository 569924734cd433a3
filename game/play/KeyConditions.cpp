#include "game/play/KeyConditions.h"

#include "datamodel/KeyConditionRecord.h"

namespace {

const int32_t LAST_RUN = INPUT_HISTORY_SIZE - 1;

int32_t RunLength(const KeyRunHistory& history, int32_t k)
{
    return history.Run(k).nRun;
}

// Back: t += d; while t < 0 the cursor takes the next older run and adds its
// length. The oldest recorded run ends the walk: a cursor would otherwise add the
// length 0 of the unrecorded runs for ever. There it keeps t < 0 (nothing
// matches). Then a position exactly at 0 moves to the end of the older run, when
// one was recorded.
void StepBack(const KeyRunHistory& history, KeyCursor& cursor, int64_t d)
{
    cursor.m_nPos += d;
    while (cursor.m_nPos < 0) {
        const int32_t k = cursor.m_nRun < LAST_RUN ? cursor.m_nRun + 1 : LAST_RUN;
        const int64_t nLength = RunLength(history, k);
        if (nLength <= 0) return;
        if (k == cursor.m_nRun) {
            // The 32nd run stays: add its length as often as needed at once.
            cursor.m_nPos += ((-cursor.m_nPos + nLength - 1) / nLength) * nLength;
            break;
        }
        cursor.m_nRun = k;
        cursor.m_nPos += nLength;
    }
    if (cursor.m_nPos == 0 && cursor.m_nRun < LAST_RUN && RunLength(history, cursor.m_nRun + 1) > 0) {
        ++cursor.m_nRun;
        cursor.m_nPos = RunLength(history, cursor.m_nRun);
    }
}

// Forward: t += d; while t is past the end of run k the cursor takes the next
// newer run (the newest stays) and subtracts the length of the run it moved to.
void StepForward(const KeyRunHistory& history, KeyCursor& cursor, int64_t d)
{
    cursor.m_nPos += d;
    while (cursor.m_nPos > RunLength(history, cursor.m_nRun)) {
        if (cursor.m_nRun > 0) --cursor.m_nRun;
        const int64_t nLength = RunLength(history, cursor.m_nRun);
        if (nLength <= 0) return;  // nothing recorded yet: the position stays
        if (cursor.m_nRun == 0 && cursor.m_nPos - nLength > nLength) {
            // Staying on the newest run: subtract its length as often as needed.
            cursor.m_nPos -= ((cursor.m_nPos - 1) / nLength) * nLength;
            break;
        }
        cursor.m_nPos -= nLength;
    }
}

int32_t Requirement(const KeyConditionRecord& cond, int32_t nSlot)
{
    if (nSlot >= cond.m_keys.Count()) return 0;
    return static_cast<uint8_t>(cond.m_keys[nSlot]);
}

bool JudgeMatches(int32_t nJudge, int32_t nMatched, int32_t nUnmatched)
{
    switch (nJudge) {
    case KEY_JUDGE_ALL: return nUnmatched == 0;
    case KEY_JUDGE_ANY: return nMatched >= 1;
    case KEY_JUDGE_ONE: return nMatched == 1;
    default: return true;
    }
}

}  // namespace

const KeyRunHistory& KeySlotHistory(const InputState& input, int32_t nSlot)
{
    if (nSlot < DIRECTION_TEST_COUNT) return input.m_vDirectionRuns[nSlot];
    return input.m_vButtonRuns[nSlot - DIRECTION_TEST_COUNT];
}

int32_t MirroredKeySlot(int32_t nSlot, bool bMirror)
{
    if (!bMirror) return nSlot;
    switch (nSlot) {
    case 1: return 2;
    case 2: return 1;
    case 5: return 7;
    case 7: return 5;
    case 6: return 8;
    case 8: return 6;
    default: return nSlot;
    }
}

void KeyCursors::Reset(const InputState& input)
{
    for (int32_t i = 0; i < KEY_SLOT_COUNT; ++i) {
        m_Slot[i].m_nRun = 0;
        m_Slot[i].m_nPos = RunLength(KeySlotHistory(input, i), 0);
    }
}

void KeyCursors::Move(const InputState& input, int64_t nFrames)
{
    for (int32_t i = 0; i < KEY_SLOT_COUNT; ++i) {
        if (nFrames <= 0) StepBack(KeySlotHistory(input, i), m_Slot[i], nFrames);
        else StepForward(KeySlotHistory(input, i), m_Slot[i], nFrames);
    }
}

bool KeyConditionHolds(const InputState& input, const KeyConditionRecord& cond)
{
    int32_t nMatched = 0, nUnmatched = 0;
    for (int32_t nSlot = 0; nSlot < KEY_SLOT_COUNT; ++nSlot) {
        const int32_t nNeed = Requirement(cond, nSlot);
        if (nNeed == 0) continue;
        const int32_t nState = KeySlotHistory(input, nSlot).Run(0).nState;
        const bool bMatch = (nNeed == KEY_PRESSED && nState) || (nNeed == KEY_RELEASED && !nState);
        if (!bMatch) {
            ++nUnmatched;
            continue;
        }
        ++nMatched;
        if (cond.m_keyJudge == KEY_JUDGE_ANY) break;
    }
    return JudgeMatches(cond.m_keyJudge, nMatched, nUnmatched);
}

int32_t FirstHeldDirection(const InputState& input)
{
    for (int32_t i = 0; i < DIRECTION_TEST_COUNT; ++i)
        if (input.m_vDirectionRuns[i].Run(0).nState) return i;
    return 0;
}

bool CheckKeyStep(const InputState& input, const KeyConditionRecord& cond, const KeyCursors& cursors,
                  bool bFacingLeft, int64_t& nStepBack)
{
    const bool bMirror = cond.m_forwardBack && bFacingLeft;
    int32_t nMatched = 0, nUnmatched = 0;
    bool bHaveStep = false;
    int64_t nStep = 0;
    for (int32_t nSlot = 0; nSlot < KEY_SLOT_COUNT; ++nSlot) {
        const int32_t nNeed = Requirement(cond, nSlot);
        if (nNeed == 0) continue;
        const int32_t nTest = MirroredKeySlot(nSlot, bMirror);
        const KeyCursor& cursor = cursors.m_Slot[nTest];
        const int64_t t = cursor.m_nPos;
        const int32_t nState = KeySlotHistory(input, nTest).Run(cursor.m_nRun).nState;
        bool bMatch = false;
        if (t >= 0) {
            if (nNeed == KEY_PRESSED && nState)
                bMatch = (cond.m_holdUnbounded && t >= 1) || (cond.m_holdFrom <= t && t <= cond.m_holdTo);
            else if (nNeed == KEY_RELEASED && !nState)
                bMatch = t >= 1;
        }
        if (!bMatch) {
            ++nUnmatched;
            continue;
        }
        ++nMatched;
        if (cond.m_keyJudge == KEY_JUDGE_ALL) nStep = bHaveStep ? (t < nStep ? t : nStep) : t;
        else if (cond.m_keyJudge == KEY_JUDGE_ANY) nStep = bHaveStep ? (t > nStep ? t : nStep) : t;
        else if (cond.m_keyJudge == KEY_JUDGE_ONE) nStep = t;
        bHaveStep = true;
    }
    // Without a matched slot there is nothing to step back over.
    nStepBack = nStep;
    return JudgeMatches(cond.m_keyJudge, nMatched, nUnmatched);
}

bool MatchKeySequence(const InputState& input, const CheckedVector<const KeyConditionRecord*>& cgConds,
                      int32_t nLeniency, bool bFacingLeft)
{
    const int32_t nCount = cgConds.Count();
    if (nCount == 0) return false;
    KeyCursors cursors;
    cursors.Reset(input);
    for (int32_t n = nCount - 1; n >= 0; --n) {
        const KeyConditionRecord* pCond = cgConds[n];
        if (!pCond) return false;
        int64_t nStep = 0;
        bool bMatch = CheckKeyStep(input, *pCond, cursors, bFacingLeft, nStep);
        if (!bMatch) {
            if (n == nCount - 1 || nLeniency <= 0) return false;
            for (int32_t i = 0; i < nLeniency && !bMatch; ++i) {
                cursors.Move(input, -1);
                bMatch = CheckKeyStep(input, *pCond, cursors, bFacingLeft, nStep);
                if (bMatch) break;
                if (i == nLeniency - 1) {
                    cursors.Move(input, nLeniency);
                    cursors.Move(input, 1);
                    bMatch = CheckKeyStep(input, *pCond, cursors, bFacingLeft, nStep);
                }
            }
            if (!bMatch) return false;
        }
        if (n == 0) return true;
        cursors.Move(input, -nStep);
    }
    return true;
}
