#pragma once
// One step of an effect's animation ("アニメ"): the cell shown and for how long.
// Stream: 2 fixed fields (int32), 8 bytes, no strings.
#include <cstdint>

#include "library/core/SerializableRecord.h"

class EffectFrameRecord : public SerializableRecord {
public:
    EffectFrameRecord();
    EffectFrameRecord(const EffectFrameRecord& src) = default;
    EffectFrameRecord& operator=(const EffectFrameRecord& src);

    void SetDefaults();
    void RegisterFields(int32_t nVersion) override;

    int32_t m_nFrame = 0;  // "コマ", 0..640
    int32_t m_nTime = 0;   // "表示時間(1/10s)", 0..999
};
