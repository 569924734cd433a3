#pragma once
// GValInfoEntry: the name of one variable: a record with one string. The common
// variables' names are kept in data\GValInfo.dat, the stage variables' names in
// the stage; the index in the list is the variable's number.
//
// Stream: int32 0 (no fixed fields), int32 1, the name.
#include <cstdint>
#include <string>

#include "library/core/SerializableRecord.h"

class GValInfoEntry : public SerializableRecord {
public:
    GValInfoEntry();
    GValInfoEntry(const GValInfoEntry& src) = default;
    GValInfoEntry& operator=(const GValInfoEntry& src) = default;

    void RegisterFields(int32_t nVersion) override;

    std::string m_strName;
};
