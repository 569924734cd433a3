#pragma once
// One sword position of an attack ("ソードの位置"): where the sword is drawn
// relative to its user, which part of the bitmap and for how long.
// Stream: 10 fixed fields (int32; the two mirror flags from version 138), no strings.
#include <cstdint>

#include "library/core/SerializableRecord.h"

class SwordFrameRecord : public SerializableRecord {
public:
    SwordFrameRecord();
    SwordFrameRecord(const SwordFrameRecord& src) = default;
    SwordFrameRecord& operator=(const SwordFrameRecord& src);

    void SetDefaults();
    void RegisterFields(int32_t nVersion) override;

    int32_t m_nShiftX = 0;        // "位置のズレX(dot)", -320..320
    int32_t m_nShiftY = 0;        // "位置のズレY(dot)", -240..240
    int32_t m_bMirrorShiftX = 0;  // [138] "右向きなら反転" for X
    int32_t m_bMirrorShiftY = 0;  // [138] "右向きなら反転" for Y
    int32_t m_nDirection = 0;     // "方向": row of SwordDirectionNames
    int32_t m_nSrcX = 0;          // source in the bitmap, 0..639
    int32_t m_nSrcY = 0;          // 0..479
    int32_t m_nWidth = 0;         // "横幅", 0..640
    int32_t m_nHeight = 0;        // "縦幅", 0..480
    int32_t m_nTime = 0;          // "表示時間(1/10s)", 0..999
};
