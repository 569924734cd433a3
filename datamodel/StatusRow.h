#pragma once
// One row of a status list (character statuses, system values): its name, the range
// the status itself takes and the range of the operand that the status dialogs
// accept for constants and random bounds.
#include <cstdint>

struct StatusRow {
    const char* m_strName;
    int32_t m_nValueMin;
    int32_t m_nValueMax;
    int32_t m_nOperandMin;
    int32_t m_nOperandMax;
    int32_t m_nReserved;    // 0 in every row
    int32_t m_bHasMaximum;  // 1 for HP and SP: the status condition offers "％で指定"
    int32_t m_bPercentage;  // the status operation offers "％で指定"
};
