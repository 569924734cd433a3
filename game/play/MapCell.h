#pragma once
// One cell of the stage map: the block in it and its run-time words.
#include <cstdint>

#include "datamodel/cEdBlock.h"

struct MapCell {
    cEdBlock m_Block;            // the block definition of the cell
    int32_t m_nBlock = 0;        // non-zero where a block is
    uint8_t m_cLayer = 0;        // drawing layer
    uint8_t m_cHidden = 0;
    int32_t m_bLatched = 0;      // the appearance conditions held once (with latch)
    int32_t m_nRunWords[3] = {0, 0, 0};  // the third: the cell is fixed (no block summon changes it)
};
