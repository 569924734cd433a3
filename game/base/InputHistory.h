#pragma once
// The memory of past frames of a player's input that the play scene and the key
// conditions of flows read: InputHistory, two rings of recent words stored as runs,
// and KeyRunHistory, the runs of one key test, newest first.
#include <cstdint>

#include "library/core/CheckedContainers.h"

const int32_t INPUT_HISTORY_SIZE = 32;
const int32_t INPUT_RING_DIRECTION = 0;  // ring 0: direction words
const int32_t INPUT_RING_BUTTONS = 1;    // ring 1: button words
const int32_t INPUT_RING_COUNT = 2;
// A run that reaches this length stays at it.
const int32_t INPUT_RUN_MAX = 2147483647;

struct InputHistoryEntry {
    int16_t nWord;
    int32_t nRun;  // frames the word has lasted
};

class InputHistory {
public:
    InputHistory() { Clear(); }

    // Every entry and both indexes zero.
    void Clear();
    // Adds one frame: ring 0 the direction word, ring 1 the button word. A word
    // equal to the ring's newest lengthens that run; another starts a new entry.
    void Push(uint16_t nDirectionWord, uint16_t nButtonWord);
    // The word of a ring nFramesAgo frames before the newest (0: the newest). A
    // frame older than the ring holds reads as its oldest entry's word.
    uint16_t WordAt(int32_t nRing, int32_t nFramesAgo) const;

    const InputHistoryEntry& Entry(int32_t nRing, int32_t nSlot) const { return m_Rings[nRing][nSlot]; }
    int32_t Index(int32_t nRing) const { return m_nIndex[nRing]; }

private:
    void PushWord(int32_t nRing, uint16_t nWord);

    InputHistoryEntry m_Rings[INPUT_RING_COUNT][INPUT_HISTORY_SIZE];
    int32_t m_nIndex[INPUT_RING_COUNT];  // the newest entry of each ring, 0..31
};

// One run of a key test: its state (0 or 1) and how many frames it has lasted.
struct KeyRun {
    int32_t nState;
    int32_t nRun;
};

class KeyRunHistory {
public:
    KeyRunHistory() { Reset(); }

    // Exactly 32 runs of {0, 0}.
    void Reset();
    // Adds one frame of the test: with bMaskTest the state is (word AND value)
    // non-zero, otherwise word equals value. A changed state starts a new run at
    // the front (the oldest run drops off); the same state lengthens run 0.
    void Update(uint16_t nWord, uint16_t nValue, bool bMaskTest);

    // Run 0 is the current one.
    const KeyRun& Run(int32_t n) const { return m_Runs[n]; }
    int32_t RunCount() const { return m_Runs.Count(); }

private:
    CheckedVector<KeyRun> m_Runs;
};
