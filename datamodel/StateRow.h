#pragma once
// One row of a state list (character states, system states): a name, the values the
// state takes (minimum to maximum), the value a new operation starts with, and one
// name per value, the first naming the minimum.
#include <cstdint>
#include <string>
#include <vector>

class StateRow {
public:
    StateRow();
    // The value names are the rows of a terminated string table up to its empty row.
    StateRow(const char* szName, int32_t nMin, int32_t nMax, int32_t nDefault, const char* const* ppValueNames);

    // True when the value lies in the state's range.
    bool IsValue(int32_t nValue) const;
    // The name of a value; "" for a value outside the range or without a name.
    const char* ValueName(int32_t nValue) const;

    std::string m_strName;
    int32_t m_nMin;
    int32_t m_nMax;
    std::vector<std::string> m_vValueNames;
    int32_t m_nDefault;
};
