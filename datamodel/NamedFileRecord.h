#pragma once
// The common layout of the pictures, sound effects and music: a name, the
// flag that makes the name follow the file name, and the file's path.
// Stream: the file-name flag (int32, from 151); two strings, the name and the path.
#include <cstdint>
#include <string>

#include "library/core/SerializableRecord.h"

class NamedFileRecord : public SerializableRecord {
public:
    NamedFileRecord();
    NamedFileRecord(const NamedFileRecord& src) = default;
    NamedFileRecord& operator=(const NamedFileRecord& src);

    void SetDefaults();
    void RegisterFields(int32_t nVersion) override;
    bool Read(RecordFile& file) override;

    std::string m_strName;
    int32_t m_bSameAsFileName = 0;  // [151] "ファイル名と同じ"
    std::string m_strPath;
};
