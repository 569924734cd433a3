#pragma once
// PlayRandom: the random numbers of the play logic. One generator, owned by the
// play scene and seeded by the stage set-up, so that a replay's recorded seed and
// input give the same run: state = state x 214013 + 2531011, result = bits 16..30
// of the new state (0..32767).
#include <cstdint>

class PlayRandom {
public:
    void Seed(uint32_t nSeed) { m_nState = nSeed; }
    int32_t Next()
    {
        m_nState = m_nState * 214013u + 2531011u;
        return static_cast<int32_t>((m_nState >> 16) & 0x7FFF);
    }
    uint32_t State() const { return m_nState; }

private:
    uint32_t m_nState = 1;
};
