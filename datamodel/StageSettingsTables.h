#pragma once
// The texts of the stage settings: the item texts of the settings pages, which
// also give the meaning of the stored values (value = row unless noted). Each
// table ends with one empty text; its constant counts the rows before it.
#include <cstdint>

const int32_t SCROLL_KIND_COUNT = 2;  // horizontal and vertical scroll kind
extern const char* const ScrollKindNames[SCROLL_KIND_COUNT + 1];
// The side at which a size change adds or removes cells (not stored).
const int32_t SIZE_SIDE_COUNT = 2;
extern const char* const SizeSideXNames[SIZE_SIDE_COUNT + 1];
extern const char* const SizeSideYNames[SIZE_SIDE_COUNT + 1];
const int32_t HIT_LEVEL_COUNT = 19;  // level = row + 1
extern const char* const HitLevelNames[HIT_LEVEL_COUNT + 1];
const int32_t SHOT_PRECISION_COUNT = 6;
extern const char* const ShotPrecisionNames[SHOT_PRECISION_COUNT + 1];
const int32_t RANGE_POSITION_COUNT = 2;  // 0 centred, 1 aligned to the bottom
extern const char* const RangePositionNames[RANGE_POSITION_COUNT + 1];
extern const char* const RangePositionShortNames[RANGE_POSITION_COUNT + 1];
const int32_t RANGE_DISPLAY_COUNT = 3;
extern const char* const RangeDisplayNames[RANGE_DISPLAY_COUNT + 1];
const int32_t RANGE_COLOUR_COUNT = 8;
extern const char* const RangeColourNames[RANGE_COLOUR_COUNT + 1];
const int32_t WHEEL_DIRECTION_COUNT = 2;  // the stage options' wheel scroll (not stored)
extern const char* const WheelDirectionNames[WHEEL_DIRECTION_COUNT + 1];
