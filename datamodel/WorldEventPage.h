#pragma once
// One page of a world-map event: what the event is (a world, a road or a wall),
// its picture and world number, when it is present and what clearing it does.
// The Game shows the page whose appearance conditions hold.
// Stream: eleven int32 (ten before version 209), two strings (world name, start
// stage).
#include <cstdint>
#include <string>

#include "library/core/SerializableRecord.h"

class WorldEventPage : public SerializableRecord {
public:
    WorldEventPage();
    WorldEventPage(const WorldEventPage& src) = default;
    WorldEventPage& operator=(const WorldEventPage& src) = default;

    void RegisterFields(int32_t nVersion) override;
    bool Read(RecordFile& file) override;
    bool Write(RecordFile& file) override;

    // Rows of the event-type, game-clear and comparison tables that lie outside
    // their tables become 0.
    void Validate();

    int32_t m_nType = 0;            // row of WorldEventTypeNames
    int32_t m_nGraphic = 0;         // the event's picture
    int32_t m_nWorldNo = 0;         // 0: no number (cleared from the start), else 1..999
    int32_t m_bPassUncleared = 0;   // "クリアしなくても通行可能"
    int32_t m_bPlayAfterClear = 0;  // "クリア後でもプレイ可能"
    int32_t m_nGameClear = 0;       // row of GameClearActionNames
    int32_t m_nNeedWorld = 0;       // present once this world is cleared (0: always)
    int32_t m_nCondVar = 0;         // 0: no variable condition, i: common variable i
    int32_t m_nCondValue = 0;       // compared with the variable
    int32_t m_nCompare = 0;         // row of ComparisonTable
    int32_t m_nTotalScore = 0;      // [209] present from this total score on
    std::string m_strWorldName;
    std::string m_strStartStage;    // the stage file a world starts with
};

// Every field the same.
bool operator==(const WorldEventPage& a, const WorldEventPage& b);
