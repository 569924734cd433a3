/*
 * Stores each ring as run-length entries, so 32 slots can cover far more than 32 frames. A push
 * either lengthens the newest entry's run or moves the index on and overwrites the oldest slot.
 * WordAt walks back from the newest entry, subtracting runs. KeyRunHistory keeps its runs newest
 * first and shifts the rest back on each change.
 */
#include "game/base/InputHistory.h"

#include <cstring>

void InputHistory::Clear()
{
    memset(m_Rings, 0, sizeof m_Rings);
    memset(m_nIndex, 0, sizeof m_nIndex);
}

void InputHistory::PushWord(int32_t nRing, uint16_t nWord)
{
    InputHistoryEntry* pRing = m_Rings[nRing];
    InputHistoryEntry& newest = pRing[m_nIndex[nRing]];
    // After Clear the newest entry is {0, 0}, so a first word of 0 lengthens that empty run to 1
    // instead of taking a new slot. Both sides are compared as int16.
    if (newest.nWord == static_cast<int16_t>(nWord)) {
        if (newest.nRun < INPUT_RUN_MAX) ++newest.nRun;
        return;
    }
    m_nIndex[nRing] = (m_nIndex[nRing] + 1) % INPUT_HISTORY_SIZE;
    pRing[m_nIndex[nRing]] = InputHistoryEntry{static_cast<int16_t>(nWord), 1};
}

void InputHistory::Push(uint16_t nDirectionWord, uint16_t nButtonWord)
{
    PushWord(INPUT_RING_DIRECTION, nDirectionWord);
    PushWord(INPUT_RING_BUTTONS, nButtonWord);
}

uint16_t InputHistory::WordAt(int32_t nRing, int32_t nFramesAgo) const
{
    if (nRing < 0 || nRing >= INPUT_RING_COUNT) return 0;
    const InputHistoryEntry* pRing = m_Rings[nRing];
    int32_t nIndex = m_nIndex[nRing];
    // It is 64-bit so that nFramesAgo of INT32_MAX plus one cannot overflow. For example, newest
    // run A of 3 frames, older run B of 2, and nFramesAgo 4: remaining 5 > 3 leaves 2 and steps
    // back; 2 > 2 fails, so the result is B.
    int64_t nRemaining = static_cast<int64_t>(nFramesAgo) + 1;
    // At most 31 steps back: the walk stops at the oldest entry rather than coming
    // round to the newest again.
    for (int32_t i = 1; i < INPUT_HISTORY_SIZE && nRemaining > pRing[nIndex].nRun; ++i) {
        nRemaining -= pRing[nIndex].nRun;
        nIndex = (nIndex + INPUT_HISTORY_SIZE - 1) % INPUT_HISTORY_SIZE;
    }
    return static_cast<uint16_t>(pRing[nIndex].nWord);
}

void KeyRunHistory::Reset()
{
    m_Runs.assign(INPUT_HISTORY_SIZE, KeyRun{0, 0});
}

void KeyRunHistory::Update(uint16_t nWord, uint16_t nValue, bool bMaskTest)
{
    // With value 4, a word of 5 (left and up) gives 1 under the mask test and 0 under the equality
    // test.
    const int32_t nState = bMaskTest ? ((nWord & nValue) != 0) : (nWord == nValue);
    KeyRun& current = m_Runs[0];
    if (nState == current.nState) {
        if (current.nRun < INPUT_RUN_MAX) ++current.nRun;
        return;
    }
    // Dropping the last run before the insert keeps exactly 32 runs. This relies on Reset having
    // filled the vector, as the constructor does.
    m_Runs.pop_back();
    m_Runs.insert(m_Runs.begin(), KeyRun{nState, 1});
}
