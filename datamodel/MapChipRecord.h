#pragma once
// One map chip of the world map: its picture in the chip sheet (a grid of 32 x 32
// cells five wide, bmp\WorldMapChip.bmp), whether the player can pass it and the
// name the chip palette shows.
// Stream: three int32 (reserved, impassable, graphic), two strings (reserved, name).
#include <cstdint>
#include <string>

#include "library/core/SerializableRecord.h"

class MapChipRecord : public SerializableRecord {
public:
    MapChipRecord();
    MapChipRecord(const MapChipRecord& src) = default;
    MapChipRecord& operator=(const MapChipRecord& src) = default;

    void RegisterFields(int32_t nVersion) override;

    int32_t m_nReserved = 0;   // not edited; kept as read
    int32_t m_bBlocked = 0;    // "通行不可"
    int32_t m_nGraphic = 0;    // picture n at ((n % 5) x 32, (n / 5) x 32)
    std::string m_strReserved; // not edited; kept as read
    std::string m_strName;
};
