/*
 * Builds the "Sample" stage and the default stage from the common palette. Each build opens a
 * SampleCommonPaletteScope and resets the stage through StartStage. It then fills the ground
 * column by column from a function that gives each column's top row, places copies from the
 * palette through SamplePlacer, and validates while the palette is still bound. The scope saves
 * LoadedPaletteSizes and restores them when it ends.
 */
#include "sample/SampleStage.h"

#include "sample/SampleDefinitions.h"

const char* const SAMPLE_STAGE_NAME = "サンプル";

namespace {
// Fills columns [nFirst, nLast] from their ground top down to the bottom row.
void PlaceGround(StageData& stage, const SamplePlacer& placer, int32_t nFirst, int32_t nLast,
                 int32_t (*pfnTop)(int32_t))
{
    cEdBlock grass = placer.Block(SAMPLE_BLOCK_GRASS);
    cEdBlock dirt = placer.Block(SAMPLE_BLOCK_DIRT);
    for (int32_t x = nFirst; x <= nLast; ++x) {
        int32_t nTop = pfnTop(x);
        // A negative top leaves the column empty, which is how the gap's three columns stay open.
        if (nTop < 0) continue;
        // The column holding SAMPLE_GROUND_TOP (12) in a 15-row stage gets grass at row 12 and
        // dirt at rows 13 and 14; a step column with top 10 gets grass at 10 and dirt at 11 to 14.
        for (int32_t y = nTop; y < stage.m_nHeight; ++y)
            stage.m_cgBlock[stage.CellIndex(x, y)] = y == nTop ? grass : dirt;
    }
}

void PlaceItem(StageData& stage, const SamplePlacer& placer, const SampleCell& cell, int16_t nEntry)
{
    stage.m_cgItem[stage.CellIndex(cell.x, cell.y)] = placer.Item(nEntry);
}

void PlaceChara(StageData& stage, const SamplePlacer& placer, const SampleCell& cell, int16_t nEntry)
{
    stage.PlaceCharacterAt(cell.x, cell.y, placer.Chara(nEntry));
}

int32_t FlatGroundTop(int32_t)
{
    return SAMPLE_GROUND_TOP;
}

// A fresh stage of the given size under a sky.
void StartStage(StageData& stage, int32_t nWidth)
{
    stage.SetDefaults();
    stage.SetSize(nWidth, SAMPLE_STAGE_HEIGHT, 0, 0);
    // Only the first background layer is coloured, and only if the defaults give one.
    if (!stage.m_cgBackground.empty()) {
        stage.m_cgBackground[0].m_bColourFill = 1;
        stage.m_cgBackground[0].m_nColour = SAMPLE_SKY_COLOUR;
    }
}
}  // namespace

int32_t SampleGroundTop(int32_t x)
{
    if (x < 0 || x >= SAMPLE_STAGE_WIDTH) return -1;
    if (x >= SAMPLE_GAP_FIRST && x <= SAMPLE_GAP_LAST) return -1;
    // The bump column returns its raised top, row 9, so it gets one more block than the rest of
    // the step.
    if (x == SAMPLE_BUMP_CELL.x) return SAMPLE_BUMP_CELL.y;
    return x >= SAMPLE_STEP_FIRST ? SAMPLE_STEP_TOP : SAMPLE_GROUND_TOP;
}

// The sizes are saved before the binding is made and before new sizes are published, so the
// destructor can restore the earlier ones.
SampleCommonPaletteScope::SampleCommonPaletteScope(PaletteData& palette)
    : m_Saved(LoadedPaletteSizes), m_Binding(PALETTE_COMMON, palette.Lists())
{
    PublishPaletteSizes(PALETTE_COMMON);
}

SampleCommonPaletteScope::~SampleCommonPaletteScope()
{
    LoadedPaletteSizes = m_Saved;
}

void BuildSampleStage(StageData& stage, PaletteData& palette)
{
    SampleCommonPaletteScope scope(palette);
    SamplePlacer placer(palette);
    StartStage(stage, SAMPLE_STAGE_WIDTH);
    stage.m_strName = SAMPLE_STAGE_NAME;
    PlaceGround(stage, placer, 0, SAMPLE_STAGE_WIDTH - 1, SampleGroundTop);
    PlaceChara(stage, placer, SAMPLE_HERO_CELL, SAMPLE_CHARA_HERO);
    for (const SampleCell& cell : SAMPLE_WALKER_CELLS) PlaceChara(stage, placer, cell, SAMPLE_CHARA_WALKER);
    for (const SampleCell& cell : SAMPLE_COIN_CELLS) PlaceItem(stage, placer, cell, SAMPLE_ITEM_COIN);
    PlaceItem(stage, placer, SAMPLE_GOAL_CELL, SAMPLE_ITEM_GOAL);
    // Validation runs while the scope still binds the palette as common.
    stage.Validate();
}

void BuildSampleDefaultStage(StageData& stage, PaletteData& palette)
{
    SampleCommonPaletteScope scope(palette);
    SamplePlacer placer(palette);
    StartStage(stage, SAMPLE_DEFAULT_STAGE_WIDTH);
    PlaceGround(stage, placer, 0, SAMPLE_DEFAULT_STAGE_WIDTH - 1, FlatGroundTop);
    PlaceChara(stage, placer, SAMPLE_HERO_CELL, SAMPLE_CHARA_HERO);
    stage.Validate();
}
