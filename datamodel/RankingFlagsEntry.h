#pragma once
// The rankings of one game type (story, challenge, free play): whether rankings
// are kept at all and which of the five kinds.
// Stream: one int32 (on), no strings; then the kinds as an int8 list.
#include <cstdint>

#include "library/core/CheckedContainers.h"
#include "library/core/SerializableRecord.h"

// Ranking kinds: score, remaining time, clear time, remaining HP, remaining SP.
const int32_t RANKING_KIND_COUNT = 5;
extern const char* const RankingKindNames[RANKING_KIND_COUNT + 1];

class RankingFlagsEntry : public SerializableRecord {
public:
    RankingFlagsEntry();
    RankingFlagsEntry(const RankingFlagsEntry& src) = default;
    RankingFlagsEntry& operator=(const RankingFlagsEntry& src) = default;

    void RegisterFields(int32_t nVersion) override;
    bool Read(RecordFile& file) override;
    bool Write(RecordFile& file) override;

    // Every ranking kind on or off, and the ranking with it.
    void SetAll(int32_t bOn);
    // The kinds list always holds the five kinds: missing ones are off, surplus
    // ones (a damaged or foreign file) are dropped.
    void Validate();

    int32_t m_bEnabled = 0;           // "ランキングON"
    CheckedVector<int8_t> m_cgKinds;  // one flag per ranking kind
};
