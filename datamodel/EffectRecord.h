#pragma once
// An animated effect bitmap ("エフェクト"; file Effect.dat): a bitmap of cells of
// one size and the animation over them.
// Stream: the file-name flag (from 151), cell width, cell height and the giant flag
// (int32 each); two strings, the name and the bitmap path; then the animation
// (int32 count and the frames), which may be empty.
#include <cstdint>
#include <string>

#include "datamodel/EffectFrameRecord.h"
#include "library/core/SerializableRecord.h"

class EffectRecord : public SerializableRecord {
public:
    EffectRecord();
    EffectRecord(const EffectRecord& src) = default;
    EffectRecord& operator=(const EffectRecord& src);

    void SetDefaults();
    void RegisterFields(int32_t nVersion) override;
    bool Read(RecordFile& file) override;
    bool Write(RecordFile& file) override;

    std::string m_strName;
    int32_t m_bSameAsFileName = 0;  // [151] "ファイル名と同じ"
    std::string m_strPath;          // "パス"
    int32_t m_nWidth = 0;           // "横幅": cell width, 1..640
    int32_t m_nHeight = 0;          // "縦幅": cell height, 1..480
    int32_t m_bAllowGiant = 0;      // "巨大化を許可"
    CheckedVector<EffectFrameRecord> m_cgFrame;
};
