#pragma once
// An animation (file Anime.dat, and the four animations of every animation set):
// a name, the sample the editor shows, and the frames of its pattern.
// Stream: from version 55, 3 fixed fields (int16, int8, int16; 5 bytes); one
// string, the name; then the frame list (int32 count and the frames).
#include <cstdint>
#include <string>

#include "datamodel/AnimeFrameRecord.h"
#include "library/core/SerializableRecord.h"

class AnimeRecord : public SerializableRecord {
public:
    AnimeRecord();
    AnimeRecord(const AnimeRecord& src) = default;
    AnimeRecord& operator=(const AnimeRecord& src);

    void SetDefaults();
    void RegisterFields(int32_t nVersion) override;
    bool Read(RecordFile& file) override;
    bool Write(RecordFile& file) override;

    std::string m_strName;
    int16_t m_nSampleNo = 0;                    // [55] "サンプル": graphic number of the sample, 1..119
    int8_t m_cSampleKind = 0;                   // [55] graphic sheet of the sample
    int16_t m_nStartFrame = 0;                  // [55] "コマ（開始位置）", 0..19
    CheckedVector<AnimeFrameRecord> m_cgFrame;  // at least one frame
};
