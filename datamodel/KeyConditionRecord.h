#pragma once
// KeyConditionRecord: one key condition of a flow: the state each of the 19 key
// slots must have (FlowLevelVocabulary.h), how long the pressed keys must have been
// held, and how the keys combine.
//
// Stream: 5 fixed fields (7 bytes), no strings; then the keys as an int32 count and
// one byte per key.
#include <cstdint>

#include "library/core/CheckedContainers.h"
#include "library/core/SerializableRecord.h"

class KeyConditionRecord : public SerializableRecord {
public:
    KeyConditionRecord();
    KeyConditionRecord(const KeyConditionRecord& src) = default;
    KeyConditionRecord& operator=(const KeyConditionRecord& src);

    void SetDefaults();
    void RegisterFields(int32_t nVersion) override;
    bool Read(RecordFile& file) override;
    bool Write(RecordFile& file) override;

    // Every condition has all 19 slots: the Game reads each slot by its index, so a
    // shorter key list (a file with fewer key bytes) is padded with "--".
    void Validate();

    CheckedVector<int8_t> m_keys;  // per slot: 0 "--" (any), 1 "押", 2 "離"
    int8_t m_forwardBack = 0;      // "→" means forward and "←" back
    int16_t m_holdFrom = 0;        // "押" held at least this many 1/60 s, 1..999
    int16_t m_holdTo = 0;          // and at most this many, 1..999
    int8_t m_holdUnbounded = 0;    // "1～∞" instead of the range ("離" always counts so)
    int8_t m_keyJudge = 0;         // row of KeyJudgeNames
};

bool operator==(const KeyConditionRecord& a, const KeyConditionRecord& b);
inline bool operator!=(const KeyConditionRecord& a, const KeyConditionRecord& b) { return !(a == b); }
