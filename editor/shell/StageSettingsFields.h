#pragma once
// The field tables of the stage settings sheet's pages and of the background dialog.
// The basic page binds the size edits and the resize directions to its own working
// values (the stage's size changes only through the resize of the apply step, the
// directions belong to the Editor's configuration); the rest is the open stage's.
#include <cstdint>

#include "datamodel/StageBackgroundRecord.h"
#include "datamodel/StageData.h"
#include "editor/controls/FieldTable.h"
#include "library/core/CheckedContainers.h"
#include "library/core/StringEx.h"

struct StageBasicLocals {
    int32_t m_nWidth = 20;
    int32_t m_nHeight = 15;
    int32_t m_nResizeDirX = 0;  // 0 right, 1 left
    int32_t m_nResizeDirY = 0;  // 0 bottom, 1 top
    CheckedVector<StringEx> m_cgBgmNames;  // "なし", then the music database
};

extern const FieldTable<StageData, StageBasicLocals> StageBasicFields;
extern const FieldTable<StageData> StageAdvancedFields;
extern const FieldTable<StageData> StageAdvanced2Fields;
extern const FieldTable<StageBackgroundRecord> StageBackgroundFields;

// The advanced page 2's hit-range boxes: the label, the width and height edits, the
// position combo (0: none), the fields, and the defaults the label shows.
struct HitRangeBox {
    WORD wLabel;
    WORD wWidth, wWidthSpin, wHeight, wHeightSpin, wPosition;
    int32_t nWidthField, nHeightField, nPositionField;  // StageHitRange, -1 none
    int32_t nMax;                                       // 32, or 16 for shots
    int32_t nDefaultWidth, nDefaultHeight;
    int32_t bFlying;  // the default position word: "中" flying, "下" walking
};
const int32_t HIT_RANGE_BOX_COUNT = 16;
extern const HitRangeBox HitRangeBoxes[HIT_RANGE_BOX_COUNT];
// The hero's display combos and the colour combos they enable.
const int32_t HIT_DISPLAY_COUNT = 4;
extern const WORD HitDisplayIds[HIT_DISPLAY_COUNT];
extern const WORD HitColourIds[HIT_DISPLAY_COUNT];

// The removal pairs of the advanced page: 5 rules x 4 sides (left, right, top, bottom).
const int32_t VANISH_PAIR_COUNT = VANISH_RULE_COUNT * 4;
