#pragma once
// A character-specific bitmap ("キャラの専用bmp"; file Bmp_CharaExc.dat).
// Stream: the file-name flag (from 152), the giant flag and size (from 172), all
// int32; two strings, the name and the bitmap path.
#include <cstdint>
#include <string>

#include "library/core/SerializableRecord.h"

class CharaExcBmpRecord : public SerializableRecord {
public:
    CharaExcBmpRecord();
    CharaExcBmpRecord(const CharaExcBmpRecord& src) = default;
    CharaExcBmpRecord& operator=(const CharaExcBmpRecord& src);

    void SetDefaults();
    void RegisterFields(int32_t nVersion) override;
    bool Read(RecordFile& file) override;

    std::string m_strName;
    int32_t m_bSameAsFileName = 0;  // [152] "ファイル名と同じ": the name follows the file name
    std::string m_strPath;          // "パス"
    int32_t m_bGiant = 0;           // [172] "巨大キャラ"
    int32_t m_nGiantSize = 0;       // [172] 2 "×4", 3 "×9", ..., 10 "×100"
};
