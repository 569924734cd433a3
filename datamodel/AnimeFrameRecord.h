#pragma once
// One step of an animation pattern ("アニメパターン"): which frame is shown and for
// how long. Stream: 3 fixed fields (int32), 12 bytes, no strings.
#include <cstdint>

#include "library/core/SerializableRecord.h"

class AnimeFrameRecord : public SerializableRecord {
public:
    AnimeFrameRecord();
    AnimeFrameRecord(const AnimeFrameRecord& src) = default;
    AnimeFrameRecord& operator=(const AnimeFrameRecord& src);

    void SetDefaults();
    void RegisterFields(int32_t nVersion) override;

    int32_t m_nFrame = 0;       // "コマ", 0..299
    int32_t m_nTime = 0;        // "表示時間(1/10s)", 1..9999
    int32_t m_bRunCommand = 0;  // "コマンドを実行する"
};
