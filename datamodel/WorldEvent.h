#pragma once
// One event of the world map, placed on a cell or kept as a template of the event
// palette: its cell, its name and its pages.
// Stream: two int32 (column, row), one string (name); then the pages (int32 count
// and the WorldEventPage streams).
#include <cstdint>
#include <string>

#include "datamodel/WorldEventPage.h"
#include "library/core/CheckedContainers.h"
#include "library/core/SerializableRecord.h"

class WorldEvent : public SerializableRecord {
public:
    WorldEvent();  // one default page
    WorldEvent(const WorldEvent& src) = default;
    WorldEvent& operator=(const WorldEvent& src) = default;

    void RegisterFields(int32_t nVersion) override;
    bool Read(RecordFile& file) override;
    bool Write(RecordFile& file) override;

    int32_t m_nX = 0;  // column
    int32_t m_nY = 0;  // row
    std::string m_strName;
    CheckedVector<WorldEventPage> m_cgPages;
};

// Every field the same, and every page.
bool operator==(const WorldEvent& a, const WorldEvent& b);
