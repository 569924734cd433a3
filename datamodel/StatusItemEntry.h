#pragma once
// One item of the Game's status window (world score, score, HP, SP, lives).
// Stream: int32 show, int32 show symbol, int32 digits, int32 show value (from
// version 204); one string, the caption.
#include <cstdint>
#include <string>

#include "library/core/SerializableRecord.h"

class StatusItemEntry : public SerializableRecord {
public:
    StatusItemEntry();
    StatusItemEntry(int32_t nDigits, const char* szCaption);
    StatusItemEntry(const StatusItemEntry& src) = default;
    StatusItemEntry& operator=(const StatusItemEntry& src) = default;

    void RegisterFields(int32_t nVersion) override;
    bool Read(RecordFile& file) override;
    bool Write(RecordFile& file) override;

    int32_t m_bShow = 0;        // "表示"
    int32_t m_bShowSymbol = 0;  // "シンボルを表示"
    std::string m_strCaption;   // "文字"
    int32_t m_bShowValue = 1;   // [204] "数値を表示": the number beside the HP and SP gauges
    int32_t m_nDigits = 0;      // "最大桁数": 1..9 for the scores, 1..2 for the lives
};
