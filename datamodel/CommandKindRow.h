#pragma once
// One row of a command kind table: the kind's name and how many int32 parameters a
// command of that kind carries.
#include <cstdint>

struct CommandKindRow {
    const char* m_strName;
    int32_t m_nParamCount;
};
