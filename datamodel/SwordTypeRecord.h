#pragma once
// A sword type ("ソードタイプ"; file SwordType.dat): the bitmaps for both facings and
// the positions of one attack.
// Stream: the file-name flag (int32, from 151); three strings, the name and the
// left and right bitmap paths; then the positions (int32 count and the records).
#include <cstdint>
#include <string>

#include "datamodel/SwordFrameRecord.h"
#include "library/core/SerializableRecord.h"

class SwordTypeRecord : public SerializableRecord {
public:
    SwordTypeRecord();
    SwordTypeRecord(const SwordTypeRecord& src) = default;
    SwordTypeRecord& operator=(const SwordTypeRecord& src);

    void SetDefaults();
    void RegisterFields(int32_t nVersion) override;
    bool Read(RecordFile& file) override;
    bool Write(RecordFile& file) override;

    // The position every new sword type starts with: shown for 1/10 s.
    static SwordFrameRecord DefaultFrame();

    std::string m_strName;
    int32_t m_bSameAsFileName = 0;              // [151] "ファイル名と同じ"
    std::string m_strPathLeft;                  // "ビットマップ（左向き用）"
    std::string m_strPathRight;                 // "ビットマップ（右向き用）"
    CheckedVector<SwordFrameRecord> m_cgFrame;  // at least one position
};
