#pragma once
// The largest stage (512 x 512 cells) of the stage benchmarks: every block cell
// placed, inheriting from the stage palette, optionally every item cell of one row
// in itemRowStep, and a few thousand characters with flows at cells drawn by a
// fixed generator, so that every run builds the same stage.
#include <cstdint>

#include "datamodel/CommandKinds.h"
#include "datamodel/DefinitionPalettes.h"
#include "datamodel/PaletteInheritance.h"
#include "datamodel/ProjectOptionData.h"
#include "datamodel/StageData.h"

namespace benchstage {

inline FlowRecord MakeFlow(int32_t nTrigger)
{
    FlowRecord flow;
    flow.m_trigger = static_cast<int8_t>(nTrigger);
    const int8_t kinds[] = {CMD_WAIT, CMD_MOVE_STRAIGHT, CMD_JUMP, CMD_TURN};
    for (int8_t cKind : kinds) {
        CommandRecord command;
        command.m_kind = cKind;
        command.Validate();
        flow.m_commands.push_back(command);
    }
    return flow;
}

inline void BuildLargeStage(StageData& stage, int32_t nCharas, int32_t nItemRowStep)
{
    stage.SetDefaults();
    stage.SetSize(STAGE_MAX_CELLS, STAGE_MAX_CELLS, 0, 0);
    stage.Validate();  // the palettes get their entry 1
    stage.m_cgBlockPalette[1].m_nGraphicNo = 3;
    stage.m_cgBlockPalette[1].m_strName = "壁";
    cEdBlock block = stage.m_cgBlockPalette[1];
    {
        PaletteBindingScope scope(PALETTE_STAGE, stage.Palettes());
        SetInheritSource(block, PALETTE_BLOCK, SOURCE_STAGE, 1, ProjectOptions.m_bbStagePlaceInherit[PALETTE_BLOCK]);
    }
    for (int32_t y = 0; y < stage.m_nHeight; ++y)
        for (int32_t x = 0; x < stage.m_nWidth; ++x) stage.m_cgBlock[stage.CellIndex(x, y)] = block;

    if (nItemRowStep > 0) {
        cEdItem item = stage.m_cgItemPalette[1];
        item.m_nGraphicNo = 4;
        item.m_strName = "コイン";
        for (int32_t y = 0; y < stage.m_nHeight; y += nItemRowStep)
            for (int32_t x = 0; x < stage.m_nWidth; ++x) stage.m_cgItem[stage.CellIndex(x, y)] = item;
    }

    cEdChara chara = stage.m_cgCharaPalette[1];
    chara.m_nGraphicNo = 2;
    chara.m_strName = "敵";
    chara.m_cgFlow.clear();
    for (int32_t i = 0; i < 3; ++i) chara.m_cgFlow.push_back(MakeFlow(i));
    uint32_t nSeed = 1;
    for (int32_t i = 0; i < nCharas; ++i) {
        nSeed = nSeed * 1103515245u + 12345u;
        const int32_t nIndex = stage.CellIndex(static_cast<int32_t>((nSeed >> 8) % STAGE_MAX_CELLS),
                                               static_cast<int32_t>((nSeed >> 20) % STAGE_MAX_CELLS));
        stage.m_cgChara[nIndex] = chara;
    }
}

}  // namespace benchstage
