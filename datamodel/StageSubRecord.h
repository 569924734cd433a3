#pragma once
// StageSubRecord: the auto-vanish rule of one class of stage objects (enemies,
// block-type enemies, items, the hero's shots, enemy shots): on which screen
// edges an object vanishes once it is beyond the edge plus a margin in blocks.
//
// Stream: 8 int32 (the left flag, from 125 the right, top and bottom flags, then
// the four margins), no strings. Older files store 5 fields.
#include <cstdint>

#include "library/core/SerializableRecord.h"

const int32_t VERSION_VANISH_ALL_EDGES = 125;

class StageSubRecord : public SerializableRecord {
public:
    StageSubRecord();  // every field 0
    StageSubRecord(const StageSubRecord& src) = default;
    StageSubRecord& operator=(const StageSubRecord& src) = default;

    void RegisterFields(int32_t nVersion) override;
    // The four flags and the four margins at once.
    void Set(int32_t bOn, int32_t nMargin);

    int32_t m_bLeft = 0;
    int32_t m_bRight = 0;
    int32_t m_bTop = 0;
    int32_t m_bBottom = 0;
    int32_t m_nLeftMargin = 0;  // blocks beyond the screen edge, 0..99
    int32_t m_nRightMargin = 0;
    int32_t m_nTopMargin = 0;
    int32_t m_nBottomMargin = 0;
};

// The five rules of a stage, in stored order.
enum StageVanishRule : int32_t {
    VANISH_ENEMY = 0,        // "敵(非ブロック)"
    VANISH_BLOCK_ENEMY = 1,  // "敵(ブロック)"
    VANISH_ITEM = 2,         // "アイテム"
    VANISH_HERO_SHOT = 3,    // "主人公のショット"
    VANISH_ENEMY_SHOT = 4,   // "敵のショット"
    VANISH_RULE_COUNT = 5
};
