#pragma once
// One parameter description of a kind: the label shown beside the value, its range
// and the value it takes when the kind is chosen. An empty label means the kind does
// not use the parameter (its control is disabled).
//
// Rows are literal values, so the tables built of them exist before any code runs
// and may be read from anywhere, static initialisers included.
#include <cstdint>

struct ParamLabelRow {
    const char* m_strLabel;
    int16_t m_nMin;
    int16_t m_nMax;
    int16_t m_nDefault;

    // An unused row: ("", 0, 0, 0).
    constexpr ParamLabelRow() : m_strLabel(""), m_nMin(0), m_nMax(0), m_nDefault(0) {}
    constexpr ParamLabelRow(const char* szLabel, int16_t nMin, int16_t nMax, int16_t nDefault)
        : m_strLabel(szLabel), m_nMin(nMin), m_nMax(nMax), m_nDefault(nDefault)
    {
    }

    bool IsUsed() const { return m_strLabel[0] != '\0'; }
};
