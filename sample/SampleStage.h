#pragma once
// The sample stages: "Sample" (40 x 15 cells: ground with a gap and a step, the
// hero, walkers, coins and the goal) and the project's default stage (one screen
// of ground with the hero), placed from the sample's common palette. The headless
// play tests build the same stage; the cells below are where things are.
#include <cstdint>

#include "datamodel/PaletteData.h"
#include "datamodel/StageData.h"

struct SampleCell {
    int32_t x;
    int32_t y;
};

const int32_t SAMPLE_STAGE_WIDTH = 40;
const int32_t SAMPLE_STAGE_HEIGHT = 15;

// The terrain: ground from row SAMPLE_GROUND_TOP down, a gap of three columns, a
// step up to row SAMPLE_STEP_TOP from column SAMPLE_STEP_FIRST to the end, and on
// the step one raised block (SAMPLE_BUMP_CELL) that walls the goal off from the
// walker up there. The top block of every column is grass, the rest dirt.
const int32_t SAMPLE_GROUND_TOP = 12;
const int32_t SAMPLE_GAP_FIRST = 16;
const int32_t SAMPLE_GAP_LAST = 18;
const int32_t SAMPLE_STEP_FIRST = 26;
const int32_t SAMPLE_STEP_TOP = 10;
const SampleCell SAMPLE_BUMP_CELL = {35, 9};

const SampleCell SAMPLE_HERO_CELL = {2, 11};
// One walker on the ground between the gap and the step, one on the step.
const int32_t SAMPLE_WALKER_COUNT = 2;
const SampleCell SAMPLE_WALKER_CELLS[SAMPLE_WALKER_COUNT] = {{22, 11}, {30, 9}};
const int32_t SAMPLE_COIN_COUNT = 9;
const SampleCell SAMPLE_COIN_CELLS[SAMPLE_COIN_COUNT] = {
    {6, 9}, {7, 9}, {8, 9}, {16, 9}, {17, 8}, {18, 9}, {28, 6}, {29, 6}, {30, 6},
};
const SampleCell SAMPLE_GOAL_CELL = {38, 9};

// The row of the top block of column x, or -1 for a column of the gap (or outside).
int32_t SampleGroundTop(int32_t x);

// The stage's name and the palette colour of its sky.
extern const char* const SAMPLE_STAGE_NAME;
const int32_t SAMPLE_SKY_COLOUR = 140;

// The default stage: one screen, ground from SAMPLE_GROUND_TOP down, the hero at
// SAMPLE_HERO_CELL.
const int32_t SAMPLE_DEFAULT_STAGE_WIDTH = 20;

// Builds the stage anew from the palette: every placement is a copy of its
// palette entry that inherits from it as the Editor's placements do. The palette
// is the common palette while the stage is built (it must be bound as such, as
// SampleCommonPaletteScope does, whenever the stage is validated or written).
void BuildSampleStage(StageData& stage, PaletteData& palette);
void BuildSampleDefaultStage(StageData& stage, PaletteData& palette);

// Binds a palette as the common palette for the lifetime of the scope and keeps
// the checked palette sizes as they were.
class SampleCommonPaletteScope {
public:
    explicit SampleCommonPaletteScope(PaletteData& palette);
    ~SampleCommonPaletteScope();
    SampleCommonPaletteScope(const SampleCommonPaletteScope&) = delete;
    SampleCommonPaletteScope& operator=(const SampleCommonPaletteScope&) = delete;

private:
    PaletteSizes m_Saved;
    PaletteBindingScope m_Binding;
};
